#pragma once
// The text routines with which the entry controls read typed numbers and choose decimals.
#include <string>
#include <string_view>

// Text without any blank (character 32).
std::string removeSpaces(std::string_view text);

// How many decimals show Value with about Digits significant digits, at most MaxDecimals.
int significantDecimals(int digits, int maxDecimals, double value);

// "%0." + significantDecimals(Digits, MaxDecimals, Value) + "f".
std::string significantFormat(int digits, int maxDecimals, double value);

// The decimal count of a fixed-decimals pattern: the one character after the first "." (or the
// first character when there is none) read as a digit; anything else gives 0.
int formatDecimals(std::string_view format);

// A cleaned-up copy of typed number text that the number reader accepts in more cases.
// Throws EConvertError "'<exponent>' is not a valid integer value" for a bad exponent.
std::string normalizeNumberText(std::string_view text);

// Reads "a/b" (true) or "a" (false; B untouched). Throws EConvertError for a part that is not
// a number.
bool splitPair(std::string_view text, double& a, double& b);

// Text with every From character replaced by To.
std::string replaceChar(char from, char to, std::string_view text);
