// merxly-driver coupon-files OUTDIR [--path PATH] [--coupon NAME|TYPE|VALUE|EXPIRATION]...
//     [--templates LIST]:
// writes the coupon look-up script into OUTDIR/cat0, the coupon list as the
// coupon window keeps it ("coupon.txt") and as a PHP shop's scripts read it
// ("coupon-list.php") at OUTDIR's root, with the root's ".htaccess". Prints
// each path written. With --templates, the names of the built-in templates
// the script comes from are written to LIST, one a line in name order.
//
// merxly-driver coupon-list FILE: writes the bytes of a coupon list read
// from standard input into FILE in the form a PHP shop's scripts read.
#include "driver/driver_command.h"
#include "driver/site_files.h"
#include "driver/template_recording.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/root_htaccess.h"

#include <QFile>
#include <QList>
#include <QSaveFile>
#include <cstdio>
#include <utility>

namespace merxly::driver {
namespace {

using site::scripts::Coupon;

int couponFilesUsage() {
    std::fprintf(stderr, "usage: merxly-driver coupon-files OUTDIR [--path PATH] "
                         "[--coupon NAME|TYPE|VALUE|EXPIRATION]... [--templates LIST]\n");
    return 2;
}

int couponFiles(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.at(0).startsWith(u"--"))
        return couponFilesUsage();
    QString path;
    QString templateList;
    QList<Coupon> coupons;
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return couponFilesUsage();
        if (arguments.at(i) == u"--path") {
            path = arguments.at(i + 1);
        } else if (arguments.at(i) == u"--coupon") {
            const QStringList cells = arguments.at(i + 1).split(u'|');
            if (cells.size() != 4)
                return couponFilesUsage();
            coupons.append({cells[0], cells[1], cells[2], cells[3]});
        } else if (arguments.at(i) == u"--templates") {
            templateList = arguments.at(i + 1);
        } else {
            return couponFilesUsage();
        }
    }
    TemplateRecording recording(templateList);
    const site::scripts::CouponScript script = site::scripts::CreateCouponPHP(path);
    if (!recording.finish())
        return 1;
    if (!script.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(script.problem));
        return 1;
    }
    const QByteArray list = site::scripts::CreateCouponTxt(coupons).toUtf8();
    const QList<std::pair<QString, QByteArray>> files = {
        {QStringLiteral("cat0/coupon.php"), script.text.toUtf8()},
        {QStringLiteral("coupon.txt"), list},
        {QLatin1String(site::scripts::publishedCouponListName),
         site::scripts::CreateCouponListPHP(list)},
        {QStringLiteral(".htaccess"), site::scripts::rootHtaccess()},
    };
    return writeSiteFiles(
        arguments.at(0), files, [](const auto& file) { return file.first; },
        [](const auto& file) { return file.second; });
}

int couponList(const QStringList& arguments) {
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: merxly-driver coupon-list FILE < LIST\n");
        return 2;
    }
    QFile in;
    QSaveFile out(arguments.at(0));
    if (!in.open(stdin, QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) ||
        out.write(site::scripts::CreateCouponListPHP(in.readAll())) < 0 || !out.commit()) {
        std::fprintf(stderr, "%s cannot be written\n", qUtf8Printable(arguments.at(0)));
        return 1;
    }
    return 0;
}

const RegisterCommand couponFilesCommand(QStringLiteral("coupon-files"), couponFiles);
const RegisterCommand couponListCommand(QStringLiteral("coupon-list"), couponList);

} // namespace
} // namespace merxly::driver
