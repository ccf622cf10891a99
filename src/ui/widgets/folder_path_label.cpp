/*
 * Shows a folder path shortened to the label's width, working it out anew from the whole path in
 * path_ when the path, size or font changes.
 */
#include "ui/widgets/folder_path_label.h"

#include <QDir>
#include <QEvent>

namespace merxly::ui::widgets {

FolderPathLabel::FolderPathLabel(QWidget* parent) : QLabel(parent) {
    // Keeps a folder name that looks like markup from being shown as rich text.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void FolderPathLabel::setPath(const QString& path) {
    path_ = path;
    setToolTip(QDir::toNativeSeparators(path_));
    showPath();
}

void FolderPathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showPath();
}

void FolderPathLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showPath();
}

void FolderPathLabel::showPath() {
    setText(fontMetrics().elidedText(QDir::toNativeSeparators(path_), Qt::ElideMiddle,
                                     contentsRect().width()));
}

} // namespace merxly::ui::widgets
