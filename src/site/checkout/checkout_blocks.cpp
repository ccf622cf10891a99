#include "site/checkout/checkout_blocks.h"

#include "base/xml_element.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout.h"
#include "settings/keys/money.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/escape/escape.h"
#include "site/templates/template_renderer.h"

using merxly::base::kCr;
using merxly::settings::Settings;
namespace escape = merxly::site::escape;

namespace merxly::site::checkout {

namespace {

QString n(int number) {
    return QString::number(number);
}
QString quoted(int number) {
    return u'"' + QString::number(number) + u'"';
}

// N: the columns a field cell spans beside its caption.
int fieldSpan(const Settings& s) {
    return spacerSpan(s) + 1;
}

bool bi(const Settings& s, int k) {
    return s.get(keys::prefs::BI[k]);
}
QString biText(const Settings& s, int k) {
    return s.get(keys::shoppingcart::BIText[k]);
}
bool si(const Settings& s, int k) {
    return s.get(keys::prefs::SI[k]);
}

// Both per-item shipping and comments, one of them, or neither: the span
// of the cell that ends a three-field row.
QString lastCellSpan(const Settings& s) {
    const int extra =
        (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
    if (extra == 2)
        return QStringLiteral("colspan=\"3\"") + kCr;
    if (extra == 1)
        return QStringLiteral("colspan=\"2\"") + kCr;
    return {};
}

// The field shows the cart's tax region and posts it hidden.
QString regionDisplay(const QString& hiddenInput, const QString& field) {
    return hiddenInput + QStringLiteral("  <script type=\"text/javascript\"> ") +
           QStringLiteral("document.write(\"&nbsp;\" + cartAttr(X1));") +
           QStringLiteral("document.form77.") + field + QStringLiteral(".value = X1;") +
           QStringLiteral("</script> ") + kCr;
}

// A fragment of the billing fields; one that fails to fill is a fault of
// the build, which the tests catch, so the form simply lacks it.
QString fill(const QString& name, const QMap<QString, QString>& values) {
    const Rendered rendered = renderTemplate(QStringLiteral("checkout/") + name, values);
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

// A row of one billing field under its caption, the field filling the rest.
QString fieldRow(const QString& fragment, const QString& caption, int span) {
    return fill(fragment,
                {{QStringLiteral("caption"), caption}, {QStringLiteral("span"), n(span)}});
}

// The same for a field that may be the tax region's display.
QString fieldRow(const QString& caption, int span, const QString& input) {
    return fieldRow(QStringLiteral("bill-row-open.html"), caption, span) + input + kCr +
           QStringLiteral("</td></tr>") + kCr;
}

} // namespace

int spacerSpan(const Settings& s) {
    return 3 + (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
}

QString titleBackground(const Settings& s) {
    if (!s.get(keys::prefs::TitleBGBox))
        return {};
    return QStringLiteral("bgcolor=\"#") + escape::attribute(s.get(keys::prefs::TitleBG)) +
           QStringLiteral("\" ");
}

QString payPalImageButton() {
    return QStringLiteral(
        "<img src=\"https://www.paypal.com/images/x-click-but01.gif\" alt=\"PayPal submit\" "
        "onclick='UsingPayPal = 1;EnterPage(\"2\");' >");
}

QString CreateBillBar(const Settings& s) {
    const int span = fieldSpan(s);
    QString text = QStringLiteral("<tr><td ") + titleBackground(s) + QStringLiteral(" colspan=\"") +
                   n(span + 1) + QStringLiteral("\"><b>") +
                   escape::html(s.get(keys::shoppingcart::biPMText)) +
                   QStringLiteral("</b></td></tr>");
    text += QStringLiteral("<tr><td>") + escape::html(s.get(keys::shoppingcart::BIptText)) +
            QStringLiteral("</td><td colspan=\"") + n(span) + QStringLiteral("\">") + kCr;
    text += QStringLiteral(" <select name = \"Bill_Type\" size =\"1\" >");
    bool first = true;
    bool otherFirst = false;
    for (int k = 10; k <= 17; ++k) {
        if (!bi(s, k))
            continue;
        const QString caption = biText(s, k);
        text += (first ? QStringLiteral("<option selected value=\"")
                       : QStringLiteral("<option value=\"")) +
                escape::attribute(caption) + QStringLiteral("\">") + escape::html(caption) +
                QStringLiteral("</option>") + kCr;
        if (first && k >= 14)
            otherFirst = true;
        first = false;
    }
    text += QStringLiteral("</select>");
    if (s.get(keys::shoppingcart::PayPal2)) {
        text += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp; ") + payPalImageButton() + kCr;
    }
    text += QStringLiteral("</td></tr>") + kCr;
    if (otherFirst)
        return text;
    text += QStringLiteral("<tr><td> Credit Card #</td><td colspan=\"") + n(span) +
            QStringLiteral("\"> <input type=\"text\" name =\"CCnumber\" size =\"40\" ></td></tr>") +
            kCr;
    if (!bi(s, 19)) {
        text += QStringLiteral("<tr><td> Expiration Date </td><td colspan=\"") + n(span) +
                QStringLiteral("\">  <input type=\"text\" name =\"CCdate\" size =\"10\" "
                               ">(mm/yyyy)</td></tr>") +
                kCr;
        return text;
    }
    text += QStringLiteral("<tr><td> Expiration Date </td><td >  <input type=\"text\" name "
                           "=\"CCdate\" size =\"10\" >(mm/yyyy)</td>") +
            kCr;
    text += QStringLiteral("<td colspan=\"") + n(span - 2) + QStringLiteral("\">") +
            escape::html(biText(s, 19)) + QStringLiteral("</td>") + kCr;
    text +=
        QStringLiteral("<td> <input type=\"text\" name =\"CCpass\" size =\"10\" ></td></tr>") + kCr;
    text += QStringLiteral("<tr><td colspan=\"") + n(span + 1) + QStringLiteral("\">") +
            escape::markup(s.get(keys::shoppingcart::CCPassText)).trimmed() +
            QStringLiteral("</td></tr>") + kCr;
    return text;
}

QString CreateBill(const Settings& s) {
    const int span = fieldSpan(s);
    QString city = QStringLiteral("<input type=\"text\" name=\"BCity\" size=\"35\">");
    QString state = QStringLiteral("<input type=\"text\" name=\"BState\" size=\"15\" >");
    QString country = QStringLiteral("<input type=\"text\" name=\"BCountry\" size=\"30\">");
    // The saved region picker of the cart pages tells whether the site has
    // tax regions; it survives a reload of the project.
    if (!s.get(keys::shoppingcart::SalesExempt).isEmpty()) {
        switch (s.get(keys::shoppingcart::salesExemptType)) {
        case 0:
            city =
                regionDisplay(QStringLiteral("<input type=\"hidden\" name=\"BCity\" size=\"35\">"),
                              QStringLiteral("BCity"));
            country = u' ' + country;
            break;
        case 1:
            state = regionDisplay(
                QStringLiteral("<input type=\"hidden\" name=\"BState\" size=\"15\" >"),
                QStringLiteral("BState"));
            country = u' ' + country;
            break;
        case 2:
            country = regionDisplay(
                QStringLiteral("<input type=\"hidden\" name=\"BCountry\" size=\"35\">"),
                QStringLiteral("BCountry"));
            break;
        default:
            country = u' ' + country;
            break;
        }
    }

    QString text;
    for (int k = 10; k <= 17; ++k) {
        if (bi(s, k)) {
            text = CreateBillBar(s);
            break;
        }
    }
    if (!bi(s, 0))
        return text;
    bool any = false;
    for (int k = 1; k <= 19; ++k)
        any = any || bi(s, k);
    if (!any)
        return text;

    auto caption = [&](int k) { return biText(s, k); };
    const QMap<QString, QString> head{
        {QStringLiteral("span"), n(span + 1)},
        {QStringLiteral("head"), s.get(keys::shoppingcart::BIHeadText)}};
    if (s.get(keys::prefs::TitleBGBox)) {
        QMap<QString, QString> coloured = head;
        coloured.insert(QStringLiteral("colour"), s.get(keys::prefs::TitleBG));
        text += fill(QStringLiteral("bill-head-coloured.html"), coloured);
    } else {
        text += fill(QStringLiteral("bill-head.html"), head);
    }
    if (bi(s, 1))
        text += fieldRow(QStringLiteral("bill-name.html"), caption(1), span);
    if (bi(s, 18))
        text += fieldRow(QStringLiteral("bill-company.html"), caption(18), span);
    if (bi(s, 2))
        text += fieldRow(QStringLiteral("bill-street.html"), caption(2), span);
    if (bi(s, 3)) {
        text +=
            fill(QStringLiteral("bill-city-open.html"), {{QStringLiteral("caption"), caption(3)}}) +
            city + QStringLiteral("</td>") + kCr;
        if (bi(s, 4))
            text += fill(QStringLiteral("bill-state-cell-open.html"),
                         {{QStringLiteral("caption"), caption(4)}}) +
                    state + QStringLiteral("</td>") + kCr;
        else
            text += QStringLiteral("<td>&nbsp;</td>");
        const int extra =
            (s.get(keys::prefs::indship) ? 1 : 0) + (s.get(keys::prefs::Comments) ? 1 : 0);
        if (bi(s, 5) && extra > 0)
            text += fill(
                QStringLiteral("bill-zip-cell-spanning.html"),
                {{QStringLiteral("caption"), caption(5)}, {QStringLiteral("span"), n(extra + 1)}});
        else if (bi(s, 5))
            text += fill(QStringLiteral("bill-zip-cell.html"),
                         {{QStringLiteral("caption"), caption(5)}});
        else
            text += QStringLiteral("<td>&nbsp;</td>") + kCr;
        text += QStringLiteral("</tr>") + kCr;
    } else {
        if (bi(s, 4))
            text += fieldRow(caption(4), span, state);
        if (bi(s, 5))
            text += fieldRow(QStringLiteral("bill-zip.html"), caption(5), span);
    }
    if (bi(s, 6))
        text += fieldRow(caption(6), span, country);
    if (bi(s, 7) && bi(s, 8))
        text +=
            fill(QStringLiteral("bill-phone-fax.html"), {{QStringLiteral("caption"), caption(7)},
                                                         {QStringLiteral("faxCaption"), caption(8)},
                                                         {QStringLiteral("faxSpan"), n(span - 2)}});
    else if (bi(s, 7))
        text += fieldRow(QStringLiteral("bill-phone.html"), caption(7), span);
    else if (bi(s, 8))
        text += fieldRow(QStringLiteral("bill-fax.html"), caption(8), span);
    if (bi(s, 9))
        text += fieldRow(QStringLiteral("bill-email.html"), caption(9), span);
    return text;
}

QString CreateShip(const Settings& s) {
    const int span = fieldSpan(s);
    QString text;
    bool any = false;
    for (int k = 1; k <= 8; ++k)
        any = any || si(s, k);
    if (si(s, 0) && any) {
        auto caption = [&](int k) -> QString {
            return QStringLiteral("<tr><td>") + escape::html(s.get(keys::shoppingcart::SIText[k])) +
                   QStringLiteral("</td>");
        };
        auto cell = [&](int cellSpan) -> QString {
            return QStringLiteral("<td colspan=") + quoted(cellSpan) + u'>';
        };
        text += QStringLiteral("<tr><td ") + titleBackground(s) + QStringLiteral(" colspan=") +
                quoted(span + 1) + QStringLiteral("><b>") +
                escape::markup(s.get(keys::shoppingcart::SIHeadtext)) +
                QStringLiteral("</b> &nbsp;</td></tr>") + kCr;
        if (s.get(keys::prefs::SISameBI))
            text +=
                QStringLiteral("<tr><td colspan=") + quoted(span + 1) + u'>' + kCr +
                QStringLiteral("<input type=\"checkbox\" name=\"SameAsBill\" onclick=\"SAB();\">") +
                escape::markup(s.get(keys::shoppingcart::SISameBIText)) + kCr +
                QStringLiteral("</td></tr>") + kCr;
        if (si(s, 1))
            text += caption(1) + kCr + cell(span) +
                    QStringLiteral("<input type=\"text\" name=\"Name\" size=\"55\"></td></tr>") +
                    kCr;
        if (si(s, 2))
            text += caption(2) + cell(span) +
                    QStringLiteral("<input type=\"text\" name=\"Street\" size=\"55\"></td></tr>") +
                    kCr;
        if (si(s, 3)) {
            text += caption(3) + kCr +
                    QStringLiteral("<td><input type=\"text\" name=\"City\" size=\"35\"></td>") +
                    kCr;
            if (si(s, 4))
                text +=
                    QStringLiteral("<td>") + escape::html(s.get(keys::shoppingcart::SIText[4])) +
                    QStringLiteral("</td>") + kCr +
                    QStringLiteral("<td><input type=\"text\" name=\"State\" size=\"15\"></td>") +
                    kCr;
            else
                text += QStringLiteral("<td>&nbsp;</td>") + kCr;
            if (si(s, 5))
                text += QStringLiteral("<td ") + lastCellSpan(s) + QStringLiteral("nowrap>") +
                        escape::html(s.get(keys::shoppingcart::SIText[5])) +
                        QStringLiteral(" <input type=\"text\" name=\"Zip\" size=\"15\" ></td>") +
                        kCr;
            else
                text += QStringLiteral("<td>&nbsp;</td>") + kCr;
            text += QStringLiteral("</tr>") + kCr;
        } else {
            if (si(s, 4))
                text +=
                    caption(4) + kCr + cell(span) +
                    QStringLiteral(" <input type=\"text\" name=\"State\" size=\"15\"></td></tr>") +
                    kCr;
            if (si(s, 5))
                text +=
                    caption(5) + kCr + cell(span) +
                    QStringLiteral(" <input type=\"text\" name=\"Zip\" size=\"15\"></td></tr>") +
                    kCr;
        }
        if (si(s, 6))
            text +=
                caption(6) + kCr + cell(span) +
                QStringLiteral(" <input type=\"text\" name=\"Country\" size =\"30\"></td></tr>") +
                kCr;
        if (si(s, 7)) {
            text += caption(7) + kCr;
            if (si(s, 8))
                text +=
                    QStringLiteral(" <td><input type=\"text\" name=\"Phone\" size=\"20\" ></td>") +
                    kCr + QStringLiteral("<td>") +
                    escape::html(s.get(keys::shoppingcart::SIText[8])) + QStringLiteral("</td>") +
                    cell(span - 2) +
                    QStringLiteral(" <input type=\"text\" name =\"Fax\" size=\"20\">") + kCr;
            else
                text += cell(span) +
                        QStringLiteral(" <input type=\"text\" name=\"Phone\" size=\"20\">") + kCr;
            text += QStringLiteral("</td></tr>") + kCr;
        } else if (si(s, 8)) {
            text += caption(8) + kCr + cell(span) +
                    QStringLiteral(" <input type=\"text\" name=\"Fax\" size=\"20\"></td></tr>") +
                    kCr;
        }
    }
    return text + CreateComments(s);
}

QString CreateComments(const Settings& s) {
    if (!s.get(keys::prefs::CommentsBox))
        return {};
    const int width = spacerSpan(s) + 2;
    return QStringLiteral(" <tr>  <td colspan=") + quoted(width) + u'>' +
           escape::markup(s.get(keys::prefs::TextComments)) + QStringLiteral("  </td> </tr>") +
           kCr + QStringLiteral(" <tr>  <td colspan=") + quoted(width) +
           QStringLiteral("><p>   <textarea name=\"theComments\" Rows=") + quoted(width) +
           QStringLiteral(" Cols=\"90\"></textarea></p></td></tr>") + kCr;
}

FormTarget formTarget(const Settings& s) {
    return settings::orderMethodRow(settings::orderMethod(s)).target;
}

bool payflowLink(const Settings& s) {
    return settings::orderMethod(s) == settings::OrderMethod::PayflowLink;
}

QString CreateFormPostTag(const Settings& s) {
    using namespace keys::shoppingcart;
    QString tag = QStringLiteral(
        "<form name=\"form77\" id=\"form77\" method=\"post\" onSubmit=\"return VerifySubmit();");
    switch (formTarget(s)) {
    case FormTarget::AspEmail:
        tag += QStringLiteral("\" action=\"process.asp\">") + kCr;
        break;
    case FormTarget::PhpScript:
    case FormTarget::PayPalPro:
        tag += QStringLiteral("\" action=\"process.php\">") + kCr;
        break;
    case FormTarget::FormMail:
        tag += QStringLiteral("\" action=\"") + escape::attribute(s.get(FormMailURL)) +
               QStringLiteral("\">") + kCr;
        // The field named by the ...Value setting carries the address, as a
        // form-mail script reads it ("recipient" = the merchant's address).
        tag += QStringLiteral("<input type=\"hidden\" name=\"") +
               escape::attribute(s.get(FormMailToValue)) + QStringLiteral("\" value=\"") +
               escape::attribute(s.get(FormMailTo)) + QStringLiteral("\">") + kCr;
        tag += QStringLiteral("<input type=\"hidden\" name=\"") +
               escape::attribute(s.get(FormMailFromValue)) + QStringLiteral("\" value=\"") +
               escape::attribute(s.get(FormMailFrom)) + QStringLiteral("\">") + kCr;
        break;
    case FormTarget::None:
        tag += QStringLiteral("\" action=\"\"  >") + kCr;
        break;
    }
    if (payflowLink(s))
        tag += QStringLiteral("<input type=\"hidden\" name=\"AMOUNT\" value=\"\">") + kCr;
    return tag;
}

} // namespace merxly::site::checkout
