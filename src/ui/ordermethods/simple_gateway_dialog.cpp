/*
 * Builds a gateway's settings window from a list of settings, so that a gateway supplies data and
 * no window code. The registration object hands over a factory under the window's name. The
 * window's constructor turns the list into labels, fields and check boxes, then adds the PHP Email
 * group, the checks of the required fields and the buttons. It loads the settings last, when the
 * controls and their bindings are in place.
 */
#include "ui/ordermethods/simple_gateway_dialog.h"

#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/ordermethods/php_email_group.h"
#include "ui/ordermethods/settings_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace merxly::ui::ordermethods {

namespace {

QString staticTextName(int index) {
    return QStringLiteral("StaticTextx(%1)").arg(index);
}

// What Save says of a required setting left empty: its label without the
// colon.
QString emptyMessage(const QString& label) {
    QString name = label.trimmed();
    // Strips the marks one at a time: "API key*:" loses the colon, then the star, and the message
    // reads "Please enter the API key".
    while (name.endsWith(u':') || name.endsWith(u'*'))
        name.chop(1);
    return QStringLiteral("Please enter the %1").arg(name.trimmed());
}

class SimpleGatewayWin final : public SettingsDialog {
public:
    SimpleGatewayWin(settings::Settings& s, widgets::WindowOpener& opener,
                     const SimpleGatewayForm& form)
        : SettingsDialog(s, QString::fromLatin1(form.windowName), form.title, form.size) {
        QLabel* intro = label(staticTextName(0), form.intro);
        intro->setWordWrap(true);
        body()->addWidget(intro);
        auto* grid = new QGridLayout;
        int labels = 0;
        QList<SaveCheck> required;
        for (const GatewaySetting& setting : form.settings) {
            // An empty QGridLayout already counts one row, so the first setting lands in row 1 and
            // each later one a row below.
            const int row = grid->rowCount();
            if (const auto* box = std::get_if<settings::Key<bool>>(&setting.key)) {
                grid->addWidget(fieldFor(*box, setting.label), row, 0, 1, 2);
                continue;
            }
            const auto& text = std::get<settings::Key<QString>>(setting.key);
            grid->addWidget(label(staticTextName(++labels), setting.label), row, 0);
            QLineEdit* field = fieldFor(text, setting.secret);
            grid->addWidget(field, row, 1);
            if (setting.required)
                required.append(emptyCheck(field, emptyMessage(setting.label)));
        }
        grid->setColumnStretch(1, 1);
        body()->addLayout(grid);
        QGroupBox* box = group(QStringLiteral("GroupBoxx(1)"), QStringLiteral("PHP Email"));
        body()->addWidget(box);
        PhpEmailGroupLook look;
        // The intro is label 0 and check boxes take no number: with three text settings the labels
        // end at StaticTextx(3) and the group starts at 4.
        look.firstLabel = labels + 1;
        addPhpEmailGroup(*this, *box, opener, look);
        // After the group's, as the other gateways check.
        for (SaveCheck& check : required)
            addCheck(std::move(check));
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), true);
        load();
    }
};

} // namespace

SettingsDialog* makeSimpleGatewayWin(settings::Settings& settings, widgets::WindowOpener& opener,
                                     const SimpleGatewayForm& form) {
    return new SimpleGatewayWin(settings, opener, form);
}

SimpleGatewayDialog::SimpleGatewayDialog(SimpleGatewayForm form) {
    // The factory keeps its own copy of the form, but windowName is copied as a pointer, so its
    // characters must last as long as the registration.
    registerOrderMethodDialog(
        form.windowName, [form](settings::Settings& s, widgets::WindowOpener& opener) -> QWidget* {
            return makeSimpleGatewayWin(s, opener, form);
        });
}

} // namespace merxly::ui::ordermethods
