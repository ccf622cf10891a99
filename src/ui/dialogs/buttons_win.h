#pragma once

#include "settings/settings.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace merxly::ui::dialogs {

// Chooses the cart button theme. Every choice in the pop-up is stored at
// once, so the other windows show it while this one is open; Save keeps it,
// and Cancel, Escape, Ctrl+W and the close box put back the theme that was
// there when the window opened. A choice shows the twelve button images of
// the theme where it has files to show: the built-in sets from the
// application's "buttons" folder, the merchant's own files for "Custom 1".
// For the two custom themes "Configure Buttons" opens the custom images
// window, which also opens by itself, modally, when a custom theme is chosen
// while an image setting is empty. The window deletes itself when it closes.
class ButtonsWin final : public QWidget {
    Q_OBJECT
public:
    explicit ButtonsWin(settings::Settings& settings, QWidget* parent = nullptr);

    // The picture preview i shows; nullopt when it shows none.
    std::optional<QImage> preview(int i) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Event_Open();
    void ThemePop_Change();
    void LoadTheme(const QString& folder);
    void SaveButton1_Action();
    void CancelButton1_Action();
    void PushButton1_Action();

    settings::Settings& settings_;
    QComboBox* themePop_ = nullptr;
    QPushButton* configure_ = nullptr;
    QList<QLabel*> canvases_;
    QList<std::optional<QImage>> previews_;
    // The theme stored when the window opened, and whether Save kept the
    // one chosen since.
    qint32 openedTheme_ = 0;
    bool saved_ = false;
};

} // namespace merxly::ui::dialogs
