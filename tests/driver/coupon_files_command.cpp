// merxly-driver coupon-files OUTDIR [--path PATH] [--coupon NAME|TYPE|VALUE|EXPIRATION]...
//     [--templates LIST]:
// writes the coupon look-up script into OUTDIR/cat0 and the coupon list at
// OUTDIR's root with the root's ".htaccess", as a published site holds
// them. Prints each path written. With --templates, the names of the
// built-in templates the script comes from are written to LIST, one a line
// in name order.
#include "driver/driver_command.h"
#include "driver/site_files.h"
#include "driver/template_recording.h"
#include "site/scripts/coupon_check.h"
#include "site/scripts/root_htaccess.h"

#include <QList>
#include <cstdio>
#include <utility>

namespace merxly::driver {
namespace {

using site::scripts::Coupon;

int usage() {
    std::fprintf(stderr, "usage: merxly-driver coupon-files OUTDIR [--path PATH] "
                         "[--coupon NAME|TYPE|VALUE|EXPIRATION]... [--templates LIST]\n");
    return 2;
}

int couponFiles(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.at(0).startsWith(u"--"))
        return usage();
    QString path;
    QString templateList;
    QList<Coupon> coupons;
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return usage();
        if (arguments.at(i) == u"--path") {
            path = arguments.at(i + 1);
        } else if (arguments.at(i) == u"--coupon") {
            const QStringList cells = arguments.at(i + 1).split(u'|');
            if (cells.size() != 4)
                return usage();
            coupons.append({cells[0], cells[1], cells[2], cells[3]});
        } else if (arguments.at(i) == u"--templates") {
            templateList = arguments.at(i + 1);
        } else {
            return usage();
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
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("cat0/coupon.php"), script.text},
        {QStringLiteral("coupon.txt"), site::scripts::CreateCouponTxt(coupons)},
        {QStringLiteral(".htaccess"), QString::fromLatin1(site::scripts::rootHtaccess())},
    };
    return writeSiteFiles(
        arguments.at(0), files, [](const auto& file) { return file.first; },
        [](const auto& file) { return file.second.toUtf8(); });
}

const RegisterCommand registered(QStringLiteral("coupon-files"), couponFiles);

} // namespace
} // namespace merxly::driver
