/*
 * Drives the template wizard through its own widgets and reads the outcome back from files,
 * settings and the recording interaction object `ui` inherited by the fixture. Answers for file
 * dialogs are queued before the click or call that opens them, because the dialog is answered
 * inside that action. A page goes in by typing or through the open button, the marker test then
 * either rejects it with a message or leads on to the save dialog, and the save may change the
 * template settings. Pressing a tile ends in a replaced drag runner, so a drag is a recorded
 * string. Closing is observed through a QPointer once deferred deletions have been sent.
 */
#include "ui/adhoc/custom_wiz.h"

#include "platform/file_io.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::adhoc {
namespace {

// Compared as a whole, so the carriage returns that separate its lines are part of the expected
// text.
const QString kMissingMarkers =
    "Make sure that the following comments are in your custom template\rMerxTitle\rMerxHead\r"
    "MerxBody\rMerxHeader\rMerxTable\rMerxFooter\rSee the Readme for more information.\r"
    "Insert the above tags and choose try again.";

// A page with the six markers as the tiles carry them.
const QString kMarkedPage = QString::fromUtf8(
    "<html><head><title><!--MerxTitle --></title><!--MerxHead--></head>\n<body><!--MerxBody -->"
    "<h1>Caf\xc3\xa9</h1><!--MerxHeader--><!--MerxTable --><p><!--MerxFooter--></p></body>"
    "</html>\n");

// Each test starts with a new wizard, an empty text and BasicBox on, so that a save which switches
// the box off can be told from one that leaves it alone.
class CustomWizTest : public test::TempHomeTest {
protected:
    CustomWizTest() {
        settings.set(keys::prefs::BasicBox, true);
        window = new CustomWiz(settings);
        // Stands in for the real drag, so a mouse press returns at once. The runner owns the data
        // it is given and has to delete it. Pressing ZpHead, for example, appends "ZpHead
        // <!--MerxHead-->" to drags.
        window->setDragRunner([this](QWidget* tile, QMimeData* data) {
            drags.append(tile->objectName() + u' ' + data->text());
            delete data;
        });
    }
    // A wizard that has already deleted itself leaves the QPointer null, and deleting null does
    // nothing.
    ~CustomWizTest() override { delete window.data(); }

    // Controls are found by object name, and findChild returns null for a name no child has, so
    // renaming a control breaks these helpers at run time and not at compile time.
    QPlainTextEdit* page() const { return window->findChild<QPlainTextEdit*>("EditField1"); }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }
    QLabel* label(const char* name) const { return window->findChild<QLabel*>(name); }

    // Opens a page of that name and content through "Select".
    void openPage(const QString& name, const QByteArray& bytes) {
        test::writeBytes(path(name), bytes);
        ui.queueChoice(path(name));
        QTest::mouseClick(button("OpenButton"), Qt::LeftButton);
    }

    Settings settings;
    QPointer<CustomWiz> window;
    QStringList drags;
};

// Text before the title marker is enough to pass: "<title>" does it in the third case although
// five markers are absent. When that piece and the one between head and body are both empty, the
// page is rejected even with all six markers in place.
TEST_F(CustomWizTest, TextsBeforeTheTitleAndBetweenHeadAndBodyDecide) {
    const struct {
        const char* what;
        QString text;
        bool accepted;
    } cases[] = {
        {"all six in order", kMarkedPage, true},
        {"no marker at all", "<html><body>Hello</body></html>", false},
        {"title marker only, after text", "<title><!--MerxTitle --></title>", true},
        {"lower-case markers",
         "<title><!--merxtitle --></title><!--merxhead--></head>"
         "<!--merxbody --><!--merxheader--><!--merxtable --><!--merxfooter-->",
         true},
        // Everything present, but the two pieces that are tested are empty.
        {"title first, head and body touching",
         "<!--MerxTitle --><!--MerxHead--><!--MerxBody --><!--MerxHeader--><!--MerxTable -->"
         "<!--MerxFooter-->",
         false},
        // Missing and misplaced markers pass the test.
        {"header without head", "T<!--MerxTitle -->X<!--MerxHeader -->Y<!--MerxBody -->Z", true},
        {"blanks only", "   ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One window serves every case, so what the previous one recorded has to go before
        // messages and dialogs are counted again.
        ui.clear();
        page()->setPlainText(c.text);
        // The save dialog is cancelled: only the test decides what is shown.
        ui.queueChoice(std::nullopt);
        window->LoadCustom1();
        // Message and save dialog exclude each other: an accepted text gives no message and one
        // dialog, a rejected one gives the message and no dialog.
        EXPECT_EQ(ui.messages(), c.accepted ? QStringList() : QStringList{kMissingMarkers});
        EXPECT_EQ(ui.dialogs().size(), c.accepted ? 1 : 0);
        EXPECT_TRUE(window);
    }
}

TEST_F(CustomWizTest, CreateTemplateWritesThePageTextAndChangesNoSetting) {
    openPage("shop.html", kMarkedPage.toUtf8());
    EXPECT_EQ(page()->toPlainText(), kMarkedPage);
    // The name is kept without folder and extension: "shop.html" becomes "shop", from which the
    // suggestion "shop_template.html" is built below.
    EXPECT_EQ(window->fileName(), "shop");
    const QString target = path("out/shop_template.html");
    QDir().mkpath(path("out"));
    ui.queueChoice(target);
    QTest::mouseClick(button("VCButton"), Qt::LeftButton);
    EXPECT_EQ(ui.lastSuggestedName(), "shop_template.html");
    EXPECT_EQ(test::readBytes(target), kMarkedPage.toUtf8());
    EXPECT_EQ(test::readBytes(path("shop.html")), kMarkedPage.toUtf8());
    // Creating alone leaves the chosen template as it was; this is what separates VCButton from
    // VCUButton in the next test.
    EXPECT_TRUE(settings.get(keys::prefs::BasicBox));
    EXPECT_EQ(settings.get(keys::prefs::CustomPathField), QString());
    EXPECT_TRUE(ui.messages().isEmpty());
    // A deferred deletion waits for an event loop, and the test body runs none. Sending these
    // events by hand lets the QPointer turn null if the window was scheduled for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "a created template closes the wizard";
}

TEST_F(CustomWizTest, CreateAndUseMakesTheTemplateTheSitesOne) {
    // A Latin-1 page is read as such and the template written as UTF-8.
    openPage("caf\xc3\xa9.HTM", kMarkedPage.toLatin1());
    // In Latin-1 the accented letter is the single byte E9, and followed by "<" that is not valid
    // UTF-8. Decoding the file as UTF-8 would therefore lose the letter and fail this comparison.
    EXPECT_EQ(page()->toPlainText(), kMarkedPage);
    const QString target = path("mine.html");
    // An existing file of that name is replaced.
    test::writeBytes(target, "old");
    ui.queueChoice(target);
    // VCUButton is the default button, so Return must stay in the editor and not trigger a save,
    // which would use up the queued choice before the click.
    QTest::keyClick(page(), Qt::Key_Return, Qt::NoModifier); // typed into the text
    QTest::mouseClick(button("VCUButton"), Qt::LeftButton);
    EXPECT_EQ(ui.lastSuggestedName(), QString::fromUtf8("caf\xc3\xa9_template.html"));
    // Compared with the current text and not with kMarkedPage, because the Return above added a
    // line break to it.
    EXPECT_EQ(test::readBytes(target), page()->toPlainText().toUtf8());
    // Using a template changes three settings together: the path is stored, CustomBox goes on and
    // BasicBox goes off.
    EXPECT_EQ(settings.get(keys::prefs::CustomPathField), target);
    EXPECT_TRUE(settings.get(keys::prefs::CustomBox));
    EXPECT_FALSE(settings.get(keys::prefs::BasicBox));
}

TEST_F(CustomWizTest, CancelledOrFailedSavesKeepTheWindowTheFileAndTheSettings) {
    page()->setPlainText(kMarkedPage);
    // Typed text has no file behind it, so the name is empty and the suggestion is just
    // "_template.html".
    EXPECT_EQ(window->fileName(), QString());
    ui.queueChoice(std::nullopt);
    window->LoadCustom2();
    EXPECT_EQ(ui.lastSuggestedName(), "_template.html");

    // A file that cannot be made (its folder is a file): nothing changes.
    test::writeBytes(path("plain.txt"), "not a folder");
    // A path below a regular file cannot be created by any user, whereas a folder without write
    // permission would not stop root.
    ui.queueChoice(path("plain.txt/t.html"));
    window->LoadCustom2();
    EXPECT_EQ(test::readBytes(path("plain.txt")), "not a folder");
    EXPECT_TRUE(settings.get(keys::prefs::BasicBox));
    EXPECT_EQ(settings.get(keys::prefs::CustomPathField), QString());
    EXPECT_TRUE(ui.messages().isEmpty());
    // Without this step a window already scheduled for deletion would still look alive, and the
    // following assertion would prove nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_EQ(page()->toPlainText(), kMarkedPage);
}

TEST_F(CustomWizTest, UnreadablePageLeavesTheTextAndName) {
    openPage("shop.html", kMarkedPage.toUtf8());
    // A folder exists under the chosen name but cannot be read as a file, which forces the read
    // error. The name must then stay "shop" and not become "folder".
    QDir().mkpath(path("folder.html"));
    ui.queueChoice(path("folder.html"));
    QTest::mouseClick(button("OpenButton"), Qt::LeftButton);
    EXPECT_EQ(ui.messages(), QStringList{"Error in InButton2"});
    EXPECT_EQ(page()->toPlainText(), kMarkedPage);
    EXPECT_EQ(window->fileName(), "shop");
}

TEST_F(CustomWizTest, TilesAskForAPageFirstThenDragTheirMarker) {
    const char* tiles[] = {"ZpTitle", "ZpHead", "Zpbody", "ZpHeader", "ZpTable", "ZpFooter"};
    // No text: the message, then the page selection, and no drag.
    ui.queueChoice(std::nullopt);
    QTest::mousePress(label("ZpHead"), Qt::LeftButton);
    EXPECT_EQ(ui.messages(),
              QStringList{"Please select an html file to use as a basis for the template"});
    // The press on an empty page opens one file dialog; cancelling it leaves the text empty and
    // starts no drag.
    EXPECT_EQ(ui.dialogs().size(), 1);
    EXPECT_TRUE(drags.isEmpty());

    // Blanks count as text.
    page()->setPlainText(" ");
    // A press without release is enough, since the tile starts its drag on the press.
    for (const char* tile : tiles)
        QTest::mousePress(label(tile), Qt::LeftButton);
    // The blank before the closing dashes belongs to the title, body and table markers only, and
    // the comparison is exact.
    EXPECT_EQ(drags, (QStringList{"ZpTitle <!--MerxTitle -->", "ZpHead <!--MerxHead-->",
                                  "Zpbody <!--MerxBody -->", "ZpHeader <!--MerxHeader-->",
                                  "ZpTable <!--MerxTable -->", "ZpFooter <!--MerxFooter-->"}));
    // What the tiles carry makes a template the split accepts.
    page()->setPlainText("<title>" + CustomWiz::markerTexts().join("x"));
    // Drops the message from the first press, so the check below sees only what LoadCustom1 shows.
    // The "<title>" put in front supplies the text that has to precede the title marker.
    ui.clear();
    ui.queueChoice(std::nullopt);
    window->LoadCustom1();
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CustomWizTest, DroppedMarkersLandInTheTextAndAreShown) {
    page()->setPlainText("<title></title>");
    QTextCursor cursor = page()->textCursor();
    // "<title>" is seven characters long, so position 7 lies between the opening and the closing
    // tag.
    cursor.setPosition(7);
    page()->setTextCursor(cursor);
    window->show();
    // The drop point is taken from the cursor rectangle, which needs the laid-out geometry of a
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QMimeData data;
    data.setText("<!--MerxTitle -->");
    const QPoint at = page()->cursorRect(cursor).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A text edit takes drags through its viewport, and in the order enter, move, drop; sent
    // straight to the page they would miss that path.
    QCoreApplication::sendEvent(page()->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page()->viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page()->viewport(), &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(page()->toPlainText(), "<title><!--MerxTitle --></title>");
    EXPECT_EQ(ui.messages(), QStringList{"<!--MerxTitle -->"});
}

TEST_F(CustomWizTest, HoverHelpOfTilesAndButtons) {
    const struct {
        const char* control;
        const char* help;
    } cases[] = {
        {"ZpTitle", " This is the title tag. Place it between the <title> and </title> tags. "
                    "This will be where the title in the html is placed."},
        {"ZpFooter", " This is the Footer tag. This let Merxly Gold know where to put Footer "
                     "information (the text that goes below the image table)."},
        {"OpenButton", "This is the first step to creating a template by selecting the html file "
                       "to use as a reference"},
        {"VCButton", "This will create the template, but will not make it the currently used "
                     "template"},
        {"VCUButton", "This will save the template as the currently used template"},
        {"CancelButton1", "This will close the custom template wizard"},
    };
    QLabel* help = label("HiddenText");
    for (const auto& c : cases) {
        QWidget* control = window->findChild<QWidget*>(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        QEvent enter(QEvent::Enter);
        // The event is sent directly, so neither a shown window nor a real mouse pointer is
        // needed.
        QCoreApplication::sendEvent(control, &enter);
        EXPECT_EQ(help->text(), c.help);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
        EXPECT_EQ(help->text(), QString());
    }
    // The help for ZpTitle contains "<title>" literally; read as rich text, the tag would be
    // swallowed instead of shown.
    EXPECT_EQ(help->textFormat(), Qt::PlainText);
}

TEST_F(CustomWizTest, LayoutAndResizing) {
    EXPECT_EQ(window->windowTitle(), "Custom Template Wizard");
    EXPECT_EQ(window->minimumSize(), QSize(600, 500));
    EXPECT_TRUE(button("VCUButton")->isDefault());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->resize(800, 600);
    QCoreApplication::processEvents();
    // At 800 by 600 the page keeps 5 pixels free on the left and right (5 + 790 = 795) and ends at
    // 129 + 430 = 559, above the button row at 567.
    EXPECT_EQ(page()->geometry(), QRect(5, 129, 790, 430));
    // The right edge is 577 + 208 = 785, 15 pixels from the window's edge, while CancelButton1
    // stays 10 from the left.
    EXPECT_EQ(button("VCUButton")->geometry(), QRect(577, 567, 208, 25));
    EXPECT_EQ(button("CancelButton1")->geometry(), QRect(10, 567, 65, 25));
    EXPECT_EQ(label("ZpFooter")->geometry(), QRect(546, 60, 100, 25));
}

// Saves a picture of the window into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb.
TEST_F(CustomWizTest, Screenshot) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    page()->setPlainText(kMarkedPage);
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Makes the help text of ZpTable appear in the picture.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(label("ZpTable"), &enter);
    // Gives the window time to be painted, as the grab copies what the screen holds at that
    // moment.
    QTest::qWait(100);
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    EXPECT_TRUE(shot.save(QDir(folder).filePath("custom_wiz.png")));
}

} // namespace
} // namespace merxly::ui::adhoc
