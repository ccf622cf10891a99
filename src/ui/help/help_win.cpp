/*
 * Shows the topic texts beside a list of their titles. A text starts in a compiled-in resource or
 * the caller's list, is kept in topicTexts_, gives its first line to the list through
 * LoadTopicNames, and is shown by LoadTopicInfo when a selection change passes on its row. The row
 * number is the only link between list and text, so texts, titles and tree rows must stay in the
 * same order. The geometry set in the constructor is the design size; followSize then fits it to
 * the window.
 */
#include "ui/help/help_win.h"

#include "platform/guarded.h"
#include "settings/keys/application/desktop.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

// The topics live in a static library; naming them here keeps the linker
// from dropping them.
static void initialiseHelpTopics() {
    // Qt's macro declares a function at global scope, so this helper has to stay outside the
    // namespace.
    Q_INIT_RESOURCE(help_topics);
}

namespace merxly::ui::help {

using widgets::placeAt;

QStringList HelpWin::builtInTopics() {
    initialiseHelpTopics();
    QStringList texts;
    for (int r = 0; r < kTopicCount; ++r) {
        // The number is padded to two digits: topic 5 is read from :/help/topics/05.txt and the
        // last, 27, from 27.txt. A file that does not open still adds an empty text, so later
        // topics keep their index.
        QFile file(QStringLiteral(":/help/topics/%1.txt").arg(r, 2, 10, QLatin1Char('0')));
        QString text;
        if (file.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(file.readAll());
        // The topics break their lines as every stored text does.
        text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        texts.append(text);
    }
    return texts;
}

HelpWin::HelpWin(const settings::Settings& settings, UrlOpener openUrl,
                 const QStringList& topicTexts, QWidget* parent)
    : QWidget(parent, Qt::Window), openUrl_(std::move(openUrl)),
      supportAddress_(settings.get(keys::Maker::SupportEmail)), topicTexts_(topicTexts) {
    setObjectName(QStringLiteral("HelpWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Merxly Professional Help"));
    setMinimumSize(64, 64);
    resize(783, 537);
    // LoadTopicNames reads kTopicCount entries with at(), which must not go past the end, so a
    // short list from the caller is filled up with empty texts. In a longer list the entries
    // beyond the count get no row.
    while (topicTexts_.size() < kTopicCount)
        topicTexts_.append(QString());

    topicsBox_ = placeAt(new QTreeWidget(this), QStringLiteral("TopicsBox"), {8, 25, 150, 502});
    topicsBox_->setColumnCount(1);
    topicsBox_->setHeaderLabels({QStringLiteral("Topics")});
    topicsBox_->setRootIsDecorated(false);
    topicsBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long titles wrap in the narrow list instead of being cut.
    topicsBox_->setTextElideMode(Qt::ElideNone);
    topicsBox_->setWordWrap(true);
    topicsBox_->setUniformRowHeights(false);
    topicsBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    topicsBox_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(topicsBox_, &QTreeWidget::itemSelectionChanged, this, &HelpWin::TopicsBox_Change);

    line1_ = placeAt(new QFrame(this), QStringLiteral("Line1"), {163, -1, 2, 539});
    line1_->setFrameShape(QFrame::VLine);
    line1_->setFrameShadow(QFrame::Sunken);

    auto* title = placeAt(new QLabel(QStringLiteral("Merxly Professional Help"), this),
                          QStringLiteral("StaticTextx(0)"), {172, 14, 200, 24});
    title->setFont(widgets::layoutFont(QString(), 14));
    auto* more = placeAt(new QLabel(QStringLiteral("For Additional Help:\nEmail"), this),
                         QStringLiteral("StaticTextx(1)"), {374, 8, 126, 34});
    more->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    canvas1_ = placeAt(new QWidget(this), QStringLiteral("Canvas1"), {505, 24, 188, 18});
    auto* link = placeAt(new QLabel(supportAddress_, canvas1_), QStringLiteral("StaticTextx(2)"),
                         {0, 0, 188, 18});
    link->setTextFormat(Qt::PlainText);
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    link->setStyleSheet(QStringLiteral("color: #1822CD"));
    // Mouse events pass through the label to canvas1_, the widget that has the hand cursor and
    // whose presses eventFilter watches.
    link->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas1_->setCursor(linkCursor());
    canvas1_->installEventFilter(this);

    auto* close = placeAt(new QPushButton(QStringLiteral("Close"), this),
                          QStringLiteral("PushButton1"), {700, 50 - 36, 70, 24});
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    contentField_ = placeAt(new widgets::EditSelectAllArea(this), QStringLiteral("ContentField"),
                            {168, 55, 608, 472});
    contentField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Placement uses the window's width and height, so it has to come after the resize above.
    centreAboveMiddle(this);
    LoadTopicNames();
    followSize();
    contentField_->setPlainText(QStringLiteral(" Select the topic from the left to get more help"));
    closeOnCtrlW(this);
}

void HelpWin::LoadTopicNames() {
    platform::guarded(QStringLiteral("Error in LoadTopicNames"), false, [&] {
        topics_.clear();
        for (int r = 0; r < kTopicCount; ++r) {
            const QString& text = topicTexts_.at(r);
            // The title is everything before the first CR: "Orders\rPress New" gives "Orders". A
            // text without a CR gets an empty title but still a row, which keeps the row numbers
            // equal to the topic numbers.
            const qsizetype end = text.indexOf(QLatin1Char('\r'));
            topics_.append(end < 0 ? QString() : text.left(end));
        }
        // Each row is as tall as its title wrapped to the list's width, a
        // scroll bar beside it.
        const int textWidth = topicsBox_->width() - 2 * topicsBox_->frameWidth() -
                              style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
        for (const QString& topic : std::as_const(topics_)) {
            auto* item = new QTreeWidgetItem({topic});
            item->setToolTip(0, topic);
            // The height of 1000 only gives the wrapped text room; the height really needed comes
            // back in the result. The width is held at 1 or more, so a very narrow list cannot
            // produce a negative rectangle.
            const QRect needed = topicsBox_->fontMetrics().boundingRect(
                QRect(0, 0, std::max(textWidth, 1), 1000), Qt::TextWordWrap, topic);
            item->setSizeHint(0, QSize(std::max(textWidth, 1), needed.height() + 4));
            topicsBox_->addTopLevelItem(item);
        }
        return true;
    });
}

void HelpWin::TopicsBox_Change() {
    platform::guarded(QStringLiteral("Error in Topicsbox in help"), false, [&] {
        // Row 0 is the fallback: when the selection is cleared, the first topic is shown. The loop
        // is bounded by both the titles and the rows, so topLevelItem never returns null here.
        int chosen = 0;
        for (int r = 0; r < topics_.size() && r < topicsBox_->topLevelItemCount(); ++r) {
            if (topicsBox_->topLevelItem(r)->isSelected()) {
                chosen = r;
                break;
            }
        }
        LoadTopicInfo(chosen);
        return true;
    });
}

void HelpWin::LoadTopicInfo(int index) {
    platform::guarded(QStringLiteral("Error in LoadTopicInfo"), false, [&] {
        contentField_->clear();
        // An index out of range is treated like an empty text, and both end in the "No matches
        // found" line. A text of one single space counts as empty too.
        QString text = index >= 0 && index < topicTexts_.size() ? topicTexts_.at(index) : QString();
        if (text.isEmpty() || text == u" ")
            text = QStringLiteral("No matches found. Please try again");
        contentField_->showStored(text);
        return true;
    });
}

void HelpWin::openSupportMail() {
    // Calling an empty std::function throws, so a window built without an opener ignores the
    // click.
    if (openUrl_)
        openUrl_(QUrl(QStringLiteral("mailto:") + supportAddress_));
}

// Qt holds back the resize event of a hidden widget until it is shown, so the resize in the
// constructor does not reach followSize before the children exist.
void HelpWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followSize();
}

void HelpWin::followSize() {
    const int h = height();
    const int w = width();
    line1_->setGeometry(line1_->x(), -1, line1_->width(), h + 1);
    // The margins repeat the design size: at 783 x 537 the text area gets 783 - 175 = 608 by 537 -
    // 65 = 472, and the list 537 - 35 = 502. The window may shrink to 64 pixels, where these
    // differences turn negative, hence the floor of 0.
    contentField_->resize(std::max(0, w - 175), std::max(0, h - 65));
    topicsBox_->resize(topicsBox_->width(), std::max(0, h - 35));
}

bool HelpWin::eventFilter(QObject* watched, QEvent* event) {
    // The mail starts on the press, not the release. Returning false lets canvas1_ handle the
    // press as usual.
    if (watched == canvas1_ && event->type() == QEvent::MouseButtonPress) {
        openSupportMail();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace merxly::ui::help
