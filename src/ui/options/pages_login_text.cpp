// The simple login, above and below text, and discounts and coupons pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/header_footer.h"
#include "site/pages/login_page.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace merxly::ui::options {

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// Builds four option pages and returns the rows that tie the simple login to the settings.
// buildLoginTextPages has to run before loginTextRows, which hands on the check box and password
// field made by buildLoginPage. The two text areas are bound to their settings as they are made,
// while the login's two controls wait for the rows. The login acts through the pre-processing
// text: the last row fills that text when the login is on, and unticking the box empties it again
// if it is still the generated one.
constexpr int kPhpSuffix = 3;

} // namespace

// The four builders use none of each other's controls, so their order is free. Each fills a page
// of fixed number, so renumbering the pages means changing the builders too.
void OptionsWindow::buildLoginTextPages() {
    buildLoginPage();
    buildAboveTextPage();
    buildBelowTextPage();
    buildDiscountsPage();
}

// Page 7 "Simple Login".
void OptionsWindow::buildLoginPage() {
    auto* outer = new QVBoxLayout(page(7));
    auto* login = group(QStringLiteral("GroupBoxX(17)"), QStringLiteral("Simple Login Using PHP"));
    outer->addWidget(login);
    outer->addStretch();
    auto* column = new QVBoxLayout(login);
    // The local name serves the connection further down, and loginBox_ keeps the same box for
    // loginTextRows. The label and the password field are registered under the same Enabler::Login
    // as this box.
    QCheckBox* box = loginBox_ = enabler(
        Enabler::Login, checkBox(QStringLiteral("fphploginbox"),
                                 QStringLiteral("Enable Simple Login (requires php and uses "
                                                "sessions)")));
    column->addWidget(box);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(enabled(
        Enabler::Login, label(QStringLiteral("StaticTextX(65)"), QStringLiteral("Password:"))));
    QLineEdit* password = loginPass_ =
        enabled(Enabler::Login, field(QStringLiteral("fphploginpass")));
    // The echo mode masks only what is drawn. text() still returns the typed characters, so the
    // row for PHPloginPass works with the real password.
    password->setEchoMode(QLineEdit::Password);
    passwordRow->addWidget(password);
    column->addLayout(passwordRow);
    column->addWidget(
        label(QStringLiteral("StaticTextX(64)"),
              QStringLiteral(
                  "People viewing the pages over the web must log in. The password sits in the PHP "
                  "code block at the head of every page, which a PHP server runs without sending "
                  "it to the browser, so the pages then work only on a PHP server that has "
                  "sessions.\n\nMore elaborate schemes (a password in a database or a file) can be "
                  "written into the pre-processing text of the Advanced page: turning the simple "
                  "login on only supplies that pre-processing text."),
              true));
    // toggled fires on a change of state made by code as well as by a click, so loading a stored
    // login into the box runs this too.
    connect(box, &QCheckBox::toggled, this, [this](bool on) {
        // indexSuffix_ is looked up when the box changes, not while this page is built, so the
        // suffix pop-up may be made later; while it is null the step is skipped. A current index
        // of 0 moves to 3, and an index of 3 is left alone. Unticking the box does not bring the
        // earlier suffix back.
        if (on) {
            // The login needs PHP pages.
            if (indexSuffix_ && indexSuffix_->currentIndex() != kPhpSuffix)
                indexSuffix_->setCurrentIndex(kPhpSuffix);
            return;
        }
        // The login text is rebuilt from the stored password, not from the field. A password typed
        // but not yet stored would give a text that differs from the one already in the settings.
        const QString loginPage =
            site::pages::joinLoginPage(settings_.get(keys::shoppingcart::PHPloginPass));
        // Only a text equal to the generated login, letter case aside, is emptied. A single added
        // character makes the comparison nonzero, and the edited text stays.
        if (settings_.get(keys::shoppingcart::PreprocessingText)
                .compare(loginPage, Qt::CaseInsensitive) == 0)
            settings_.set(keys::shoppingcart::PreprocessingText, QString());
    });
}

// Page 16 "Above Text".
void OptionsWindow::buildAboveTextPage() {
    auto* outer = new QVBoxLayout(page(16));
    auto* above =
        group(QStringLiteral("GroupBoxX(10)"), QStringLiteral("Enter Text To Go Above The Table"));
    outer->addWidget(above);
    auto* column = new QVBoxLayout(above);
    column->addWidget(label(QStringLiteral("StaticTextX(38)"),
                            QStringLiteral("This text will go above the table with the images "
                                           "on all the pages."),
                            true));
    // Bound where it is made, so HeaderField needs no row in loginTextRows.
    column->addWidget(
        bound(area(QStringLiteral("pHeaderField")), wb::text(keys::prefs::HeaderField)));
    auto* indexRow = new QHBoxLayout;
    indexRow->addWidget(launcher(QStringLiteral("ABButton"),
                                 QStringLiteral("Configure above and below"),
                                 QStringLiteral("MainIndexWin")));
    indexRow->addWidget(label(QStringLiteral("ABOVEBELOWTEXT"),
                              QStringLiteral("Configure the above and below text for the main "
                                             "index page\n(the page that shows all the "
                                             "categories)")));
    indexRow->addStretch();
    outer->addLayout(indexRow);
}

// Page 17 "Below Text".
void OptionsWindow::buildBelowTextPage() {
    auto* outer = new QVBoxLayout(page(17));
    auto* below =
        group(QStringLiteral("GroupBoxX(11)"), QStringLiteral("Enter Text to go Below the table"));
    outer->addWidget(below);
    auto* column = new QVBoxLayout(below);
    column->addWidget(label(QStringLiteral("StaticTextX(39)"),
                            QStringLiteral("This text will go below the table with the images "
                                           "on all the pages."),
                            true));
    // A plain text editor keeps typed HTML as characters instead of rendering it, so the tags
    // reach FooterField as they were entered.
    column->addWidget(bound(named(new QPlainTextEdit, QStringLiteral("pFooterField")),
                            wb::text(keys::prefs::FooterField)));
}

// Page 21 "Discounts/Coupons".
void OptionsWindow::buildDiscountsPage() {
    // Nothing on this page is bound to a setting. It holds explanations and two launchers, which
    // is why loginTextRows has no row for it.
    auto* outer = new QVBoxLayout(page(21));
    outer->addWidget(label(QStringLiteral("StaticTextX(69)"),
                           QStringLiteral("Discounts let you give discounts to consumers that "
                                          "order over a certain amount or quantity. Discounts "
                                          "will apply to any customer that hits the discount "
                                          "that you set."),
                           true));
    // The left alignment keeps the button at its own width; without it the column would stretch
    // the button across the page.
    outer->addWidget(launcher(QStringLiteral("PushButton2"),
                              QStringLiteral("Enable and Configure Discounts"),
                              QStringLiteral("DiscountWin")),
                     0, Qt::AlignLeft);
    outer->addSpacing(24);
    outer->addWidget(label(QStringLiteral("StaticTextX(102)"),
                           QStringLiteral("Coupons let you customize the saving that each user "
                                          "gets. You can change the coupons without updating "
                                          "the rest of the site (you just modify the "
                                          "coupon.txt file or you can use the coupon "
                                          "wizard)."),
                           true));
    outer->addWidget(launcher(QStringLiteral("PushButton12"),
                              QStringLiteral("Enable and Configure Coupons"),
                              QStringLiteral("CouponWin")),
                     0, Qt::AlignLeft);
    outer->addStretch();
}

// The control pointers are read while the list is made, so buildLoginPage must have set loginBox_
// and loginPass_ by then.
QList<OptionRow> OptionsWindow::loginTextRows() {
    return {
        {40, 40, wb::checkBox(loginBox_, sc::PHPlogin)},
        {40, 40, wb::text(loginPass_, sc::PHPloginPass)},
        // With the login on, an empty pre-processing text becomes the login.
        {0, 40,
         bind::hook(this, {},
                    [](settings::Settings& s) {
                        // Both values come from s and not from the controls, so the two rows above
                        // must have stored theirs before this hook runs. trimmed() lets a text of
                        // blanks and line breaks count as empty: with the login on, two spaces are
                        // replaced by the generated page, while a text of "x" is kept.
                        if (s.get(sc::PHPlogin) && s.get(sc::PreprocessingText).trimmed().isEmpty())
                            s.set(sc::PreprocessingText,
                                  site::pages::joinLoginPage(s.get(sc::PHPloginPass)));
                    })},
    };
}

} // namespace merxly::ui::options
