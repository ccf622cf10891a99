/*
 * Checks a small dialog that inserts file and EXIF tags into a line of text. The text comes in
 * through the tmpEditText setting when the dialog is built directly, or through editWithTags(),
 * which hands the dialog to a callback and returns either the edited text or the original. Tests
 * pick a row in a pop-up, run its insert action and compare the line and the caret. For the EXIF
 * list, a tiny JPEG is assembled byte by byte, so no sample picture is needed.
 */
#include "ui/watermark/tag_insert_editor.h"

#include "settings/factory_defaults.h"
#include "settings/keys/watermark.h"
#include "support/temp_home.h"

#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::watermark {
namespace {

// Offers lookups by object name that take a QDialog, so they serve both an editor built by the
// test and one passed to an editWithTags() callback. They do not check for a missing control.
class TagInsertEditorTest : public test::TempHomeTest {
protected:
    TagInsertEditorTest() { settings::applyFactoryDefaults(settings); }

    static QLineEdit* field(QDialog& editor) {
        return editor.findChild<QLineEdit*>(QStringLiteral("EditField1"));
    }
    static QComboBox* pop(QDialog& editor, const char* name) {
        return editor.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static void press(QDialog& editor, const char* name) {
        editor.findChild<QPushButton*>(QString::fromLatin1(name))->click();
    }

    Settings settings;
};

TEST_F(TagInsertEditorTest, FileTagsGoInAtTheCaretOrBeforeTheSelection) {
    // The caret is expected right after the tag. In the second row, 4 characters precede a
    // 19-character tag, giving 23, and the selected "ef" is kept behind it. The accented row
    // counts characters, not UTF-8 bytes: 2 + 30 = 32.
    const struct {
        const char* text;
        int selectionStart, selectionLength; // length 0: the caret alone
        int row;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, 0, "<!--MerxFileName-->", 19},
        {"abcdefgh", 4, 2, 1, "abcd<!--MerxFileSize-->efgh", 23},
        {"abc", 3, 0, 2, "abc<!--MerxImgHeight-->", 23},
        {"abc", 1, 0, 3, "a<!--MerxImgWidth-->bc", 20},
        {"x", 0, 0, 4, "<!--MerxFileType-->x", 19},
        {"x", 1, 0, 5, "x<!--MerxCreationDate-->", 24},
        {"\u00e9t\u00e9", 2, 0, 6, "\u00e9t<!--MerxFileNameNoExtension-->\u00e9", 32},
    };
    for (const auto& c : cases) {
        settings.set(keys::shoppingcart::tmpEditText, QString::fromUtf8(c.text));
        EditTextWin editor(settings, std::nullopt);
        QLineEdit* line = field(editor);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.text));
        // Selecting leaves the caret at the end of the selection, at 6 in the second row, yet the
        // tag must go in at its start, 4. This is the case where inserting at the caret would go
        // wrong.
        if (c.selectionLength > 0)
            line->setSelection(c.selectionStart, c.selectionLength);
        else
            line->setCursorPosition(c.selectionStart);
        pop(editor, "PopupMenu1")->setCurrentIndex(c.row);
        editor.InsertButton_Action();
        EXPECT_EQ(line->text(), QString::fromUtf8(c.result)) << c.text << " row " << c.row;
        EXPECT_EQ(line->cursorPosition(), c.caret) << c.text << " row " << c.row;
    }
}

TEST_F(TagInsertEditorTest, TheFileTagPopUpListsItsItemsFromTheFirst) {
    EditTextWin editor(settings, std::nullopt);
    QComboBox* files = pop(editor, "PopupMenu1");
    ASSERT_EQ(files->count(), 7);
    EXPECT_EQ(files->itemText(2), QStringLiteral("Image Height "));
    EXPECT_EQ(files->itemText(6), QStringLiteral("File Name (no Extension)"));
    EXPECT_EQ(files->currentIndex(), 0);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Text Window"));
    // Qt takes a single ampersand as a shortcut mark, so the doubled one is what displays as one,
    // and text() returns it doubled.
    EXPECT_EQ(editor.findChild<QPushButton*>(QStringLiteral("PushButton1"))->text(),
              QStringLiteral("Save && Close"));
    // A row outside the list gives no tag, so nothing changes.
    EXPECT_EQ(EditTextWin::fileTag(7), QString());
    // A combo box reports -1 when no row is selected, so this index can occur in use.
    EXPECT_EQ(EditTextWin::fileTag(-1), QString());
}

TEST_F(TagInsertEditorTest, WithoutAPictureTheExifListIsEmptyAndInsertsAnEmptyName) {
    settings.set(keys::shoppingcart::tmpEditText, QStringLiteral("Shot "));
    EditTextWin editor(settings, std::nullopt);
    EXPECT_EQ(pop(editor, "exifpop")->count(), 0);
    field(editor)->setCursorPosition(5);
    // With no names listed, the current text is empty and the tag is built around nothing. The
    // second call shows that repeated inserts stand side by side and do not nest.
    editor.EXIFinsertButton_Action();
    editor.EXIFinsertButton_Action();
    EXPECT_EQ(field(editor)->text(), QStringLiteral("Shot <!--EXIF...--><!--EXIF...-->"));
}

TEST_F(TagInsertEditorTest, OnlySaveAndCloseHandsTheTextBack) {
    // Each way of leaving the editor, with the text the caller gets back.
    const struct {
        const char* how;
        bool handsBack;
    } exits[] = {{"save", true}, {"close", false}, {"escape", false}, {"window", false}};
    for (const auto& exit : exits) {
        const QString back = editWithTags(
            settings, QStringLiteral("Before"), std::nullopt, nullptr, [&exit](QDialog& editor) {
                QLineEdit* line = field(editor);
                // A tag is put in front before every exit, so the exits that do not save have a
                // real change to drop.
                line->setCursorPosition(0);
                static_cast<EditTextWin&>(editor).InsertButton_Action();
                const QString how = QString::fromLatin1(exit.how);
                if (how == QLatin1String("save")) {
                    press(editor, "PushButton1");
                } else if (how == QLatin1String("close")) {
                    press(editor, "PushButton2");
                } else if (how == QLatin1String("escape")) {
                    editor.show();
                    // The field leaves Escape to the dialog, which rejects on it.
                    QTest::keyClick(line, Qt::Key_Escape);
                } else {
                    // A QDialog turns a close into a rejection only while it is visible, so it has
                    // to be shown first.
                    editor.show();
                    editor.close();
                }
                EXPECT_FALSE(editor.isVisible()) << exit.how;
            });
        EXPECT_EQ(back, exit.handsBack ? QStringLiteral("<!--MerxFileName-->Before")
                                       : QStringLiteral("Before"))
            << exit.how;
    }
}

TEST_F(TagInsertEditorTest, ReturnInTheFieldNeitherSavesNorCloses) {
    const QString back =
        editWithTags(settings, QStringLiteral("x"), std::nullopt, nullptr, [](QDialog& editor) {
            editor.show();
            field(editor)->setText(QStringLiteral("changed"));
            QTest::keyClick(field(editor), Qt::Key_Return);
            EXPECT_TRUE(editor.isVisible());
            // Ends the dialog without saving, so getting "x" back also shows that Return had not
            // already accepted the changed text.
            editor.reject();
        });
    EXPECT_EQ(back, QStringLiteral("x"));
}

TEST_F(TagInsertEditorTest, APicturePathThatNamesNoFileListsNothingAndShowsTheText) {
    // Covers a path that is given but empty, which is not the same as no path at all, and one in
    // the temporary folder where no file was made. Neither may raise a message.
    for (const QString& missing : {QString(), path(QStringLiteral("gone.jpg"))}) {
        settings.set(keys::shoppingcart::tmpEditText, QStringLiteral("Short"));
        EditTextWin editor(settings, missing);
        EXPECT_EQ(pop(editor, "exifpop")->count(), 0);
        EXPECT_EQ(field(editor)->text(), QStringLiteral("Short"));
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A JPEG start with one EXIF directory of two ASCII entries, Make and Model,
// in Intel order, enough for the metadata reader.
QByteArray jpegWithMakeAndModel() {
    QByteArray tiff;
    // Writes the low byte first, as the Intel order mark requires; u32 builds on it with the low
    // half first.
    const auto u16 = [&tiff](int v) {
        tiff.append(char(v & 0xFF));
        tiff.append(char((v >> 8) & 0xFF));
    };
    const auto u32 = [&u16](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    tiff.append("II", 2);
    u16(42);
    u32(8);
    u16(2);                              // two entries
    // Counts the header, the entry count, two entries of 12 bytes and the link to a next
    // directory: 8 + 2 + 24 + 4 = 38. Offsets start at the order mark, not at the start of the
    // JPEG. The first value takes 6 bytes with its terminator, so the second starts at 44.
    const int data = 8 + 2 + 2 * 12 + 4; // values after the directory
    u16(0x010F);
    u16(2);
    u32(6);
    u32(data); // Make "Canon"
    u16(0x0110);
    u16(2);
    u32(5);
    u32(data + 6); // Model "EOS1"
    u32(0);
    // Lengths are passed explicitly because the terminating zero belongs to the value and is
    // included in the counts 6 and 5 above.
    tiff.append("Canon\0", 6);
    tiff.append("EOS1\0", 5);
    QByteArray app1("Exif\0\0", 6);
    app1.append(tiff);
    QByteArray jpeg("\xFF\xD8\xFF\xE1", 4);
    // The segment length includes its own two bytes and is written high byte first, unlike the
    // directory inside. Here it is 6 + 49 + 2 = 57.
    const int length = int(app1.size()) + 2;
    jpeg.append(char(length >> 8));
    jpeg.append(char(length & 0xFF));
    jpeg.append(app1);
    jpeg.append("\xFF\xD9", 2);
    return jpeg;
}

TEST_F(TagInsertEditorTest, APictureListsEveryMetadataNameForExifTags) {
    const QString picture = path(QStringLiteral("camera.jpg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpegWithMakeAndModel());
    // Closing flushes the bytes to disk before the editor reads the picture.
    file.close();
    settings.set(keys::shoppingcart::tmpEditText, QString());
    EditTextWin editor(settings, picture);
    QComboBox* names = pop(editor, "exifpop");
    QStringList listed;
    for (int i = 0; i < names->count(); ++i)
        listed << names->itemText(i);
    EXPECT_TRUE(listed.contains(QStringLiteral("Make"), Qt::CaseInsensitive))
        << listed.join(',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("Model"), Qt::CaseInsensitive));
    // The pattern has to match a whole entry, so a longer name that merely contains "model" is not
    // chosen. Ignoring case leaves the spelling to the metadata reader.
    names->setCurrentIndex(int(listed.indexOf(QRegularExpression(QStringLiteral("(?i)model")))));
    editor.EXIFinsertButton_Action();
    EXPECT_EQ(field(editor)->text(), EditTextWin::exifTag(names->currentText()));
    EXPECT_TRUE(field(editor)->text().startsWith(QStringLiteral("<!--EXIF...")));
}

} // namespace
} // namespace merxly::ui::watermark
