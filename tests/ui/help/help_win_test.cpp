/*
 * Drives the help window from the outside: a test builds a HelpWin on factory settings, finds its
 * child widgets by object name and compares what they show with the topic texts. A topic is one
 * string with '\r' between its lines; the part before the first '\r' is its title in the list, and
 * the content field shows the whole string. Addresses the window opens are collected in urls,
 * where a test can read them. The fixture follows the window through a QPointer, so a test can
 * also see that it has deleted itself.
 */
#include "ui/help/help_win.h"

#include "help_test_support.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/desktop.h"
#include "support/temp_home.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace merxly::ui::help {
namespace {

class HelpWinTest : public test::TempHomeTest {
protected:
    HelpWinTest() { settings::applyFactoryDefaults(settings); }
    // The destructor body runs before the members are destroyed, so the window goes while settings
    // and urls, which it was built with, still exist. A window that has already deleted itself
    // leaves null here, and deleting null does nothing.
    ~HelpWinTest() override { delete window.data(); }

    // Overwrites the pointer without deleting the former window, so a test that opens twice must
    // first have seen the earlier one destroyed.
    HelpWin& open(const QStringList& texts = HelpWin::builtInTopics()) {
        window = new HelpWin(settings, urls.opener(), texts);
        return *window;
    }
    QTreeWidget* list() const { return window->findChild<QTreeWidget*>("TopicsBox"); }
    QPlainTextEdit* content() const { return window->findChild<QPlainTextEdit*>("ContentField"); }
    void choose(int row) { list()->setCurrentItem(list()->topLevelItem(row)); }

    settings::Settings settings;
    OpenedUrls urls;
    QPointer<HelpWin> window;
};

TEST_F(HelpWinTest, OpensWithTheTwentyEightTitlesAndTheHint) {
    // The array takes its size from kTopicCount: a title too many does not compile, and one too
    // few leaves a null entry that reads as an empty string and fails the comparison.
    const char* const titles[HelpWin::kTopicCount] = {
        "To add products",
        "To select an output folder",
        "To create the dEder",
        "Product Order Control Pad ",
        "Adding a description for each product",
        "To add extras (shipping or item costs)",
        "To Move out of Order When selecting products",
        "Above Text Options (HTML Options, Text Setup)",
        "Below Text Options",
        "Show Album",
        "Index page name and suffix",
        "Viewing the cart pages from your disk",
        "How full size images are shown",
        "PayPal Processing",
        "ASPEmail Processing",
        "PHPEmail Processing",
        "Select the Range for the Quantity",
        "Edit HTML Captions",
        "Page Title",
        "Templates",
        "Setting Taxes",
        "Billing  and Shipping Options",
        "Page suffix",
        "New dEder",
        "Save dEder",
        "Load dEder",
        "Shopping Cart Options",
        "Database Dump and Load",
    };
    HelpWin& win = open();
    EXPECT_EQ(win.windowTitle(), "Merxly Professional Help");
    // Fatal on a mismatch, because the loop below dereferences topLevelItem(r), which is null past
    // the last row.
    ASSERT_EQ(list()->topLevelItemCount(), HelpWin::kTopicCount);
    for (int r = 0; r < HelpWin::kTopicCount; ++r) {
        EXPECT_EQ(win.topics().at(r), QString::fromLatin1(titles[r])) << r;
        EXPECT_EQ(list()->topLevelItem(r)->text(0), QString::fromLatin1(titles[r])) << r;
    }
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_EQ(content()->toPlainText(), " Select the topic from the left to get more help");
}

// Every topic explains something of this program, under a title of its own,
// and speaks of no window or control this program does not have.
TEST_F(HelpWinTest, EveryTopicExplainsThisProgramsWindows) {
    const QStringList texts = HelpWin::builtInTopics();
    QStringList titles;
    for (int r = 0; r < HelpWin::kTopicCount; ++r) {
        // Section 1 to the end is everything after the first '\r', so a topic made of a title
        // alone gives an empty body.
        const QString body = texts.at(r).section(QLatin1Char('\r'), 1).trimmed();
        EXPECT_FALSE(body.isEmpty()) << r;
        // ChoosingARowShowsItsWholeText turns every '\n' of the field back into '\r'; a topic
        // holding a '\n' of its own could not match there.
        EXPECT_FALSE(texts.at(r).contains(QLatin1Char('\n'))) << r;
        for (const char* elsewhere :
             {"IO tab", "I/O tab", "Options tab", "description tab", "extras tab",
              "shopping cart tab", "html icon", "outbox", "import window", "create button",
              "export window", "Macintosh", "Netscape"})
            EXPECT_FALSE(texts.at(r).contains(QLatin1String(elsewhere), Qt::CaseInsensitive))
                << r << " " << elsewhere;
        titles.append(texts.at(r).section(QLatin1Char('\r'), 0, 0));
    }
    // removeDuplicates() returns how many entries it dropped, so 0 means that the titles all
    // differ.
    EXPECT_EQ(titles.removeDuplicates(), 0);
    // The template topic names its six markers.
    for (const char* marker : {"<!--MerxTitle -->", "<!--MerxHead -->", "<!--MerxBody -->",
                               "<!--MerxHeader -->", "<!--MerxTable -->", "<!--MerxFooter -->"})
        EXPECT_TRUE(texts.at(19).contains(QLatin1String(marker))) << marker;
}

// The list shows each title whole, wrapped where it is longer than the list.
TEST_F(HelpWinTest, TheTopicListShowsWholeTitles) {
    HelpWin& win = open();
    win.show();
    QCoreApplication::processEvents();
    const int width = list()->viewport()->width();
    for (int r = 0; r < list()->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = list()->topLevelItem(r);
        const QRect row = list()->visualItemRect(item);
        // Measures the title wrapped into a box 8 pixels narrower than the viewport; the height of
        // 1000 leaves the width as the limit. A title that needs two lines there needs a row at
        // least two lines high.
        const QRect needed = list()->fontMetrics().boundingRect(QRect(0, 0, width - 8, 1000),
                                                                Qt::TextWordWrap, item->text(0));
        EXPECT_GE(row.height(), needed.height()) << r;
        EXPECT_EQ(item->toolTip(0), item->text(0));
    }
}

TEST_F(HelpWinTest, ChoosingARowShowsItsWholeText) {
    const QStringList texts = HelpWin::builtInTopics();
    open();
    for (const int r : {0, 3, 19, 21, 27}) {
        choose(r);
        QString shown = content()->toPlainText();
        // The text field returns '\n' between lines where the topics have '\r'.
        shown.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        EXPECT_EQ(shown, texts.at(r)) << r;
    }
    choose(9);
    EXPECT_TRUE(content()->toPlainText().startsWith("Show Album\n"));
    // Without a selection the window falls back to topic 0, not to the hint it opened with.
    list()->clearSelection();
    EXPECT_TRUE(content()->toPlainText().startsWith("To add products\n"));
}

TEST_F(HelpWinTest, EmptyTopicsAndTopicsWithoutALineEnd) {
    QStringList texts = HelpWin::builtInTopics();
    texts[2] = QString();
    texts[5] = QStringLiteral(" ");
    texts[7] = QStringLiteral("One line only");
    HelpWin& win = open(texts);
    // No '\r' means no title, so even row 7, which has words, is listed under an empty one.
    EXPECT_EQ(win.topics().at(2), "");
    EXPECT_EQ(win.topics().at(5), "");
    EXPECT_EQ(win.topics().at(7), "");
    const struct {
        int row;
        const char* shown;
    } cases[] = {{2, "No matches found. Please try again"},
                 {5, "No matches found. Please try again"},
                 {7, "One line only"}};
    for (const auto& c : cases) {
        choose(c.row);
        EXPECT_EQ(content()->toPlainText(), c.shown) << c.row;
    }
}

TEST_F(HelpWinTest, ContentAndListFollowTheWindowSize) {
    HelpWin& win = open();
    win.show();
    // Shown first, since a hidden widget gets its resize event only when it is shown. At 900 by
    // 600 the content field is 175 narrower and 65 shorter than the window, the list 35 shorter.
    win.resize(900, 600);
    EXPECT_EQ(content()->size(), QSize(725, 535));
    EXPECT_EQ(list()->height(), 565);
    EXPECT_EQ(win.findChild<QWidget*>("Line1")->height(), 601);
}

TEST_F(HelpWinTest, TheLinkStartsAMailToSupport) {
    settings.set(keys::Maker::SupportEmail, QStringLiteral("help@shop.example.org"));
    HelpWin& win = open();
    auto* link = win.findChild<QWidget*>("Canvas1");
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(urls.urls.size(), 1);
    EXPECT_EQ(urls.urls.at(0).toString(), "mailto:help@shop.example.org");
    EXPECT_EQ(win.findChild<QLabel*>("StaticTextx(2)")->text(), "help@shop.example.org");
}

TEST_F(HelpWinTest, CtrlWAndCloseDestroyTheWindow) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        HelpWin& win = open();
        win.show();
        QTest::keyClick(&win, Qt::Key_W, modifiers);
        // No event loop runs here, so a window waiting for its deferred deletion would still exist
        // at the check without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
    HelpWin& win = open();
    win.show();
    win.findChild<QPushButton*>("PushButton1")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(HelpWinTest, Screenshot) {
    open();
    choose(19);
    screenshot(*window, "help_win.png");
}

} // namespace
} // namespace merxly::ui::help
