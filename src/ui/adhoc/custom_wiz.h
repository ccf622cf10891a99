#pragma once

#include "settings/settings.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMimeData;
class QPushButton;

namespace merxly::ui::widgets {
class EditGuard;
class EditSelectAllArea;
} // namespace merxly::ui::widgets

namespace merxly::ui::adhoc {

// The custom template wizard: the user opens one of their own pages, drags
// the six template markers into its text and saves it as a page template,
// and may make it the site's template at once.
class CustomWiz final : public QWidget {
    Q_OBJECT
public:
    explicit CustomWiz(settings::Settings& settings, QWidget* parent = nullptr);

    // Runs the drag a marker tile starts, with the marker text as its data;
    // the default one runs a real drag. Tests put their own.
    using DragRunner = std::function<void(QWidget* tile, QMimeData* data)>;
    void setDragRunner(DragRunner runner) { runDrag_ = std::move(runner); }

    // The stem of the suggested template name: the page last opened,
    // without its web-page extension.
    const QString& fileName() const { return filename_; }

    // The six marker texts, as the tiles carry them.
    static const QStringList& markerTexts();

    // "Select": opens a page into the page text.
    void OpenButton_Action();
    // "Create Template" and "Create, and Use Template".
    void LoadCustom1();
    void LoadCustom2();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The text is split at the markers; false, with the message shown, when
    // the split finds neither the text before the title marker nor that
    // between the head and body markers.
    bool CheckCustom(const QString& text);
    // Asks for the file and writes the page text into it; the path written,
    // or nothing when cancelled or not written.
    std::optional<QString> saveTemplate();
    void pressTile(int index);
    void droppedText(const QString& text);

    settings::Settings& settings_;
    QString filename_;
    widgets::EditSelectAllArea* page_ = nullptr;
    QLabel* hiddenText_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QList<QWidget*> tiles_;
    QHash<QObject*, QString> hoverHelp_;
    DragRunner runDrag_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::adhoc
