/*
 * Turns an item the user describes into add-to-cart tags for one of three carts, and shows them in
 * two text fields for pasting into other pages. The constructor makes the layout object, then
 * three builders place the controls and connect the buttons. Both action buttons take the same
 * path: the item is checked, the snippets are made for the cart whose radio button is on, and the
 * button's picture is copied to the site's folder. The sample button goes on to write a page from
 * the two fields and open it. The item is kept nowhere but in the controls, so each run reads them
 * again.
 */
#include "ui/adhoc/adhoc_win.h"

#include "model/site_secret.h"
#include "platform/app_paths.h"
#include "platform/user_interaction.h"
#include "project/adhoc_sample.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/application/output.h"
#include "settings/keys/methods/paypal.h"
#include "site/output/site_output.h"
#include "ui/widgets/anchored_placement.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/window_opener.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace merxly::ui::adhoc {
namespace {

using A = widgets::AnchoredPlacement;
using site::adhoc::CartKind;

// Going through fromLocalFile() keeps a path a path: in "shop#1/Sample.html" the "#" is encoded,
// where a URL parsed from the bare text would end its path there and read the rest as a fragment.
void openWithDesktop(const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Takes the folder SampleButton_Action() has just written to, so the command in the text names the
// place where the sample really is.
QString sampleNotice(const QString& folder) {
    return QStringLiteral(
               "Please remember that some browsers keep no cookies for pages opened straight "
               "from the disk, so the cart of a page opened as a file may not work there. Test "
               "it on your web server, or view the folder through a local web server: for "
               "example, run \"php -S localhost:8000\" in the folder ") +
           folder +
           QStringLiteral(" and open http://localhost:8000/Sample.html. This also affects "
                          "coupons if previewing them locally.");
}

} // namespace

// Keeps references to the settings and the opener, so both must outlive the window. A closed
// window deletes itself, so it has to be created with new, and no pointer to it may be used after
// that. openFile_ starts as the desktop's opener until setFileOpener() replaces it.
AdHocWin::AdHocWin(settings::Settings& settings, widgets::WindowOpener& opener, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), opener_(opener),
      openFile_(openWithDesktop) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AdHocWin"));
    setWindowTitle(QStringLiteral("Ad hoc cart maker"));
    setMinimumSize(64, 64);
    // Must exist before the builders run, since each control is placed through it. The rectangles
    // below are measured in this 730 by 640 layout: the sample button, for one, ends at 524 + 186
    // = 710, which leaves 20 to the right edge. Change this size and the rectangles together.
    placement_ = new A(this, QSize(730, 640));

    buildCartChoice();
    buildItemFields();
    buildTagFields();
    resize(730, 640);
}

// Returns the label so that a caller can go on to set its wrapping or alignment. The window is its
// parent and so owns it.
QLabel* AdHocWin::addLabel(const QString& name, const QString& text, QRect rect, int anchors) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    // Some labels name the head and body tags with their angle brackets. Left to guess, QLabel
    // could take such a text for rich text and drop the tags from view.
    l->setTextFormat(Qt::PlainText);
    placement_->place(l, rect, anchors);
    return l;
}

QPushButton* AdHocWin::addButton(const QString& name, const QString& caption, QRect rect,
                                 int anchors) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    placement_->place(b, rect, anchors);
    return b;
}

// The radio buttons all have the window as parent, and Qt keeps just one of those with a shared
// parent on, so no button group is needed.
QRadioButton* AdHocWin::addRadio(const QString& name, const QString& caption, QRect rect) {
    auto* r = new QRadioButton(caption, this);
    r->setObjectName(name);
    placement_->place(r, rect, A::None);
    return r;
}

// Anchored on both sides and at the top but not at the bottom, so an area widens with the window
// and keeps its height.
widgets::EditSelectAllArea* AdHocWin::addArea(const QString& name, QRect rect) {
    auto* a = new widgets::EditSelectAllArea(this);
    a->setObjectName(name);
    a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placement_->place(a, rect, A::Left | A::Top | A::Right);
    return a;
}

// A template so that the caller gets back the field's own type: name_ takes an EditSelectAllField
// and cost_ an EditNumField from the same call. The field comes ready made, with the window
// already its parent.
template <typename Field>
Field* AdHocWin::addField(Field* field, const QString& name, QRect rect, int anchors) {
    field->setObjectName(name);
    placement_->place(field, rect, anchors);
    return field;
}

// Which cart the button adds to, and the settings of the other two.
void AdHocWin::buildCartChoice() {
    auto* intro =
        addLabel(QStringLiteral("StaticTextX1"),
                 QStringLiteral("The Ad hoc cart lets you create \"Add to cart\" buttons for "
                                "your items.  You can take those tags and easily add them "
                                "to other pages.  It requires the viewcart and checkout, "
                                "and checkout pages to be in the same folder."),
                 {20, 2, 687, 47}, A::Left | A::Top);
    intro->setWordWrap(true);
    normal_ = addRadio(QStringLiteral("RadioNormal"), QStringLiteral("MXP Cart (normal)"),
                       {20, 52, 137, 20});
    payPal_ = addRadio(QStringLiteral("RadioPaypal"),
                       QStringLiteral("PayPal (can not use shipping)"), {189, 52, 217, 20});
    auto* configurePayPal =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Configure"), {417, 53, 80, 20}, 0);
    google_ = addRadio(QStringLiteral("RadioGoogle"), QStringLiteral("Google"), {513, 52, 92, 20});
    auto* configureGoogle =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Configure"), {617, 52, 80, 20}, 0);
    normal_->setChecked(true);
    // Only the choice the user makes runs its handler, as a click does.
    connect(normal_, &QRadioButton::clicked, this, &AdHocWin::RadioNormal_Action);
    connect(payPal_, &QRadioButton::clicked, this, &AdHocWin::RadioPaypal_Action);
    connect(google_, &QRadioButton::clicked, this, &AdHocWin::RadioGoogle_Action);
    // Both open their service's settings, whichever cart is chosen.
    const QString payPalWindow = QStringLiteral("PayPal");
    const QString googleWindow = QStringLiteral("GoogleWin");
    // Asked once, while the window is built: a button whose window cannot be opened at that time
    // stays disabled for as long as this window lives.
    configurePayPal->setEnabled(opener_.canOpen(payPalWindow));
    configureGoogle->setEnabled(opener_.canOpen(googleWindow));
    // The window's name is captured by value, because the lambda runs long after this method and
    // its locals are gone.
    connect(configurePayPal, &QPushButton::clicked, this,
            [this, payPalWindow] { opener_.open(payPalWindow); });
    connect(configureGoogle, &QPushButton::clicked, this,
            [this, googleWindow] { opener_.open(googleWindow); });
}

// The item, and the button that makes its tags.
void AdHocWin::buildItemFields() {
    addLabel(QStringLiteral("StaticTextX0"), QStringLiteral("Item Cart Name *"), {20, 86, 110, 20},
             A::Left | A::Top);
    name_ = addField(new widgets::EditSelectAllField(this), QStringLiteral("namefield"),
                     {142, 86, 210, 20}, A::Left | A::Top);
    addLabel(QStringLiteral("StaticTextX2"), QStringLiteral("Item Cart Number (must be unique)*"),
             {359, 87, 239, 20}, A::Top | A::Right)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    number_ = addField(new widgets::EditSelectAllField(this), QStringLiteral("numberfield"),
                       {610, 85, 100, 22}, A::Top | A::Right);
    addLabel(QStringLiteral("StaticTextX3"), QStringLiteral("Item Cost *"), {20, 118, 110, 20},
             A::Left | A::Top);
    cost_ = addField(new widgets::EditNumField(this), QStringLiteral("CostField"),
                     {142, 118, 55, 20}, A::Left | A::Top);
    // Cost and shipping both start at "0", so a field the user leaves alone gives item() a number
    // and not an empty text.
    cost_->setText(QStringLiteral("0"));
    addLabel(QStringLiteral("StaticTextX4"), QStringLiteral("Item Shipping (leave at 0 for none)"),
             {214, 121, 258, 17}, A::Top | A::Right);
    ship_ = addField(new widgets::EditNumField(this), QStringLiteral("ShipField"),
                     {451, 118, 55, 20}, A::Top | A::Right);
    ship_->setText(QStringLiteral("0"));
    auto* create = addButton(QStringLiteral("CreateButton"), QStringLiteral("Create My Button"),
                             {537, 119, 173, 22}, A::Top | A::Right);
    create->setDefault(true);
    userCost_ = new QCheckBox(QStringLiteral("Let the user enter the cost"), this);
    addField(userCost_, QStringLiteral("UserCostBox"), {20, 150, 486, 20}, A::None);
    connect(create, &QPushButton::clicked, this, &AdHocWin::CreateButton_Action);
}

// The tags for the head and the body of a page, and the bottom row.
void AdHocWin::buildTagFields() {
    addLabel(
        QStringLiteral("StaticTextX5"),
        QStringLiteral("Put the below in the head section (between the <head> and </head tags)"),
        {20, 182, 601, 22}, A::Left | A::Top | A::Right);
    header_ = addArea(QStringLiteral("headerField"), {20, 216, 687, 176});
    addLabel(QStringLiteral("StaticTextX6"),
             QStringLiteral("Put the below in the body section of your html page (between <body> "
                            "and </body>)"),
             {20, 404, 677, 22}, A::Left | A::Top | A::Right);
    body_ = addArea(QStringLiteral("bodyfield"), {20, 438, 687, 150});
    auto* close = addButton(QStringLiteral("PushButton3"), QStringLiteral("Close"),
                            {20, 600, 80, 20}, A::Left | A::Bottom);
    addLabel(QStringLiteral("StaticText8"), QStringLiteral("* items are required"),
             {255, 600, 177, 20}, A::Left | A::Bottom);
    auto* sample = addButton(QStringLiteral("SampleButton"), QStringLiteral("Show sample page"),
                             {524, 600, 186, 20}, A::Right | A::Bottom);
    connect(sample, &QPushButton::clicked, this, &AdHocWin::SampleButton_Action);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

// Undoes what the other two choices switch off: PayPal disables the shipping field, Google the
// cost checkbox and the head field.
void AdHocWin::RadioNormal_Action() {
    userCost_->setEnabled(true);
    header_->setEnabled(true);
    body_->setEnabled(true);
    // Shipping goes with the built-in cart again after PayPal.
    ship_->setEnabled(true);
}

void AdHocWin::RadioPaypal_Action() {
    if (payPal_->isChecked()) {
        // A PayPal link carries no shipping.
        ship_->setEnabled(false);
        // An empty PayEmail does not undo the choice: the user is told, gets the PayPal window to
        // fill it in, and the radio button stays on.
        if (settings_.get(keys::prefs::PayEmail).isEmpty()) {
            platform::showMessage(QStringLiteral("please configure your paypal account"));
            opener_.open(QStringLiteral("PayPal"));
        }
    } else {
        ship_->setEnabled(true);
    }
    userCost_->setEnabled(true);
    header_->setEnabled(true);
    body_->setEnabled(true);
}

void AdHocWin::RadioGoogle_Action() {
    userCost_->setEnabled(false);
    header_->setEnabled(!google_->isChecked());
    // Needed when PayPal was the choice before, since that had switched the shipping field off.
    ship_->setEnabled(true);
}

// Takes the controls as they stand, enabled or not, so shipping typed before a switch to PayPal is
// still in the item. Cost and shipping stay text; nothing is parsed here.
site::adhoc::Item AdHocWin::item() const {
    site::adhoc::Item item;
    item.name = name_->text();
    item.number = number_->text();
    item.cost = cost_->text();
    item.shipping = ship_->text();
    item.visitorCost = userCost_->isChecked();
    return item;
}

// Google is what remains when neither of the others is on. That holds because buildCartChoice()
// checks the normal cart at the start, so one of the three is on from then.
CartKind AdHocWin::kind() const {
    if (normal_->isChecked())
        return CartKind::BuiltIn;
    if (payPal_->isChecked())
        return CartKind::PayPal;
    return CartKind::Google;
}

// Has to pass before any snippet is made; both action buttons begin with it. Focus goes to the
// name field for a problem with the name and to the number field for any other, so a problem in a
// further field would need a case of its own here.
bool AdHocWin::itemAccepted() {
    const std::optional<site::adhoc::ItemProblem> problem = site::adhoc::checkItem(item());
    if (!problem)
        return true;
    platform::showMessage(problem->message);
    (problem->field == site::adhoc::ItemProblem::Field::Name ? name_ : number_)->setFocus();
    return false;
}

// Builds the tags afresh from the controls on each call, shows any messages, then fills the
// fields. ensureAdhocSecret() is called in the built-in case alone.
std::optional<site::buttons::ImageCopy> AdHocWin::makeSnippets() {
    site::adhoc::Snippets snippets;
    switch (kind()) {
    case CartKind::BuiltIn:
        // Signed with the project's key, made now if the project has none:
        // the next publish writes the same key into the site's price book.
        snippets = site::adhoc::builtInSnippets(
            site::buttons::readButtonSettings(
                settings_, platform::AppPaths::resourceFolder(QStringLiteral("buttons"))),
            item(), site::adhoc::cartScript(settings_), model::ensureAdhocSecret(settings_));
        break;
    case CartKind::PayPal:
        snippets.body = site::adhoc::payPalBody(settings_, item());
        break;
    case CartKind::Google:
        snippets = site::adhoc::googleSnippets(settings_, item());
        break;
    }
    for (const QString& message : std::as_const(snippets.messages))
        platform::showMessage(message);
    // The head is optional while the body is written on every call: with no head given, the head
    // field is left as it is.
    if (snippets.head)
        widgets::EditSelectAllArea::showStored(header_, *snippets.head);
    widgets::EditSelectAllArea::showStored(body_, snippets.body);
    return snippets.image;
}

void AdHocWin::CreateButton_Action() {
    if (itemAccepted())
        createButton();
}

// Expects an item already accepted. The image is returned whether or not it was copied, since
// SampleButton_Action() hands it to the sample writer, which works in a folder of its own.
std::optional<site::buttons::ImageCopy> AdHocWin::createButton() {
    const std::optional<site::buttons::ImageCopy> image = makeSnippets();
    // The button's picture goes beside the pages of the site, when there
    // is a site folder to put it in.
    const QString outputFolder = settings_.get(keys::prefs::outfield);
    // With no output folder set, or no picture file at the source, the copy is skipped. A copy
    // that fails is reported, and the tags stay in the fields either way.
    if (image && !outputFolder.isEmpty() && QFileInfo(image->source).isFile()) {
        site::FolderOutput output(outputFolder);
        if (const site::MaybeProblem problem = output.copy(image->source, image->fileName))
            platform::showMessage(problem->text);
    }
    return image;
}

// Goes through the whole create step first, so the user need not press Create before: the fields
// are filled and the picture is copied just the same.
void AdHocWin::SampleButton_Action() {
    if (!itemAccepted())
        return;
    const std::optional<site::buttons::ImageCopy> image = createButton();
    // Reads the text back out of the two fields, so createButton() has to have filled them by now.
    const QString page =
        site::adhoc::samplePage(header_->toPlainText(), cost_->text(), body_->toPlainText());
    // The sample goes to a folder among the program's own files and not to the site's output
    // folder, so it can be made before an output folder is set.
    const QString folder = platform::AppPaths::configFile(QStringLiteral("Samples"));
    const merxly::project::AdHocSampleResult result =
        merxly::project::writeAdHocSample(settings_, folder, page, image);
    // Problems can come with a page or without one. Without a page they are shown and the run ends
    // here; with one they are shown below, a line each, and the page still opens.
    if (!result.written) {
        platform::showMessage(QStringLiteral("Error in create demo in ad hoc: ") +
                              result.problems.join(u' '));
        return;
    }
    if (!result.problems.isEmpty())
        platform::showMessage(result.problems.join(u'\n'));
    // Shown with the first sample that gets written, then no more: the flag set below is kept in
    // the settings.
    if (!settings_.get(keys::prefs::ShowedMacWarning)) {
        platform::showMessage(sampleNotice(folder));
        settings_.set(keys::prefs::ShowedMacWarning, true);
    }
    // The page comes first, then the folder that the notice speaks of. Both go through openFile_,
    // so an opener set in its place gets two calls.
    openFile_(result.page);
    openFile_(folder);
}

} // namespace merxly::ui::adhoc
