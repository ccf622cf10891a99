#include "ui/widgets/dialog_interaction.h"

#include "ui/widgets/window_behaviour.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace merxly::ui::widgets {

using platform::UserInteraction;
namespace {

QWidget* dialogParent() {
    return QApplication::activeWindow();
}

std::optional<QString> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

// The window manager draws the title with its own font and puts its buttons
// beside it; a message box sized for a short text alone cuts the title off.
// The title font is unknown here, so the application font made bold and a
// margin for the frame's buttons stand in for it.
int widthForTitle(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int kFrameButtons = 160;
    return QFontMetrics(font).horizontalAdvance(title) + kFrameButtons;
}

// A line of a message that is a path alone (a folder the user is to find)
// is kept whole: no blank, slash or hyphen in it breaks, so the box grows
// to show it on one line.
QString pathsKeptWhole(const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        if (!line.startsWith(u'/'))
            continue;
        QString whole;
        for (const QChar c : std::as_const(line)) {
            if (!whole.isEmpty())
                whole += QChar(0x2060);
            whole += c == u' ' ? QChar(0x00A0) : c;
        }
        line = whole;
    }
    return lines.join(u'\n');
}

// A message box with the application's name as its title, the plain text,
// the icon of its kind, and at least the width its title needs.
class MessageBox final : public QMessageBox {
public:
    MessageBox(Icon icon, const QString& text, StandardButtons buttons)
        : QMessageBox(icon, QApplication::applicationName(), pathsKeptWhole(text), buttons,
                      dialogParent()) {
        setTextFormat(Qt::PlainText);
        // QMessageBox fixes its own size from its contents, so a minimum
        // width would be ignored; a spacer across the layout is not.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            grid->addItem(new QSpacerItem(widthForTitle(windowTitle()), 0, QSizePolicy::Minimum,
                                          QSizePolicy::Fixed),
                          grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

protected:
    // The box is placed before it is shown, at the size of its text on one
    // line; its own show then wraps the text and gives the box its size.
    // Only then is it centred over the window it belongs to, and only then
    // kept inside the screen: a box clamped at its first width would stand
    // off the centre of a window near the screen's edge.
    void showEvent(QShowEvent* event) override {
        const QPoint placed = geometry().center();
        QMessageBox::showEvent(event);
        const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
        QRect frame = geometry();
        frame.moveCenter(owner != nullptr ? owner->geometry().center() : placed);
        move(frame.topLeft() - (geometry().topLeft() - pos()));
        WindowBehaviour::placeOver(*this, nullptr);
    }
};

// The folder chooser: a folder typed that is not there yet is offered to
// be made, as a merchant naming a new output folder means, instead of
// "Directory not found".
class FolderDialog final : public QFileDialog {
public:
    FolderDialog(UserInteraction& interaction, const QString& title, const QString& startFolder)
        : QFileDialog(dialogParent(), title, startFolder), interaction_(interaction) {
        setFileMode(QFileDialog::Directory);
        setOption(QFileDialog::ShowDirsOnly);
        // The desktop's own dialog would answer the typed folder itself.
        setOption(QFileDialog::DontUseNativeDialog);
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1 && !chosen.first().isEmpty() && !QFileInfo::exists(chosen.first())) {
            const QString folder = QDir::toNativeSeparators(chosen.first());
            if (interaction_.askChoice(QStringLiteral("The folder \"") + folder +
                                           QStringLiteral("\" does not exist yet. Make it?"),
                                       QStringLiteral("Make Folder"),
                                       {}) != UserInteraction::Answer::Yes)
                return;
            if (!QDir().mkpath(chosen.first())) {
                interaction_.tell(UserInteraction::MessageKind::Warning,
                                  QStringLiteral("The folder \"") + folder +
                                      QStringLiteral("\" could not be made here. Choose another "
                                                     "place."));
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    UserInteraction& interaction_;
};

QMessageBox::Icon iconOf(UserInteraction::MessageKind kind) {
    return kind == UserInteraction::MessageKind::Information ? QMessageBox::Information
                                                             : QMessageBox::Warning;
}

} // namespace

void DialogInteraction::showMessage(const QString& text) {
    tell(MessageKind::Warning, text);
}

void DialogInteraction::tell(MessageKind kind, const QString& text) {
    MessageBox box(iconOf(kind), text, QMessageBox::Ok);
    box.exec();
}

UserInteraction::Answer DialogInteraction::ask(const QString& text, bool withNo) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::Cancel;
    if (withNo)
        buttons |= QMessageBox::No;
    MessageBox box(QMessageBox::Question, text, buttons);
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

UserInteraction::Answer DialogInteraction::askToSave(const QString& text) {
    MessageBox box(QMessageBox::Question, text,
                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Yes;
    case QMessageBox::Discard:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

UserInteraction::Answer DialogInteraction::askToDiscard(const QString& text) {
    MessageBox box(QMessageBox::Question, text, QMessageBox::Discard);
    QPushButton* keep = box.addButton(QStringLiteral("Keep editing"), QMessageBox::RejectRole);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Discard) ? Answer::Yes : Answer::Cancel;
}

UserInteraction::Answer DialogInteraction::askChoice(const QString& text, const QString& yes,
                                                     const QString& no) {
    MessageBox box(QMessageBox::Question, text, QMessageBox::Cancel);
    QPushButton* first = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* second = no.isEmpty() ? nullptr : box.addButton(no, QMessageBox::ActionRole);
    box.setDefaultButton(first);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == first)
        return Answer::Yes;
    if (second != nullptr && box.clickedButton() == second)
        return Answer::No;
    return Answer::Cancel;
}

std::optional<int> DialogInteraction::askAmong(const QString& text, const QStringList& answers) {
    MessageBox box(QMessageBox::Question, text, QMessageBox::Cancel);
    QList<QPushButton*> buttons;
    for (const QString& answer : answers)
        buttons.append(box.addButton(answer, QMessageBox::AcceptRole));
    if (!buttons.isEmpty())
        box.setDefaultButton(buttons.first());
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const qsizetype chosen = buttons.indexOf(box.clickedButton());
    return chosen < 0 ? std::nullopt : std::optional<int>(static_cast<int>(chosen));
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
    FolderDialog dialog(*this, title, startFolder);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen(dialog.selectedFiles().value(0));
}

} // namespace merxly::ui::widgets
