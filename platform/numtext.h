#pragma once
// Number text as the program writes and reads it: "." decimal separator, "," thousands separator,
// whatever the locale, and the printf-style patterns ("%0.3f", "%0.5g", "%d", "%S") every row uses.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "platform/errors.h"

// One argument of a pattern: a floating-point number, an integer or a text.
using FormatArg = std::variant<double, std::int64_t, std::string>;

// Writes Args into Pattern. Conversions: %[-][width][.prec]{d,u,f,g,e,n,s,x} in either letter case,
// and %% for a percent sign; "%0.Nf" gives N decimals, "%0.Ng" max(N, 2) significant digits, both
// rounded half away from zero and never "-0". Text around and between conversions is copied, so
// "%0.1f/%0.1f" and "%0.3f kg/s" work. A missing argument or one of the wrong type (a number for
// %s, a text for %f, a double for %d) throws EConvertError
// "Format '<pattern>' invalid or incompatible with argument".
std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args);

// Shorthand for a pattern with one number: formatText(pattern, {value}).
std::string formatFloat(std::string_view pattern, double value);

// The general number-to-text conversion: the shortest text of Value with at most 15 significant
// digits, fixed form for 0.00001 <= |Value| < 1e15 and otherwise scientific ("1E-7", "1.5E20").
// Every finite double's text reads back with strToFloat: the few that 15 digits would round
// beyond the largest double keep up to 17 digits.
std::string floatToStr(double value);

// Text as a message quotes it: in single quotes, cut to its first 40 characters and "…" when
// longer (a value of a megabyte filled a message box), control characters but the tab as "?" (a
// NUL cut the message short).
std::string quotedValue(std::string_view text);

// Reads a number: blanks around it are skipped, then [+|-] digits [. digits] [(E|e) [+|-] digits];
// at least one digit or the point must be there. Anything else, and a value beyond the range of a
// double, throws EConvertError quotedValue(text) + " is not a valid floating point value".
double strToFloat(std::string_view text);

// As strToFloat, but answers false instead of throwing; Value is set only on success.
bool tryStrToFloat(std::string_view text, double& value);

// Reads a 32-bit integer: leading blanks, [+|-], decimal digits. Anything else throws EConvertError
// "'<text>' is not a valid integer value".
std::int32_t strToInt(std::string_view text);
