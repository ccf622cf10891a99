/*
 * Drives the options window through its named child controls and checks what ends up in a Settings
 * object; three fixture-free tests cover the helpers for colour text, style sheet selectors and
 * the tiled background. The fixture fills the settings with factory defaults. A test then changes
 * the values it cares about, calls open() to build the window over them, works the controls, and
 * saves with SaveClose() or leaves by a button. Dialogs never wait for a person: answers and file
 * choices are queued on the inherited ui object before the click that needs them, colours come
 * from nextColour, and FakeOpener stands in for the windows the buttons launch. Values must
 * therefore be stored before open() when the test is about how they are first shown.
 */
#include "ui/options/custom_logo_win.h"
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys.h"
#include "settings/order_methods.h"
#include "site/pages/login_page.h"
#include "site/pages/page_template.h"
#include "support/temp_home.h"
#include "ui/widgets/window_opener.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace merxly::ui::options {
namespace {

using settings::Settings;
namespace pr = keys::prefs;
namespace sc = keys::shoppingcart;

// Opens the windows whose names it is given and records what was opened.
class FakeOpener final : public widgets::WindowOpener {
public:
    // Read afresh by each canOpen() call, so a test can add or remove names while the options
    // window already exists.
    QStringList openable;
    // In order of the calls, with repeats kept, so a test can compare the whole list with the
    // clicks it made.
    QStringList opened;
    bool canOpen(const QString& name) const override { return openable.contains(name); }
    // Creates no widget and does not look at openable: a name is recorded even if canOpen() would
    // have denied it. Callers get a null pointer back.
    QWidget* open(const QString& name) override {
        opened.append(name);
        return nullptr;
    }
};

// The names of the settings whose values differ.
QStringList differences(const Settings& a, const Settings& b) {
    // Each entry reads "name: value in a / value in b", so a failed comparison with an empty list
    // says what changed and how.
    QStringList names;
    for (const settings::CatalogueRow& row : settings::catalogue()) {
        // A table row of the catalogue stands for row.count separately stored settings, each with
        // a name of its own; a plain row counts as one entry.
        const int entries = row.isTable() ? row.count : 1;
        for (int i = 0; i < entries; ++i) {
            const QString name = row.isTable() ? row.entryName(i) : row.name;
            // Only names that a holds are compared, so the arguments are not interchangeable: a
            // setting present in b alone goes unreported. Callers pass the expected or earlier
            // state first.
            if (a.contains(name) && a.encoded(name) != b.encoded(name))
                names.append(name + QStringLiteral(": ") + a.encoded(name) + QStringLiteral(" / ") +
                             b.encoded(name));
        }
    }
    return names;
}

// Shared set-up for the window tests. It owns the settings, the fake opener and the window, while
// the temporary home folder and the scripted ui answers are inherited.
class OptionsWindowTest : public test::TempHomeTest {
protected:
    // Runs before each test body, so a test starts from factory defaults and states only the
    // settings that matter to it.
    OptionsWindowTest() {
        settings::applyFactoryDefaults(settings);
        opener.openable = {"ButtonsWin", "BSWin",     "SalesWin",     "watermark",    "DiscountWin",
                           "CouponWin",  "winVerify", "MainIndexWin", "PreprocessWin"};
        // Every method's settings window, a new method's among them.
        for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
            // A method without a settings window has a null name here, which must be skipped
            // before it is turned into a string. The second check keeps a name that is already in
            // the fixed list from being added twice.
            if (method.window && !opener.openable.contains(QLatin1String(method.window)))
                opener.openable.append(QLatin1String(method.window));
        }
        // The chooser is set on the class, not on one window, so it is in place before open() and
        // outlives any window. It captures this fixture, which is why the destructor has to
        // replace it.
        OptionsWindow::setColourChooser([this](const QString& prompt, const QColor&) {
            prompts.append(prompt);
            return nextColour;
        });
    }
    // The window goes first, while the settings and opener it works on still exist; members are
    // destroyed only after this body. If the window has already deleted itself the QPointer is
    // null and the delete does nothing. Clearing the chooser keeps a later test from calling into
    // a destroyed fixture.
    ~OptionsWindowTest() override {
        delete window.data();
        OptionsWindow::setColourChooser({});
    }

    // Only overwrites the pointer, so a test that opens several windows in a loop deletes each one
    // at the end of its pass.
    OptionsWindow& open() {
        window = new OptionsWindow(settings, opener);
        return *window;
    }
    // Looks a control up by object name and type, at any depth below the window. A wrong name or
    // type is reported with the name and returns null; EXPECT is used because the ASSERT macros
    // work only in functions that return void.
    template <typename W = QWidget> W* child(const QString& name) const {
        W* found = window->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Check boxes, radio buttons and push buttons all derive from QAbstractButton, so tests can
    // tick any of them without knowing which kind it is.
    QAbstractButton* box(const QString& name) const { return child<QAbstractButton>(name); }
    QComboBox* pop(const QString& name) const { return child<QComboBox>(name); }
    QLineEdit* line(const QString& name) const { return child<QLineEdit>(name); }
    // Writes into the test's own folder and replaces an existing file of that name, which the
    // style sheet refresh test uses to change a sheet under an open window. The file is closed on
    // return, so the bytes are on disk when the caller gets the path.
    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFileInfo(file).absoluteFilePath();
    }
    // Makes a plain red picture, by default 12 by 10 pixels. The format is PNG whatever ending the
    // name has.
    QString writePicture(const QString& name, QSize size = {12, 10}) const {
        QImage picture(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        picture.fill(Qt::red);
        const QString file = path(name);
        EXPECT_TRUE(picture.save(file, "PNG"));
        return QFileInfo(file).absoluteFilePath();
    }

    Settings settings;
    FakeOpener opener;
    // Becomes null by itself when the window is destroyed, which is how the Ctrl+W test sees that
    // the window has gone.
    QPointer<OptionsWindow> window;
    // The prompt of each colour chooser call, in order, including calls that were answered with no
    // colour.
    QStringList prompts;
    // The answer to the next colour choice and the ones after it, until a test changes it. Empty
    // stands for a cancelled dialog.
    std::optional<QColor> nextColour;
};

// Guards the fixed layout: title, size, page count and the table that ties boxes to the controls
// they enable.
TEST_F(OptionsWindowTest, TheWindowHasEveryControlItsTablesName) {
    OptionsWindow& win = open();
    EXPECT_EQ(win.windowTitle(), "Format HTML and Cart Options");
    EXPECT_EQ(win.size(), QSize(800, 600));
    EXPECT_EQ(win.missingControls(), QStringList());
    EXPECT_EQ(child<QStackedWidget>("TabPanel1")->count(), 22);
    // Counts pairs of box and control, so a control listed under two boxes counts twice. The total
    // has to be changed here when a row of the enabling table gains or loses a control.
    int bindings = 0;
    for (const OptionsWindow::EnablingRow& row : win.enablingRows())
        bindings += int(row.controls.size());
    EXPECT_EQ(bindings, 70);
    // The leading blank belongs to the expected caption.
    EXPECT_EQ(child<QPushButton>("SaveButton1")->text(), " Save");
}

// A setting given a distinctive value, and the check that it came back.
struct Distinct {
    // Stores the distinctive value; called for each row before the window is opened.
    std::function<void(Settings&)> set;
    std::function<QString(const Settings&)> differs; // empty when unchanged
};

// K is deduced from the key alone, so a literal such as "3" or 6 converts to the key's own value
// type. Both lambdas hold copies of key and value, so a row stays usable after this call returns.
template <typename K> Distinct distinct(K key, typename K::Type value) {
    return {[key, value](Settings& s) { s.set(key, value); },
            [key, value](const Settings& s) {
                // An empty text means the value came back exactly; otherwise the text names the
                // setting, and that is what the failing comparison prints.
                return s.get(key) == value ? QString()
                                           : QString(key.name()) + QStringLiteral(" changed");
            }};
}

// Round trip: store unusual values, open the window, save without touching a control, and expect
// the same values back. A control that is wired to the wrong setting, or that trims or reformats
// its text, shows up here.
TEST_F(OptionsWindowTest, SavingUntouchedKeepsEveryDistinctiveSetting) {
    // The background path must name a real picture, since the test also expects the window to open
    // without any message.
    const QString picture = writePicture("background.png");
    // The four selectors give the same list as the CSSstyles row below, ":Header:Footer:Note:td",
    // so reading the sheet again does not alter that setting. The classes chosen for CssA and CssD
    // are taken from it too.
    const QString sheet = writeFile("site.css", ".Header { } .Footer, .Note { } td { }");
    // Several values carry outer blanks, a carriage return, lower case hex digits or text that is
    // no colour at all, because saving untouched has to return them character for character. A new
    // option that the window both shows and saves belongs in this list.
    QList<Distinct> rows = {
        distinct(pr::rb, true),
        distinct(pr::RI, true),
        distinct(pr::RU, true),
        distinct(pr::HB, true),
        distinct(pr::HI, true),
        distinct(pr::HU, true),
        distinct(pr::FB, true),
        distinct(pr::FI, true),
        distinct(pr::FU, true),
        distinct(pr::Rfr, "3"),
        distinct(pr::Ra, "2"),
        distinct(pr::Rs, "21"),
        distinct(pr::rft, "5"),
        distinct(pr::Hfr, "8"),
        distinct(pr::Ha, "1"),
        distinct(pr::Hs, "9"),
        distinct(pr::Hft, "4"),
        distinct(pr::FFr, "7"),
        distinct(pr::Fa, "3"),
        distinct(pr::Fs, "15"),
        distinct(pr::FFt, "2"),
        distinct(pr::CustomPathField, "/templates/mine.html"),
        distinct(pr::CustomBox, true),
        distinct(pr::BasicBox, false),
        distinct(pr::TmbBdrPop, "5"),
        distinct(pr::TbBdrPop, "4"),
        distinct(pr::TmbAlnPop, "2"),
        distinct(pr::ThumbField, "77"),
        distinct(pr::titlefield, "Shop Title"),
        distinct(pr::LogoPop, "1"),
        distinct(pr::HeaderField, "above\rtwo lines "),
        distinct(pr::FooterField, " below"),
        distinct(pr::BGIMagePath, picture),
        distinct(pr::KeywordsField, "a, b"),
        distinct(pr::DescriptionField, "A shop."),
        distinct(pr::TBBGBox, true),
        distinct(pr::TitleBGBox, true),
        distinct(pr::ImgHeight, true),
        distinct(pr::ImgHeightSize, "480"),
        distinct(pr::SelectedProcessType, 6),
        distinct(pr::dollarfieldenabled, true),
        distinct(pr::dollarfieldText, " EUR "),
        distinct(pr::PopupMenu1, 5),
        distinct(pr::title1field, "T1"),
        distinct(pr::title2field, "T2"),
        distinct(pr::title3field, "T3"),
        distinct(pr::title4field, "T4"),
        distinct(pr::title5field, "T5"),
        distinct(pr::title6field, "T6"),
        distinct(pr::PopMenu, 2),
        distinct(pr::SalesBox, true),
        distinct(pr::SalesTitle, "VAT"),
        distinct(pr::SalesValue, "7.5"),
        distinct(pr::CommentsBox, true),
        distinct(pr::SISameBI, false),
        distinct(pr::StartNUmber, 4711),
        distinct(pr::scdesc, 5),
        distinct(pr::scdescCustom, "Pre "),
        distinct(pr::cellbG, "123ABC"),
        distinct(pr::CellAlign, "Right"),
        distinct(pr::CellPad, "4  "),
        distinct(pr::CellSpace, "11"),
        distinct(pr::cellhw, true),
        distinct(pr::NumberAlbumImg, 12),
        distinct(pr::ProductSpanningText, "More"),
        distinct(pr::FileIndexName, "shop"),
        distinct(pr::AfileIndexName, "pics"),
        distinct(pr::Comments, true),
        distinct(sc::CommentsText, "Notes"),
        distinct(sc::searchbox, false),
        distinct(sc::searchtext, "Find"),
        distinct(sc::searchbuttontext, "Go"),
        distinct(sc::ProcessFee, true),
        distinct(sc::ProcessFeeAmt, "2.50"),
        distinct(sc::ProcessFeeText, "Fee"),
        distinct(sc::clientPrint, true),
        distinct(sc::ClientPrintText, "Print it"),
        distinct(sc::CartProductID, true),
        distinct(sc::finalCheckout, true),
        distinct(sc::finalURL, "https://shop.example/checkout1.html"),
        distinct(sc::CookiePath, "/shop"),
        distinct(sc::CookieName, "Cart7"),
        distinct(sc::ProductTableBorder, true),
        distinct(sc::ThemeStripe, true),
        distinct(sc::ThemeStripeColor1, "010203"),
        distinct(sc::ThemeStripeColor2, "a0b0c0"),
        distinct(sc::ThemeBlankBG, true),
        distinct(sc::ThemeBlankBGColor, "0F0F0F"),
        distinct(sc::ThemeTotalBG, true),
        distinct(sc::ThemeTotalBGColor, "EEEEEE"),
        distinct(sc::FinalCheckoutPost, true),
        distinct(sc::WATERMARKBox, true),
        distinct(sc::FinalAlignleft, true),
        distinct(sc::FinalClearCart, true),
        distinct(sc::FinalClearCartURL, "https://shop.example/back"),
        distinct(sc::CSSURL, "https://shop.example/site.css"),
        distinct(sc::CSSbox, true),
        distinct(sc::CSSPath, sheet),
        distinct(sc::CSSstyles, ":Header:Footer:Note:td"),
        distinct(sc::CssA, "Footer"),
        distinct(sc::CssB, ""),
        distinct(sc::CssD, "td"),
        distinct(sc::PHPlogin, true),
        distinct(sc::PHPloginPass, "secret"),
        distinct(sc::PreprocessingText, "<?php /* mine */ ?>"),
        distinct(sc::UseImageasFileName, true),
        distinct(sc::ShowImageinCart, true),
        distinct(sc::ShowImageinCartURL, "https://img.example"),
        distinct(sc::ShowImageinCartBasic, false),
        distinct(sc::ShowImageinCartAdvanced, true),
        distinct(sc::MYSQLhost, "db.example"),
        distinct(sc::MYSQLdb, "shop"),
        distinct(sc::MYSQLuser, "merchant"),
        distinct(sc::MYSQLpass, "pw"),
        distinct(sc::MYSQL, true),
        distinct(sc::MinOrder, true),
        distinct(sc::minOrderText, "At least 10"),
        distinct(sc::MinOrderLimit, "10"),
        distinct(sc::EAF, true),
        distinct(sc::EAFmsgA, "a"),
        distinct(sc::EAFmsgB, "b\rb"),
        distinct(sc::EAFmsgC, "c"),
        distinct(sc::EAFrecName, "rn"),
        distinct(sc::EAFrecEmail, "re"),
        distinct(sc::EAFyourName, "yn"),
        distinct(sc::EAFyourEmail, "ye"),
        distinct(sc::EAFpersonalMsg, "pm"),
        distinct(sc::EAFsendButton, "sb"),
        distinct(sc::EAFbcc, true),
        distinct(sc::EAFbccEmail, "bcc@example"),
        distinct(sc::EAFfromEmail, "from@example"),
        distinct(sc::EAFsubjectEmail, "Look"),
        distinct(sc::WatermarkFullsize, true),
        distinct(sc::PreprocessingNotCart, true),
        distinct(sc::FrameImage, true),
        distinct(sc::FrameImageType, 3),
        distinct(keys::ShoppingcartBackend::ShowNumberOfItemsInCart, true),
        distinct(keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext, "Items:"),
        distinct(sc::SingleOptionPulldown, true),
        distinct(sc::DescriptionHide, true),
        distinct(sc::showdescriptionaslink, true),
        distinct(keys::ShoppingcartFrontEnd::descriptionAlignText, true),
        distinct(pr::TitleBG, "D0E0F0"),
        distinct(pr::BGColor, "4d839a"),
        distinct(pr::TableBG, "^!^!"),
    };
    // The ticks follow a pattern instead of being all alike: billing boxes 0, 3, 6 up to 18 are
    // on. A control bound to its neighbour's setting would then read back a wrong tick or a wrong
    // number in the text.
    for (int i = 0; i < 20; ++i) {
        rows.append(distinct(pr::BI[i], i % 3 == 0));
        rows.append(distinct(sc::BIText[i], QStringLiteral("Billing %1").arg(i)));
    }
    // Here the even boxes, 0 to 8, are on and the odd ones off, for the same reason.
    for (int i = 0; i < 9; ++i) {
        rows.append(distinct(pr::SI[i], i % 2 == 0));
        rows.append(distinct(sc::SIText[i], QStringLiteral("Shipping %1").arg(i)));
    }
    // The whole set is stored before the window exists, so its controls are filled from these
    // values.
    for (const Distinct& row : rows)
        row.set(settings);
    // Kept out of the rows because saving is expected to change it: the login row above is on,
    // which turns the suffix into .php.
    settings.set(pr::filesuffix, QStringLiteral(".shtml"));
    // A copy taken before the window is built, so anything written merely by opening it also
    // counts as a difference at the end.
    const Settings before = settings;

    OptionsWindow& win = open();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(" | ").toStdString();
    // Saves with no control touched; whatever differs afterwards comes from loading or saving
    // alone.
    EXPECT_TRUE(win.SaveClose());

    for (const Distinct& row : rows)
        EXPECT_EQ(row.differs(settings), QString());
    // What saving derives besides: the currency text, the order flags from
    // the method, the table border attribute from its pop-up.
    Settings expected = before;
    // The currency text is copied with its outer blanks.
    expected.set(pr::dollars, QStringLiteral(" EUR "));
    expected.set(pr::BevelNone, false);
    expected.set(pr::BevelPayPal, false);
    expected.set(pr::BevelASPEmail, false);
    expected.set(pr::BevelPHPEmail, false);
    expected.set(pr::BevelPHPprint, false);
    expected.set(sc::BevelECHO, false);
    // The stored method number is 6, which raises this flag alone; the other eleven flags are
    // expected to be off.
    expected.set(sc::BevelAuthorizenet, true);
    expected.set(sc::BevelFormmail, false);
    expected.set(sc::BevelVeriSign, false);
    expected.set(sc::Bevel2Checkout, false);
    expected.set(sc::bevelGoogle, false);
    expected.set(sc::bevelPaypalPro, false);
    // Derived from the value "4" stored in TbBdrPop.
    expected.set(pr::tbBdr, QStringLiteral("border=\"4\""));
    // The simple login being on makes the pages PHP pages.
    expected.set(pr::filesuffix, QStringLiteral(".php"));
    // Goes through the whole catalogue, not just the rows above, so an unexpected write to an
    // unrelated setting fails the test as well.
    EXPECT_EQ(differences(expected, settings), QStringList());
}

// The three settings are emptied before opening; the window has to fill them in, both in its
// fields and in the settings.
TEST_F(OptionsWindowTest, OpeningGivesEmptyHeightsAndPageNameTheirDefaultsAtOnce) {
    settings.set(pr::ThumbField, QString());
    settings.set(pr::ImgHeightSize, QString());
    settings.set(pr::FileIndexName, QString());
    open();
    EXPECT_EQ(line("pThumbField")->text(), "125");
    EXPECT_EQ(line("ImgHeightSizeField")->text(), "600");
    EXPECT_EQ(line("IndexFileField")->text(), "index");
    // Leaving by Cancel rules out a save as the source of the values found in the settings below.
    child<QPushButton>("CancelButton1")->click();
    EXPECT_EQ(settings.get(pr::ThumbField), "125");
    EXPECT_EQ(settings.get(pr::ImgHeightSize), "600");
    EXPECT_EQ(settings.get(pr::FileIndexName), "index");
}

TEST_F(OptionsWindowTest, SavingFillsBlankNamesWithTheirDefaults) {
    // The first four columns are typed into the fields, the last four are what must be stored. The
    // rules differ by field: a cookie name of blanks becomes the default but " mine " keeps its
    // blanks, a path of one blank becomes "/", and an index name is replaced only when it is
    // empty, so two blanks are stored as they are.
    const struct {
        const char* cookieName;
        const char* cookiePath;
        const char* album;
        const char* index;
        const char* savedName;
        const char* savedPath;
        const char* savedAlbum;
        const char* savedIndex;
    } cases[] = {
        {"   ", "", "", "", "NewMxc2", "/", "album", "index"},
        {" mine ", " ", "pics", "  ", " mine ", "/", "pics", "  "},
    };
    for (const auto& c : cases) {
        // Each pass opens over the settings the previous pass saved, and sets the four fields
        // explicitly so that nothing carries over into the result.
        open();
        line("fCookieName")->setText(c.cookieName);
        line("fCookiePath")->setText(c.cookiePath);
        line("albumfilefield")->setText(c.album);
        line("IndexFileField")->setText(c.index);
        ASSERT_TRUE(window->SaveClose());
        EXPECT_EQ(settings.get(sc::CookieName), c.savedName);
        EXPECT_EQ(settings.get(sc::CookiePath), c.savedPath);
        EXPECT_EQ(settings.get(pr::AfileIndexName), c.savedAlbum);
        EXPECT_EQ(settings.get(pr::FileIndexName), c.savedIndex);
        // Removes this pass's window before open() stores the next one in the same pointer.
        delete window.data();
    }
}

// Starts with all the boxes on and switches one off at a time. With the others on, a control that
// stays disabled can only be held by the box under test, even if it is listed in several rows.
TEST_F(OptionsWindowTest, EachEnablingBoxEnablesExactlyItsControls) {
    OptionsWindow& win = open();
    const auto& table = win.enablingRows();
    for (const OptionsWindow::EnablingRow& row : table)
        row.box->setChecked(true);
    for (const OptionsWindow::EnablingRow& row : table) {
        const std::string box = row.box->objectName().toStdString();
        // The box is switched on again at the end of the pass, which restores the starting state
        // for the next row.
        row.box->setChecked(false);
        for (const QWidget* control : row.controls)
            EXPECT_FALSE(control->isEnabled())
                << control->objectName().toStdString() << " with " << box << " off";
        row.box->setChecked(true);
        for (const QWidget* control : row.controls)
            EXPECT_TRUE(control->isEnabled())
                << control->objectName().toStdString() << " with " << box << " on";
    }
    // Controls no box governs stay enabled whatever the boxes say.
    for (const OptionsWindow::EnablingRow& row : table)
        row.box->setChecked(false);
    // fEAFmsga is the exception in this list: it is governed by a box, so with the boxes off it
    // must be disabled. It proves that the loop above took effect, while the other names must stay
    // enabled.
    for (const char* name : {"CartProductIDBox", "fCommentsBox", "ftitle1field", "PushButton1",
                             "StaticText11", "Tchoose", "fEAFmsga"})
        EXPECT_EQ(child(name)->isEnabled(), QString(name) != "fEAFmsga") << name;
}

// Each case stores a raw value, checks which entry the pop-up shows for it, saves without touching
// anything, and checks the stored form. Saving therefore replaces an unknown value by that of the
// entry shown.
TEST_F(OptionsWindowTest, PopUpConversionsReadAndWriteAsTheirSettingsAreKept) {
    const struct {
        // Puts the raw value into settings that have just been reset to the defaults.
        std::function<void(Settings&)> store;
        const char* control;
        // Index 0 is the fallback for values the pop-up does not know, such as "middle", a frame
        // type of 5 or the suffix ".xhtml". Case is ignored where the text is known: "center"
        // finds entry 2 and ".PHP" entry 3.
        int shownIndex;
        // Returns the stored value as text so that numbers and strings share one column. The
        // border case joins two settings with a bar: "0|" means the pop-up value is 0 and the
        // derived attribute is empty.
        std::function<QString(const Settings&)> saved;
        // The album counts fit 4 times the index plus one: 30 shows index 6 and is saved as 28,
        // while 2 lies below the first entry, shows index 0 and is saved as 4. Cell spacing keeps
        // its padding, so "4  " comes back with both blanks.
        const char* expected;
    } cases[] = {
        {[](Settings& s) { s.set(pr::CellPad, "none"); }, "CellPadPop", 0,
         [](const Settings& s) { return s.get(pr::CellPad); }, ""},
        {[](Settings& s) { s.set(pr::CellPad, ""); }, "CellPadPop", 0,
         [](const Settings& s) { return s.get(pr::CellPad); }, ""},
        {[](Settings& s) { s.set(pr::CellSpace, "4  "); }, "CellSpacePop", 4,
         [](const Settings& s) { return s.get(pr::CellSpace); }, "4  "},
        {[](Settings& s) { s.set(pr::CellAlign, "center"); }, "CellAlignPop", 2,
         [](const Settings& s) { return s.get(pr::CellAlign); }, "Center"},
        {[](Settings& s) { s.set(pr::CellAlign, "middle"); }, "CellAlignPop", 0,
         [](const Settings& s) { return s.get(pr::CellAlign); }, "Default"},
        {[](Settings& s) { s.set(pr::NumberAlbumImg, 30); }, "fNumberAlbumImg", 6,
         [](const Settings& s) { return QString::number(s.get(pr::NumberAlbumImg)); }, "28"},
        {[](Settings& s) { s.set(pr::NumberAlbumImg, 2); }, "fNumberAlbumImg", 0,
         [](const Settings& s) { return QString::number(s.get(pr::NumberAlbumImg)); }, "4"},
        {[](Settings& s) { s.set(pr::TbBdrPop, ""); }, "pTbBdrPop", 0,
         [](const Settings& s) -> QString { return s.get(pr::TbBdrPop) + "|" + s.get(pr::tbBdr); },
         "0|"},
        {[](Settings& s) { s.set(pr::Hfr, "Paragraph (P)"); }, "pHFr", 0,
         [](const Settings& s) { return s.get(pr::Hfr); }, "0"},
        {[](Settings& s) { s.set(pr::Rfr, "9"); }, "pRFr", 0,
         [](const Settings& s) { return s.get(pr::Rfr); }, "0"},
        {[](Settings& s) { s.set(pr::scdesc, 7); }, "scdescPop", 0,
         [](const Settings& s) { return QString::number(s.get(pr::scdesc)); }, "0"},
        {[](Settings& s) { s.set(pr::PopupMenu1, 9); }, "fPopupMenu1", 0,
         [](const Settings& s) { return QString::number(s.get(pr::PopupMenu1)); }, "0"},
        {[](Settings& s) { s.set(sc::FrameImageType, 5); }, "fFrameImageType", 0,
         [](const Settings& s) { return QString::number(s.get(sc::FrameImageType)); }, "0"},
        {[](Settings& s) { s.set(pr::filesuffix, ".PHP"); }, "IndexSuffix", 3,
         [](const Settings& s) { return s.get(pr::filesuffix); }, ".php"},
        {[](Settings& s) { s.set(pr::filesuffix, ".xhtml"); }, "IndexSuffix", 0,
         [](const Settings& s) { return s.get(pr::filesuffix); }, ".html"},
    };
    for (const auto& c : cases) {
        // Needed in each pass, since the save at the end of the previous case has written to the
        // same settings.
        settings::applyFactoryDefaults(settings);
        c.store(settings);
        open();
        EXPECT_EQ(pop(c.control)->currentIndex(), c.shownIndex) << c.control;
        ASSERT_TRUE(window->SaveClose());
        EXPECT_EQ(c.saved(settings), c.expected) << c.control;
        delete window.data();
    }
}

// Fields do not share one rule: the sales value loses its outer blanks, the start number is read
// as a number, and the currency text keeps its blanks because they are part of what is printed.
TEST_F(OptionsWindowTest, FieldConversionsTrimAndReadNumbersAsTheyShould) {
    settings.set(pr::SalesValue, QStringLiteral("  6.25 "));
    open();
    // The blanks are gone as soon as the value is shown, not only once it is saved.
    EXPECT_EQ(line("fSalesValue")->text(), "6.25");
    // Leading zeros are dropped on saving: 000123 is stored as 123.
    line("StartNumberField")->setText(QStringLiteral("000123"));
    line("dollarfield")->setText(QStringLiteral(" $ "));
    // With this box off, the typed currency text must still reach both settings checked below.
    box("CheckBox4")->setChecked(false);
    ASSERT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(pr::SalesValue), "6.25");
    EXPECT_EQ(settings.get(pr::StartNUmber), 123);
    EXPECT_EQ(settings.get(pr::dollarfieldText), " $ ");
    EXPECT_EQ(settings.get(pr::dollars), " $ ");
    // An empty number field is stored as 0. The same window is saved a second time here, so a save
    // must leave it usable.
    line("StartNumberField")->clear();
    ASSERT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(pr::StartNUmber), 0);
}

// The order page's text names every method it offers, a new one among them.
TEST_F(OptionsWindowTest, TheOrderPageNamesEveryMethodItOffers) {
    // Works from the method table, so a newly added method is checked without changing this test.
    open();
    const QString text = child<QLabel>("StaticTextX(1)")->text();
    for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
        // Only methods that have a radio button and a positive place are expected in the text.
        if (method.radio && method.place > 0) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(method.caption))) << method.caption;
        }
    }
    // The sentence on the gateways names those whose scripts charge cards,
    // in the order their buttons stand, and no other method.
    const qsizetype charge = text.indexOf(" charge cards in real time");
    // Stops the test here if the phrase is absent, because the offsets below are counted from it.
    ASSERT_GE(charge, 0) << text.toStdString();
    // Finds the start of the line that holds the phrase. If no line break precedes it, lastIndexOf
    // gives -1 and the start becomes 0, the beginning of the text.
    const qsizetype start = text.lastIndexOf(u'\n', charge) + 1;
    // Only the part of the line in front of the phrase is examined, so captions elsewhere on the
    // page do not count.
    const QString gateways = text.mid(start, charge - start);
    std::vector<const settings::OrderMethodRow*> charging;
    for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
        // A method qualifies when it charges cards and its form goes to a PHP script; one
        // condition alone is not enough.
        const bool scriptCharges =
            method.chargesCard && method.target == settings::FormTarget::PhpScript;
        if (method.radio && scriptCharges)
            charging.push_back(&method);
        else if (method.radio) {
            // A method with a button that fails either condition must not be named in this
            // sentence.
            EXPECT_FALSE(gateways.contains(QString::fromUtf8(method.caption))) << method.caption;
        }
    }
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(charging.empty());
    // The table need not be in button order, so the methods are sorted by place before their
    // positions in the sentence are compared.
    std::ranges::stable_sort(charging, {}, &settings::OrderMethodRow::place);
    // Starts at -1 so that a caption at position 0 passes, while a missing caption, for which
    // indexOf gives -1, fails. After that each caption must stand to the right of the one before.
    qsizetype after = -1;
    for (const settings::OrderMethodRow* method : charging) {
        const qsizetype at = gateways.indexOf(QString::fromUtf8(method->caption));
        EXPECT_GT(at, after) << method->caption << " in " << gateways.toStdString();
        after = at;
    }
}

TEST_F(OptionsWindowTest, TheOrderMethodFollowsTheStoredNumberNotTheFlags) {
    // One more than the number in the last row of the table, which takes that row to hold the
    // highest number. It stands for a stored method that does not exist.
    const qint32 pastTheMethods = settings::orderMethodRows().back().number + 1;
    const struct {
        // Numbers without a method, too high or negative, select oRadioNone and are saved as 0; 3
        // and 11 are kept.
        qint32 stored;
        const char* chosen;
        qint32 saved;
    } cases[] = {{pastTheMethods, "oRadioNone", 0},
                 {-1, "oRadioNone", 0},
                 {3, "oRadioPHPemail", 3},
                 {11, "oRadioPaypalPro", 11}};
    for (const auto& c : cases) {
        settings.set(pr::SelectedProcessType, c.stored);
        // The flags are set against the number on purpose: with 3 stored they claim the other
        // method. Only a window that goes by the number picks the right button.
        settings.set(pr::BevelPayPal, true);
        settings.set(pr::BevelPHPEmail, false);
        open();
        EXPECT_TRUE(box(c.chosen)->isChecked()) << c.stored;
        ASSERT_TRUE(window->SaveClose());
        EXPECT_EQ(settings.get(pr::SelectedProcessType), c.saved);
        // Saving writes the flags anew from the chosen button, so the false claim made above is
        // gone whichever case is run.
        EXPECT_EQ(settings.get(pr::BevelNone), c.saved == 0);
        EXPECT_EQ(settings.get(pr::BevelPayPal), false);
        EXPECT_EQ(settings.get(pr::BevelPHPEmail), c.saved == 3);
        EXPECT_EQ(settings.get(sc::bevelPaypalPro), c.saved == 11);
        delete window.data();
    }
}

// The style sheet option is on without an address, which makes the save stop. The other edits are
// there to show that it stops before writing anything.
TEST_F(OptionsWindowTest, ARefusedStyleSheetSaveWritesNothingAndSaysWhy) {
    open();
    box("fCSSBox")->setChecked(true);
    line("fCSSURL")->clear();
    line("ptitleField")->setText(QStringLiteral("Changed"));
    box("fSearchBox")->setChecked(!box("fSearchBox")->isChecked());
    // Taken after the edits, so whatever a control stores at once is already included and only the
    // effect of the Save button is measured.
    const Settings before = settings;
    // The window has to be visible first, or the later check that it is hidden would prove
    // nothing.
    window->show();
    child<QPushButton>("SaveButton1")->click();
    EXPECT_EQ(
        ui.messages(),
        QStringList{"Please enter the URL to your CSS page or disable the CSS support option."});
    EXPECT_EQ(differences(before, settings), QStringList());
    // The button hides the window even though the save was refused.
    EXPECT_FALSE(window->isVisible());
    // A text of blanks is an address.
    line("fCSSURL")->setText(QStringLiteral("  "));
    // The edits made before the refusal are still in the controls, so this save stores the title
    // too.
    EXPECT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(pr::titlefield), "Changed");
}

// Cancel with edits asks: Keep editing leaves them in the window, Discard
// takes them back, so neither the next showing nor a later Save brings
// them back. Without edits Cancel hides at once.
TEST_F(OptionsWindowTest, CancelWithEditsAsksAndDiscardTakesThemBack) {
    // Follows one title edit through three endings: kept in the window, discarded, and saved.
    open();
    window->show();
    const QString before = settings.get(pr::titlefield);
    line("ptitleField")->setText(QStringLiteral("Edited"));
    // Answer Cancel means keep editing: the window stays open and the edit stays in its field.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    child<QPushButton>("CancelButton1")->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(line("ptitleField")->text(), "Edited");
    // Answer Yes discards: the window hides and the settings still hold the old title.
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    child<QPushButton>("CancelButton1")->click();
    EXPECT_EQ(ui.questions(), (QStringList{"Discard your changes?", "Discard your changes?"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.get(pr::titlefield), before);
    // Showing the same window again reveals whether the field itself was put back, and the Save
    // after it shows that no remnant of the edit is stored.
    window->show();
    EXPECT_EQ(line("ptitleField")->text(), before);
    child<QPushButton>("SaveButton1")->click();
    EXPECT_EQ(settings.get(pr::titlefield), before);
    // Saved edits are no longer changes.
    window->show();
    line("ptitleField")->setText(QStringLiteral("Kept"));
    child<QPushButton>("SaveButton1")->click();
    window->show();
    // Forgets the two earlier questions, so the check below sees only what the last Cancel asked.
    ui.clear();
    child<QPushButton>("CancelButton1")->click();
    EXPECT_TRUE(ui.questions().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings.get(pr::titlefield), "Kept");
}

// Separates controls that write to the settings straight away from those that wait for a save. The
// option box, the border pop-up and the title colour belong to the first kind, the theme colour to
// the second.
TEST_F(OptionsWindowTest, ControlsThatWriteAtOnceAreNotTakenBackByCancel) {
    open();
    // Flips the stored value instead of setting a fixed one, so there is a real change whatever
    // the factory default is.
    box("fsingleoptionBox")->setChecked(!settings.get(sc::SingleOptionPulldown));
    const bool single = box("fsingleoptionBox")->isChecked();
    pop("pTbBdrPop")->setCurrentIndex(6);
    // click() does nothing on a disabled button, so both boxes are switched on before their colour
    // buttons are pressed.
    box("pTitleBGbox")->setChecked(true);
    box("pThemeBlankBG")->setChecked(true);
    // 0, 128 and 255 are 00, 80 and FF in hex, hence "0080FF" below.
    nextColour = QColor(0, 128, 255);
    child<QPushButton>("TitleBGButton")->click();
    child<QPushButton>("pThemeBlankButton")->click();
    child<QPushButton>("CancelButton1")->click();
    EXPECT_EQ(settings.get(sc::SingleOptionPulldown), single);
    EXPECT_EQ(settings.get(pr::tbBdr), "border=\"6\"");
    EXPECT_EQ(settings.get(pr::TitleBG), "0080FF");
    // The theme colour has been picked but not yet stored; the window still holds it after Cancel,
    // and the save further down writes it.
    EXPECT_NE(settings.get(sc::ThemeBlankBGColor), "0080FF");
    EXPECT_EQ(prompts, (QStringList{"pick a color", "pick a color"}));
    ASSERT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(sc::ThemeBlankBGColor), "0080FF");
}

// Ctrl+W destroys the window, whereas Cancel only hides it, but with an edit pending it asks the
// same question first.
TEST_F(OptionsWindowTest, CtrlWClosesTheWindowWithoutSaving) {
    open();
    window->show();
    line("ptitleField")->setText(QStringLiteral("Dropped"));
    // Once the question says the edit may go.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
    // A deletion requested with deleteLater() takes place only when its event is processed.
    // Forcing that here makes the next line a true check that the refused close has not scheduled
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(window, nullptr);
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
    // Processes the pending deletion, after which the QPointer has turned null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(ui.questions(), (QStringList{"Discard your changes?", "Discard your changes?"}));
    EXPECT_NE(settings.get(pr::titlefield), "Dropped");
}

// Each button is tried with a cancelled dialog first and then with a chosen folder.
TEST_F(OptionsWindowTest, TheFolderButtonsSetTheDefaultFoldersAtOnce) {
    const struct {
        const char* button;
        const char* title;
        // The setting the button writes; the loop reads it directly, as no save takes place in
        // this test.
        settings::Key<QString> key;
    } buttons[] = {{"PushButton8", "Select a new IN  folder", pr::defaultInFolder},
                   {"PushButton9", "Select a new OUT folder", pr::defaultOutFolder}};
    open();
    for (const auto& b : buttons) {
        // Gives the setting a known value, so that a cancelled dialog, queued next as an empty
        // choice, can be seen to leave it alone.
        settings.set(b.key, home());
        ui.queueChoice(std::nullopt);
        child<QPushButton>(b.button)->click();
        EXPECT_EQ(settings.get(b.key), home()) << b.button;
        ui.queueChoice(path("elsewhere"));
        child<QPushButton>(b.button)->click();
        EXPECT_EQ(settings.get(b.key), path("elsewhere")) << b.button;
        // Titles are compared exactly, including the double blank in the first one.
        EXPECT_EQ(ui.dialogs().last(), b.title);
    }
    // The chosen folder has been stored already, and leaving by Cancel does not bring the old one
    // back.
    child<QPushButton>("CancelButton1")->click();
    EXPECT_EQ(settings.get(pr::defaultInFolder), path("elsewhere"));
}

TEST_F(OptionsWindowTest, AnotherWindowsBillingChangesRefreshTheBoxesBeforeTheNextSave) {
    // Off at the start, so that the change made behind the window's back is a real one.
    settings.set(pr::BI[3], false);
    open();
    window->show();
    // The billing and shipping window saves while this one is open.
    settings.set(pr::BI[3], true);
    settings.set(sc::BIText[3], QStringLiteral("Town"));
    // Showing the window again is the moment at which it takes in the changed billing settings.
    window->hide();
    window->show();
    EXPECT_TRUE(box("fBI(3)")->isChecked());
    EXPECT_EQ(box("fBI(3)")->text(), "Town");
    // Had the box kept its old state, this save would write it over the other window's change.
    ASSERT_TRUE(window->SaveClose());
    EXPECT_TRUE(settings.get(pr::BI[3]));
    // Without such a change the user's unsaved ticks stay.
    box("fBI(4)")->setChecked(!box("fBI(4)")->isChecked());
    const bool ticked = box("fBI(4)")->isChecked();
    // Nothing else has changed the settings this time, so the refresh must not run over the tick
    // that has not been saved yet.
    window->hide();
    window->show();
    EXPECT_EQ(box("fBI(4)")->isChecked(), ticked);
}

// The billing window works on the settings, so the ticks have to be stored before it opens,
// without waiting for a save. Both boxes are flipped from their stored values to make the write
// visible.
TEST_F(OptionsWindowTest, TheBillingButtonStoresTheBoxesBeforeItOpensTheWindow) {
    open();
    box("fBI(7)")->setChecked(!settings.get(pr::BI[7]));
    box("fSI(2)")->setChecked(!settings.get(pr::SI[2]));
    const bool billing = box("fBI(7)")->isChecked();
    const bool shipping = box("fSI(2)")->isChecked();
    child<QPushButton>("PushButton6")->click();
    EXPECT_EQ(settings.get(pr::BI[7]), billing);
    EXPECT_EQ(settings.get(pr::SI[2]), shipping);
    EXPECT_EQ(opener.opened, QStringList{"BSWin"});
    // Ticks the twenty billing boxes, numbered 0 to 19.
    child<QPushButton>("SelectBI")->click();
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(box(QStringLiteral("fBI(%1)").arg(i))->isChecked());
    // Releasing the shipping boxes must leave the "same as billing" box off as well.
    child<QPushButton>("ReleaseSI")->click();
    EXPECT_FALSE(box("fSISameBI")->isChecked());
}

// A button is usable only if the opener can open its window and, for PushButton4, if the sales box
// is on too. The two conditions are tested apart.
TEST_F(OptionsWindowTest, LaunchButtonsWaitForTheirWindows) {
    opener.openable.removeAll(QStringLiteral("DiscountWin"));
    opener.openable.removeAll(QStringLiteral("SalesWin"));
    open();
    // With the box on, only the missing window can be what keeps PushButton4 disabled.
    box("fSalesBox")->setChecked(true);
    EXPECT_FALSE(child<QPushButton>("PushButton2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("PushButton4")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("PushButton12")->isEnabled());
    opener.openable << "DiscountWin"
                    << "SalesWin";
    // The list of windows was extended while the options window already existed; showing it makes
    // the buttons ask the opener again.
    window->show();
    EXPECT_TRUE(child<QPushButton>("PushButton2")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("PushButton4")->isEnabled());
    // The window is available now, yet the button must go off with its box.
    box("fSalesBox")->setChecked(false);
    EXPECT_FALSE(child<QPushButton>("PushButton4")->isEnabled());
    child<QPushButton>("oButtonECHO")->click();
    child<QPushButton>("PushButton7")->click();
    // The names arrive in the order of the two clicks.
    EXPECT_EQ(opener.opened, (QStringList{"echoWin", "ButtonsWin"}));
}

// The login box acts at once on the suffix pop-up, while the page text it needs is written by the
// save.
TEST_F(OptionsWindowTest, TheSimpleLoginSetsTheSuffixAndSuppliesThePreprocessingText) {
    settings.set(pr::filesuffix, QStringLiteral(".html"));
    settings.set(sc::PHPlogin, false);
    // Blanks count as no text, so the save may put the login page here. Text of the user's own is
    // tried at the end of the test.
    settings.set(sc::PreprocessingText, QStringLiteral("  "));
    open();
    box("fphploginbox")->setChecked(true);
    EXPECT_EQ(pop("IndexSuffix")->currentText(), ".php");
    // The password becomes part of the stored login page, so the expected text is built with the
    // same password.
    line("fphploginpass")->setText(QStringLiteral("open sesame"));
    ASSERT_TRUE(window->SaveClose());
    const QString login = site::pages::joinLoginPage(QStringLiteral("open sesame"));
    EXPECT_EQ(settings.get(sc::PreprocessingText), login);
    EXPECT_EQ(settings.get(pr::filesuffix), ".php");
    // Turning it off removes the login text at once, and only that text.
    box("fphploginbox")->setChecked(false);
    EXPECT_EQ(settings.get(sc::PreprocessingText), "");
    // Switching the login off does not put the old suffix back.
    EXPECT_EQ(pop("IndexSuffix")->currentText(), ".php");
    // This text is not the generated login page, so switching the box on and off again must leave
    // it untouched.
    settings.set(sc::PreprocessingText, QStringLiteral("<?php mine(); ?>"));
    box("fphploginbox")->setChecked(true);
    box("fphploginbox")->setChecked(false);
    EXPECT_EQ(settings.get(sc::PreprocessingText), "<?php mine(); ?>");
}

// Checks the number of rows, which page each row leads to, and the order of the rows under Cart
// Setup.
TEST_F(OptionsWindowTest, TheTreeShowsThePagesByTheirRows) {
    open();
    auto* tree = child<QTreeWidget>("ListBox1");
    // Adds the top rows and their direct children; 26 is the sum over these two levels.
    int rows = tree->topLevelItemCount();
    for (int n = 0; n < tree->topLevelItemCount(); ++n)
        rows += tree->topLevelItem(n)->childCount();
    EXPECT_EQ(rows, 26);
    // The recursive match is needed to reach rows below the top level. value(0) gives null when
    // nothing matches, where indexing an empty list would not be allowed.
    const auto rowOf = [tree](const QString& text) {
        return tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    auto* pages = child<QStackedWidget>("TabPanel1");
    auto* title = child<QLabel>("SubMenuText");
    EXPECT_EQ(title->text(), "Order Processing");
    // Two rows lead to the same page, 18, so the page number alone does not identify a row; the
    // title must follow the row's text.
    const struct {
        const char* row;
        int page;
    } clicks[] = {{"Discounts/Coupons", 21}, {"MYSQL Insert", 19}, {"Email a Friend", 20},
                  {"Templates / Logo", 18},  {"HTML Setup", 18},   {"Cart Details", 1}};
    for (const auto& click : clicks) {
        // The signal is emitted directly, so the row need not be visible and no mouse position has
        // to be worked out.
        Q_EMIT tree->itemClicked(rowOf(click.row), 0);
        EXPECT_EQ(pages->currentIndex(), click.page) << click.row;
        EXPECT_EQ(title->text(), click.row);
    }
    QTreeWidgetItem* cart = rowOf("Cart Setup");
    // Collapsing takes the child rows out of the tree, which Qt does not do by itself, and
    // expanding has to put them back in the order listed below.
    cart->setExpanded(false);
    EXPECT_EQ(cart->childCount(), 0);
    cart->setExpanded(true);
    QStringList order;
    for (int n = 0; n < cart->childCount(); ++n)
        order.append(cart->child(n)->text(0));
    EXPECT_EQ(order, (QStringList{"Order Processing", "Cart Details", "Discounts/Coupons",
                                  "Cart options 1", "Cart options 2", "Cart options 3", "Billing",
                                  "Shipping", "Simple Login", "Email a Friend", "MYSQL Insert",
                                  "Advanced"}));
    // The row is looked up again after the collapse, and must still lead to its page.
    Q_EMIT tree->itemClicked(rowOf("Email a Friend"), 0);
    EXPECT_EQ(pages->currentIndex(), 20);
}

TEST(ColourText, ReadsPairsByPositionAndWritesUpperCase) {
    // Red is read from the first two characters, green from the third and fourth, blue from the
    // last two. "abc" thus gives AB, C and BC, or 171, 12 and 188. In "#FF8000" the first pair
    // "#F" is no number and counts as 0, the second is F8, or 248, and the last is 00.
    const struct {
        const char* text;
        QColor colour;
        // The colour written back, in six upper case digits. Text that holds no colour turns into
        // "000000", so converting there and back does not preserve it.
        const char* written;
    } cases[] = {
        {"4D839A", QColor(77, 131, 154), "4D839A"},
        {"4d839a", QColor(77, 131, 154), "4D839A"},
        {"", QColor(0, 0, 0), "000000"},
        {"^!^!", QColor(0, 0, 0), "000000"},
        {"#FF8000", QColor(0, 248, 0), "00F800"},
        {"abc", QColor(171, 12, 188), "AB0CBC"},
        {"0500FF", QColor(5, 0, 255), "0500FF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(colourFromText(c.text), c.colour) << c.text;
        EXPECT_EQ(colourText(colourFromText(c.text)), c.written) << c.text;
    }
}

// The field shows the stored text unchanged on opening, even when it is no colour; it is brought
// into the six digit form only when the field is left.
TEST_F(OptionsWindowTest, LeavingTheHexFieldWritesTheBackgroundColourInItsSixDigitForm) {
    settings.set(pr::BGColor, QStringLiteral("^!^!"));
    open();
    auto* hex = line("HexCodeField");
    EXPECT_EQ(hex->text(), "^!^!");
    hex->setText(QStringLiteral("ff8000"));
    // Sending the event directly spares the test from showing the window and moving the real
    // focus. setText() alone does not count as leaving the field.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(hex, &out);
    EXPECT_EQ(settings.get(pr::BGColor), "FF8000");
    EXPECT_EQ(hex->text(), "FF8000");
    // ff8000 is 255, 128 and 0; the swatch must follow the field without a save.
    EXPECT_EQ(child<ColourSwatch>("Rectangle1")->colour(), QColor(255, 128, 0));
}

TEST_F(OptionsWindowTest, PagePickersWriteAtOnceAndACancelledDialogChangesNothing) {
    settings.set(pr::LinkColor, QStringLiteral("112233"));
    open();
    // An empty answer from the chooser plays the part of a cancelled dialog.
    nextColour.reset();
    child<ColourSwatch>("Rectangle3")->clicked();
    EXPECT_EQ(settings.get(pr::LinkColor), "112233");
    // 5 becomes "05" in the stored text; losing that zero would shift the digits.
    nextColour = QColor(255, 128, 5);
    Q_EMIT child<ColourSwatch>("Rectangle3")->clicked();
    EXPECT_EQ(settings.get(pr::LinkColor), "FF8005");
    // The sample text on the page takes the new colour at once, together with the setting.
    EXPECT_EQ(child<QLabel>("BGLinkText")->palette().color(QPalette::WindowText),
              QColor(255, 128, 5));
    // Two entries show that the cancelled attempt did reach the chooser.
    EXPECT_EQ(prompts, (QStringList{"Pick a Link Color", "Pick a Link Color"}));
}

// The result puts a colon in front of each selector in the order of the sheet. A class loses its
// leading dot, a comma separates selectors, repeats are kept, so ".a" twice gives ":a:a", and text
// without a brace gives an empty result.
TEST(StyleSheetClasses, EachSelectorBecomesARow) {
    const struct {
        const char* sheet;
        const char* classes;
    } cases[] = {
        {".SubMenuText { color: red } td, .tables { x } /* note */ h1 { }",
         ":SubMenuText:td:tables:h1"},
        {"body, .Header { color: red }", ":body:Header"},
        {"/* site */ .Header { } .price, .sale { }", ":Header:price:sale"},
        {"a:hover { }", ":a:hover"},
        {".a { } .a { }", ":a:a"},
        {".a /* old, .b { }", ":b"},
        {".x /* old */, .y { }", "::y"},
        {"@media screen { .a { } }", ":@media screen:}"},
        {"no braces at all", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(styleSheetClasses(c.sheet), c.classes) << c.sheet;
}

// Two of the three class pop-ups are tied to format controls here: CSSapop to pHB and CSSbPop to
// pFFt. Choosing a class switches the tied control off, since the sheet then sets the format.
TEST_F(OptionsWindowTest, AChosenClassDisablesItsTextsFormatControls) {
    const QString sheet = writeFile("look.css", ".header { } .note { }");
    settings.set(sc::CSSPath, sheet);
    // Stored with a capital while the sheet has ".header": the match ignores case and the pop-up
    // shows the sheet's spelling.
    settings.set(sc::CssA, QStringLiteral("Header"));
    settings.set(sc::CssB, QStringLiteral("none"));
    settings.set(sc::CSSbox, true);
    // Needed for the save at the end, which is refused when the style sheet option is on without
    // an address.
    settings.set(sc::CSSURL, QStringLiteral("https://shop.example/look.css"));
    open();
    EXPECT_EQ(pop("CSSapop")->currentText(), "header");
    EXPECT_FALSE(child("pHB")->isEnabled());
    EXPECT_TRUE(child("pFFt")->isEnabled());
    pop("CSSbPop")->setCurrentIndex(pop("CSSbPop")->findText("note"));
    EXPECT_FALSE(child("pFFt")->isEnabled());
    // Entry 0 means no class, which hands the format back to the control.
    pop("CSSbPop")->setCurrentIndex(0);
    EXPECT_TRUE(child("pFFt")->isEnabled());
    // A refresh keeps the classes chosen while the sheet still has them.
    pop("CSSdpop")->setCurrentIndex(pop("CSSdpop")->findText("note"));
    // Changes the file only; the window's lists are rebuilt by the refresh button pressed next.
    writeFile("look.css", ".header { } .note { } .added { }");
    child<QPushButton>("fCSSrefresh")->click();
    // The chosen classes are found again by name after the lists have been rebuilt with an added
    // entry.
    EXPECT_EQ(pop("CSSdpop")->currentText(), "note");
    EXPECT_EQ(pop("CSSapop")->currentText(), "header");
    EXPECT_NE(pop("CSSapop")->findText("added"), -1);
    ASSERT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(sc::CssD), "note");
    EXPECT_EQ(settings.get(sc::CSSstyles), ":header:note:added");
}

TEST(BackgroundPreview, RepeatsThePictureFromTheTopLeft) {
    // Blue, 10 by 8, with a single red pixel in its top left corner, so a red pixel in the preview
    // marks where a copy begins.
    QImage picture(10, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    const QImage preview = tiledPreview(picture, QSize(25, 20));
    // Must hold before pixels are read, since a smaller preview would not contain the points
    // below.
    ASSERT_EQ(preview.size(), QSize(25, 20));
    // Copies start at multiples of 10 across and of 8 down, which puts these four points on
    // corners.
    for (const QPoint corner : {QPoint(0, 0), QPoint(10, 0), QPoint(20, 8), QPoint(0, 16)})
        EXPECT_EQ(preview.pixelColor(corner), QColor(255, 0, 0)) << corner.x() << "," << corner.y();
    // The last pixel lies in a copy that is cut off: 24 is 4 past a multiple of 10 and 19 is 3
    // past a multiple of 8, so it is blue.
    EXPECT_EQ(preview.pixelColor(24, 19), QColor(0, 0, 255));
}

TEST_F(OptionsWindowTest, TheBackgroundImageLivesInTheWindowUntilSaved) {
    const QString picture = writePicture("tile.png");
    const QString notPicture = writeFile("notes.txt", "text");
    open();
    // Both choices are used up by one click: the text file is turned down with a message and the
    // dialog comes up again for the picture.
    ui.queueChoice(notPicture);
    ui.queueChoice(picture);
    child<QPushButton>("BGImageButton")->click();
    EXPECT_EQ(ui.messages(), QStringList{"Not an image file"});
    EXPECT_EQ(line("pBGImagePath")->text(), picture);
    // isHidden() is used because the window itself is never shown here, and isVisible() would be
    // false for its children in any case.
    EXPECT_TRUE(child("Rectangle6")->isHidden());
    // The chosen path is only in the field so far; it would reach the settings with a save.
    EXPECT_EQ(settings.get(pr::BGIMagePath), "");
    child<QPushButton>("RemoveButton")->click();
    EXPECT_FALSE(child("Rectangle6")->isHidden());
    ASSERT_TRUE(window->SaveClose());
    EXPECT_EQ(settings.get(pr::BGIMagePath), "");
}

// The template is checked when it is chosen. A refusal leaves the path field, the basic choice
// and, after a save, the settings as they were.
TEST_F(OptionsWindowTest, ATemplateWithoutItsMarkersIsRefusedAndTheOldOneKept) {
    settings.set(pr::BasicBox, true);
    settings.set(pr::CustomPathField, QStringLiteral("/old/template.html"));
    const QString bare = writeFile("bare.html", "<html><body>no markers</body></html>");
    open();
    ui.queueChoice(bare);
    child<QPushButton>("CustomTemplateButton")->click();
    // The expected wording is taken from the function that supplies it, so a change of the text
    // does not break this test.
    EXPECT_EQ(ui.messages(), QStringList{site::pages::missingMarkersMessage()});
    EXPECT_EQ(line("pCustomPathField")->text(), "/old/template.html");
    EXPECT_TRUE(box("pBasicBox")->isChecked());
    ASSERT_TRUE(window->SaveClose());
    EXPECT_TRUE(settings.get(pr::BasicBox));
    EXPECT_EQ(settings.get(pr::CustomPathField), "/old/template.html");
}

TEST_F(OptionsWindowTest, ChoosingCustomWithoutAPathAsksForTheTemplate) {
    settings.set(pr::BasicBox, true);
    settings.set(pr::CustomPathField, QString());
    open();
    // No choice is queued: ticking the box must bring up the dialog by itself, and only the
    // dialog's title is checked.
    box("pcustomBox")->setChecked(true);
    EXPECT_EQ(ui.dialogs(), QStringList{"Select your template file"});
}

// Three refused saves come first, each lacking something, and then one that succeeds. Only the
// last may touch the settings.
TEST_F(OptionsWindowTest, TheCustomLogoWindowChecksBeforeItStoresAnything) {
    settings.set(pr::LogoPop, QStringLiteral("0"));
    open();
    child<QPushButton>("CustomButton")->click();
    // Held by a QPointer because the logo window deletes itself after a successful save.
    QPointer<CustomLogoWin> logo = CustomLogoWin::existing();
    ASSERT_NE(logo, nullptr);
    auto* save = logo->findChild<QPushButton*>("saveButton");
    auto* link = logo->findChild<QLineEdit*>("addressField");
    // First attempt: a link but no picture.
    link->setText(QStringLiteral("https://shop.example"));
    save->click();
    // Second attempt: a file is chosen but the link is missing, and the message asks for the link
    // although the file is no picture.
    link->clear();
    ui.queueChoice(writeFile("logo.txt", "not a picture"));
    logo->findChild<QPushButton*>("selectButton")->click();
    save->click();
    // Third attempt: the link is back, and now the unreadable file is treated as no picture at
    // all.
    link->setText(QStringLiteral("https://shop.example"));
    save->click();
    EXPECT_EQ(ui.messages(),
              (QStringList{"please select your logo image", "Please enter your logo link",
                           "please select your logo image"}));
    EXPECT_TRUE(settings.picture(pr::CustomLogoCanvas).isNull());
    EXPECT_EQ(settings.get(pr::CustomLogoPath), "");

    const QString picture = writePicture("logo.png", QSize(40, 20));
    ui.queueChoice(picture);
    logo->findChild<QPushButton*>("selectButton")->click();
    save->click();
    // Lets the scheduled deletion happen, so the null check that follows is meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(logo, nullptr);
    EXPECT_EQ(settings.get(pr::CustomLogoPath), picture);
    EXPECT_EQ(settings.get(pr::CustomLogoLink), "https://shop.example");
    // The picture is stored in its own size, not scaled to the preview.
    EXPECT_EQ(settings.picture(pr::CustomLogoCanvas).size(), QSize(40, 20));
    // Entry 2 is the custom logo; the pop-up was at 0 when the test began, so the save has moved
    // it.
    EXPECT_EQ(pop("pLogoPop")->currentIndex(), 2);
    EXPECT_EQ(window->logoPreview().size(), QSize(40, 20));
}

// The pop-up is stored as custom although no logo has been saved, so opening the options window
// brings up the logo window without a click.
TEST_F(OptionsWindowTest, CancellingTheLogoWindowWithoutALogoGoesBackToTheBuiltInOne) {
    settings.set(pr::LogoPop, QStringLiteral("2"));
    open();
    QPointer<CustomLogoWin> logo = CustomLogoWin::existing();
    ASSERT_NE(logo, nullptr);
    logo->findChild<QPushButton*>("cancelbutton1")->click();
    // Back at entry 0, and the preview must show a picture again instead of staying empty.
    EXPECT_EQ(pop("pLogoPop")->currentIndex(), 0);
    EXPECT_FALSE(window->logoPreview().isNull());
}

// Saves a picture of each page into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb.
TEST_F(OptionsWindowTest, ScreenshotsOfThePages) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    // Skipped in an ordinary run, since it needs a real screen and leaves files behind.
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    open();
    window->move(0, 0);
    window->show();
    // Grabbing copies what is on the screen, so the window must have been drawn there first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    auto* pages = child<QStackedWidget>("TabPanel1");
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        // Gives the newly selected page time to be painted before the screen is copied.
        QTest::qWait(100);
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("options_%1.png").arg(page))));
    }
    child<QPushButton>("CustomButton")->click();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(CustomLogoWin::existing()));
    QTest::qWait(100);
    // Renders the widget itself instead of copying the screen, so the window behind it does not
    // get into the picture.
    EXPECT_TRUE(CustomLogoWin::existing()->grab().save(QDir(folder).filePath("custom_logo.png")));
}

} // namespace
} // namespace merxly::ui::options
