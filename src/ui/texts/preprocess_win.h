#pragma once

#include "settings/settings.h"

#include <QWidget>

class QComboBox;

namespace merxly::ui::widgets {
class EditGuard;
class EditSelectAllArea;
} // namespace merxly::ui::widgets

namespace merxly::ui::texts {

// "Preprocessing Text" (PreprocessWin): the text every page carries before
// its first tag, with two ready PHP snippets inserted at the cursor.
class PreprocessWin final : public QWidget {
    Q_OBJECT
public:
    explicit PreprocessWin(settings::Settings& settings, QWidget* parent = nullptr);

    // The snippet of the pop-up's item: 0 the password gate with the
    // simple-login password, 1 the PHP block that reports every error.
    static QString snippet(int item, const settings::Settings& settings);

    // The handlers, also pressed by code.
    void insert();
    void save();

private:
    settings::Settings& settings_;
    QComboBox* insertPop_;
    widgets::EditSelectAllArea* field_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::texts
