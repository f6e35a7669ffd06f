/*
 * Builds the clipboard XML of an air state, one CR LF-ended line at a time, with one item per
 * record property and the name, units and values escaped.
 */
#include "app/calculator/statexml.h"

namespace {

const char* const kLineEnd = "\r\n";

} // namespace

std::string escapeXml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // Apostrophes pass unchanged, because every inserted text sits either in a double-quoted
        // attribute or in element content.
        default: out += c; break;
        }
    }
    return out;
}

std::string stateXml(const std::string& name, const std::array<TStateXmlRow, kRecordPropertyCount>& rows)
{
    std::string xml;
    xml += "<?xml version=\"1.0\" ?>";
    xml += kLineEnd;
    xml += "<?xml-stylesheet type=\"text/xsl\" href=\"vaporix.xsl\"?>";
    xml += kLineEnd;
    xml += "<vaporix>";
    xml += kLineEnd;
    xml += "  <properties name=\"" + escapeXml(name) + "\">";
    xml += kLineEnd;
    // The codes and captions are the property table's, whatever the grid's row names say.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TPropertyDef& p = recordProperties()[i];
        // Codes and captions are inserted without escaping because they come from the property
        // table, not from the user.
        xml += std::string("    <item code=\"") + p.code + "\" caption=\"" + p.caption + "\" units=\""
               + escapeXml(rows[i].units) + "\">" + escapeXml(rows[i].value) + "</item>";
        xml += kLineEnd;
    }
    xml += "  </properties>";
    xml += kLineEnd;
    xml += "</vaporix>";
    xml += kLineEnd;
    return xml;
}
