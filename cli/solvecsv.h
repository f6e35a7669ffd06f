#pragma once
// The batch solver's whole run once its options are read: CSV in, solved CSV out.
#include <cstdint>
#include <functional>
#include <string_view>

#include "cli/csvreader.h"
#include "cli/solveoptions.h"

class TProgressBar;

// What a run did.
struct TSolveCount {
    std::uint64_t rows = 0;     // data rows written
    std::uint64_t failed = 0;   // of them, rows without a valid state
};

// Reads the input through Read, writes the output through Write, in blocks of about BlockBytes.
// Small blocks: a row of output holds some twenty times the bytes of its input, and two blocks per
// thread are in flight; 64 KB keeps the whole run within about 20 MB.
// An input without a header line gives no output. Throws EError when the header lacks a column
// the options name or the input cannot be read; a row that cannot be solved only counts as failed.
TSolveCount solveCsv(const TSolveOptions& options, const TCsvReader::TReadFn& read,
                     const std::function<void(std::string_view)>& write, TProgressBar* progress = nullptr,
                     std::size_t blockBytes = std::size_t{64} << 10);
