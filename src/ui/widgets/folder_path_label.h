#pragma once

#include <QLabel>
#include <QString>

namespace merxly::ui::widgets {

// Shows a chosen folder on one line: the path elided in the middle when the
// label is too narrow for it (both ends tell most about a folder), and the
// whole path as the tool tip.
class FolderPathLabel : public QLabel {
    Q_OBJECT
public:
    explicit FolderPathLabel(QWidget* parent = nullptr);

    void setPath(const QString& path);
    QString path() const { return path_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPath();

    QString path_;
};

} // namespace merxly::ui::widgets
