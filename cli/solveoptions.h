#pragma once
// The command line of the batch solver, read into plain settings.
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The properties written unless --out names others: every one but the pressure, in table order.
std::vector<std::string> defaultOutCodes();

struct TSolveOptions {
    std::string input;                  // a file name; "" or "-" for standard input
    std::string output;                 // a file name; "" or "-" for standard output
    std::vector<std::string> pair;      // the two property codes given, in the order of columns
    std::vector<std::string> columns;   // the header names of the pair's columns; empty: the codes
    std::string pressureColumn;         // empty: the constant pressure
    std::optional<double> pressure;     // in the unit of pa; none: the standard atmosphere
    std::map<std::string, std::string, std::less<>> units;   // property code -> unit label
    std::vector<std::string> out = defaultOutCodes();
    bool copyInput = true;
    char delimiter = ',';
    char decimal = '.';
    int decimals = -1;                  // digits after the decimal mark; -1: as many as read back exactly
    unsigned threads = 0;               // 0: one per core
    bool progress = true;               // shown only on a terminal for a file of known size
    bool limits = true;                 // refuse the rows the calculator refuses; false: solve them,
                                        // saying in a column of their own what the limits say
    bool help = false;
};

// The options of Args (the program name left out); throws EError with the message for the user.
TSolveOptions parseSolveOptions(std::span<const char* const> args);

// The text of --help.
const char* solveUsage();
