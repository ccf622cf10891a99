/*
 * Provides a dialog for editing one line of text into which tags for file details or EXIF entries
 * can be inserted. The text travels through the tmpEditText setting: editWithTags() puts it there,
 * the constructor loads it into the field, and saving writes it back. After the dialog has run,
 * editWithTags() returns whatever the setting holds, so closing without saving yields the text
 * that came in.
 */
#include "ui/watermark/tag_insert_editor.h"

#include "imaging/metadata/iptc_picture.h"
#include "platform/user_interaction.h"
#include "settings/keys/watermark.h"
#include "ui/widgets/anchored_placement.h"
#include "ui/widgets/layout_font.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>

using merxly::ui::widgets::AnchoredPlacement;

namespace merxly::ui::watermark {
namespace {

// Runs parallel to fileTagItems(): the row chosen in the pop-up is the index used here, so both
// lists must change together and keep the same order.
const char* const kFileTags[] = {"<!--MerxFileName-->",           "<!--MerxFileSize-->",
                                 "<!--MerxImgHeight-->",          "<!--MerxImgWidth-->",
                                 "<!--MerxFileType-->",           "<!--MerxCreationDate-->",
                                 "<!--MerxFileNameNoExtension-->"};

} // namespace

const QStringList& EditTextWin::fileTagItems() {
    static const QStringList items = {QStringLiteral("File Name"),
                                      QStringLiteral("File Size"),
                                      QStringLiteral("Image Height "),
                                      QStringLiteral("Image Width"),
                                      QStringLiteral("File Type"),
                                      QStringLiteral("Creation Date"),
                                      QStringLiteral("File Name (no Extension)")};
    return items;
}

QString EditTextWin::fileTag(int row) {
    // A pop-up without a selection reports -1; the empty result then makes insert() add nothing.
    if (row < 0 || row >= int(std::size(kFileTags)))
        return {};
    return QString::fromLatin1(kFileTags[row]);
}

QString EditTextWin::exifTag(const QString& name) {
    return QStringLiteral("<!--EXIF...") + name + QStringLiteral("-->");
}

EditTextWin::EditTextWin(settings::Settings& settings, const std::optional<QString>& picturePath,
                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      settings_(settings) {
    setObjectName(QStringLiteral("EditTextWin"));
    setWindowTitle(QStringLiteral("Edit Text Window"));
    setModal(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(571, 124);
    setFont(widgets::layoutFont(QStringLiteral("System"), 12));
    // The rectangles below are measured for a window of this size, the same as in the resize()
    // above.
    auto* place = new AnchoredPlacement(this, QSize(571, 124));
    const auto at = [place](QWidget* widget, const char* name, QRect rect, int anchors = 0) {
        widget->setObjectName(QString::fromLatin1(name));
        place->place(widget, rect, anchors);
    };
    constexpr int topRight = AnchoredPlacement::Top | AnchoredPlacement::Right;

    auto* exifText = new QLabel(QStringLiteral("Exif / IPTC"), this);
    at(exifText, "exifText", QRect(20, 4, 76, 20));
    exifPop_ = new QComboBox(this);
    at(exifPop_, "exifpop", QRect(108, 4, 128, 20), topRight);
    auto* exifInsert = new QPushButton(QStringLiteral("Insert"), this);
    at(exifInsert, "EXIFinsertButton", QRect(248, 4, 69, 20), topRight);
    filePop_ = new QComboBox(this);
    filePop_->addItems(fileTagItems());
    filePop_->setCurrentIndex(0);
    at(filePop_, "PopupMenu1", QRect(342, 4, 128, 20), topRight);
    auto* fileInsert = new QPushButton(QStringLiteral("Insert"), this);
    at(fileInsert, "InsertButton", QRect(482, 4, 69, 20), topRight);
    field_ = new QLineEdit(this);
    at(field_, "EditField1", QRect(16, 36, 534, 28));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    at(close, "PushButton2", QRect(16, 77, 69, 20));
    auto* note = new QLabel(
        QStringLiteral("Exif/IPTC will only be available in interactive mode with an image being "
                       "previewed in the interactive window (since exif is unique to each image)."),
        this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    at(note, "StaticText1", QRect(108, 76, 328, 47));
    // The doubled ampersand shows as a single one; alone it would mark a keyboard shortcut.
    auto* save = new QPushButton(QStringLiteral("Save && Close"), this);
    at(save, "PushButton1", QRect(448, 76, 102, 20));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in the text field
    // would then press one of them.
    for (QPushButton* button : {exifInsert, fileInsert, close, save})
        button->setAutoDefault(false);

    connect(exifInsert, &QPushButton::clicked, this, &EditTextWin::EXIFinsertButton_Action);
    connect(fileInsert, &QPushButton::clicked, this, &EditTextWin::InsertButton_Action);
    connect(save, &QPushButton::clicked, this, &EditTextWin::PushButton1_Action);
    connect(close, &QPushButton::clicked, this, &EditTextWin::PushButton2_Action);

    // No path at all means no picture and passes silently, while an empty path or one that is not
    // a file beeps. A header that cannot be processed shows a message. In each case the EXIF
    // pop-up stays empty and the dialog still opens with its text.
    if (picturePath) {
        const QFileInfo file(*picturePath);
        if (picturePath->isEmpty() || !file.isFile()) {
            QApplication::beep();
        } else {
            imaging::metadata::IPTCpicture reader;
            if (!reader.ProcessHeader(file))
                platform::showMessage(QStringLiteral("error in EditTextWin.open"));
            else if (reader.imgEXIF)
                for (const auto& entry : reader.imgEXIF->entries())
                    exifPop_->addItem(entry.first);
        }
    }
    field_->setText(settings_.get(keys::shoppingcart::tmpEditText));
}

// With a selection the tag goes in front of it and the selected text stays. setText() moves the
// cursor to the end, so it is put back just behind the tag, ready for the next one: a 19-character
// tag inserted at position 6 leaves the cursor at 25.
void EditTextWin::insert(const QString& tag) {
    const int p = field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition();
    const QString text = field_->text();
    field_->setText(text.left(p) + tag + text.mid(p));
    field_->setCursorPosition(p + int(tag.size()));
}

void EditTextWin::InsertButton_Action() {
    insert(fileTag(filePop_->currentIndex()));
}

void EditTextWin::EXIFinsertButton_Action() {
    insert(exifTag(exifPop_->currentText()));
}

void EditTextWin::PushButton1_Action() {
    // Has to be stored before the dialog ends, as editWithTags() reads the setting once the run is
    // over.
    settings_.set(keys::shoppingcart::tmpEditText, field_->text());
    accept();
}

// Leaves the setting untouched; Escape takes the same path through QDialog.
void EditTextWin::PushButton2_Action() {
    reject();
}

void showModal(QDialog& dialog) {
    dialog.exec();
}

// The setting must be filled before the editor is constructed, because the constructor reads it.
// run must not return until the dialog is finished, nor keep a reference to it: the result is read
// straight afterwards and the editor is a local object. The setting keeps the last text when this
// returns.
QString editWithTags(settings::Settings& settings, const QString& text,
                     const std::optional<QString>& picturePath, QWidget* parent,
                     const ModalRun& run) {
    settings.set(keys::shoppingcart::tmpEditText, text);
    EditTextWin editor(settings, picturePath, parent);
    run(editor);
    return settings.get(keys::shoppingcart::tmpEditText);
}

} // namespace merxly::ui::watermark
