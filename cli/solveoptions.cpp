#include "cli/solveoptions.h"

#include <algorithm>
#include <string_view>

#include "cli/csvfield.h"
#include "cli/property.h"
#include "engine/zervo43.h"
#include "platform/errors.h"
#include "platform/numtext.h"

namespace {

std::vector<std::string> splitList(std::string_view text, char separator)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        items.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return items;
        start = end + 1;
    }
}

char singleCharacter(std::string_view option, std::string_view value)
{
    if (value == "\\t" || value == "tab")
        return '\t';
    if (value.size() != 1 || value == "\"" || value == "\n" || value == "\r")
        throw EError(std::string(option) + " takes one character other than a quote or a line break");
    return value[0];
}

double number(std::string_view option, std::string_view value)
{
    double x = 0;
    if (!parseCsvNumber(value, '.', x))
        throw EError(std::string(option) + " takes a number, not '" + std::string(value) + "'");
    return x;
}

void checkProperties(const TSolveOptions& o)
{
    if (o.pair.size() != 2)
        throw EError("--pair takes the two properties given, for example --pair db,rh");
    for (const std::string& code : o.pair)
        propertyByCode(code);
    if (!o.columns.empty() && o.columns.size() != 2)
        throw EError("--columns takes the two column names of the pair, for example --columns \"T_out,RH_out\"");
    for (const std::string& code : o.out)
        propertyByCode(code);
    for (const auto& [code, label] : o.units)
        unitByLabel(propertyByCode(code), label);
    if (o.decimal != '.' && o.decimal != ',')
        throw EError("--decimal takes '.' or ','");
}

// "60 to 130 kPa": a range of the acceptance rule as the help writes it.
std::string limitText(double lo, double hi, const char* unit)
{
    return floatToStr(lo) + " to " + floatToStr(hi) + " " + unit;
}

std::string joined(const std::vector<std::string>& items, const char* separator)
{
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : separator) + item;
    return text;
}

// The lists of properties and units come from the property table, so that the help cannot fall
// behind what the options take.
std::string usageText()
{
    std::vector<std::string> codes, baseUnits;
    for (const TPropertyDef& p : kProperties) {
        codes.emplace_back(p.code);
        const std::string label = propertyUnit(p, 0).label;
        if (std::find(baseUnits.begin(), baseUnits.end(), label) == baseUnits.end())
            baseUnits.push_back(label);
    }
    return std::string(R"(Usage: vaporix-solve --pair P1,P2 [options] [INPUT.csv]
Solves the state of moist air for every row of a CSV file (standard input without INPUT.csv or
with -) and writes it as CSV: the input columns, the properties asked for, and an error column.
A row the calculator would refuse (a pressure outside )" + limitText(PSY_LIMIT_PA_LO, PSY_LIMIT_PA_HI, "kPa")
           + R"(, a dry or wet bulb outside
)" + limitText(PSY_LIMIT_T_LO, PSY_LIMIT_T_HI, "°C") + R"(, air beyond saturation or with less water than none, ...) is a failed row
with the calculator's message, unless --no-limits is given.

  --pair P1,P2          the two properties the file gives, for example db,rh
  --columns C1,C2       the header names of their columns (default: P1 and P2)
  --pressure X          the barometric pressure for every row, in the unit of pa (default
                        the standard atmosphere, 101.325 )")
           + propertyUnit(property(TPropertyId::Pressure), 0).label + R"()
  --pressure-column C   the column holding the barometric pressure
  --units P=U,...       units of input and output by label, for example db=°F,rh=%,wa=gr/lb
                        (default: )" + joined(baseUnits, ", ") + R"()
  --out P,...           the properties to write (default )" + joined(defaultOutCodes(), ",") + R"()
  --no-input            leave the input columns out
  --no-limits           solve the rows the calculator refuses as well; a last column
                        "limits off" then holds the message it would give (empty: accepted)
  --delimiter C         field delimiter (default ','; \t for a tab)
  --decimal C           decimal mark of numbers, '.' or ',' (default '.')
  --decimals N          digits after the decimal mark of the properties written (default: as
                        many as read back to the same number)
  --threads N           solving threads (default: one per core)
  --output FILE, -o     write to FILE instead of standard output
  --no-progress         no progress bar on the terminal
  --help                this text

Properties: )" + joined(codes, " ") + R"(. Exit code 0 when every row was solved, 1 when
some were not (their error column says why), 2 for bad options or unreadable input.
)";
}

}  // namespace

std::vector<std::string> defaultOutCodes()
{
    std::vector<std::string> codes;
    for (const TPropertyDef& p : kProperties)
        if (p.id != TPropertyId::Pressure)
            codes.emplace_back(p.code);
    return codes;
}

const char* solveUsage()
{
    static const std::string usage = usageText();
    return usage.c_str();
}

TSolveOptions parseSolveOptions(std::span<const char* const> args)
{
    TSolveOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const auto need = [&]() -> std::string_view {
            if (!value.empty() || args[i] != arg)
                return value;
            if (i + 1 >= args.size())
                throw EError(std::string(arg) + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--no-input")
            o.copyInput = false;
        else if (arg == "--no-progress")
            o.progress = false;
        else if (arg == "--no-limits")
            o.limits = false;
        else if (arg == "--pair")
            o.pair = splitList(need(), ',');
        else if (arg == "--columns")
            o.columns = splitList(need(), ',');
        else if (arg == "--pressure")
            o.pressure = number(arg, need());
        else if (arg == "--pressure-column")
            o.pressureColumn = need();
        else if (arg == "--units") {
            for (const std::string& item : splitList(need(), ',')) {
                const std::size_t eq = item.find('=');
                if (eq == std::string::npos)
                    throw EError("--units takes property=unit items, not '" + item + "'");
                o.units[item.substr(0, eq)] = item.substr(eq + 1);
            }
        } else if (arg == "--out")
            o.out = splitList(need(), ',');
        else if (arg == "--delimiter")
            o.delimiter = singleCharacter(arg, need());
        else if (arg == "--decimal")
            o.decimal = singleCharacter(arg, need());
        else if (arg == "--decimals") {
            const double n = number(arg, need());
            if (!(n >= 0 && n <= 17 && n == static_cast<int>(n)))
                throw EError("--decimals takes a whole number from 0 to 17");
            o.decimals = static_cast<int>(n);
        } else if (arg == "--threads") {
            const double n = number(arg, need());
            if (!(n >= 1 && n <= 1024 && n == static_cast<unsigned>(n)))
                throw EError("--threads takes a whole number from 1 to 1024");
            o.threads = static_cast<unsigned>(n);
        } else if (arg == "--output" || arg == "-o")
            o.output = need();
        else if (arg.starts_with('-') && arg != "-")
            throw EError("unknown option " + std::string(arg) + " (see --help)");
        else if (!o.input.empty())
            throw EError("one input file only, not also '" + std::string(arg) + "'");
        else
            o.input = arg;
    }
    if (o.help)
        return o;
    if (o.pressure && !o.pressureColumn.empty())
        throw EError("--pressure and --pressure-column exclude each other");
    checkProperties(o);
    return o;
}
