/*
 * Builds a fixed-size, non-modal about box at fixed pixel positions. The constructor reads two
 * page addresses from the settings, gives them to the website buttons, and fills in the product
 * texts and title last, in a guarded step. The Close button and a mouse press on the box both go
 * through closeBox, which calls the project window callback before closing. Closing also deletes
 * the object, so it has to be created with new and not used afterwards.
 */
#include "ui/help/about_win.h"

#include "platform/guarded.h"
#include "settings/keys/application/desktop.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace merxly::ui::help {

using widgets::placeAt;

namespace {

QLabel* makeText(QWidget* parent, const char* name, const QString& text, const QRect& rect,
                 int size = 0) {
    auto* label = placeAt(new QLabel(text, parent), QLatin1String(name), rect);
    // Plain text keeps Qt from guessing at markup, so a version string with angle brackets is
    // shown as it is.
    label->setTextFormat(Qt::PlainText);
    // Size 0 leaves the label with the font it inherits.
    if (size > 0)
        label->setFont(widgets::layoutFont(QString(), size));
    return label;
}

} // namespace

AboutWin::AboutWin(const settings::Settings& settings, const QString& currentVersion,
                   std::function<void()> showProjectWindow, UrlOpener openUrl, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      showProjectWindow_(std::move(showProjectWindow)) {
    setObjectName(QStringLiteral("AboutWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(595, 320);
    setModal(false);

    makeText(this, "VersionText", QStringLiteral("Version ") + currentVersion, {330, 288, 250, 18},
             11)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* product = makeText(this, "StaticText3", QString(), {20, 18, 440, 22}, 13);
    auto* description = makeText(this, "StaticText2", QString(), {20, 52, 420, 80}, 11);
    description->setWordWrap(true);
    auto* logo = placeAt(new QLabel(this), QStringLiteral("Canvas1"), {450, 10, 128, 128});
    logo->setPixmap(productLogo());

    auto* group = placeAt(new QGroupBox(QStringLiteral("Also From Merxly Labs"), this),
                          QStringLiteral("GroupBox1"), {20, 160, 555, 110});
    makeText(group, "StaticText1",
             QStringLiteral("FleckWaterMark - Protect your images by watermarking them"),
             {15, 30, 400, 22});
    makeText(group, "StaticText4",
             QStringLiteral("Merx Web Albums - Create custom web photo albums"), {15, 68, 400, 22});
    const QString watermarkPage = settings.get(keys::Maker::WatermarkPage);
    const QString albumsPage = settings.get(keys::Maker::WebAlbumsPage);
    // Each handler holds its own copies of the opener and the address, so a later settings change
    // does not reach an open box. With an empty opener a click does nothing.
    connect(ui::widgets::placeButton(group, "FWMButton", QStringLiteral("View Website"),
                                     {430, 28, 110, 26}),
            &QPushButton::clicked, this, [openUrl, watermarkPage] {
                if (openUrl)
                    openUrl(QUrl(watermarkPage));
            });
    connect(ui::widgets::placeButton(group, "ZWAButton", QStringLiteral("View Website"),
                                     {430, 66, 110, 26}),
            &QPushButton::clicked, this, [openUrl, albumsPage] {
                if (openUrl)
                    openUrl(QUrl(albumsPage));
            });
    connect(
        ui::widgets::placeButton(this, "CloseButton1", QStringLiteral("Close"), {20, 284, 80, 26}),
        &QPushButton::clicked, this, &AboutWin::closeBox);

    // The lambda captures the local label pointers by reference, so it may run during the
    // constructor but must not be kept for later.
    platform::guarded(QStringLiteral("Error in AboutOpen"), false, [&] {
        // The 48 spaces push the maker's name to the right on the same line. They survive because
        // the label is plain text; rich text would fold them into one.
        product->setText(QStringLiteral("Merxly Professional") + QString(48, QLatin1Char(' ')) +
                         QStringLiteral("By Merxly Labs"));
        description->setText(QStringLiteral("     Merxly Professional allows you to create "
                                            "Multi-Category Multi-Option Shopping Carts\n\n"
                                            "See the read me for all other many options."));
        setWindowTitle(QStringLiteral("About Merxly Professional"));
        centreAboveMiddle(this);
        return true;
    });
}

// The callback runs while the box is still open, and an empty one is skipped. close() comes last
// because WA_DeleteOnClose ends the object's life after it.
void AboutWin::closeBox() {
    if (showProjectWindow_)
        showProjectWindow_();
    close();
}

// Labels and the group box pass their presses up to here, so a click on them closes the box as
// well. A left press on a button is taken by that button, which is why "View Website" leaves the
// box open.
void AboutWin::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    closeBox();
}

} // namespace merxly::ui::help
