#pragma once
// The program's error classes: each carries the one message text the user reads.
#include <stdexcept>
#include <string>

struct EError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text that is not a number, or a pattern that does not fit its arguments.
struct EConvertError : EError {
    using EError::EError;
};
