#pragma once
// The XML text of an air state that "Copy to XML" puts on the clipboard: the table as shown, with
// a reference to the stylesheet that renders it.
#include <array>
#include <string>

#include "core/propertytable.h"

// The eleven property rows (pressure to specific heat) as the grid shows them.
struct TStateXmlRow {
    std::string units;
    std::string value;
};

// Seventeen lines, each ended by CR LF. The inserted texts (name, units, values) are escaped for
// XML ("&", "<", ">", '"'), so a reader sees exactly the displayed text and a name cannot add markup.
std::string stateXml(const std::string& name, const std::array<TStateXmlRow, kRecordPropertyCount>& rows);

// Text with "&", "<", ">" and '"' written as character references.
std::string escapeXml(const std::string& text);
