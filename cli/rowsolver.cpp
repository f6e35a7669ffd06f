#include "cli/rowsolver.h"

#include <algorithm>
#include <cstdio>

#include "cli/csvfield.h"
#include "cli/csvline.h"
#include "cli/csvparser.h"
#include "cli/property.h"
#include "core/checkstate.h"
#include "core/pairtable.h"
#include "core/psyengine.h"
#include "platform/errors.h"
#include "units/conversion.h"
#include "units/unitdefinitions.h"

namespace {

// The mode of the pair and whether the first code given is the mode's second property.
TStateMode pairMode(const TPropertyDef& a, const TPropertyDef& b, bool& swapped)
{
    const std::optional<TKnownPair> pair = findKnownPair(a.id, b.id);
    if (!pair)
        throw EError(std::string(a.code) + " and " + b.code + " do not fix a state together");
    swapped = pair->first != a.id;
    return pair->mode;
}

// The last column's name when the limits are off: a reader of the file sees that rows the
// calculator refuses were solved, and the column says which.
const char* const kLimitsOffColumn = "limits off";

}  // namespace

TRowSolver::TRowSolver(const TSolveOptions& options, std::span<const std::string_view> header)
    : m_options(options), m_header(header.begin(), header.end())
{
    const TPropertyDef& first = propertyByCode(options.pair.at(0));
    const TPropertyDef& second = propertyByCode(options.pair.at(1));
    m_mode = pairMode(first, second, m_swapped);
    for (std::size_t i = 0; i < 2; ++i) {
        m_columns[i] = columnIndex(options.columns.empty() ? options.pair[i] : options.columns[i]);
        m_scales[i] = scaleOf(options.pair[i]);
    }
    m_pressureScale = scaleOf("pa");
    if (!options.pressureColumn.empty())
        m_pressureColumn = columnIndex(options.pressureColumn);
    else if (options.pressure) {
        m_pressureKpa = scaleFromUnit(*options.pressure, m_pressureScale.factor, m_pressureScale.offset);
        refuseHopelessPressure(m_pressureKpa, options.limits);
    } else   // already in kPa: read in the unit of pa, 101.325 inHg would be 343 kPa
        m_pressureKpa = kStandardAtmosphereKpa;
    for (const std::string& code : options.out) {
        const TPropertyDef& p = propertyByCode(code);
        m_out.push_back({p.code, p.field, scaleOf(code)});
    }
}

// One --pressure for every row that no row could be solved at stops the run before any row is
// read (exit 2), instead of failing each row alike (exit 1).
void TRowSolver::refuseHopelessPressure(double kpa, bool limits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", kpa);
    const std::string given = "--pressure of " + std::string(text) + " kPa: ";
    if (!(kpa >= 1.0 && kpa <= 10000.0))
        throw EError(given + "the engine solves states from 1 to 10000 kPa only");
    if (limits && !(kpa >= PSY_LIMIT_PA_LO && kpa <= PSY_LIMIT_PA_HI))
        throw EError(given + "every row would be refused, as the calculator takes 60 to 130 kPa (--no-limits solves them)");
}

std::size_t TRowSolver::columnIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_header.size(); ++i)
        if (m_header[i] == name)
            return i;
    for (std::size_t i = 0; i < m_header.size(); ++i)
        if (equalIgnoringAsciiCase(m_header[i], name))
            return i;
    throw EError("the header has no column '" + std::string(name) + "'");
}

TRowSolver::TScale TRowSolver::scaleOf(std::string_view code) const
{
    const auto unit = m_options.units.find(code);
    if (unit == m_options.units.end())
        return {};
    const TUnitDef& def = unitByLabel(propertyByCode(code), unit->second);
    return {def.factor, def.offset};
}

void TRowSolver::appendHeader(std::string& out) const
{
    TTextBuffer text;
    TCsvLine line(text, m_options.delimiter);
    if (m_options.copyInput)
        for (const std::string& name : m_header)
            line.field(name);
    for (const TOutColumn& c : m_out)
        line.field(c.name);
    line.field("error");
    if (!m_options.limits)
        line.field(kLimitsOffColumn);
    line.end();
    out.append(text.view());
}

std::string TRowSolver::solveRow(std::span<const std::string_view> fields, std::uint64_t line,
                                 TMoistAirRecord& state, std::string& verdict) const
{
    verdict.clear();
    const auto lineText = [line] { return "line " + std::to_string(line) + ": "; };
    if (fields.size() != m_header.size())
        return lineText() + std::to_string(fields.size()) + " fields where the header has "
               + std::to_string(m_header.size());
    const auto read = [&](std::size_t column, const TScale& scale, double& x) {
        if (!parseCsvNumber(fields[column], m_options.decimal, x))
            throw EError(lineText() + "'" + std::string(fields[column]) + "' in column " + m_header[column]
                         + " is not a number");
        x = scaleFromUnit(x, scale.factor, scale.offset);
    };
    try {
        double values[2];
        read(m_columns[0], m_scales[0], values[0]);
        read(m_columns[1], m_scales[1], values[1]);
        double pa = m_pressureKpa;
        if (!m_options.pressureColumn.empty())
            read(m_pressureColumn, m_pressureScale, pa);
        if (m_swapped)
            std::swap(values[0], values[1]);
        callSetState(state, pa, values[0], values[1], m_mode);
        verdict = checkState(state);
        return m_options.limits ? verdict : std::string();
    } catch (const EError& e) {
        return e.what();
    }
}

void TRowSolver::solveBlock(std::string_view block, std::uint64_t firstLine, TBlockResult& result) const
{
    TCsvParser parser(block, firstLine, m_options.delimiter);
    TCsvRecord record;
    std::string error, verdict;
    for (; parser.next(record); ) {
        TMoistAirRecord state{};
        verdict.clear();
        if (record.error)
            error = "line " + std::to_string(record.line) + ": " + record.error;
        else
            error = solveRow(record.fields, record.line, state, verdict);
        TCsvLine line(result.text, m_options.delimiter);
        if (m_options.copyInput) {
            // A record without quotes is its fields as they are written again, unless a carriage
            // return inside it asks for quotes or it has more fields than the header.
            if (!record.quoted && record.fields.size() <= m_header.size()
                && record.text.find('\r') == std::string_view::npos) {
                line.fields(record.text);
                for (std::size_t i = record.fields.size(); i < m_header.size(); ++i)
                    line.empty();
            } else {
                for (std::size_t i = 0; i < m_header.size(); ++i) {
                    if (i < record.fields.size())
                        line.field(record.fields[i]);
                    else
                        line.empty();   // a short line keeps the columns of the others
                }
            }
        }
        for (const TOutColumn& c : m_out) {
            if (error.empty())
                line.number(scaleToUnit(state.*c.field, c.scale.factor, c.scale.offset), m_options.decimal,
                            m_options.decimals);
            else
                line.empty();
        }
        line.field(error);
        if (!m_options.limits)
            line.field(verdict);
        line.end();
        ++result.rows;
        if (!error.empty())
            ++result.failed;
    }
}
