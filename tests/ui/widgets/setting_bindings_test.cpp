/*
 * Checks that rows tying window controls to settings carry values both ways. The SettingBindings
 * tests build controls under one unshown window, pass a list of rows, store values in a Settings
 * object and call loadAll, then look at the controls; where saving matters they call saveAll and
 * read the settings back. Other cases cover stored values a popup cannot show and rows whose
 * control is outside the window. bindEnabling is tested apart: it finds its controls by object
 * name and needs no settings.
 */
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using namespace merxly;
using ui::widgets::EnablingBinding;
using ui::widgets::SettingBindings;
namespace bind = ui::widgets::bind;

// The parent owns the widget through Qt's object tree, so the pointer needs no delete and dies
// with the window. The name counts: missingControls reports it and bindEnabling looks controls up
// by it.
template <typename W> W* child(QWidget& parent, const char* name) {
    auto* widget = new W(&parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Adding items to an empty combo box selects the first one, so a popup stands at index 0 until a
// test or a load moves it.
QComboBox* popup(QWidget& parent, const char* name, const QStringList& items) {
    auto* combo = child<QComboBox>(parent, name);
    combo->addItems(items);
    return combo;
}

class SettingBindingsTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so no control or stored value carries over.
    QWidget window;
    settings::Settings settings;
};

TEST_F(SettingBindingsTest, EachConversionLoadsAndSavesItsSetting) {
    auto* box = child<QCheckBox>(window, "box");
    auto* field = child<QLineEdit>(window, "field");
    auto* note = child<QPlainTextEdit>(window, "note");
    auto* number = child<QLineEdit>(window, "number");
    auto* border = popup(window, "border", {"0", "1", "2", "3"});
    auto* menu = popup(window, "menu", {"a", "b", "c"});
    auto* colour = popup(window, "colour", {"Red", "Green"});
    auto* label = child<QLabel>(window, "label");
    // Three settings appear in two rows each: TitleBG, PopMenu and TableBG. Loading fills both
    // controls from one value; saving runs the rows in list order, so the order here decides what
    // is stored below.
    const SettingBindings bindings(
        window,
        {bind::checkBox(box, keys::prefs::BI[3]), bind::trimmedText(field, keys::prefs::TableBG),
         bind::text(note, keys::prefs::TitleBG), bind::numberText(number, keys::prefs::PopMenu),
         bind::indexAsText(border, keys::prefs::TbBdrPop), bind::index(menu, keys::prefs::PopMenu),
         bind::itemText(colour, keys::prefs::TitleBG), bind::caption(label, keys::prefs::TableBG)});
    EXPECT_TRUE(bindings.missingControls().isEmpty());

    settings.set(keys::prefs::BI[3], true);
    settings.set(keys::prefs::TableBG, QStringLiteral("  FFEE00 "));
    settings.set(keys::prefs::TitleBG, QStringLiteral("green"));
    settings.set(keys::prefs::PopMenu, 2);
    // indexAsText goes by the leading number, so "3 points" chooses index 3; saving writes the
    // bare index.
    settings.set(keys::prefs::TbBdrPop, QStringLiteral("3 points"));
    bindings.loadAll(settings);
    EXPECT_TRUE(box->isChecked());
    // Blanks are stripped on loading only: the caption of the same setting keeps them, and the " x
    // " typed below is saved as it stands.
    EXPECT_EQ(field->text(), "FFEE00");
    EXPECT_EQ(note->toPlainText(), "green");
    EXPECT_EQ(number->text(), "2");
    EXPECT_EQ(border->currentIndex(), 3);
    EXPECT_EQ(menu->currentIndex(), 2);
    EXPECT_EQ(colour->currentText(), "Green");
    EXPECT_EQ(label->text(), "  FFEE00 ");

    box->setChecked(false);
    field->setText(QStringLiteral(" x "));
    border->setCurrentIndex(1);
    bindings.saveAll(settings);
    EXPECT_FALSE(settings.get(keys::prefs::BI[3]));
    // The label still shows "  FFEE00 " and its row comes last, so a write from it would replace "
    // x ".
    EXPECT_EQ(settings.get(keys::prefs::TableBG), " x ") << "the caption row writes nothing back";
    EXPECT_EQ(settings.get(keys::prefs::TbBdrPop), "1");
    EXPECT_EQ(settings.get(keys::prefs::TitleBG), "Green") << "the later row of a setting wins";
    EXPECT_EQ(settings.get(keys::prefs::PopMenu), 2);
}

TEST_F(SettingBindingsTest, MultiLineTextKeepsCarriageReturnsInTheSetting) {
    auto* note = child<QPlainTextEdit>(window, "note");
    const SettingBindings bindings(window, {bind::text(note, keys::prefs::TitleBG)});
    // Each line end becomes one break in the editor and each break one carriage return on saving,
    // so the pair after "two" shrinks: 14 characters go in, 13 come out.
    settings.set(keys::prefs::TitleBG, QStringLiteral("one\rtwo\r\nthree"));
    bindings.loadAll(settings);
    EXPECT_EQ(note->toPlainText(), "one\ntwo\nthree");
    bindings.saveAll(settings);
    EXPECT_EQ(settings.get(keys::prefs::TitleBG), "one\rtwo\rthree");
}

TEST_F(SettingBindingsTest, StoredValuesOutsideAPopupChooseItsFirstItem) {
    auto* menu = popup(window, "menu", {"a", "b"});
    auto* colour = popup(window, "colour", {"Red", "Green"});
    const SettingBindings bindings(window, {bind::index(menu, keys::prefs::PopMenu),
                                            bind::itemText(colour, keys::prefs::TitleBG)});
    // Two items make 0 and 1 the valid indexes, so 2 is the first one past the end.
    for (const int stored : {-1, 2, 99}) {
        // Starting from the second item proves that the 0 seen afterwards comes from the load.
        menu->setCurrentIndex(1);
        colour->setCurrentIndex(1);
        settings.set(keys::prefs::PopMenu, stored);
        settings.set(keys::prefs::TitleBG, QStringLiteral("Blue"));
        bindings.loadAll(settings);
        EXPECT_EQ(menu->currentIndex(), 0) << stored;
        EXPECT_EQ(colour->currentIndex(), 0);
    }
}

// A row bound to a control that is not the window's would leave its
// setting unsaved without a word: the window stops the program as it opens
// or saves, naming the control. A control of another window, one deleted
// since and one not made yet when its row was are all outside it.
TEST_F(SettingBindingsTest, ARowWhoseControlIsNotInTheWindowIsNamedAndStopsLoadingAndSaving) {
    // In this style each death assertion starts the test program again, and the child runs this
    // test from its beginning.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    window.setObjectName(QStringLiteral("Shop"));
    auto* box = child<QCheckBox>(window, "box");
    QWidget other;
    auto* stray = child<QCheckBox>(other, "bxo");
    auto* gone = child<QCheckBox>(window, "gone");
    const SettingBindings bindings(window, {bind::checkBox(box, keys::prefs::BI[0]),
                                            bind::checkBox(stray, keys::prefs::BI[1]),
                                            bind::checkBox(gone, keys::prefs::BI[2]),
                                            bind::checkBox(nullptr, keys::prefs::BI[3])});
    // Deleted after its row was made: the row has to notice this, and has no name left to report,
    // just like the null one.
    delete gone;
    // Names come in row order; "box" belongs to the window and is left out.
    EXPECT_EQ(bindings.missingControls(), (QStringList{"bxo", "no control", "no control"}));
    EXPECT_DEATH(bindings.loadAll(settings), "\"Shop\".*bxo, no control, no control");
    EXPECT_DEATH(bindings.saveAll(settings), "\"Shop\".*bxo");
}

TEST_F(SettingBindingsTest, EnablingFollowsTheBoxBothWays) {
    auto* box = child<QCheckBox>(window, "box");
    auto* on = child<QLineEdit>(window, "on");
    auto* off = child<QLineEdit>(window, "off");
    // An entry holds the box, the controls it governs and an optional flag that reverses the
    // effect. The unknown "nowhere" is returned, while "on" beside it is still bound.
    const QStringList missing = ui::widgets::bindEnabling(
        window, {{QStringLiteral("box"), {QStringLiteral("on"), QStringLiteral("nowhere")}},
                 {QStringLiteral("box"), {QStringLiteral("off")}, true}});
    EXPECT_EQ(missing, QStringList{"nowhere"});
    // Nobody has clicked yet: binding itself applies the box's present state, unchecked.
    EXPECT_FALSE(on->isEnabled());
    EXPECT_TRUE(off->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
}

} // namespace
