#pragma once
// One table row as comma text, the way the table copy writes it.
#include <string>
#include <vector>

// The cells joined by ","; a cell holding a blank, a control character, a comma or a double quote
// is written inside double quotes with each double quote doubled; other cells, and empty ones,
// as they are.
std::string commaText(const std::vector<std::string>& cells);
