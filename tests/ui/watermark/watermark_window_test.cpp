/*
 * Drives the watermark window through its named controls and checks three things: what the
 * controls show, what the preview draws and what ends up in the settings. A fixture owns one
 * Settings object and a pointer to the current window; a test arranges the settings first, then
 * opens the window, works its controls and reads both sides. Dialogs never wait for a person:
 * colour choices, modal windows, questions and file choices are answered by hooks or queued
 * answers that must be in place before the click that needs them. Saving or closing deletes the
 * window later, so tests flush that deletion before they look at the pointer or open another
 * window. Expected preview pictures come from the imaging engine, called directly on a plain
 * field.
 */
#include "ui/watermark/watermark_window.h"

#include "imaging/watermark/saved_setups.h"
#include "imaging/watermark/watermark_record.h"
#include "platform/app_paths.h"
#include "settings/factory_defaults.h"
#include "settings/keys/watermark.h"
#include "support/temp_home.h"
#include "ui/watermark/watermark_widgets.h"
#include "ui/widgets/month_calendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

using merxly::settings::Settings;

namespace merxly::ui::watermark {
namespace {

namespace wk = keys::WaterVars;
namespace fk = keys::FrameVars;

// The form in which the date fields are read back. It stops at whole seconds, which matters when a
// shown time is compared with the clock.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Opens windows on a shared Settings object and finds their controls by object name. The window
// works on that object rather than on a copy, so a test can see at once whether an edit has
// reached the settings.
class WatermarkWindowTest : public test::TempHomeTest {
public: // the tables of cases reach the controls through the fixture
    WatermarkWindowTest() {
        // The defaults go in first because they would overwrite the two dates below.
        settings::applyFactoryDefaults(settings);
        // Dates the opening would otherwise fill with its own time.
        settings.set(wk::nonvisual_created, QStringLiteral("2020-01-02 03:04:05"));
        settings.set(wk::nonvisual_modified, QStringLiteral("2021-06-07 08:09:10"));
    }
    // The window refers to the settings, so it has to go in the destructor's body, before the
    // members are destroyed. If it has already deleted itself the pointer is null, and deleting
    // null does nothing.
    ~WatermarkWindowTest() override { delete window.data(); }

    // Builds the window without showing it, so most tests run on an unexposed window. The settings
    // are read at this moment; values a test wants shown must be set before the call. An earlier
    // window is not deleted here: a test that opens several ends one before opening the next.
    WatermarkWindow& open() {
        window = new WatermarkWindow(settings);
        // Stands in for the colour dialog. It notes the colour the dialog would have started from
        // and answers with whatever the test last put in chosen.
        window->setColourChooser([this](const QColor& start) {
            starts.append(start);
            return chosen;
        });
        return *window;
    }
    // Looks the control up by type and object name. A miss is recorded as a failure that names the
    // control, and null is returned; the expectation does not stop the test.
    template <typename W> W* child(const QString& name) const {
        W* found = window->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* line(const QString& name) const { return child<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return child<QComboBox>(name); }
    QSlider* slider(const QString& name) const { return child<QSlider>(name); }
    // QAbstractButton is the common base of check boxes, radio buttons, push buttons and tool
    // buttons, so one helper serves them all.
    QAbstractButton* button(const QString& name) const { return child<QAbstractButton>(name); }
    ColourSwatch* swatch(const QString& name) const { return child<ColourSwatch>(name); }
    // A widget passed to deleteLater lives on until its DeferredDelete event is handled, and a
    // test has no running event loop to do that. Sending those events here makes the deletion
    // happen now, so the window pointer tells the truth afterwards.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Sends the focus event straight to the field, which works even when the window is not shown
    // and nothing can hold the focus. The event's default reason is neither a window switch nor a
    // pop-up, the two reasons for which QLineEdit does not report that editing has finished.
    static void leave(QWidget* field) {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(field, &out);
    }
    // Setting the text from code does not count as pressing Return, so that signal is sent by
    // hand. Tests that want a change of text without Return call setText directly.
    static void type(QLineEdit* field, const QString& text) {
        field->setText(text);
        Q_EMIT field->returnPressed();
    }
    // The engine's own render of the settings on a plain field.
    static QImage engine(const Settings& s, QSize field, const QColor& ground) {
        // The field is filled before the engine sees it, because a new QImage holds undefined
        // pixels.
        QImage picture(field, QImage::Format_RGB32);
        picture.fill(ground);
        return imaging::WaterMarkImg(picture, imaging::watermarkSettings(s)).picture;
    }

    // Outlives each window opened on it, and carries its values from one window to the next unless
    // a test resets it.
    Settings settings;
    // Becomes null by itself when the window is deleted, which is how tests tell that a way out
    // really ended the window.
    QPointer<WatermarkWindow> window;
    QColor chosen; // what the colour dialog answers; invalid: cancelled
    // Grows by one with each call of the colour chooser, in the order of the calls, so an index
    // here matches a click in the test.
    QList<QColor> starts;
};

// --- the control table ------------------------------------------------------

// A setting given a distinctive value, and how to read it back.
struct Row {
    // Taken from the key; it appears in the failure message, since the rows are otherwise told
    // apart by index alone.
    QString name;
    std::function<void(Settings&)> set;
    // Reads the value in its encoded text form. That lets flags, numbers and strings sit in one
    // list and be compared in the same way.
    std::function<QString(const Settings&)> read;
};
// Key and value are captured by copy, so the row stays usable after the temporaries it was built
// from are gone.
template <typename K, typename V> Row row(K key, V value) {
    return {key.name(), [key, value](Settings& s) { s.set(key, value); },
            [key](const Settings& s) { return s.encoded(key); }};
}

// The values differ from one another so that two swapped controls would show up, but related rows
// have to agree, because Save works some of them out from others. Size index 13 goes with 36 and
// index 3 with 8, a font name is the family at its font index, a scale flag that is on has a scale
// choice above 0, and each line has a single effect flag on. Breaking such a pair makes the round
// trip fail although the window behaves as intended.
QList<Row> distinctiveValues() {
    // The font rows depend on the machine's fonts, so they are built from the same list that the
    // window's font pop-ups are checked against.
    const QStringList fonts = fontFamilies();
    // The second line takes another family than the first where there are at least three. With
    // fewer, index 2 would lie outside the list and Save would store 0, so 0 is used from the
    // start.
    const int font2 = fonts.size() > 2 ? 2 : 0;
    // Both lines have their custom position on, which lets the typed coordinates survive; without
    // it the render writes its own. The comment text holds a carriage return, the stored form of a
    // line break, and must come back as one although the editor shows a newline.
    return {
        row(wk::W1Text, QStringLiteral("Caf\u00e9 \u00a9 <!--MerxFileName-->")),
        row(wk::W1SizeList, 13),
        row(wk::W1Size, 36),
        row(wk::W1Font, 0),
        row(wk::W1FontName, fonts.value(0)),
        row(wk::W1Bold, true),
        row(wk::W1Italic, false),
        row(wk::W1Underline, true),
        row(wk::W1Color, QStringLiteral("1A2B3C")),
        row(wk::W1Position, 7),
        row(wk::W1Rotation, -45),
        row(wk::W1Transparency, 200),
        row(wk::W1PicX, QStringLiteral("37")),
        row(wk::W1PicY, QStringLiteral("41")),
        row(wk::W1Custom, true),
        row(wk::W1Type, true),
        row(wk::W1ScalePop, 2),
        row(wk::W1Scale, true),
        row(wk::w1Shadow, false),
        row(wk::W1Bevel, true),
        row(wk::W1Emboss, false),
        row(wk::w1BevelColor, QStringLiteral("ABCDEF")),
        row(wk::W2Text, QStringLiteral("Second line")),
        row(wk::W2SizeList, 3),
        row(wk::W2Size, 8),
        row(wk::W2Font, font2),
        row(wk::W2FontName, fonts.value(font2)),
        row(wk::W2Bold, false),
        row(wk::W2Italic, true),
        row(wk::W2Underline, false),
        row(wk::W2Color, QStringLiteral("00FF7F")),
        row(wk::W2Position, 4),
        row(wk::W2Rotation, 60),
        row(wk::W2Transparency, 17),
        row(wk::W2PicX, QStringLiteral("90")),
        row(wk::W2PicY, QStringLiteral("12")),
        row(wk::W2Custom, true),
        row(wk::W2ScalePop, 5),
        row(wk::W2Scale, true),
        row(wk::w2Shadow, false),
        row(wk::w2bevel, false),
        row(wk::w2emboss, true),
        row(wk::w2bevelcolor, QStringLiteral("102030")),
        row(wk::WICustom, true),
        row(wk::WIPicX, QStringLiteral("5")),
        row(wk::WIPicY, QStringLiteral("6")),
        row(wk::WiPath, QStringLiteral("/nowhere/logo.png")),
        row(wk::WIposition, 8),
        row(wk::WiScale, true),
        row(wk::WiScalePop, 3),
        row(wk::BorderTop, true),
        row(wk::BorderTopColor, QStringLiteral("FF0000")),
        row(wk::BorderTopHeight, 7),
        row(wk::BorderRight, false),
        row(wk::BorderRightColor, QStringLiteral("00FF00")),
        row(wk::BorderRightHeight, 9),
        row(wk::BorderLeft, true),
        row(wk::BorderLeftColor, QStringLiteral("0000FF")),
        row(wk::BorderLeftHeight, 3),
        row(wk::BorderBottom, false),
        row(wk::BorderBottomColor, QStringLiteral("123456")),
        row(wk::BorderBottomHeight, 11),
        row(wk::w1tile, false), // a tiled line's position is where its tiling ended
        row(wk::w2tile, false),
        row(wk::witile, true),
        row(wk::nonvisual_comment, QStringLiteral("one\rtwo")),
        row(wk::nonvisual_commentbox, true),
        row(wk::nonvisual_created, QStringLiteral("2024-02-29 13:45:00")),
        row(wk::nonvisual_createdbox, true),
        row(wk::nonvisual_modified, QStringLiteral("2025-01-02 03:04:05")),
        row(wk::nonvisual_modifiedbox, false),
        row(wk::nonvisual_only, true),
        row(fk::Frame_transparency, 64),
        row(fk::Frame_border_color, QStringLiteral("C0FFEE")),
        row(fk::Frame_border_width, 12),
        row(fk::Matte_width, 30),
        row(fk::Matte_color, QStringLiteral("BADA55")),
        row(fk::single_image_scaleup, false),
        row(fk::Frame_Type, 1),
        row(wk::ShowFrame, true),
    };
}

TEST_F(WatermarkWindowTest, EveryTableRowAndEveryEnablingRowHasItsControl) {
    WatermarkWindow& w = open();
    // The binding table itself reports the names it could not find; joined, they make the failure
    // message readable.
    EXPECT_TRUE(w.bindings().missingControls().isEmpty())
        << w.bindings().missingControls().join(u',').toStdString();
    // A control counts as present when it exists and sits somewhere below the window. One that was
    // created but never placed in the window would fail here.
    const auto inWindow = [&w](const QWidget* control) {
        return control != nullptr && w.isAncestorOf(control);
    };
    for (const auto& r : w.enablingRows()) {
        EXPECT_TRUE(inWindow(r.box));
        for (const QWidget* control : r.controls)
            EXPECT_TRUE(inWindow(control)) << (control ? control->objectName().toStdString() : "");
    }
    for (const QWidget* control : w.frameControls())
        EXPECT_TRUE(inWindow(control)) << (control ? control->objectName().toStdString() : "");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("WaterMark Configuration"));
    EXPECT_EQ(w.minimumSize(), QSize(600, 470));
    EXPECT_EQ(w.maximumSize(), QSize(2000, 2000));
    // The tab bar is found through the panel that holds it, as its only QTabBar search gives no
    // name to look for.
    auto* tabs = child<QWidget>(QStringLiteral("TabPanel1"))->findChild<QTabBar*>();
    // Checked with ASSERT because the tab texts below make sense only with this number of tabs.
    ASSERT_EQ(tabs->count(), 7);
    EXPECT_EQ(tabs->tabText(5), QStringLiteral("nonvisual"));
    EXPECT_EQ(tabs->currentIndex(), 0);
}

// Sends a full set of unusual values through the window and back. Nothing is edited in between, so
// a difference at the end comes from opening or from saving.
TEST_F(WatermarkWindowTest, DistinctiveValuesComeBackUnchangedThroughOpenAndSave) {
    const QList<Row> rows = distinctiveValues();
    for (const Row& r : rows)
        r.set(settings);
    // The snapshot is taken once all rows are set and before the window opens. A value that
    // opening alone disturbed would therefore be noticed as well.
    QStringList before;
    for (const Row& r : rows)
        before << r.read(settings);
    open();
    // A few of the controls, to see the values arrived where they belong.
    EXPECT_EQ(combo(QStringLiteral("SizePop"))->currentText(), QStringLiteral("36"));
    // The rotation slider runs from 0 to 180 and stands for -90 to 90, so the stored -45 shows as
    // -45 + 90 = 45.
    EXPECT_EQ(slider(QStringLiteral("Slider1"))->value(), 45);
    EXPECT_EQ(line(QStringLiteral("RotationText"))->text(), QStringLiteral("-45"));
    EXPECT_EQ(combo(QStringLiteral("w1specialPop"))->currentText(), QStringLiteral("Bevel"));
    EXPECT_EQ(combo(QStringLiteral("w2specialPop"))->currentText(), QStringLiteral("Emboss"));
    EXPECT_EQ(swatch(QStringLiteral("MatteFillRect"))->colour(), QColor(0xBA, 0xDA, 0x55));
    EXPECT_TRUE(button(QStringLiteral("FrameTypeRadio(1)"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("singleImageTileRadio1"))->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("bWidthSliderText"))->text(), QStringLiteral("12"));
    EXPECT_EQ(child<QPlainTextEdit>(QStringLiteral("fNonvisual_comments"))->toPlainText(),
              QStringLiteral("one\ntwo"));
    // RadioButton4 is the choice with the factory settings, so finding its partner checked shows
    // that a stored value moved the pair.
    EXPECT_TRUE(button(QStringLiteral("RadioButton3"))->isChecked());
    EXPECT_FALSE(button(QStringLiteral("RadioButton4"))->isChecked());
    // The action is called directly rather than by a click. The settings are written by the time
    // it returns, so they can be read without waiting for the window to go.
    window->SaveButton1_Action();
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].read(settings), before[i]) << rows[i].name.toStdString();
}

TEST_F(WatermarkWindowTest, WhereOpeningAndSavingDiffer) {
    // A case sets up the settings, looks at the open window and then at the settings after Save.
    // The middle step receives the fixture, so it can also edit controls.
    const struct {
        const char* what;
        std::function<void(Settings&)> arrange;
        std::function<void(WatermarkWindowTest&)> seen; // on the controls, before Save
        std::function<void(const Settings&)> saved;
    } cases[] = {
        {"a rotation the slider cannot hold is kept from the field",
         [](Settings& s) { s.set(wk::W1Rotation, 135); },
         [](WatermarkWindowTest& t) {
             // 135 would need the slider at 135 + 90 = 225, past its end, so it stops at 180. Save
             // must take the field's number; reading the slider would turn 135 into 90.
             EXPECT_EQ(t.line(QStringLiteral("RotationText"))->text(), QStringLiteral("135"));
             EXPECT_EQ(t.slider(QStringLiteral("Slider1"))->value(), 180);
         },
         [](const Settings& s) { EXPECT_EQ(s.get(wk::W1Rotation), 135); }},
        {"a transparency above 255 is kept", [](Settings& s) { s.set(wk::W2Transparency, 300); },
         [](WatermarkWindowTest& t) {
             // The slider ends at 255 while the stored 300 lives on in the field, as with the
             // rotation above.
             EXPECT_EQ(t.slider(QStringLiteral("Slider4"))->value(), 255);
         },
         [](const Settings& s) { EXPECT_EQ(s.get(wk::W2Transparency), 300); }},
        {"the last effect flag that is on wins",
         [](Settings& s) {
             // Two flags are on, but the pop-up can show a single effect. Emboss is chosen, and
             // Save then writes the flags from the pop-up, which clears the shadow.
             s.set(wk::w1Shadow, true);
             s.set(wk::W1Emboss, true);
         },
         [](WatermarkWindowTest& t) {
             EXPECT_EQ(t.combo(QStringLiteral("w1specialPop"))->currentIndex(), 3);
         },
         [](const Settings& s) {
             EXPECT_FALSE(s.get(wk::w1Shadow));
             EXPECT_TRUE(s.get(wk::W1Emboss));
         }},
        {"the scale flag follows the scale choice",
         [](Settings& s) {
             // The flag is on but the choice is 0. Save works the flag out from the choice, so it
             // comes back off.
             s.set(wk::W1Scale, true);
             s.set(wk::W1ScalePop, 0);
         },
         [](WatermarkWindowTest&) {}, [](const Settings& s) { EXPECT_FALSE(s.get(wk::W1Scale)); }},
        {"a frame type other than 0 or 1 becomes 0", [](Settings& s) { s.set(fk::Frame_Type, 2); },
         [](WatermarkWindowTest& t) {
             EXPECT_TRUE(t.button(QStringLiteral("FrameTypeRadio(0)"))->isChecked());
         },
         [](const Settings& s) { EXPECT_EQ(s.get(fk::Frame_Type), 0); }},
        {"pop-up indexes outside their lists choose the first item",
         [](Settings& s) {
             // Indexes too high and one below zero are mixed here, since both have to lead to the
             // first item rather than to an empty pop-up.
             s.set(wk::W1Position, 12);
             s.set(wk::W2Position, -1);
             s.set(wk::W1SizeList, 99);
             s.set(wk::W2Font, 100000);
             s.set(wk::WiScalePop, 6);
         },
         [](WatermarkWindowTest& t) {
             EXPECT_EQ(t.combo(QStringLiteral("PopupMenu1"))->currentIndex(), 0);
             EXPECT_EQ(t.combo(QStringLiteral("SizePop"))->currentText(), QStringLiteral("2"));
         },
         [](const Settings& s) {
             EXPECT_EQ(s.get(wk::W1Position), 0);
             EXPECT_EQ(s.get(wk::W2Position), 0);
             EXPECT_EQ(s.get(wk::W1SizeList), 0);
             // The size is not stored by itself: it is the number on the chosen item, and the
             // first item reads 2.
             EXPECT_EQ(s.get(wk::W1Size), 2);
             EXPECT_EQ(s.get(wk::W2Font), 0);
             EXPECT_EQ(s.get(wk::WiScalePop), 0);
         }},
        {"font name and size come from the chosen items",
         [](Settings& s) {
             // Name and size contradict their indexes on purpose. The index wins in both cases:
             // the name becomes the family at the font index, and size item 12 stands for 28, so
             // 999 is gone.
             s.set(wk::W1FontName, QStringLiteral("No Such Font"));
             s.set(wk::W1Size, 999);
             s.set(wk::W1SizeList, 12);
         },
         [](WatermarkWindowTest&) {},
         [](const Settings& s) {
             EXPECT_EQ(s.get(wk::W1FontName), fontFamilies().value(s.get(wk::W1Font)));
             EXPECT_EQ(s.get(wk::W1Size), 28);
         }},
        {"the own positions are those of the last render",
         [](Settings& s) {
             // Without a custom position the stored coordinate is what the render found. A text
             // that is no number makes it plain that the old value was replaced.
             s.set(wk::W1Text, QStringLiteral("MARK"));
             s.set(wk::W1Custom, false);
             s.set(wk::W1PicX, QStringLiteral("typed"));
         },
         [](WatermarkWindowTest&) {},
         [](const Settings& s) {
             EXPECT_NE(s.get(wk::W1PicX), QStringLiteral("typed"));
             EXPECT_GT(s.get(wk::W1PicX).toInt(), 0);
         }},
        {"a tiled line without text keeps its flag and its position",
         [](Settings& s) {
             // Without text there is nothing to tile, so no render gives a new position and the 33
             // has to survive.
             s.set(wk::w1tile, true);
             s.set(wk::w2tile, true);
             s.set(wk::W1Text, QString());
             s.set(wk::W2Text, QString());
             s.set(wk::W2PicX, QStringLiteral("33"));
         },
         [](WatermarkWindowTest& t) {
             EXPECT_TRUE(t.button(QStringLiteral("w1TileBox"))->isChecked());
         },
         [](const Settings& s) {
             EXPECT_TRUE(s.get(wk::w1tile));
             EXPECT_TRUE(s.get(wk::w2tile));
             EXPECT_EQ(s.get(wk::W2PicX), QStringLiteral("33"));
         }},
        {"letters in a number field are stored as 0",
         [](Settings& s) { s.set(wk::BorderLeftHeight, 40); },
         [](WatermarkWindowTest& t) {
             // The text is set without Return or leaving the field, so Save itself has to read it.
             // Leading digits count and the rest is dropped: abc gives 0 and 12px gives 12.
             t.line(QStringLiteral("BorderLeftHeighttext"))->setText(QStringLiteral("abc"));
             t.line(QStringLiteral("TransField"))->setText(QStringLiteral("12px"));
         },
         [](const Settings& s) {
             EXPECT_EQ(s.get(wk::BorderLeftHeight), 0);
             EXPECT_EQ(s.get(wk::W1Transparency), 12);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before this one saved into the same settings, so they are reset before the next
        // case arranges its own. This also drops the fixed dates from the constructor, which these
        // cases do not look at.
        settings::applyFactoryDefaults(settings);
        c.arrange(settings);
        open();
        c.seen(*this);
        window->SaveButton1_Action();
        c.saved(settings);
        // The deletion has to be finished before the next turn, because opening again overwrites
        // the pointer.
        settle();
        EXPECT_TRUE(window.isNull());
    }
}

// Empty dates show the time of opening; the settings keep them only once
// Save stores them, so a window opened and left changes no project.
TEST_F(WatermarkWindowTest, OpeningFillsEmptyDatesAndShowsTheFactorySetup) {
    // The constructor filled these dates, so they are emptied again to reach the case under test.
    settings.set(wk::nonvisual_created, QString());
    settings.set(wk::nonvisual_modified, QString());
    // A second is allowed on either side because the shown text drops the milliseconds. A window
    // opened at 10:00:00.700 shows 10:00:00, which would be earlier than an unadjusted starting
    // time.
    const QDateTime from = QDateTime::currentDateTime().addSecs(-1);
    open();
    const QDateTime to = QDateTime::currentDateTime().addSecs(1);
    for (const char* name : {"fNonvisual_created", "fNonvisual_modified"}) {
        const QString shown = line(QLatin1String(name))->text();
        const QDateTime when = QDateTime::fromString(shown, kDateFormat);
        EXPECT_TRUE(when >= from && when <= to) << shown.toStdString();
    }
    // The fields are filled by now, but the settings must still be empty: showing a time is not
    // the same as storing it.
    EXPECT_EQ(settings.get(wk::nonvisual_created), QString());
    EXPECT_EQ(settings.get(wk::nonvisual_modified), QString());
    EXPECT_EQ(combo(QStringLiteral("PopupMenu1"))->currentText(), QStringLiteral("Upper Left"));
    EXPECT_EQ(combo(QStringLiteral("SizePop"))->currentText(), QStringLiteral("14"));
    EXPECT_EQ(line(QStringLiteral("RotationText"))->text(), QStringLiteral("0"));
    // Rotation 0 is the middle of the slider, 0 + 90 = 90, so a slider left at its start would be
    // caught.
    EXPECT_EQ(slider(QStringLiteral("Slider1"))->value(), 90);
    EXPECT_EQ(line(QStringLiteral("TransField"))->text(), QStringLiteral("255"));
    EXPECT_EQ(slider(QStringLiteral("Slider3"))->value(), 255);
    EXPECT_EQ(line(QStringLiteral("BorderTopHeighttext"))->text(), QStringLiteral("5"));
    // The frame sliders have a plain label beside them instead of a field, and the label has to be
    // right from the opening, before any slider moves.
    const struct {
        const char *slider, *label;
        int value;
    } frames[] = {{"bTransSlider", "bTransSliderText", 0},
                  {"bWidthSlider1", "bWidthSliderText", 2},
                  {"MatteWidthSlider11", "MatteWidthSliderText", 5}};
    for (const auto& f : frames) {
        EXPECT_EQ(slider(QString::fromLatin1(f.slider))->value(), f.value) << f.slider;
        EXPECT_EQ(child<QLabel>(QString::fromLatin1(f.label))->text(), QString::number(f.value));
    }
    EXPECT_TRUE(button(QStringLiteral("RadioButton4"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("FrameTypeRadio(0)"))->isChecked());
    EXPECT_EQ(child<QLabel>(QStringLiteral("TransTextField"))->text(),
              QStringLiteral("Brightness : "));
    EXPECT_EQ(window->canvasSize(), QSize(400, 200));
    EXPECT_EQ(line(QStringLiteral("CanvasX"))->text(), QStringLiteral("400"));
    EXPECT_EQ(line(QStringLiteral("CanvasY"))->text(), QStringLiteral("200"));
    EXPECT_EQ(window->preview().size(), QSize(400, 200));
    // The middle of the canvas shows the bare backdrop, a grey of 147, since the factory setup
    // puts no mark there.
    EXPECT_EQ(window->preview().pixelColor(200, 100), QColor(147, 147, 147));
}

// --- enabling ---------------------------------------------------------------

TEST_F(WatermarkWindowTest, EachBoxEnablesExactlyItsOwnControls) {
    open();
    // All dependent controls in one list, in the order of the rows. The names collected below keep
    // that order, so they can be compared directly with a row's own list. A control listed under
    // two boxes would turn up twice and fail the comparison.
    QList<QWidget*> dependents;
    for (const auto& r : window->enablingRows())
        dependents << r.controls;
    // With an empty list the checks below would pass without testing anything.
    ASSERT_FALSE(dependents.isEmpty());
    const auto enabledOnes = [&] {
        QStringList on;
        for (const QWidget* control : dependents)
            if (control->isEnabled())
                on << control->objectName();
        return on;
    };
    // The factory settings leave the boxes off, which gives the loop a known start.
    EXPECT_TRUE(enabledOnes().isEmpty()) << enabledOnes().join(u',').toStdString();
    for (const auto& r : window->enablingRows()) {
        if (r.box->isHidden()) // the canvas size is only shown, never typed
            continue;
        QStringList own;
        for (const QWidget* control : r.controls)
            own << control->objectName();
        // One click switches the row on, the second switches it off again, so the next row starts
        // with everything disabled. The second click also shows that the box works in both
        // directions.
        r.box->click();
        EXPECT_EQ(enabledOnes(), own) << r.box->objectName().toStdString();
        r.box->click();
        EXPECT_TRUE(enabledOnes().isEmpty()) << r.box->objectName().toStdString();
    }
    // isHidden tells whether a control was hidden on purpose. isVisible would be no help, as it is
    // false for every child of a window that has not been shown.
    EXPECT_TRUE(child<QWidget>(QStringLiteral("CustomCanvas"))->isHidden());
    EXPECT_FALSE(line(QStringLiteral("CanvasX"))->isEnabled());
}

// Here the box is on before the window opens, so no click ever happens. The enabling has to be
// applied from the loaded values as well as from the clicks.
TEST_F(WatermarkWindowTest, OpeningWithOneBandOnEnablesOnlyThatRow) {
    settings.set(wk::BorderBottom, true);
    open();
    for (const char* name : {"BorderBottomColorBox", "PushButton4", "BorderBottomHeighttext",
                             "StaticTextx(4)", "StaticTextx(8)", "StaticTextx(12)"})
        EXPECT_TRUE(child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    for (const char* name :
         {"BorderTopColorBox", "PushButton2", "BorderRightHeighttext", "StaticTextx(1)"})
        EXPECT_FALSE(child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
}

// The box must act on the listed frame controls and leave other controls of the tab as they are.
TEST_F(WatermarkWindowTest, ShowFramesSwitchesTheFrameControlsAndNothingElse) {
    open();
    for (const QWidget* control : window->frameControls())
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    button(QStringLiteral("ShowFrameBox"))->click();
    for (const QWidget* control : window->frameControls())
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // This radio button is switched off by hand while the box is on. The two clicks turn the box
    // off and on again; if the box reached the radio button too, it would come back enabled.
    child<QWidget>(QStringLiteral("singleImageTileRadio1"))->setEnabled(false);
    button(QStringLiteral("ShowFrameBox"))->click();
    button(QStringLiteral("ShowFrameBox"))->click();
    EXPECT_FALSE(child<QWidget>(QStringLiteral("singleImageTileRadio1"))->isEnabled());
}

// The two radio buttons choose what the text lines' value means. In one mode the text colours have
// no use and are disabled, and the caption beside the value changes with the mode.
TEST_F(WatermarkWindowTest, TransparencyModeDisablesTheTextColoursAndRenamesTheCaptions) {
    open();
    const char* const colours[] = {"Rectangle1", "Rectangle2", "ColorButton", "ColorButton2"};
    button(QStringLiteral("RadioButton3"))->click();
    for (const char* name : colours)
        EXPECT_FALSE(child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    // The bevel colour still counts in this mode and must not be caught by the rule for the text
    // colours.
    EXPECT_TRUE(swatch(QStringLiteral("RectangleBevel1"))->isEnabled());
    EXPECT_EQ(child<QLabel>(QStringLiteral("TransText2Field"))->text(),
              QStringLiteral("Transparency : "));
    // Going back has to undo both the disabling and the caption; a window that handled one
    // direction alone would pass the first half.
    button(QStringLiteral("RadioButton4"))->click();
    for (const char* name : colours)
        EXPECT_TRUE(child<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_EQ(child<QLabel>(QStringLiteral("TransTextField"))->text(),
              QStringLiteral("Brightness : "));
}

// --- the preview --------------------------------------------------------------

TEST_F(WatermarkWindowTest, ThePreviewIsTheEnginesRenderOfTheControls) {
    // The band, the text and the bare ground are put in places that do not overlap, so a single
    // pixel can speak for each of them.
    settings.set(wk::BorderTop, true);
    settings.set(wk::BorderTopColor, QStringLiteral("FF0000"));
    settings.set(wk::BorderTopHeight, 10);
    settings.set(wk::W1Text, QStringLiteral("MARK"));
    settings.set(wk::W1SizeList, 14); // "48"
    settings.set(wk::W1Position, 4);  // Middle Center
    settings.set(wk::W1Color, QStringLiteral("000000"));
    settings.set(wk::W1Transparency, 0);
    open();
    // QImage treats pictures of different formats as unequal even when they look the same, so both
    // sides are brought to RGB32 before the comparison.
    const QImage shown = window->preview().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(400, 200));
    // The settings come from the window's present controls, not from the stored ones, so this also
    // checks how the controls are turned into engine settings.
    EXPECT_EQ(shown, engine(window->previewSettings(), {400, 200}, QColor(147, 147, 147))
                         .convertToFormat(QImage::Format_RGB32));
    // The band covers rows 0 to 9. Row 3 lies inside it and row 12 just below.
    EXPECT_EQ(shown.pixelColor(200, 3), QColor(255, 0, 0));      // the band
    EXPECT_EQ(shown.pixelColor(200, 12), QColor(147, 147, 147)); // below it
    EXPECT_EQ(shown.pixelColor(5, 195), QColor(147, 147, 147));  // a corner
    // Counts the pixels that are not backdrop in a box of 160 by 40 around the middle. Exact glyph
    // pixels depend on the machine's fonts, so a low threshold of 100 out of 6400 is used.
    int marked = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 120; x < 280; ++x)
            marked += shown.pixelColor(x, y) != QColor(147, 147, 147);
    EXPECT_GT(marked, 100); // the text in the middle
    // A change of a control shows at once; the band goes.
    button(QStringLiteral("BorderTopBox"))->click();
    EXPECT_EQ(window->preview().pixelColor(200, 3), QColor(147, 147, 147));
}

TEST_F(WatermarkWindowTest, AFramedPreviewMarksTheFieldInsideTheFrame) {
    // The frame takes border and matte from every side. With 25 and 25 that is 50 a side, which
    // leaves 400 - 100 = 300 by 200 - 100 = 100. With 250 and 25 nothing would be left, and the
    // field stops at 10 by 10. Without a frame it is the whole canvas.
    const struct {
        int border, matte;
        QSize field;
    } cases[] = {{25, 25, {300, 100}}, {250, 25, {10, 10}}, {0, 0, {400, 200}}};
    for (const auto& c : cases) {
        settings.set(wk::ShowFrame, true);
        settings.set(fk::Frame_border_width, c.border);
        settings.set(fk::Matte_width, c.matte);
        settings.set(fk::Frame_transparency, 100);
        settings.set(fk::Frame_border_color, QStringLiteral("0000FF"));
        settings.set(fk::Matte_color, QStringLiteral("00FF00"));
        open();
        // The engine starts from the inner field, not from the canvas. Equality of two pictures
        // includes their size, so a field of the wrong size fails even where the colours agree.
        const QImage expected = engine(window->previewSettings(), c.field, QColor(147, 147, 147));
        EXPECT_EQ(window->preview().convertToFormat(QImage::Format_RGB32),
                  expected.convertToFormat(QImage::Format_RGB32))
            << c.border;
        // This window was neither saved nor closed, so it would stay alive beside the next one.
        // Deleting it directly needs no event handling.
        delete window.data();
    }
}

TEST_F(WatermarkWindowTest, PositionsAreWrittenAfterEachRenderNotWhenPainting) {
    settings.set(wk::W1Text, QStringLiteral("MARK"));
    settings.set(wk::W1Position, 8); // Lower Right
    open();
    // The window has rendered during the opening, so the field already holds a computed position;
    // for a mark at the right it lies in the right half of the 400 wide canvas.
    const QString rendered = line(QStringLiteral("Text1X"))->text();
    EXPECT_GT(rendered.toInt(), 200);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // The 5 is a marker. It is not where the text was rendered, so it shows whether anything has
    // written the field since.
    line(QStringLiteral("Text1X"))->setText(QStringLiteral("5"));
    // repaint draws at once instead of waiting for the event loop. A paint that wrote positions
    // would have replaced the marker by the next line.
    child<QWidget>(QStringLiteral("Canvas1"))->repaint();
    EXPECT_EQ(line(QStringLiteral("Text1X"))->text(), QStringLiteral("5"));
    // MARK is already the field's text, and QLineEdit reports no change for it. MARKS is a real
    // change, so it renders and replaces the marker.
    line(QStringLiteral("WaterField"))->setText(QStringLiteral("MARK"));
    line(QStringLiteral("WaterField"))->setText(QStringLiteral("MARKS"));
    EXPECT_GT(line(QStringLiteral("Text1X"))->text().toInt(), 200);
    // A custom position renders where it is typed, and comes back whole.
    button(QStringLiteral("CustomBox1"))->click();
    // With the custom box on the field is input as well as output. The fraction is cut, not
    // rounded: 12.7 becomes 12.
    type(line(QStringLiteral("Text1X")), QStringLiteral("12.7"));
    EXPECT_EQ(line(QStringLiteral("Text1X"))->text(), QStringLiteral("12"));
}

TEST_F(WatermarkWindowTest, TheCanvasFollowsTheWindowOnlyOnceItIsShown) {
    open();
    // Sizes given before the window is shown must leave the canvas at its opening size, or the
    // first preview would depend on how the window was built.
    window->resize(600, 470);
    window->resize(640, 480);
    EXPECT_EQ(window->canvasSize(), QSize(400, 200));
    EXPECT_EQ(line(QStringLiteral("CanvasY"))->text(), QStringLiteral("200"));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    // The canvas is 200 narrower and 280 lower than the window: 700 by 500 gives 500 by 220. The
    // middle case asks for less than the minimum, so the window becomes 600 by 470 and the canvas
    // 400 by 190.
    const struct {
        QSize window, canvas;
    } sizes[] = {{{700, 500}, {500, 220}}, {{300, 300}, {400, 190}}, {{900, 640}, {700, 360}}};
    for (const auto& s : sizes) {
        window->resize(s.window);
        // Lets pending layout and resize events run before the canvas is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->canvasSize(), s.canvas);
        EXPECT_EQ(line(QStringLiteral("CanvasX"))->text(), QString::number(s.canvas.width()));
        EXPECT_EQ(line(QStringLiteral("CanvasY"))->text(), QString::number(s.canvas.height()));
        EXPECT_EQ(window->preview().size(), s.canvas);
    }
    // A new backdrop colour stays for the next resize; cancelling the dialog
    // gives black.
    chosen = QColor(0, 0, 200);
    button(QStringLiteral("CanvasColorButton"))->click();
    // The dialog starts from black although the backdrop shown is grey. value is used because it
    // gives an invalid colour, and so a plain failure, if the chooser was not called.
    EXPECT_EQ(starts.value(0), QColor(Qt::black));
    window->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->preview().pixelColor(10, 10), QColor(0, 0, 200));
    chosen = QColor();
    button(QStringLiteral("CanvasColorButton"))->click();
    EXPECT_EQ(window->preview().pixelColor(10, 10), QColor(Qt::black));
}

// --- nothing unsaved leaks into the settings ---------------------------------

// The Frames tab is the exception: its settings follow its controls at once,
// and no way out takes them back.
TEST_F(WatermarkWindowTest, OnlySaveChangesTheSettingsWhateverTheWayOut) {
    // The same edits are made before every exit, so the results can be compared with one another.
    // The last entry is not an exit but a failing render, after which the window stays open.
    const QStringList exits = {"Save", "Cancel", "close box", "Ctrl+W", "preview error"};
    for (const QString& exit : exits) {
        SCOPED_TRACE(exit.toStdString());
        settings::applyFactoryDefaults(settings);
        // The defaults have just replaced the dates, so they are fixed again here to keep the
        // opening from filling in the present time.
        settings.set(wk::nonvisual_created, QStringLiteral("2020-01-02 03:04:05"));
        settings.set(wk::nonvisual_modified, QStringLiteral("2021-06-07 08:09:10"));
        // A full copy, taken before the window opens, against which everything later is measured.
        const Settings before = settings;
        open();
        if (exit == QLatin1String("preview error")) {
            // Installed after the opening, so the first render succeeds and the edits below are
            // what meets the failure.
            window->setRenderer([](const QImage&, const imaging::WatermarkSettings&,
                                   const imaging::WatermarkPositions&) -> imaging::WatermarkResult {
                throw std::runtime_error("renderer failed");
            });
        }
        // The edits mix controls that wait for Save with two from the Frames tab that do not.
        line(QStringLiteral("WaterField"))->setText(QStringLiteral("Changed"));
        button(QStringLiteral("BorderTopBox"))->click();
        button(QStringLiteral("ShowFrameBox"))->click();
        slider(QStringLiteral("bWidthSlider1"))->setValue(40);
        type(line(QStringLiteral("TransField")), QStringLiteral("9"));
        // The Frames tab's settings as the window now holds them; nothing else.
        EXPECT_NE(settings.get(wk::ShowFrame), before.get(wk::ShowFrame));
        EXPECT_EQ(settings.get(fk::Frame_border_width), 40);
        // Builds the settings that are allowed at this point: the old ones with the Frames tab's
        // keys taken over. Comparing whole objects then catches a leak into any other key, without
        // listing those keys. A new setting that follows its control at once has to be added here.
        Settings framed = before;
        framed.set(wk::ShowFrame, settings.get(wk::ShowFrame));
        framed.set(fk::Frame_Type, settings.get(fk::Frame_Type));
        framed.set(fk::Frame_border_width, settings.get(fk::Frame_border_width));
        framed.set(fk::Frame_border_color, settings.get(fk::Frame_border_color));
        framed.set(fk::Frame_transparency, settings.get(fk::Frame_transparency));
        framed.set(fk::Matte_width, settings.get(fk::Matte_width));
        framed.set(fk::Matte_color, settings.get(fk::Matte_color));
        framed.set(fk::single_image_scaleup, settings.get(fk::single_image_scaleup));
        if (exit != QLatin1String("preview error")) {
            EXPECT_TRUE(settings == framed) << "a preview changed more than the frame";
        }
        if (exit == QLatin1String("Save"))
            button(QStringLiteral("SaveButton1"))->click();
        else if (exit == QLatin1String("Cancel")) {
            // The answer must be queued before the click, because the question is asked and
            // answered inside it.
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
            button(QStringLiteral("CancelButton1"))->click();
        } else if (exit == QLatin1String("close box"))
            window->close();
        else if (exit == QLatin1String("Ctrl+W")) {
            // Ctrl+W asks before the edits go, as Cancel does.
            ui.clear();
            // Clearing first makes sure that the list of questions below holds what this key press
            // asked and nothing from earlier.
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
            QTest::keyClick(window.data(), Qt::Key_W, Qt::ControlModifier);
            EXPECT_EQ(ui.questions(), QStringList{"Discard your changes?"});
        }
        settle();
        // A failed render must be reported and must not spoil the settings. The window is still
        // open, so it is deleted by hand, and the expected message is cleared so that it is not
        // counted against the test later.
        if (exit == QLatin1String("preview error")) {
            EXPECT_TRUE(ui.messages().contains(QStringLiteral("Error in watermark updatecanvas")));
            EXPECT_TRUE(settings == framed);
            delete window.data();
            ui.clear();
            continue;
        }
        // The four real exits all have to end the window, whether they saved or not.
        EXPECT_TRUE(window.isNull());
        if (exit == QLatin1String("Save")) {
            EXPECT_EQ(settings.get(wk::W1Text), QStringLiteral("Changed"));
            EXPECT_TRUE(settings.get(wk::BorderTop));
            EXPECT_TRUE(settings.get(wk::ShowFrame));
            EXPECT_EQ(settings.get(fk::Frame_border_width), 40);
            // The number typed into the field has been stored by Save; the comparison before the
            // exit had shown it still missing.
            EXPECT_EQ(settings.get(wk::W1Transparency), 9);
        } else {
            EXPECT_TRUE(settings == framed);
            EXPECT_EQ(settings.get(wk::W1Text), before.get(wk::W1Text));
        }
        // These exits are ordinary ones, so none of them may leave an error message behind.
        EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'|').toStdString();
    }
}

// The position pop-ups show their longest choice whole; the font lists name
// families as the user knows them, each once.
TEST_F(WatermarkWindowTest, PopUpsShowTheirChoicesWhole) {
    open();
    for (const char* name : {"PopupMenu1", "PopupMenu2", "ImgPosPop"}) {
        QComboBox* pop = combo(QLatin1String(name));
        // The option carries the pop-up's own font, state and style details, so the calculation
        // below matches how this control is drawn.
        QStyleOptionComboBox option;
        option.initFrom(pop);
        const QSize text(pop->fontMetrics().horizontalAdvance(QStringLiteral("Middle Center")),
                         pop->fontMetrics().height());
        // Asks the style how wide a pop-up must be for this text. The style adds its frame and
        // arrow, whose sizes differ between platforms, so a fixed number would not do.
        const QSize needed =
            pop->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, pop);
        EXPECT_GE(pop->width(), needed.width()) << name;
    }
    for (const char* name : {"FontsPop", "FontsPop2"}) {
        QStringList families;
        for (int i = 0; i < combo(QLatin1String(name))->count(); ++i)
            families.append(combo(QLatin1String(name))->itemText(i));
        // Qt adds the foundry in square brackets when several foundries offer the same family.
        // That addition must not reach the user.
        EXPECT_FALSE(families.join(u'|').contains(QLatin1String(" ["))) << name;
        // removeDuplicates returns how many entries it took out, so 0 means that each family was
        // listed once.
        EXPECT_EQ(families.removeDuplicates(), 0) << name;
    }
}

// Escape is the application's, which presses Cancel in every window.
TEST_F(WatermarkWindowTest, ReturnAndAPlainWDoNotCloseTheWindow) {
    open();
    // Ctrl+W closes the window, so W is sent here without the modifier to show that the modifier
    // is what counts.
    for (auto key : {Qt::Key_Return, Qt::Key_W})
        QTest::keyClick(window.data(), key);
    // A window that had closed would still exist until its deferred deletion ran, and the check
    // below would pass wrongly without this.
    settle();
    EXPECT_FALSE(window.isNull());
}

// --- the text lines -------------------------------------------------------------

TEST_F(WatermarkWindowTest, TypedNumbersMoveTheSliderAndOutOfRangeOnesStayAsTyped) {
    open();
    QLineEdit* rotation = line(QStringLiteral("RotationText"));
    QSlider* rotationSlider = slider(QStringLiteral("Slider1"));
    QLineEdit* trans = line(QStringLiteral("TransField2"));
    QSlider* transSlider = slider(QStringLiteral("Slider4"));
    // The steps run in order on the same window. Rotation sits 90 higher on its slider: 45 gives
    // 135, and 12.7 is cut to 12 and gives 102. For 200 the slider stops at 180 while the field
    // must keep 200, so the slider's move may not be written back, or the field would read 90. The
    // transparency slider has no offset.
    const struct {
        QLineEdit* field;
        QSlider* slider;
        const char* typed;
        int value;
        const char* shown;
    } steps[] = {
        {rotation, rotationSlider, "45", 135, "45"},
        {rotation, rotationSlider, "200", 180, "200"},
        {rotation, rotationSlider, "abc", 90, "0"},
        {rotation, rotationSlider, "-90", 0, "-90"},
        {rotation, rotationSlider, "-300", 0, "-300"},
        {rotation, rotationSlider, "12.7", 102, "12"},
        {trans, transSlider, "300", 255, "300"},
        {trans, transSlider, "17", 17, "17"},
        {trans, transSlider, "-5", 0, "-5"},
    };
    for (const auto& s : steps) {
        type(s.field, QString::fromLatin1(s.typed));
        EXPECT_EQ(s.slider->value(), s.value) << s.typed;
        EXPECT_EQ(s.field->text(), QString::fromLatin1(s.shown)) << s.typed;
    }
    // Leaving the field does the same; moving the slider writes the field.
    rotation->setText(QStringLiteral("-30"));
    // -30 + 90 = 60, the same path as with Return.
    leave(rotation);
    EXPECT_EQ(rotationSlider->value(), 60);
    // The other direction takes the offset off again: 30 - 90 = -60.
    rotationSlider->setValue(30);
    EXPECT_EQ(rotation->text(), QStringLiteral("-60"));
    transSlider->setValue(99);
    EXPECT_EQ(trans->text(), QStringLiteral("99"));
}

TEST_F(WatermarkWindowTest, CopyrightSignsGoAtTheEndWhereverTheCaret) {
    open();
    QLineEdit* text = line(QStringLiteral("WaterField2"));
    text->setText(QStringLiteral("ab"));
    // The caret stands between the two letters. Insertion at the caret would split them, and the
    // second sign would show whether the first had moved it.
    text->setCursorPosition(1);
    button(QStringLiteral("BevelButton1"))->click();
    button(QStringLiteral("BevelButton1"))->click();
    EXPECT_EQ(text->text(), QStringLiteral("ab\u00a9\u00a9"));
}

TEST_F(WatermarkWindowTest, TheTagButtonHandsBackOnlyWhatIsSaved) {
    open();
    line(QStringLiteral("WaterField"))->setText(QStringLiteral("Photo "));
    // The discarding run comes first. It has to leave the text as it was, so the saving run starts
    // from the same words.
    for (const bool save : {false, true}) {
        // Runs in place of the modal loop. When it returns the dialog counts as finished, and the
        // window looks at what was saved in it.
        window->setModalRun([save](QDialog& dialog) {
            // The cast relies on PushButton6 opening this kind of dialog; the hook itself receives
            // any dialog the window runs.
            auto& editor = static_cast<EditTextWin&>(dialog);
            EXPECT_EQ(editor.findChild<QComboBox*>(QStringLiteral("exifpop"))->count(), 0);
            // The text is six characters long with its final space, so the caret stands at the end
            // and the tag follows the space.
            editor.findChild<QLineEdit*>(QStringLiteral("EditField1"))->setCursorPosition(6);
            editor.InsertButton_Action();
            if (save)
                editor.PushButton1_Action();
            else
                editor.PushButton2_Action();
        });
        button(QStringLiteral("PushButton6"))->click();
        EXPECT_EQ(line(QStringLiteral("WaterField"))->text(),
                  save ? QStringLiteral("Photo <!--MerxFileName-->") : QStringLiteral("Photo "));
    }
}

TEST_F(WatermarkWindowTest, ColourChoicesStartWhereTheirPartSays) {
    open();
    // Set directly on the swatches, so these colours are on the controls without the chooser
    // having been called.
    swatch(QStringLiteral("Rectangle1"))->setColour(QColor(10, 20, 30));
    swatch(QStringLiteral("BorderLeftColorBox"))->setColour(QColor(1, 2, 3));
    // The band's colour button is disabled while its box is off, and click does nothing on a
    // disabled button.
    button(QStringLiteral("BorderLeftBox"))->click();
    chosen = QColor(); // every dialog cancelled
    button(QStringLiteral("ColorButton"))->click();
    button(QStringLiteral("PushButton2"))->click();
    // The indexes below need both calls to have happened; with fewer the test stops here.
    ASSERT_EQ(starts.size(), 2);
    EXPECT_EQ(starts[0], QColor(10, 20, 30));
    // A cancelled choice leaves a text line's colour alone.
    EXPECT_EQ(swatch(QStringLiteral("Rectangle1"))->colour(), QColor(10, 20, 30));
    // The bands start from a fixed colour, which a cancel leaves.
    EXPECT_EQ(swatch(QStringLiteral("BorderLeftColorBox"))->colour(), starts[1]);
    EXPECT_NE(starts[1], QColor(1, 2, 3));
    chosen = QColor(0, 128, 0);
    // The swatch itself can be clicked too, not just the button beside it, and an accepted colour
    // goes to the swatch that was clicked.
    QTest::mouseClick(swatch(QStringLiteral("RectangleBevel2")), Qt::LeftButton);
    EXPECT_EQ(swatch(QStringLiteral("RectangleBevel2"))->colour(), QColor(0, 128, 0));
}

// --- the other tabs ------------------------------------------------------------

TEST_F(WatermarkWindowTest, AnOverlayPictureShowsAsAThumbnailAndInThePreview) {
    const QString picture = path(QStringLiteral("logo.png"));
    // Four times as wide as high, so the thumbnail shows whether the proportions are kept: 400 by
    // 100 becomes 120 by 30.
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(Qt::yellow);
    ASSERT_TRUE(logo.save(picture));
    const QString text = path(QStringLiteral("notes.txt"));
    // A file that exists but holds no picture, to reach the case where opening succeeds and
    // decoding does not.
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    open();
    // Answers the file choice that the next click asks for.
    ui.queueChoice(picture);
    button(QStringLiteral("imgSelectButton"))->click();
    auto* thumbnail = child<PictureCanvas>(QStringLiteral("Canvas2"));
    EXPECT_EQ(thumbnail->picture().size(), QSize(120, 30));
    EXPECT_EQ(line(QStringLiteral("wiPathText"))->text(), picture);
    EXPECT_EQ(window->preview().pixelColor(10, 10), QColor(Qt::yellow)); // upper left
    // The overlay starts a little way in from the corner, so the outermost pixels still show the
    // backdrop.
    EXPECT_EQ(window->preview().pixelColor(2, 2), QColor(147, 147, 147));
    ui.queueChoice(std::nullopt); // cancelled: nothing changes
    button(QStringLiteral("imgSelectButton"))->click();
    EXPECT_EQ(line(QStringLiteral("wiPathText"))->text(), picture);
    ui.queueChoice(text);
    button(QStringLiteral("imgSelectButton"))->click();
    EXPECT_EQ(ui.messages(), QStringList{QStringLiteral("unable to open picture")});
    // After the failure the old picture is gone from the thumbnail and the preview, yet the field
    // shows the new path. A picture left standing would no longer match the path beside it.
    EXPECT_TRUE(thumbnail->picture().isNull());
    EXPECT_EQ(line(QStringLiteral("wiPathText"))->text(), text);
    EXPECT_EQ(window->preview().pixelColor(10, 10), QColor(147, 147, 147));
    // Clears the path, which puts the tab back to having no overlay.
    button(QStringLiteral("PushButton5"))->click();
    EXPECT_TRUE(line(QStringLiteral("wiPathText"))->text().isEmpty());
}

TEST_F(WatermarkWindowTest, DatesAreCheckedWhenLeftAndFilledFromTheCalendar) {
    open();
    QLineEdit* created = line(QStringLiteral("fNonvisual_created"));
    // A leap day is a valid date that a simple check of day numbers might turn down. No message
    // may appear for it.
    created->setText(QStringLiteral("2024-02-29 13:45:00"));
    leave(created);
    EXPECT_TRUE(ui.messages().isEmpty());
    created->setText(QStringLiteral("a few words"));
    leave(created);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("The created date needs to be a correct date. Please try "
                                         "again using the calendar")});
    // A day picked a month on, even into a field that is switched off.
    QLineEdit* modified = line(QStringLiteral("fNonvisual_modified"));
    // The field is still disabled at this point, which is what makes the calendar's write below
    // worth checking.
    EXPECT_FALSE(modified->isEnabled());
    // Goes one month on and clicks the day with the number 15. Days of neighbouring months can
    // fill the edges of such a grid, but they have low or high numbers, so 15 can mean just one
    // day.
    window->setModalRun([](QDialog& dialog) {
        auto& calendar = static_cast<widgets::CalendarPopWin&>(dialog);
        calendar.NextButton_Action();
        auto* days = calendar.findChild<QTableWidget*>(QStringLiteral("ListBox1"));
        for (int r = 1; r < days->rowCount(); ++r)
            for (int c = 0; c < 7; ++c)
                if (days->item(r, c) && days->item(r, c)->text() == QLatin1String("15"))
                    calendar.ListBox1_CellClick(r, c);
    });
    const QDate today = QDate::currentDate();
    button(QStringLiteral("PushButton9"))->click();
    const QDateTime picked = QDateTime::fromString(modified->text(), kDateFormat);
    ASSERT_TRUE(picked.isValid()) << modified->text().toStdString();
    // The field held a day in 2021, so the calendar opens at the present month and not at the
    // field's. Just year and month are used from this date; in December they lead to January of
    // the next year.
    const QDate expected = today.addMonths(1);
    EXPECT_EQ(picked.date(), QDate(expected.year(), expected.month(), 15));
}

TEST_F(WatermarkWindowTest, TheHiddenSetupBarListsTheSavedSetups) {
    QDir folder(imaging::watermarkFolder());
    // Making the path "." creates the folder itself, which does not exist yet in the temporary
    // home.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    for (const char* name : {"A.fwmss", "B.fwmss", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder with the right ending must not be listed, as it is no saved setup.
    ASSERT_TRUE(folder.mkpath(QStringLiteral("D.fwmss")));
    open();
    QComboBox* setups = combo(QStringLiteral("WatermarkListPop"));
    QStringList listed;
    for (int i = 0; i < setups->count(); ++i)
        listed << setups->itemText(i);
    // The order in which a folder gives its entries is not fixed, so the names are sorted before
    // the comparison.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"A", "B"}));
    EXPECT_EQ(setups->currentIndex(), 0);
    EXPECT_EQ(child<QStackedWidget>(QStringLiteral("PagePanel1"))->currentIndex(), 0);
}

TEST_F(WatermarkWindowTest, AFrameImageFromTheFolderSelectsTheImageFrame) {
    QDir folder(platform::AppPaths::configFile(QStringLiteral("frame images")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    QImage wood(60, 60, QImage::Format_RGB32);
    wood.fill(QColor(120, 60, 10));
    ASSERT_TRUE(wood.save(folder.filePath(QStringLiteral("wood.png"))));
    // The name has no ending from which Qt could tell the format, so PNG is given. The file is a
    // real picture whose name is none in capitals, which the choice below needs.
    ASSERT_TRUE(wood.save(folder.filePath(QStringLiteral("NONE")), "PNG"));
    ASSERT_TRUE(folder.mkpath(QStringLiteral("sub")));
    settings.set(wk::ShowFrame, true);
    // With a border of 20 and no matte, the pixel read later at x = 5 lies inside the frame.
    settings.set(fk::Frame_border_width, 20);
    settings.set(fk::Matte_width, 0);
    settings.set(fk::single_image_scaleup, true);
    settings.set(fk::Frame_transparency, 100);
    open();
    QComboBox* frames = combo(QStringLiteral("SingleImagePopup"));
    QStringList listed;
    for (int i = 0; i < frames->count(); ++i)
        listed << frames->itemText(i);
    // The fixed entry comes first. It is taken off before sorting, so that what remains are the
    // names found in the folder; the subfolder is not among them.
    EXPECT_EQ(listed.value(0), QStringLiteral("None"));
    listed.removeFirst();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"NONE", "wood.png"}));
    // Changing the index from code does not send activated, which Qt keeps for a choice by the
    // user, so it is sent by hand. findText minds the case of letters, so NONE finds the file and
    // not the fixed entry None.
    const auto choose = [frames](const QString& row) {
        frames->setCurrentIndex(frames->findText(row));
        Q_EMIT frames->activated(frames->currentIndex());
    };
    choose(QStringLiteral("wood.png"));
    EXPECT_TRUE(button(QStringLiteral("FrameTypeRadio(1)"))->isChecked());
    EXPECT_EQ(window->preview().pixelColor(5, 100), QColor(120, 60, 10));
    // Any letter case of "none" takes the frame image away and keeps the kind.
    choose(QStringLiteral("NONE"));
    EXPECT_TRUE(button(QStringLiteral("FrameTypeRadio(1)"))->isChecked());
    // The kind of frame stays chosen, but its picture is gone, so the pixel can no longer have the
    // wood's colour.
    EXPECT_NE(window->preview().pixelColor(5, 100), QColor(120, 60, 10));
    // Nothing of it reaches the settings until Save.
    EXPECT_TRUE(settings.picture(fk::Single_image_frame).isNull());
    // The picture is chosen again so that Save has one to store.
    choose(QStringLiteral("wood.png"));
    window->SaveButton1_Action();
    EXPECT_FALSE(settings.picture(fk::Single_image_frame).isNull());
    EXPECT_EQ(settings.get(fk::Frame_Type), 1);
}

// Pictures of each tab, into the folder named by MERXLY_SCREENSHOT_DIR; run
// under xvfb-run with QT_QPA_PLATFORM=xcb to see the window as X draws it.
TEST_F(WatermarkWindowTest, ScreenshotsOfTheTabs) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    // Without a folder there is nowhere to write, and the test counts as skipped rather than
    // passed.
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    settings.set(wk::W1Text, QStringLiteral("\u00a9 Merxly Photo"));
    settings.set(wk::W1SizeList, 13);
    settings.set(wk::W1Position, 4);
    settings.set(wk::W1Color, QStringLiteral("FFFFFF"));
    settings.set(wk::BorderBottom, true);
    settings.set(wk::BorderBottomColor, QStringLiteral("203040"));
    settings.set(wk::BorderBottomHeight, 12);
    open();
    window->move(0, 0);
    // The pictures are grabbed from the screen, so the window has to be really visible there;
    // elsewhere an unshown window is enough.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    auto* tabs = child<QWidget>(QStringLiteral("TabPanel1"))->findChild<QTabBar*>();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        // The new tab is drawn by the event loop, so it gets some time before the grab; grabbing
        // at once could catch the tab before.
        QTest::qWait(200);
        const QPixmap shot = window->screen()->grabWindow(window->winId());
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("watermark_%1.png").arg(tab))));
    }
    window->resize(820, 560);
    QTest::qWait(300);
    EXPECT_TRUE(window->screen()
                    ->grabWindow(window->winId())
                    .save(QDir(folder).filePath(QStringLiteral("watermark_wide.png"))));
    const QString text = QStringLiteral("Sample");
    // Shows the dialog without blocking, takes its picture and turns it down, so the window keeps
    // its values. The file is named after the dialog's object name, which keeps the pictures of
    // different dialogs apart.
    window->setModalRun([folder](QDialog& dialog) {
        dialog.show();
        QTest::qWait(300);
        dialog.screen()
            ->grabWindow(dialog.winId())
            .save(QDir(folder).filePath(dialog.objectName() + QStringLiteral(".png")));
        dialog.reject();
    });
    button(QStringLiteral("PushButton6"))->click();
    // Brings the nonvisual tab to the front before the second dialog is opened over it.
    tabs->setCurrentIndex(5);
    button(QStringLiteral("PushButton8"))->click();
}

} // namespace
} // namespace merxly::ui::watermark
