/*
 * Builds the parts of an order form that carry a shopper's choice into the cart: the quantity
 * control, the description of a cart line, and the script text that reads the control back.
 * CreateQuantity and quantityExpression both go by prefs.PopupMenu1, and the suffix given to
 * quantityExpression has to match the number and row that named the control. cartDescription
 * returns URL-encoded text, which callArgument then makes fit for a script string inside an
 * attribute.
 */
#include "site/category/form_fields.h"

#include "base/image_file_names.h"
#include "base/text_helpers.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/page_kind.h"
#include "site/cart/cart_script.h"
#include "site/category/category_state.h"
#include "site/escape/escape.h"
#include "site/pages/shopper_text.h"

namespace merxly::site::category {

QString CreateQuantity(const settings::Settings& s, int n, int j, bool productPage,
                       const QString& shortLineEnd) {
    const int mode = s.get(keys::prefs::PopupMenu1);
    if (mode < 0 || mode > 6)
        return {};
    n = std::max(n, 0);
    j = std::max(j, 0);
    const QString name = productPage && s.get(keys::shoppingcart::SingleOptionPulldown)
                             ? QStringLiteral("Option0")
                             : QStringLiteral("Option") + QString::number(n) + base::NumToABC(j);
    if (mode == 4)
        return QStringLiteral(" <input name=") + name + QStringLiteral(" size=5 value=0>");

    struct List {
        int first, last, step;
        bool shortOpening;
    };
    // Indexed by the mode, so the order of the entries matters. Mode 2, for example, steps 0, 2, 4
    // up to 20, and mode 6 starts at 1, so its control cannot give a quantity of 0. The empty
    // entry holds the place of mode 4, which has returned above; its step of 0 would keep the loop
    // below from ending.
    static constexpr List lists[] = {
        {0, 10, 1, true}, {0, 15, 1, false}, {0, 20, 2, false}, {0, 50, 5, false}, {},
        {0, 1, 1, false}, {1, 10, 1, true}};
    const List& list = lists[mode];
    QString text = list.shortOpening ? QStringLiteral(" <select name=\"")
                                     : QStringLiteral(" <select name = \"");
    text += name + QStringLiteral("\" size=\"1\">") + kCr;
    for (int v = list.first; v <= list.last; v += list.step) {
        const QString number = QString::number(v);
        text += (v == list.first ? QStringLiteral("<option selected value=\"")
                                 : QStringLiteral("<option value=\"")) +
                number + QStringLiteral("\">") + number + QStringLiteral("</option>");
        text += mode == 1 && v == list.last ? kCr : shortLineEnd;
    }
    return text + QStringLiteral("</select>") + kCr;
}

QString cartDescription(const settings::Settings& s, const QString& name, const QString& option,
                        const QString& shortDescription, const QString& currentRoll,
                        bool hasPicture) {
    const QString file = base::GetFileNameNoSuffix(name);
    QString text;
    // Empty when the cart shows no thumbnails.
    const QString thumbnailBase = pages::cartThumbnailBase(s);
    if (!thumbnailBase.isEmpty() && hasPicture) {
        // The cart pages let exactly this prefix through as markup.
        text = QStringLiteral("<img src=%22") + thumbnailBase + currentRoll +
               QStringLiteral("/thumbnails/") + file + QStringLiteral("%22><br>");
    }
    const QString custom = s.get(keys::prefs::scdescCustom);
    const QString blank = QStringLiteral(" ");
    switch (s.get(keys::prefs::scdesc)) {
    case 1:
        text += file + blank + option + blank + shortDescription;
        break;
    case 2:
        text += custom + blank + file + blank + option;
        break;
    case 3:
        text += custom + blank + file + blank + option + blank + shortDescription;
        break;
    case 4:
        text += shortDescription + blank + option;
        break;
    case 5:
        text += custom + blank + shortDescription + blank + option;
        break;
    case 6:
        text += option;
        break;
    case 7:
        text += custom + blank + option;
        break;
    case 8:
        text += shortDescription;
        break;
    case 9:
        text += custom + blank + shortDescription;
        break;
    default:
        text += file + blank + option;
        break;
    }
    // Encoding comes last and covers the whole text, the thumbnail prefix included, so a caller
    // that needs plain text has to decode it first, as the pay service cells do.
    return escape::urlLinkName(text);
}

// The two escapes are undone in reverse: the browser decodes the attribute first and only then
// reads the script, so the script escape has to be applied first.
QString callArgument(const QString& text) {
    return escape::attribute(escape::jsString(text));
}

QString quantityExpression(const settings::Settings& s, const QString& suffix) {
    return cart::SetSCQuantity(suffix, s.get(keys::prefs::PopupMenu1));
}

} // namespace merxly::site::category
