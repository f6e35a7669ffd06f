// Comma text of a table row: quoting only where a reader would otherwise split or trim the cell.
#include <gtest/gtest.h>

#include "app/frame/commatext.h"

TEST(CommaText, QuotesCellsThatNeedIt)
{
    EXPECT_EQ(commaText({"Property", "Value", "Units"}), "Property,Value,Units");
    EXPECT_EQ(commaText({"Dry Bulb", "25.0", "°C"}), "\"Dry Bulb\",25.0,°C");
    EXPECT_EQ(commaText({"a,b", "say \"hi\"", "tab\there", ""}),
              "\"a,b\",\"say \"\"hi\"\"\",\"tab\there\",");
    EXPECT_EQ(commaText({}), "");
}
