#pragma once
// Turns the records of a CSV block into output rows: the input copied through, the properties
// asked for, and the error column; the state of each row is solved and judged as the window does
// (or, without limits, judged in a last column only).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/blockpipeline.h"
#include "cli/solveoptions.h"
#include "core/statemode.h"
#include "engine/zervo43.h"

class TRowSolver {
public:
    // Finds the columns of Options in Header (exact names, else ignoring ASCII case); throws
    // EError naming a column that is missing.
    TRowSolver(const TSolveOptions& options, std::span<const std::string_view> header);

    // The output header line.
    void appendHeader(std::string& out) const;

    // Appends the output rows of the records in Block, whose first line is FirstLine, to
    // Result's text and counts them, and those not solved. Safe to call from several threads.
    void solveBlock(std::string_view block, std::uint64_t firstLine, TBlockResult& result) const;

private:
    struct TScale {
        double factor = 1, offset = 0;   // a base value v reads v * factor + offset
    };
    struct TOutColumn {
        std::string name;
        double TMoistAirRecord::*field;
        TScale scale;
    };

    // The state of the row's fields as the window would judge it: an empty message, or why not.
    // Verdict gets the acceptance rule's message of a state found (empty: accepted); without limits
    // it is not the row's error but goes to a column of its own.
    std::string solveRow(std::span<const std::string_view> fields, std::uint64_t line, TMoistAirRecord& state,
                         std::string& verdict) const;
    std::size_t columnIndex(std::string_view name) const;
    static void refuseHopelessPressure(double kpa, bool limits);
    TScale scaleOf(std::string_view code) const;

    const TSolveOptions& m_options;
    std::vector<std::string> m_header;
    TStateMode m_mode = TStateMode::DbWb;
    bool m_swapped = false;              // the columns give the mode's second property first
    std::size_t m_columns[2] = {0, 0};
    TScale m_scales[2];
    std::size_t m_pressureColumn = 0;    // used when the options name one
    TScale m_pressureScale;
    double m_pressureKpa = 0;            // the constant pressure, when no column gives it
    std::vector<TOutColumn> m_out;
};
