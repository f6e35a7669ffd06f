#include "app/statexml.h"

namespace {

// Codes and captions of the items, rows 2 to 12: fixed, whatever the grid's row names say.
constexpr std::array<std::pair<const char*, const char*>, 11> kItems{{
    {"pa", "Pressure"}, {"db", "Dry Bulb"}, {"wb", "Wet Bulb"}, {"ha", "Enthalpy"},
    {"wa", "Abs Humidity"}, {"rh", "Rel Humidity"}, {"td", "Dew Point"}, {"pv", "Vap Pressure"},
    {"ps", "Sat Pressure"}, {"ro", "Density"}, {"cp", "Specific Heat"},
}};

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
        default: out += c; break;
        }
    }
    return out;
}

std::string stateXml(const std::string& name, const std::array<TStateXmlRow, 11>& rows)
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
    for (std::size_t i = 0; i < kItems.size(); ++i) {
        xml += std::string("    <item code=\"") + kItems[i].first + "\" caption=\"" + kItems[i].second
               + "\" units=\"" + escapeXml(rows[i].units) + "\">" + escapeXml(rows[i].value) + "</item>";
        xml += kLineEnd;
    }
    xml += "  </properties>";
    xml += kLineEnd;
    xml += "</vaporix>";
    xml += kLineEnd;
    return xml;
}
