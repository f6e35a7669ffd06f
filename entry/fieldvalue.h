#pragma once
// The two value rules of a row: its cell text read as a value in the base unit, and a base-unit
// value written as the text the cell shows. Values are variants: a text, an integer or a double.
#include <string>

#include <QVariant>

class TField;

// The row's value in the base unit: a double for a number row (an integer for an integer format),
// the choice's position for a choice row (-1 when the text is not a choice), a "a/b" text in base
// units for a pair row, the text itself for a text row. A text that cannot be read gives the text.
QVariant readValue(const TField& field, const std::string& text);

// The text that shows a base-unit value in the row's display unit; empty when the value cannot be
// written (not a number, no such choice, a format that does not fit).
std::string formatValue(const TField& field, const QVariant& value);

// A variant as a number: numbers as they are, texts read as typed numbers.
bool variantToDouble(const QVariant& value, double& number);

// A variant as text: texts as they are, numbers by the general conversion.
std::string variantToText(const QVariant& value);
