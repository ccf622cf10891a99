/*
 * Runs DialogInteraction against real Qt dialogs and checks their look, their size and place, and
 * the answers they give back. The calls under test are modal and return only when their dialog
 * closes, so each test arms a handler first and then makes the call. The handler copies what it
 * needs out of the dialog and closes it, and the expectations run on those copies afterwards. A
 * window of an unexpected type is closed as well, so that the call returns and the untouched
 * copies fail the test.
 */
#include "ui/widgets/dialog_interaction.h"

#include "support/popup_test_helper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace merxly::ui::widgets {
namespace {

using Kind = UserInteraction::MessageKind;

// What the message box looked like, and the button pressed to close it.
struct SeenBox {
    // Stays NoIcon when no message box was seen, which none of the cases expects.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Captions without their "&" marks, in sorted order.
    QStringList buttons;
    QString title;
    int width = 0;
};

// Runs call, which shows a message box, looks at the box and presses the
// button with the given caption.
SeenBox showAndPress(const std::function<void()>& call, const QString& press) {
    // Filled in by the handler through a reference while call() is still running, so it has to
    // outlive that call.
    SeenBox seen;
    test::whenModalShown([&seen, press](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        if (box == nullptr) {
            window.close();
            return;
        }
        seen.icon = box->icon();
        seen.title = box->windowTitle();
        seen.width = box->width();
        for (QAbstractButton* button : box->buttons())
            seen.buttons.append(button->text());
        // A second loop, because a click closes the box: by now every caption has been gathered.
        // text() returns a copy, so removing the "&" leaves the button itself as it was.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text().remove(QLatin1Char('&')) == press)
                button->click();
        }
    });
    call();
    for (QString& caption : seen.buttons)
        caption.remove(QLatin1Char('&'));
    // The order of the buttons in a box differs between platforms; sorted, one expected list fits
    // them all.
    seen.buttons.sort();
    return seen;
}

// One box and one way of closing it. The captions in buttons must be listed alphabetically and
// without "&", as showAndPress() returns them, and press must be one of them. call gives the name
// of the answer, or an empty string for a box that only tells something.
struct BoxCase {
    const char* name;
    std::function<QString(DialogInteraction&)> call;
    QString press;
    QMessageBox::Icon icon;
    QStringList buttons;
    QString answer;
};

// Names the answer, so that a failed comparison prints a word. Whatever is neither Yes nor No
// counts as Cancel.
QString answerName(UserInteraction::Answer answer) {
    switch (answer) {
    case UserInteraction::Answer::Yes:
        return "Yes";
    case UserInteraction::Answer::No:
        return "No";
    default:
        return "Cancel";
    }
}

// The three questions share one set of answers whatever their captions say: Save and the first
// choice come back as Yes, Discard and the second choice as No.
TEST(DialogInteractionTest, EachBoxCarriesTheIconAndButtonsOfItsKind) {
    const QList<BoxCase> cases = {
        {"plain message",
         [](DialogInteraction& ui) {
             // Given no kind, a message is expected to look just like one told as a Warning.
             ui.showMessage("x");
             return QString();
         },
         "OK",
         QMessageBox::Warning,
         {"OK"},
         ""},
        {"warning",
         [](DialogInteraction& ui) {
             ui.tell(Kind::Warning, "x");
             return QString();
         },
         "OK",
         QMessageBox::Warning,
         {"OK"},
         ""},
        {"information",
         [](DialogInteraction& ui) {
             ui.tell(Kind::Information, "x");
             return QString();
         },
         "OK",
         QMessageBox::Information,
         {"OK"},
         ""},
        {"question",
         [](DialogInteraction& ui) { return answerName(ui.ask("x?")); },
         "No",
         QMessageBox::Question,
         {"Cancel", "No", "Yes"},
         "No"},
        {"question without No",
         [](DialogInteraction& ui) { return answerName(ui.ask("x?", false)); },
         "Yes",
         QMessageBox::Question,
         {"Cancel", "Yes"},
         "Yes"},
        {"save and save",
         [](DialogInteraction& ui) { return answerName(ui.askToSave("x?")); },
         "Save",
         QMessageBox::Question,
         {"Cancel", "Discard", "Save"},
         "Yes"},
        {"save and discard",
         [](DialogInteraction& ui) { return answerName(ui.askToSave("x?")); },
         "Discard",
         QMessageBox::Question,
         {"Cancel", "Discard", "Save"},
         "No"},
        {"save and cancel",
         [](DialogInteraction& ui) { return answerName(ui.askToSave("x?")); },
         "Cancel",
         QMessageBox::Question,
         {"Cancel", "Discard", "Save"},
         "Cancel"},
        {"choice, the first answer",
         [](DialogInteraction& ui) {
             return answerName(ui.askChoice("x?", "Add to this project", "Open alone"));
         },
         "Add to this project",
         QMessageBox::Question,
         {"Add to this project", "Cancel", "Open alone"},
         "Yes"},
        {"choice, the second answer",
         [](DialogInteraction& ui) {
             return answerName(ui.askChoice("x?", "Add to this project", "Open alone"));
         },
         "Open alone",
         QMessageBox::Question,
         {"Add to this project", "Cancel", "Open alone"},
         "No"},
        {"choice cancelled",
         [](DialogInteraction& ui) {
             return answerName(ui.askChoice("x?", "Add to this project", "Open alone"));
         },
         "Cancel",
         QMessageBox::Question,
         {"Add to this project", "Cancel", "Open alone"},
         "Cancel"},
        {"choice of one answer",
         [](DialogInteraction& ui) {
             // An empty second caption leaves its button out, so only the first choice and Cancel
             // remain.
             return answerName(ui.askChoice("x?", "Select Output Folder", {}));
         },
         "Select Output Folder",
         QMessageBox::Question,
         {"Cancel", "Select Output Folder"},
         "Yes"},
    };
    DialogInteraction ui;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        QString answer;
        // answer is assigned when the box has closed and c.call() returns, which is before
        // showAndPress() does.
        const SeenBox seen = showAndPress([&] { answer = c.call(ui); }, c.press);
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        EXPECT_EQ(answer, c.answer);
    }
}

// The folder chooser opens where it is told, and a folder typed that is not
// there yet is offered to be made: made and chosen, or the chooser stays.
TEST(DialogInteractionTest, TheFolderChooserOffersToMakeATypedFolder) {
    const struct {
        const char* name;
        const char* press;
        bool made;
    } cases[] = {
        {"made", "Make Folder", true},
        {"not made", "Cancel", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new directory for each case: the folder made in the first would otherwise already be
        // there in the second, and nothing would be asked.
        QTemporaryDir start;
        const QString typed = start.filePath(QStringLiteral("new site"));
        DialogInteraction ui;
        QString openedAt;
        QStringList asked;
        bool stayed = false;
        test::whenModalShown([&](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            if (dialog == nullptr) {
                window.close();
                return;
            }
            openedAt = dialog->directory().absolutePath();
            // The name Qt gives the line edit inside its own, non-native file dialog.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("new site"));
            // Armed before accept() below, since the question comes up inside that call and has to
            // be answered before it can return.
            test::whenShown(
                [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                [&](QWidget& shown) {
                    // The finder above yields nothing but a QMessageBox, so the cast needs no
                    // check.
                    auto& box = static_cast<QMessageBox&>(shown);
                    asked.append(box.text());
                    for (QAbstractButton* button : box.buttons())
                        if (button->text().remove(u'&') == QLatin1String(c.press))
                            button->click();
                });
            // Choose, as its button presses it.
            static_cast<QDialog*>(dialog)->accept();
            // Read before reject(), which hides the chooser in any case. A chooser that stayed
            // open must still be closed here, or chooseFolder() would not return.
            stayed = dialog->isVisible();
            if (stayed)
                dialog->reject();
        });
        const std::optional<QString> chosen =
            ui.chooseFolder(QStringLiteral("Select your output folder"), start.path());
        EXPECT_EQ(openedAt, QDir(start.path()).absolutePath());
        // Asked once, neither skipped nor repeated. It is an ASSERT because first() needs a list
        // that is not empty.
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().contains(QDir::toNativeSeparators(typed)))
            << asked.first().toStdString();
        // The four results go together: made means a folder on the disk, a closed chooser and a
        // path returned; not made means none of these.
        EXPECT_EQ(QFileInfo(typed).isDir(), c.made);
        EXPECT_EQ(stayed, !c.made);
        EXPECT_EQ(chosen.has_value(), c.made);
        if (chosen) {
            EXPECT_EQ(QDir(*chosen).absolutePath(), QDir(typed).absolutePath());
        }
    }
}

TEST(DialogInteractionTest, AShortMessageStillLeavesRoomForTheWholeTitle) {
    DialogInteraction ui;
    // One letter of text, so that the message cannot be what makes the box wide enough.
    const SeenBox seen = showAndPress([&] { ui.showMessage("x"); }, "OK");
    ASSERT_EQ(seen.title, QApplication::applicationName());
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title in a bold face, and room for the frame's three buttons.
    EXPECT_GE(seen.width, QFontMetrics(bold).horizontalAdvance(seen.title) + 3 * 32);
}

// A folder named on a line of its own stays on that line, its blanks and
// slashes unbroken, however the text around it wraps.
TEST(DialogInteractionTest, AFolderOnALineOfItsOwnIsNotBroken) {
    DialogInteraction ui;
    // Blanks, a hyphen and slashes are all places where a text may be wrapped, and the path is
    // long enough to invite it.
    const QString folder =
        QStringLiteral("/home/someone-with a long name/.config/Merxly Labs/Merxly Professional/"
                       "Test Mails");
    int labelWidth = 0;
    int lineHeight = 0;
    int labelHeight = 0;
    QString shown;
    test::whenModalShown([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        // The name Qt gives the label that holds a message box's text.
        auto* label = window.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (box == nullptr || label == nullptr) {
            window.close();
            return;
        }
        shown = label->text();
        labelWidth = label->width();
        labelHeight = label->height();
        // Measures the height in lines: with a spacing of 16 pixels, three lines take 48 and pass
        // the limit of 64 below, while a fourth would reach it.
        lineHeight = label->fontMetrics().lineSpacing();
        box->buttons().first()->click();
    });
    ui.tell(UserInteraction::MessageKind::Information,
            QStringLiteral("Each mail is kept in the folder\n") + folder +
                QStringLiteral("\nas a file."));
    // Empty if the handler found no message box or no label, in which case the measurements mean
    // nothing.
    ASSERT_FALSE(shown.isEmpty());
    // The folder is the second of the three lines. It may carry word joiners (U+2060), which have
    // no width, and no-break spaces (U+00A0) for its blanks; undoing both must give back the path
    // exactly.
    const QString line = shown.split(u'\n').value(1);
    // What the folder reads as on the screen is the folder.
    EXPECT_EQ(QString(line).remove(QChar(0x2060)).replace(QChar(0x00A0), u' '), folder);
    QFont font = QApplication::font();
    EXPECT_GE(labelWidth, QFontMetrics(font).horizontalAdvance(line) - 2);
    // Three lines: nothing wrapped.
    EXPECT_LT(labelHeight, 4 * lineHeight);
}

// A long message wraps as the box shows: the box is centred over its window
// at the size it then has, and only then kept inside the screen.
TEST(DialogInteractionTest, AMessageBoxIsCentredOverItsWindowOnceItHasItsSize) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    // At half the screen's size the owner can be moved sideways without leaving the screen.
    owner.resize(area.width() / 2, area.height() / 2);
    const QString text =
        QString("A message long enough to be wrapped over several lines. ").repeated(6);
    // On an area 1000 pixels wide starting at 0, the owner is 500 wide. At 300 its centre is 550,
    // and a box of up to about 900 fits there centred. At 500 its centre is 750, so a box wider
    // than 500 would run off the right edge and has to be moved left. right() is the last pixel
    // inside, 999, hence the + 1.
    const struct {
        const char* name;
        int left;
        bool centred;
    } cases[] = {
        {"right of the middle", area.left() + area.width() * 3 / 10, true},
        {"at the right edge", area.right() + 1 - owner.width(), false},
    };
    DialogInteraction ui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        owner.move(c.left, area.top() + area.height() / 4);
        owner.show();
        owner.activateWindow();
        // showMessage() is passed no window, so the owner has to be the active one before the call
        // for the box to be placed over it.
        QApplication::setActiveWindow(&owner);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        QRect box;
        test::whenModalShown([&box](QWidget& window) {
            box = window.geometry();
            window.close();
        });
        ui.showMessage(text);
        // A QRect is invalid until it is set, so this shows that the handler ran.
        ASSERT_TRUE(box.isValid());
        EXPECT_TRUE(area.contains(box)) << box.x() << "," << box.width();
        // One pixel of slack, since center() rounds to whole pixels and the two widths may differ
        // in being odd or even.
        if (c.centred)
            EXPECT_LE(std::abs(box.center().x() - owner.geometry().center().x()), 1)
                << box.x() << "," << box.width();
        else
            EXPECT_LT(box.center().x(), owner.geometry().center().x());
    }
}

} // namespace
} // namespace merxly::ui::widgets
