/*
 * Makes a page template from an HTML file: the user picks the file, its text goes into an edit
 * field, and markers are dragged into it from a row of tiles. One table, kTiles, supplies the
 * tiles' pictures, help texts and markers, and the position in it ties a pressed tile to its
 * marker. Hovering, pressing a tile and dropping text all arrive through one event filter. Saving
 * checks the markers before it asks for a file name, and one of the two create buttons also
 * switches the settings over to the saved file.
 */
#include "ui/adhoc/custom_wiz.h"

#include "base/text_helpers.h"
#include "platform/file_io.h"
#include "platform/user_interaction.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "site/adhoc/template_file.h"
#include "site/pages/page_template.h"
#include "ui/widgets/anchored_placement.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/layout_font.h"

#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <iterator>

namespace merxly::ui::adhoc {
namespace {

using A = widgets::AnchoredPlacement;

// Far above any web page; the user may pick any file.
constexpr qint64 kMaxPageBytes = 16 * 1024 * 1024;

// left is the tile's x position in the 665-wide layout; its y position and size are the same for
// each tile, 60 and 100 by 25. The last tile ends at 546 + 100 = 646. The texts are read as
// Latin-1, so characters outside it would come out wrong.
struct Tile {
    const char* name;
    int left;
    const char* word; // what the tile's picture says
    QColor colour;
    const char* marker;
    const char* help;
};

// The marker goes into the page to the letter, including the space before its end that Title, Body
// and Table have and the others lack. markerTexts() lists the markers in this order.
const Tile kTiles[] = {
    {"ZpTitle", 5, "Title", QColor(0x2f, 0x6d, 0xb5), "<!--MerxTitle -->",
     " This is the title tag. Place it between the <title> and </title> tags. This will be "
     "where the title in the html is placed."},
    {"ZpHead", 113, "Head", QColor(0x3b, 0x8e, 0x5a), "<!--MerxHead-->",
     " This is the Head tag. Place it between the <head> and </head> tags. It contains any "
     "head content that is entered such as meta tags."},
    {"Zpbody", 220, "Body", QColor(0x8a, 0x5a, 0xb0), "<!--MerxBody -->",
     " This is the Body tag. Place it after the <body> tag, but before the MerxHeader tag. It "
     "just lets Merxly Gold know where the body tag is."},
    {"ZpHeader", 332, "Header", QColor(0xc0, 0x7a, 0x1e), "<!--MerxHeader-->",
     " This is the Header tag. This let Merxly Gold know where to put header information (the "
     "text that goes above the image table)."},
    {"ZpTable", 438, "Table", QColor(0xb5, 0x3a, 0x3a), "<!--MerxTable -->",
     " This is the table tag. Put this where you want the image table to go. The table with "
     "all the images and descriptions will go here."},
    {"ZpFooter", 546, "Footer", QColor(0x4a, 0x5a, 0x6a), "<!--MerxFooter-->",
     " This is the Footer tag. This let Merxly Gold know where to put Footer information (the "
     "text that goes below the image table)."},
};

// A tile's picture: the marker's word on a rounded plate, in the tile's size.
QPixmap tilePicture(const Tile& tile, qreal scale) {
    // Sized in device pixels but drawn in layout units: at scale 2 the pixmap is 200 by 50 pixels,
    // and the ratio set next lets the drawing below go on using 100 by 25.
    QPixmap picture(QSize(100, 25) * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    // The half-unit inset puts the one-unit outline on whole pixels at scale 1: its left edge,
    // drawn at 0.5, covers 0 to 1, and its right edge, at 99.5, covers 99 to 100.
    plate.addRoundedRect(QRectF(0.5, 0.5, 99, 24), 6, 6);
    QLinearGradient shade(0, 0, 0, 25);
    shade.setColorAt(0, tile.colour.lighter(135));
    shade.setColorAt(1, tile.colour);
    painter.fillPath(plate, shade);
    painter.setPen(tile.colour.darker(150));
    painter.drawPath(plate);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, 100, 25), Qt::AlignCenter,
                     QStringLiteral("\u2039") + QLatin1String(tile.word) +
                         QStringLiteral("\u203a"));
    return picture;
}

// Returns only when the drag is over, since exec() runs an event loop of its own. The drag takes
// over data, and Qt deletes the drag object afterwards, so neither is freed here.
void runRealDrag(QWidget* tile, QMimeData* data) {
    auto* drag = new QDrag(tile);
    drag->setMimeData(data);
    // A thin upright bar marks where the marker goes, not the tile.
    QPixmap bar(1, 12);
    bar.fill(Qt::black);
    drag->setPixmap(bar);
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::CopyAction);
}

// Keyed by the object name the constructor gives each button. A name with no entry yields an empty
// help text, so a button renamed there has to be renamed here too.
const QHash<QString, QString>& buttonHelp() {
    static const QHash<QString, QString> help{
        {QStringLiteral("OpenButton"),
         QStringLiteral("This is the first step to creating a template by selecting the html "
                        "file to use as a reference")},
        {QStringLiteral("VCButton"),
         QStringLiteral("This will create the template, but will not make it the currently "
                        "used template")},
        {QStringLiteral("VCUButton"),
         QStringLiteral("This will save the template as the currently used template")},
        {QStringLiteral("CancelButton1"),
         QStringLiteral("This will close the custom template wizard")},
    };
    return help;
}

} // namespace

// Built on the first call and then kept, so the reference returned stays good for the rest of the
// run.
const QStringList& CustomWiz::markerTexts() {
    static const QStringList texts = [] {
        QStringList list;
        for (const Tile& tile : kTiles)
            list.append(QLatin1String(tile.marker));
        return list;
    }();
    return texts;
}

// Keeps a reference to the settings, which must outlive the window, and starts with runRealDrag()
// as the way to run a drag. The window deletes itself when closed, so it must be created with new.
CustomWiz::CustomWiz(settings::Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), runDrag_(runRealDrag) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CustomWiz"));
    setWindowTitle(QStringLiteral("Custom Template Wizard"));
    setMinimumSize(600, 500);
    setMaximumSize(32000, 32000);
    auto* placement = new A(this, QSize(665, 470));
    const QFont small = widgets::layoutFont(QStringLiteral("System"), 11);
    const QFont large = widgets::layoutFont(QStringLiteral("System"), 12);

    auto label = [&](const QString& name, const QString& text, QRect rect, int anchors) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        // Matters most for the help line: the tiles' help names the title, head and body tags,
        // which QLabel might otherwise take for markup and hide.
        l->setTextFormat(Qt::PlainText);
        l->setFont(small);
        placement->place(l, rect, anchors);
        return l;
    };
    auto button = [&](const QString& name, const QString& caption, QRect rect, int anchors,
                      const QFont& f) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setFont(f);
        b->setAutoDefault(false);
        placement->place(b, rect, anchors);
        // The filter and the hoverHelp_ entry belong together: eventFilter() shows help only for
        // an object that has both.
        b->installEventFilter(this);
        hoverHelp_.insert(b, buttonHelp().value(name));
        return b;
    };

    // Tiles are appended in table order, so tiles_.at(i) and kTiles[i] are the same tile, which
    // pressTile() relies on.
    for (int i = 0; i < int(std::size(kTiles)); ++i) {
        const Tile& tile = kTiles[i];
        auto* picture = new QLabel(this);
        picture->setObjectName(QLatin1String(tile.name));
        picture->setFocusPolicy(Qt::NoFocus);
        picture->setPixmap(tilePicture(tile, devicePixelRatioF()));
        picture->setCursor(Qt::OpenHandCursor);
        placement->place(picture, QRect(tile.left, 60, 100, 25), A::Top);
        picture->installEventFilter(this);
        hoverHelp_.insert(picture, QLatin1String(tile.help));
        tiles_.append(picture);
    }

    page_ = new widgets::EditSelectAllArea(this);
    page_->setObjectName(QStringLiteral("EditField1"));
    page_->setFont(small);
    page_->setLineWrapMode(QPlainTextEdit::NoWrap);
    page_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page_->setGeometry(5, 129, 646, 300);
    // Drops on a text edit reach its viewport and not the edit itself, so the filter has to sit
    // there.
    page_->viewport()->installEventFilter(this);

    label(QStringLiteral("StaticText7"),
          QStringLiteral("1. Select the html file to make into the template:"), {19, 13, 281, 20},
          A::Left | A::Top);
    openButton_ = button(QStringLiteral("OpenButton"), QStringLiteral("Select"), {295, 12, 69, 20},
                         A::Left | A::Top, small);
    auto* createUse =
        button(QStringLiteral("VCUButton"), QStringLiteral("Create, and Use Template"),
               {442, 437, 208, 25}, A::Right | A::Bottom, large);
    auto* cancel = button(QStringLiteral("CancelButton1"), QStringLiteral("Cancel"),
                          {10, 437, 65, 25}, A::Left | A::Bottom, large);
    hiddenText_ = label(QStringLiteral("HiddenText"), QString(), {20, 92, 586, 28}, A::None);
    hiddenText_->setWordWrap(true);
    auto* create = button(QStringLiteral("VCButton"), QStringLiteral("Create Template"),
                          {312, 437, 118, 25}, A::Right | A::Bottom, large);
    label(QStringLiteral("Step2text"),
          QStringLiteral("2. Drag the tag below into the html file (move the mouse over the tags "
                         "for more information)"),
          {24, 39, 617, 15}, A::Left | A::Top);

    // Return presses "Create, and Use Template"; Escape presses nothing.
    createUse->setDefault(true);
    connect(openButton_, &QPushButton::clicked, this, &CustomWiz::OpenButton_Action);
    connect(create, &QPushButton::clicked, this, &CustomWiz::LoadCustom1);
    connect(createUse, &QPushButton::clicked, this, &CustomWiz::LoadCustom2);
    // edits_ is read when the lambda runs, so this can be connected before edits_ is set at the
    // end of the constructor.
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, [this] { edits_->cancel(); });

    // The minimum height of 500 wins over the 470 asked for here, so height() gives 500 and the
    // page text starts 500 - 200 = 300 high.
    resize(665, 470);
    // The page text's first size; resizing gives it more room below.
    page_->resize(width() - 10, height() - 200);
    edits_ = new widgets::EditGuard(*this);
}

// page_ is not among the placed controls, so it is sized by hand. It sits at x 5 and y 129: a
// width 10 less than the window's leaves 5 on either side, and a height 170 less ends 41 above the
// bottom edge, just clear of the button row, which begins 33 above it.
void CustomWiz::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    page_->resize(width() - 10, height() - 170);
}

// Sees the events of the tiles, the buttons and the page field's viewport before they do. Only a
// press on a tile is kept from its receiver; the rest goes on, so buttons still click and the
// field still inserts what is dropped.
bool CustomWiz::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Enter:
        // The viewport is watched too but has no help entry, so moving over the page text leaves
        // the help line alone.
        if (hoverHelp_.contains(watched))
            hiddenText_->setText(hoverHelp_.value(watched));
        break;
    case QEvent::Leave:
        if (hoverHelp_.contains(watched))
            hiddenText_->clear();
        break;
    case QEvent::MouseButtonPress:
        // indexOf() gives -1 for a button or the viewport, whose presses go on as usual. With a
        // real drag, pressTile() comes back only once the drag has ended.
        if (const qsizetype index = tiles_.indexOf(qobject_cast<QWidget*>(watched)); index >= 0) {
            pressTile(int(index));
            return true;
        }
        break;
    case QEvent::Drop:
        if (watched == page_->viewport()) {
            // The field inserts the text itself; the window then shows it.
            const QString text = static_cast<QDropEvent*>(event)->mimeData()->text();
            // The text is captured by value, since the drop's data does not outlive the event. The
            // zero timer waits for the event loop, so the message opens after the insertion; with
            // this as its context, nothing runs if the window is gone by then.
            QTimer::singleShot(0, this, [this, text] { droppedText(text); });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// With no page text there is nothing to drag into, so the press leads to the file chooser instead,
// and the user has to press the tile again afterwards.
void CustomWiz::pressTile(int index) {
    if (page_->toPlainText().isEmpty()) {
        platform::showMessage(
            QStringLiteral("Please select an html file to use as a basis for the template"));
        openButton_->click();
        return;
    }
    auto* data = new QMimeData;
    data->setText(QLatin1String(kTiles[index].marker));
    // Whatever runDrag_ holds has to take ownership of data, as runRealDrag() does through its
    // QDrag.
    runDrag_(tiles_.at(index), data);
}

// Gets any text dropped on the field, whether it came from a tile or from another program.
void CustomWiz::droppedText(const QString& text) {
    platform::showMessage(text);
}

// A cancelled choice or a file that cannot be read leaves the current text and filename_ as they
// were. A file that is read replaces the whole text, including markers already dropped into it.
void CustomWiz::OpenButton_Action() {
    const std::optional<QString> file = platform::interaction().chooseOpenFile(
        QStringLiteral("Select the html file to make into the template"), {});
    if (!file)
        return;
    const platform::ReadResult read = platform::readNamedFile(*file, kMaxPageBytes);
    if (!read.bytes) {
        platform::showMessage(QStringLiteral("Error in InButton2"));
        return;
    }
    page_->setPlainText(platform::decodeText(*read.bytes));
    filename_ = site::adhoc::templateStem(QFileInfo(*file).fileName());
}

// Asks the template cutter itself and does no search of its own, so a text passes here just when
// the cutter finds no marker lacking.
bool CustomWiz::CheckCustom(const QString& text) {
    if (!site::pages::cutTemplate(text).lacksMarkers())
        return true;
    platform::showMessage(site::pages::missingMarkersMessage());
    return false;
}

// Gives the path only once the file is written. Missing markers, a cancelled choice and a failed
// write all give nullopt, on which both callers leave the window open with its text. The markers
// are checked first, so the user is not asked for a name in vain.
std::optional<QString> CustomWiz::saveTemplate() {
    const QString text = page_->toPlainText();
    if (!CheckCustom(text))
        return std::nullopt;
    const std::optional<QString> file = platform::interaction().chooseSaveFile(
        QStringLiteral("Save the template"), site::adhoc::suggestedTemplateName(filename_),
        {QStringLiteral("Web pages (*.html *.htm)")});
    if (!file)
        return std::nullopt;
    // Written whole or not at all: a failed write keeps the file there was.
    if (!platform::writeTextAtomically(*file, text))
        return std::nullopt;
    return file;
}

// Leaves the settings alone, so the template in use stays in use.
void CustomWiz::LoadCustom1() {
    if (saveTemplate())
        close();
}

// Saves before it touches the settings, so a save that gives no file leaves them as they were.
void CustomWiz::LoadCustom2() {
    const std::optional<QString> file = saveTemplate();
    if (!file)
        return;
    // A full path does not depend on the folder the program runs in. CustomBox and BasicBox are
    // set as a pair, one on and the other off; setting only the first could leave both on.
    settings_.set(keys::prefs::CustomPathField, base::GetFullPath(QFileInfo(*file)));
    settings_.set(keys::prefs::CustomBox, true);
    settings_.set(keys::prefs::BasicBox, false);
    close();
}

} // namespace merxly::ui::adhoc
