#include "model/tag_search.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

namespace merxly::model {
namespace {

// What a plain search of the text answers.
qsizetype plainFind(const QString& text, QStringView tag, qsizetype from, qsizetype end) {
    return QStringView(text).first(end).indexOf(tag, from);
}

qsizetype plainBracket(const QString& text, char16_t bracket, qsizetype from, qsizetype end) {
    return QStringView(text).first(end).indexOf(QChar(bracket), from);
}

struct Search {
    qsizetype from;
    qsizetype end;
    QString tag;
};

// Tags near and far, values full of other tags, tags cut off by the end of
// the stretch, one tag holding many "<", and long stretches of brackets.
QString mixedText() {
    QString text = QStringLiteral("<Roll0>0</Roll0> <Roll0_name>A</Roll0_name> ");
    for (int j = 0; j < 40; ++j) {
        const QString img = QStringLiteral("Img%1_").arg(j);
        text += '<' + img + "Name>n</" + img + "Name> <" + img + "Desc>" +
                QStringLiteral("<b>x</b> ").repeated(j % 12) + "</" + img + "Desc>\r";
    }
    text += QStringLiteral(">").repeated(3000) + "<Img7_Desc>" + QStringLiteral("<").repeated(3000);
    text += QStringLiteral("\r\r<outfield>/out</outfield>\r<EventName></Img3_Desc></EventName>");
    return text;
}

// Searches in the order the reader makes them (growing positions) and out of
// it, each compared with a plain search.
TEST(TagSearch, AnswersEverySearchAsAPlainSearchDoes) {
    const QString text = mixedText();
    const QStringList tags{"</Img0_Name>",  "<Img3_Desc>",  "</Img3_Desc>", "<Img39_Name>",
                           "</Img11_Desc>", "<Img40_Name>", "<outfield>",   "</EventName>",
                           "<b>",           "</b>",         "<Img7_Desc>",  "<Roll1>"};
    std::vector<Search> searches;
    for (qsizetype from = 0; from < text.size(); from += 37)
        for (const QString& tag : tags)
            searches.push_back({from, text.size(), tag});
    QRandomGenerator random(7);
    for (int i = 0; i < 4000; ++i) {
        const qsizetype from = random.bounded(int(text.size()));
        const qsizetype end = from + random.bounded(int(text.size() - from) + 1);
        searches.push_back({from, end, tags.at(random.bounded(int(tags.size())))});
    }
    // Growing, then from the start again, then anywhere.
    for (const std::vector<Search>& order :
         {std::vector<Search>(searches.begin(), searches.end()),
          std::vector<Search>(searches.rbegin(), searches.rend())}) {
        const TagSearch search(text);
        for (const Search& s : order) {
            ASSERT_EQ(search.find(s.tag, s.from, s.end), plainFind(text, s.tag, s.from, s.end))
                << s.tag.toStdString() << " " << s.from << " " << s.end;
            ASSERT_EQ(search.closingBracket(s.from, s.end), plainBracket(text, u'>', s.from, s.end))
                << s.from << " " << s.end;
            ASSERT_EQ(search.hasOpeningBracketFrom(s.from),
                      plainBracket(text, u'<', s.from, text.size()) >= 0)
                << s.from;
        }
    }
}

// The first search that needs the index begins late; a later one begins
// before it and must still find what stands in between.
TEST(TagSearch, ASearchBeginningBeforeAnEarlierOneStillFindsWhatIsBetween) {
    const QString crowd = QStringLiteral("<i>").repeated(20);
    const QString text = "<a>" + crowd + "</a> <b>" + crowd + "</b>";
    const TagSearch search(text);
    const qsizetype b = text.indexOf(QStringLiteral("<b>"));
    EXPECT_EQ(search.find(u"</b>", b, text.size()), text.indexOf(QStringLiteral("</b>")));
    EXPECT_EQ(search.find(u"</a>", 3, text.size()), text.indexOf(QStringLiteral("</a>")));
    EXPECT_EQ(search.find(u"</a>", b, text.size()), -1);
}

} // namespace
} // namespace merxly::model
