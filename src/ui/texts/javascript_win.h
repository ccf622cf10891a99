#pragma once

#include "settings/settings.h"

#include <QWidget>

class QCheckBox;
class QTimer;

namespace merxly::ui::widgets {
class EditSelectAllArea;
}

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::texts {

// "JavaScript Options " (JavaScriptWin): the right-click protection of the
// full-size images and its message. Save stores a moment later (the title
// says it is saving meanwhile), reading the controls then; the message
// loses its line ends, as the pages carry it inside a script string.
class JavaScriptWin final : public QWidget {
    Q_OBJECT
public:
    JavaScriptWin(settings::Settings& settings, const QWidget* projectWindow,
                  QWidget* parent = nullptr);

    static constexpr int kSaveDelayMs = 700;

    // The handlers, also pressed by code.
    void save();
    void store();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    settings::Settings& settings_;
    QCheckBox* protectBox_;
    widgets::EditSelectAllArea* rightField_;
    QTimer* timer1_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::texts
