// The XML export: the exact seventeen lines of a state, and escaping that lets any XML reader get
// back the displayed texts.
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "app/calculator/statexml.h"

namespace {

// The default state as the window shows it at first start (101.325 kPa, 25 °C / 17 °C).
const std::array<TStateXmlRow, 11> kDefaultRows{{
    {"kPa", "101.325"}, {"°C", "25.0"}, {"°C", "17.0"}, {"kJ/kg", "47.6"}, {"g/kg", "8.84"},
    {"%", "44.5"}, {"°C", "12.3"}, {"kPa", "1.4"}, {"kPa", "3.2"}, {"kg/m³", "1.2"},
    {"kJ/kg·K", "1.0"},
}};

TEST(StateXml, WritesTheSeventeenLinesExactly)
{
    // Each of the 17 lines ends in CR LF; the code and caption attributes are fixed by stateXml,
    // and only the units and the value text come from the rows, copied as given (so "101.325"
    // keeps its three decimals).
    const std::string expected =
        "<?xml version=\"1.0\" ?>\r\n"
        "<?xml-stylesheet type=\"text/xsl\" href=\"vaporix.xsl\"?>\r\n"
        "<vaporix>\r\n"
        "  <properties name=\"Moist Air\">\r\n"
        "    <item code=\"pa\" caption=\"Pressure\" units=\"kPa\">101.325</item>\r\n"
        "    <item code=\"db\" caption=\"Dry Bulb\" units=\"°C\">25.0</item>\r\n"
        "    <item code=\"wb\" caption=\"Wet Bulb\" units=\"°C\">17.0</item>\r\n"
        "    <item code=\"ha\" caption=\"Enthalpy\" units=\"kJ/kg\">47.6</item>\r\n"
        "    <item code=\"wa\" caption=\"Abs Humidity\" units=\"g/kg\">8.84</item>\r\n"
        "    <item code=\"rh\" caption=\"Rel Humidity\" units=\"%\">44.5</item>\r\n"
        "    <item code=\"td\" caption=\"Dew Point\" units=\"°C\">12.3</item>\r\n"
        "    <item code=\"pv\" caption=\"Vap Pressure\" units=\"kPa\">1.4</item>\r\n"
        "    <item code=\"ps\" caption=\"Sat Pressure\" units=\"kPa\">3.2</item>\r\n"
        "    <item code=\"ro\" caption=\"Density\" units=\"kg/m³\">1.2</item>\r\n"
        "    <item code=\"cp\" caption=\"Specific Heat\" units=\"kJ/kg·K\">1.0</item>\r\n"
        "  </properties>\r\n"
        "</vaporix>\r\n";
    EXPECT_EQ(stateXml("Moist Air", kDefaultRows), expected);
}

TEST(StateXml, MarkupInTextsComesBackAsTextFromAnXmlReader)
{
    // The name holds &, <, > and a double quote, which must be escaped inside the name attribute;
    // the value "1<2" must be escaped as element text.
    const std::string name = "A & B <x> \"quoted\"";
    auto rows = kDefaultRows;
    rows[0].value = "1<2";
    QXmlStreamReader reader(QByteArray::fromStdString(stateXml(name, rows)));
    QString readName;
    QString firstValue;
    while (!reader.atEnd()) {
        // Only start elements matter; readNext also returns text, end elements and the
        // declaration, which are skipped.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Only the first item's text is kept, which is row 0 (Pressure): the isEmpty guard stops
        // later items from overwriting it.
        if (reader.name() == u"properties")
            readName = reader.attributes().value("name").toString();
        else if (reader.name() == u"item" && firstValue.isEmpty())
            firstValue = reader.readElementText();
    }
    // atEnd is also true after a parse error, so the loop ends either way and the error is checked
    // here.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " line " << reader.lineNumber();
    EXPECT_EQ(readName.toStdString(), name);
    EXPECT_EQ(firstValue.toStdString(), "1<2");
}

TEST(EscapeXml, LeavesOrdinaryTextAlone)
{
    EXPECT_EQ(escapeXml("Moist Air 25.0 °C"), "Moist Air 25.0 °C");
    // Only &, <, > and the double quote are replaced; the apostrophe and the non-ASCII ° pass
    // through unchanged.
    EXPECT_EQ(escapeXml("a&b<c>d\"e'f"), "a&amp;b&lt;c&gt;d&quot;e'f");
}

} // namespace
