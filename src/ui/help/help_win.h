#pragma once

#include "settings/settings.h"
#include "ui/help/help_common.h"

#include <QStringList>
#include <QWidget>

class QFrame;
class QLabel;
class QTreeWidget;

namespace merxly::ui::widgets {
class EditSelectAllArea;
}

namespace merxly::ui::help {

// The built-in help: the list of topics on the left, the chosen topic's text
// on the right, and the support address, which starts a mail. Reads no
// setting but the support address and writes nothing.
class HelpWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTopicCount = 28;
    // The topic texts as compiled in: the title, a CR, then the body (lines
    // broken by CR). Index r is topic r.
    static QStringList builtInTopics();

    explicit HelpWin(const settings::Settings& settings, UrlOpener openUrl = desktopUrlOpener(),
                     const QStringList& topicTexts = builtInTopics(), QWidget* parent = nullptr);

    const QStringList& topics() const { return topics_; }
    void LoadTopicNames();
    void LoadTopicInfo(int index);
    void TopicsBox_Change();
    // The support link was clicked.
    void openSupportMail();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followSize();

    UrlOpener openUrl_;
    QString supportAddress_;
    QStringList topicTexts_;
    QStringList topics_;
    QTreeWidget* topicsBox_;
    widgets::EditSelectAllArea* contentField_;
    QFrame* line1_;
    QWidget* canvas1_;
};

} // namespace merxly::ui::help
