#include "ui/dialogs/progress_window.h"

#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

namespace merxly::ui::dialogs {
namespace {

const QRect canvasBox(351, 9, 237, 164);

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font) {
    auto* label = ui::widgets::placeAt(new QLabel(parent), QLatin1String(name), geometry);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Shrinks the label's font until its wrapped text fits the label's box; fonts
// with a taller line than the layout was drawn for would clip the last line.
void fitTextToBox(QLabel* label) {
    QFont font = label->font();
    const QRect box(QPoint(0, 0), label->size());
    while (
        font.pixelSize() > 8 &&
        QFontMetrics(font)
                .boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, label->text())
                .height() > box.height())
        font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
}

} // namespace

// The picture being processed, drawn over the whole canvas.
class PictureCanvas final : public QWidget {
public:
    using QWidget::QWidget;

    void setPicture(const QImage& picture) {
        picture_ = picture;
        update();
    }
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override {
        if (picture_.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), picture_);
    }

private:
    QImage picture_;
};

ProgressWin::ProgressWin(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("ProgressWin"));
    setWindowTitle(QStringLiteral("Current Progress"));
    setFixedSize(600, 187);

    progressBar_ = ui::widgets::placeAt(new QProgressBar(this), QStringLiteral("ProgressBar1"),
                                        QRect(13, 86, 312, 21));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);

    canvas_ = ui::widgets::placeAt(new PictureCanvas(this), QStringLiteral("PCanvas"), canvasBox);
    canvas_->setFocusPolicy(Qt::NoFocus);

    QLabel* heading = makeLabel(this, "StaticText1", QRect(13, 14, 312, 68),
                                ui::widgets::layoutFont(QStringLiteral("Arial"), 28));
    heading->setWordWrap(true);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QFont stepFont = ui::widgets::layoutFont(QStringLiteral("System"), 11);
    updateText_ = makeLabel(this, "UpdateText", QRect(13, 114, 336, 20), stepFont);
    subUpdateText_ = makeLabel(this, "subUpdateText", QRect(13, 140, 336, 20), stepFont);

    // Shown, unlike in the old window: long work now always runs with this
    // window up, and stopping it is the user's only way out.
    cancelButton_ = ui::widgets::placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                                         QStringLiteral("CancelButton"), QRect(13, 158, 69, 20));
    cancelButton_->setAutoDefault(false);
    cancelButton_->setDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancelWork(); });

    heading->setText(QStringLiteral("Merxly Professional Progress"));
    fitTextToBox(heading);
}

ProgressWin::~ProgressWin() = default;

// A line longer than its label is shortened in the middle, so both the
// kind of work and the name at its end stay readable; the whole line is the
// label's tip.
static void showLine(QLabel& label, const QString& text) {
    label.setToolTip(text);
    label.setText(label.fontMetrics().elidedText(text, Qt::ElideMiddle, label.width()));
}

void ProgressWin::setStep(const QString& text) {
    showLine(*updateText_, text);
}

void ProgressWin::setDetail(const QString& text) {
    showLine(*subUpdateText_, text);
}

void ProgressWin::setCount(int value, int maximum) {
    // A value outside the range would be ignored by the bar, leaving a
    // stale one on screen.
    maximum = std::max(maximum, 0);
    progressBar_->setRange(0, maximum);
    progressBar_->setValue(std::clamp(value, 0, maximum));
}

void ProgressWin::setPicture(const QImage& picture) {
    QRect box = canvasBox;
    if (!picture.isNull()) {
        QSize size = picture.size();
        if (size.width() > box.width() || size.height() > box.height())
            size.scale(box.size(), Qt::KeepAspectRatio);
        box.setSize(size.expandedTo(QSize(1, 1)));
    }
    canvas_->setGeometry(box);
    canvas_->setPicture(picture);
}

bool ProgressWin::cancelRequested() const {
    return cancelled_.load();
}

void ProgressWin::finish() {
    finished_ = true;
    close();
}

void ProgressWin::reject() {
    cancelWork();
}

void ProgressWin::closeEvent(QCloseEvent* event) {
    if (!finished_) {
        cancelWork();
        event->ignore();
        return;
    }
    event->accept();
}

void ProgressWin::cancelWork() {
    cancelled_.store(true);
}

} // namespace merxly::ui::dialogs
