#include "site/scripts/coupon_check.h"

#include "settings/order_methods.h"
#include "site/escape/escape.h"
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

CouponScript CreateCouponPHP(const QString& couponPath) {
    if (couponPath.contains(u'\r') || couponPath.contains(u'\n') || couponPath.contains(QChar(0)))
        return {{}, QStringLiteral("The coupon file name may not hold a line break.")};
    const QString path = couponPath.isEmpty() ? QString::fromLatin1(couponListName) : couponPath;
    const bool besideSite =
        path.trimmed().compare(QLatin1String(couponListName), Qt::CaseInsensitive) == 0;
    // Single-quoted, so neither "$" nor a quote in a typed path means
    // anything to PHP.
    const QString pathLine = QStringLiteral("        $filename = '") +
                             (besideSite ? QStringLiteral("../") : QString()) +
                             escape::phpString(path) + QStringLiteral("';");
    const QStringList lines = {
        QStringLiteral("<?php"),
        QStringLiteral("function check_value_in_database($s) {"),
        pathLine,
        QStringLiteral("        if (!is_file($filename) || !is_readable($filename) || "
                       "filesize($filename) == 0) {"),
        QStringLiteral("                return (\"invalid\");"),
        QStringLiteral("        }"),
        QStringLiteral(
            "        $handle = fopen($filename, \"r\");                       # open the "
            "file for reading"),
        QStringLiteral("        $contents = fread($handle, filesize($filename));       # read the "
                       "entire file into a variable"),
        QStringLiteral("        fclose($handle);                                    #    close the "
                       "file"),
        // A list saved by a text editor may open with a byte-order mark
        // and end its lines in any way; split on CR alone, a list of LF
        // lines would read as one line and be answered whole.
        QStringLiteral("        if (strncmp($contents, \"\\xEF\\xBB\\xBF\", 3) === 0) $contents = "
                       "substr($contents, 3);"),
        QStringLiteral("        $array01 = preg_split('/\\r\\n|\\r|\\n/', $contents);"),
        QStringLiteral("        //print_r ($array01);"),
        QStringLiteral("        $count = count($array01);                            #    first "
                       "count the number of elements in the array"),
        QStringLiteral("        $i=0;"),
        QStringLiteral("        for ($i=0;$i<$count;$i++) {                            #loop "
                       "through each item"),
        QStringLiteral("            $array01[$i] = trim($array01[$i]);"),
        QStringLiteral("            if ($array01[$i] === \"\") {"),
        QStringLiteral("                continue;"),
        QStringLiteral("            }"),
        QStringLiteral("            $array02 = explode(\",\",$array01[$i]);"),
        // Exact text: a number-like guess never matches a number-like code.
        QStringLiteral("            if ($s === $array02[0]) {"),
        QStringLiteral("                return $array01[$i];"),
        QStringLiteral("            }"),
        QStringLiteral("        }"),
        QStringLiteral("return (\"invalid\");"),
        QStringLiteral("}"),
        fragment(QStringLiteral("orders/locked-record.php")).replace(u'\r', u'\n').trimmed(),
        fragment(QStringLiteral("orders/visitor-limit.php")).replace(u'\r', u'\n').trimmed(),
        QStringLiteral("header(\"Content-Type: text/plain\");"),
        QStringLiteral("if (!isset($_GET[\"value\"]) || !is_string($_GET[\"value\"])) {"),
        QStringLiteral("echo \"invalid\";"),
        // Ten unknown codes from one visitor address in an hour end the
        // guessing for that hour; the page says so rather than calling a
        // good code wrong.
        QStringLiteral("} elseif (!visitor_limit(dirname(__DIR__), 'coupon', 10, false)) {"),
        QStringLiteral("echo \"busy\";"),
        QStringLiteral("} else {"),
        QStringLiteral("$answer = check_value_in_database($_GET[\"value\"]);"),
        QStringLiteral("if ($answer === \"invalid\") visitor_limit(dirname(__DIR__), 'coupon', 10, "
                       "true);"),
        QStringLiteral("echo $answer;"),
        QStringLiteral("}"),
        QStringLiteral("?>"),
    };
    return {lines.join(u'\n') + u'\n', {}};
}

QString CreateCouponASP(const QString& couponPath) {
    const QString path = couponPath.isEmpty() ? QString::fromLatin1(couponListName) : couponPath;
    const bool besideSite =
        path.trimmed().compare(QLatin1String(couponListName), Qt::CaseInsensitive) == 0;
    return aspPageStart(QString()) +
           fill(QStringLiteral("orders/coupon-check.asp"),
                {.texts = {{QStringLiteral("path"), path}},
                 .fragments =
                     {{QStringLiteral("records"), fill(QStringLiteral("orders/asp-records.asp"))},
                      {QStringLiteral("visitorLimit"), generated(aspVisitorLimit())},
                      {QStringLiteral("besideSite"),
                       generated(besideSite ? QStringLiteral("True") : QStringLiteral("False"))}}})
               .text();
}

} // namespace merxly::site::scripts
