#pragma once
// The text of one CSV field, both ways: numbers read and written with either decimal mark, and
// fields quoted as RFC 4180 asks.
#include <cstddef>
#include <string>
#include <string_view>

#include "cli/shortestnumber.h"

// The room writeCsvNumber needs: fixed notation of 1e308 with 17 decimals takes 327 characters,
// and the quotes around it when its decimal mark is the delimiter two more.
inline constexpr std::size_t kCsvNumberRoom = 402;

// The room writeCsvField needs for Text: every character a quote, doubled, and the two around.
inline constexpr std::size_t csvFieldRoom(std::string_view text)
{
    return 2 * text.size() + 2;
}

// Writes Text as one field at At and returns the end: in quotes, its quotes doubled, when it
// holds the delimiter, a quote, a line break or a carriage return; as it is otherwise. At must
// have room for csvFieldRoom(Text) characters.
char* writeCsvField(char* at, std::string_view text, char delimiter);
void appendCsvField(std::string& out, std::string_view text, char delimiter);

// Writes X at At with Decimal as its decimal mark, quoted when that mark is also the delimiter:
// with Decimals digits after the mark, or when Decimals is negative in the shortest form that
// reads back to the same double (as std::to_chars writes it). A zero, or a value that rounds to
// zero at Decimals, has no minus sign: "0" and "0.00", never "-0" or "-0.00". The sign of a zero
// is an accident of the arithmetic and compares equal to 0.0, and "-0.00" beside "0.00" makes a
// reader look for a difference there is not. Returns the end; At must have room for
// kCsvNumberRoom characters, some of which past the end may be overwritten.
char* writeCsvNumberInGeneral(char* at, double x, char decimal, char delimiter, int decimals);
inline char* writeCsvNumber(char* at, double x, char decimal, char delimiter, int decimals = -1)
{
    // The usual case inline: digits, signs, 'e', '.', nothing that needs quotes.
    if (decimals < 0 && decimal == '.' && delimiter != '.')
        return writeShortestNumber(at, x == 0.0 ? 0.0 : x);   // -0.0 as 0.0
    return writeCsvNumberInGeneral(at, x, decimal, delimiter, decimals);
}
void appendCsvNumber(std::string& out, double x, char decimal, char delimiter, int decimals = -1);

// The number in Text (spaces around it allowed, a leading '+' too) with Decimal as its decimal
// mark; false when Text is anything but one number.
bool parseCsvNumber(std::string_view text, char decimal, double& x);
