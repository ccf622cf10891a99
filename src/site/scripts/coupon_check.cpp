#include "site/scripts/coupon_check.h"

#include "settings/order_methods.h"
#include "site/scripts/order_files.h"
#include "site/scripts/price_book_asp.h"
#include "site/templates/template_renderer.h"

#include <QStringList>

namespace merxly::site::scripts {

namespace {

const QString amountOff = QStringLiteral("Amount Off");

QString trimmedLine(const QString& piece) {
    return piece.trimmed();
}

} // namespace

const char* couponCheckName(const settings::Settings& s) {
    return settings::orderMethodRow(settings::orderMethod(s)).target ==
                   settings::FormTarget::AspEmail
               ? aspCouponScriptName
               : couponScriptName;
}

QString CreateCouponTxt(const QList<Coupon>& coupons) {
    QString text;
    for (const Coupon& coupon : coupons) {
        if (coupon.name.trimmed().isEmpty())
            continue;
        text += coupon.name + u',';
        text += coupon.type.compare(amountOff, Qt::CaseInsensitive) == 0 ? QStringLiteral("1,")
                                                                         : QStringLiteral("2,");
        text += coupon.value + u',' + coupon.expiration + QStringLiteral("\r\n");
    }
    return text;
}

QList<Coupon> LoadCoupon(const QString& text) {
    QList<Coupon> coupons;
    const QStringList pieces = text.split(u'\r');
    for (const QString& piece : pieces) {
        const QString line = trimmedLine(piece);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(u',');
        const auto field = [&fields](qsizetype i) {
            return i < fields.size() ? fields[i] : QString();
        };
        coupons.append({field(0), field(1) == u"1" ? amountOff : QStringLiteral("Percent Off"),
                        field(2), field(3)});
    }
    return coupons;
}

CouponListPlace couponListPlace(const QString& couponPath) {
    const QString path = couponPath.isEmpty() ? QString::fromLatin1(couponListName) : couponPath;
    return {path, path.trimmed().compare(QLatin1String(couponListName), Qt::CaseInsensitive) == 0};
}

CouponScript CreateCouponPHP(const QString& couponPath) {
    if (couponPath.contains(u'\r') || couponPath.contains(u'\n') || couponPath.contains(QChar(0)))
        return {{}, QStringLiteral("The coupon file name may not hold a line break.")};
    // A list saved by a text editor may open with a byte-order mark and end
    // its lines in any way, and a code is compared as exact text, so a
    // number-like guess never matches a number-like code. Ten unknown codes
    // from one visitor address in an hour end the guessing for that hour;
    // the page says so rather than calling a good code wrong.
    return {
        fillWithLf(
            QStringLiteral("orders/coupon.php"),
            {.fragments =
                 {{QStringLiteral("records"),
                   generated(fragmentWithLf(QStringLiteral("orders/locked-record.php")).trimmed())},
                  {QStringLiteral("couponList"),
                   generated(fragmentWithLf(QStringLiteral("orders/coupon-list.php")).trimmed())},
                  {QStringLiteral("visitorLimit"),
                   generated(
                       fragmentWithLf(QStringLiteral("orders/visitor-limit.php")).trimmed())}}})
            .text(),
        {}};
}

QByteArray CreateCouponListPHP(const QByteArray& list) {
    // The list stands in a nowdoc, which PHP reads as the bytes it holds;
    // its closing name is one the list does not hold anywhere.
    QByteArray end = QByteArrayLiteral("END_OF_COUPON_LIST");
    while (list.contains(end))
        end += 'X';
    // PHP takes the line end before the closing name for no part of the
    // text, so one is added for it.
    QByteArray text =
        QByteArrayLiteral("<?php\n// The shop's coupon list, written by Merxly Professional "
                          "from its coupon window.\nreturn <<<'") +
        end + QByteArrayLiteral("'\n") + list;
    text += '\n';
    return text + end + QByteArrayLiteral(";\n");
}

QString CreateCouponASP(const QString& couponPath) {
    const auto [path, besideSite] = couponListPlace(couponPath);
    QString script =
        aspPageStart(QString()) +
        fill(QStringLiteral("orders/coupon-check.asp"),
             {.texts = {{QStringLiteral("path"), path}},
              .fragments =
                  {{QStringLiteral("records"), fill(QStringLiteral("orders/asp-records.asp"))},
                   {QStringLiteral("visitorLimit"), generated(aspVisitorLimit())},
                   {QStringLiteral("besideSite"),
                    generated(besideSite ? QStringLiteral("True") : QStringLiteral("False"))}}})
            .text();
    // IIS sends what stands outside the script's blocks as it is: the
    // answer is the check's own text, with no line end after it.
    while (script.endsWith(u'\r') || script.endsWith(u'\n'))
        script.chop(1);
    return script;
}

} // namespace merxly::site::scripts
