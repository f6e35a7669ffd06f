#pragma once
// Reading a file without ever waiting on it, and the one form of a system error's message: shared
// by the settings store and the air state documents.
#include <cstddef>
#include <string>

// How reading a file ended. NoAccess is a file the user may not read: present and perhaps sound,
// so it must not be taken for a damaged one.
enum class TReadOutcome { Read, Missing, NoAccess, NotRegular, Failed };

struct TFileRead {
    TReadOutcome outcome = TReadOutcome::Failed;
    std::string bytes;   // at most the limit asked for; complete only for Read
    std::string why;     // the message for any outcome but Read and Missing
};

// Reads at most MaxBytes from the start of the regular file Path. Opening does not wait, so a
// FIFO, a device or a socket in its place is refused (NotRegular) instead of hanging the program.
// A caller that must know whether more follows asks for one byte more than it accepts.
TFileRead readRegularFile(const std::string& path, std::size_t maxBytes);

// "<What> '<Path>': <the system's text for Err>", as every file failure is reported.
std::string errnoText(const std::string& what, const std::string& path, int err);
