#pragma once
// The text of one CSV field, both ways: numbers read and written with either decimal mark, and
// fields quoted as RFC 4180 asks.
#include <string>
#include <string_view>

// Appends Text as one field: in quotes, its quotes doubled, when it holds the delimiter, a quote,
// a line break or a carriage return; as it is otherwise.
void appendCsvField(std::string& out, std::string_view text, char delimiter);

// Appends X with Decimal as its decimal mark, quoted when that mark is also the delimiter: with
// Decimals digits after the mark, or when Decimals is negative in the shortest form that reads
// back to the same double.
void appendCsvNumber(std::string& out, double x, char decimal, char delimiter, int decimals = -1);

// The number in Text (spaces around it allowed, a leading '+' too) with Decimal as its decimal
// mark; false when Text is anything but one number.
bool parseCsvNumber(std::string_view text, char decimal, double& x);
