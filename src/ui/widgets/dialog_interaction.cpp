#include "ui/widgets/dialog_interaction.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace merxly::platform {
namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

void DialogInteraction::showMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

UserInteraction::Answer DialogInteraction::ask(const QString& text, bool withNo) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::Cancel;
    if (withNo)
        buttons |= QMessageBox::No;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, buttons,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> DialogInteraction::chooseOpenFile(const QString& title,
                                                         const QStringList& filters,
                                                         const QString& startFolder) {
    return chosen(
        QFileDialog::getOpenFileName(dialogParent(), title, startFolder, filters.join(";;")));
}

std::optional<QString> DialogInteraction::chooseSaveFile(const QString& title,
                                                         const QString& suggestedName,
                                                         const QStringList& filters) {
    return chosen(
        QFileDialog::getSaveFileName(dialogParent(), title, suggestedName, filters.join(";;")));
}

std::optional<QString> DialogInteraction::chooseFolder(const QString& title,
                                                       const QString& startFolder) {
    return chosen(QFileDialog::getExistingDirectory(dialogParent(), title, startFolder));
}

} // namespace merxly::platform
