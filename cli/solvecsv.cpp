#include "cli/solvecsv.h"

#include <algorithm>
#include <thread>

#include "cli/blockpipeline.h"
#include "cli/csvparser.h"
#include "cli/progressbar.h"
#include "cli/rowsolver.h"
#include "platform/errors.h"

namespace {

// One a core at most: more threads solve no faster, and each holds two blocks of rows and their
// results, so that a thousand of them made the memory grow without bound.
unsigned threadCount(const TSolveOptions& options)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return options.threads != 0 ? std::min(options.threads, cores) : cores;
}

// The header: the first record that is not an empty line. HeaderEnd is where the rows read in
// its block start, RowsLine their first line.
bool readHeader(TCsvReader& reader, const TSolveOptions& options, TCsvBlock& first,
                std::vector<std::string>& header, std::size_t& headerEnd, std::uint64_t& rowsLine)
{
    while (reader.next(first)) {
        TCsvParser parser(first.bytes, first.firstLine, options.delimiter);
        TCsvRecord record;
        if (!parser.next(record))
            continue;
        if (record.error)
            throw EError("line " + std::to_string(record.line) + ": " + record.error + " in the header");
        header.assign(record.fields.begin(), record.fields.end());
        headerEnd = parser.position();
        rowsLine = parser.line();
        return true;
    }
    return false;
}

}  // namespace

TSolveCount solveCsv(const TSolveOptions& options, const TCsvReader::TReadFn& read,
                     const std::function<void(std::string_view)>& write, TProgressBar* progress,
                     std::size_t blockBytes)
{
    TCsvReader reader(read, blockBytes);
    TCsvBlock first;
    std::vector<std::string> headerText;
    std::size_t headerEnd = 0;
    std::uint64_t rowsLine = 1;
    TSolveCount count;
    if (!readHeader(reader, options, first, headerText, headerEnd, rowsLine))
        return count;
    const std::vector<std::string_view> header(headerText.begin(), headerText.end());
    const TRowSolver solver(options, header);
    std::string headerLine;
    solver.appendHeader(headerLine);
    write(headerLine);

    // The rows that came in the header's block go first, as a block of their own.
    std::uint64_t bytesDone = headerEnd;
    first.bytes.erase(0, headerEnd);
    first.firstLine = rowsLine;
    bool firstPending = !first.bytes.empty();
    TBlockPipeline pipeline(threadCount(options));
    pipeline.run(
        [&](TCsvBlock& block) {
            if (firstPending) {
                firstPending = false;
                std::swap(block, first);
                return true;
            }
            return reader.next(block);
        },
        [&](const TCsvBlock& block, TBlockResult& result) { solver.solveBlock(block.bytes, block.firstLine, result); },
        [&](const TCsvBlock& block, const TBlockResult& result) {
            write(result.text.view());
            count.rows += result.rows;
            count.failed += result.failed;
            // The bytes written out, not those read: the reader runs blocks ahead of the solving.
            bytesDone += block.bytes.size();
            if (progress)
                progress->update(bytesDone, count.rows);
        });
    if (progress)
        progress->finish();
    return count;
}
