/*
 * Compares two generated page parts, the image protection script and the default style sheet, with
 * their exact text. The script is split at its carriage returns and checked at fixed line
 * positions, with only the message varying. The style sheet is rebuilt here from its repeating
 * rules and compared as a whole.
 */
#include "site/cart/default_style_sheet.h"
#include "site/cart/image_protection.h"

#include <gtest/gtest.h>

namespace merxly::site::cart {
namespace {

TEST(ImageProtectionTest, TheMessageStandsInItsStringWhateverItHolds) {
    // Switched off, the script is empty even when a message is set.
    EXPECT_TRUE(JSProtectImages({false, QStringLiteral("No copies")}).isEmpty());
    const struct {
        const char* message;
        const char* line;
    } cases[] = {
        {"", "am = \"\";"},
        {"No copies, please", "am = \"No copies, please\";"},
        {"Say \"no\" \\ </script>", "am = \"Say \\\"no\\\" \\\\ <\\/script>\";"},
    };
    for (const auto& c : cases) {
        const QString script = JSProtectImages({true, QString::fromUtf8(c.message)});
        const QStringList lines = script.split(u'\r');
        // ASSERT stops the test on a wrong count, before lines.at() could be called with an index
        // past the end.
        ASSERT_EQ(lines.size(), 27) << c.message; // 26 lines, then the line end after the block
        EXPECT_EQ(lines.at(0), "<script language=\"Javascript1.2\">");
        EXPECT_EQ(lines.at(3), QString::fromUtf8(c.line));
        EXPECT_EQ(lines.at(7), "bV  = parseInt(navigator.appVersion)");
        EXPECT_EQ(lines.at(21), "document.onmousedown = nrc;");
        EXPECT_EQ(lines.at(25), "</script>");
        EXPECT_EQ(lines.at(26), "");
    }
}

TEST(DefaultStyleSheetTest, IsTheFixedSheetByteForByte) {
    QString expected = QStringLiteral(
        ".SubMenuText {\r FONT: bolder normal 12px Verdana, Arial, Helvetica, sans-serif;\r"
        " white-space: nowrap;\r text-decoration: none;\r}\r");
    // The two table rules differ only in selector, margin and alignment. The first element names
    // std::tuple because the braced one after it has no type of its own to deduce from.
    for (const auto& [selector, margin, align] :
         {std::tuple{".tables", "4px", "center"}, {".tablesLeft", "2px", "left"}}) {
        expected +=
            QString::fromLatin1(selector) + QStringLiteral(" {\r background: #CCCCCC;\r margin: ") +
            QString::fromLatin1(margin) +
            QStringLiteral(";\r padding: 3px;\r border: medium ridge #666666;\r"
                           " font-family: Arial, Helvetica, sans-serif;\r"
                           " word-spacing: normal;\r letter-spacing: normal;\r text-align: ") +
            QString::fromLatin1(align) +
            QStringLiteral(";\r font-size: smaller;\r font-style: normal;\r}\r");
    }
    expected += u'\r';
    // tr.COproductLine stands twice because the sheet holds it twice; dropping one here breaks the
    // comparison.
    for (const char* selector :
         {"tr.TopicLine", "tr.COproductLine", "tr.COproductLine", "td.COproductName",
          "tr.COSalesLine", "tr.COProcessfeeLine", "tr.COShippingLine", "tr.COTotalLine",
          "table.COMainTable", "tr.COTableBottomRow", "tr.COTableBottomEmptyRow",
          "table.COshipTable", "tr.COEmptyCartLine", "table.LogoTable", "body.htmlbody",
          "body.Bodyindividual", "body.BodyNoJS"}) {
        expected += QString::fromLatin1(selector) + QStringLiteral(" {\r\r}\r");
    }
    const QString sheet = defaultStyleSheet();
    EXPECT_EQ(sheet, expected);
    EXPECT_EQ(sheet.count(u'\r'), 81);
    EXPECT_FALSE(sheet.contains(u'\n'));
}

} // namespace
} // namespace merxly::site::cart
