#pragma once

#include "settings/settings.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace merxly::ui::watermark {

// Edits one line of text into which the user inserts tags: file tags (facts
// of a picture file) and EXIF tags (a named value of the picture's metadata),
// which are filled in per picture where the text is used. The text comes in
// and goes back through the setting keys::shoppingcart::tmpEditText: only "Save &&
// Close" writes it; "Close", Escape and the window manager's close hand
// nothing back, so the caller's field keeps its text.
class EditTextWin final : public QDialog {
    Q_OBJECT
public:
    // Without a picture path (the watermark's text lines) the metadata list
    // stays empty. With one (the product editor) the picture's metadata names
    // are listed; a path that names no file beeps and lists nothing.
    EditTextWin(settings::Settings& settings, const std::optional<QString>& picturePath,
                QWidget* parent = nullptr);

    // The file tag of a row of the file-tag pop-up; empty for another row.
    static QString fileTag(int row);
    static QString exifTag(const QString& name);
    static const QStringList& fileTagItems();

    void InsertButton_Action();
    void EXIFinsertButton_Action();
    void PushButton1_Action(); // "Save && Close"
    void PushButton2_Action(); // "Close"

private:
    void insert(const QString& tag);

    settings::Settings& settings_;
    QComboBox* exifPop_ = nullptr;
    QComboBox* filePop_ = nullptr;
    QLineEdit* field_ = nullptr;
};

// Shows the editor modally (through `run`).
using ModalRun = std::function<void(QDialog&)>;
void showModal(QDialog& dialog);

// The callers' hand-over: puts the text into keys::shoppingcart::tmpEditText,
// makes the editor, runs it and returns what the setting then holds.
QString editWithTags(settings::Settings& settings, const QString& text,
                     const std::optional<QString>& picturePath, QWidget* parent,
                     const ModalRun& run = showModal);

} // namespace merxly::ui::watermark
