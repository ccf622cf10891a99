#pragma once

#include "settings/settings.h"

#include <QList>
#include <QString>

// The shop's coupons as the site uses them: the coupon list "coupon.txt"
// and the look-up script "coupon.php" that answers the cart pages. The
// coupon window writes both into the per-user folder
// (platform::AppPaths::configFile). A PHP shop's scripts read the list
// from "coupon-list.php" at the site's root, which the order form page
// writer makes from the merchant's "coupon.txt": a PHP file that only
// returns the list, so no server hands out its codes, wherever the
// merchant said the list is kept and whatever the host's open_basedir. An
// ASP shop, which runs on IIS only, reads "coupon.txt" at the site's root,
// which the shop's "web.config" keeps from the web.
namespace merxly::site::scripts {

inline constexpr auto couponListName = "coupon.txt";
inline constexpr auto publishedCouponListName = "coupon-list.php";
inline constexpr auto couponScriptName = "coupon.php";
inline constexpr auto aspCouponScriptName = "coupon.asp";

// Where the order scripts and the coupon check look for the coupon list:
// the path the coupon window gave (the list's own name when none), and
// whether that names the list the publish puts in the site's root.
struct CouponListPlace {
    QString path;
    bool besideSite = false;
};
CouponListPlace couponListPlace(const QString& couponPath);

// The coupon check the cart pages of a shop ask: "coupon.asp" where the
// shop's orders go to "process.asp" (a server with ASP may have no PHP),
// else "coupon.php".
const char* couponCheckName(const settings::Settings& settings);

// One coupon as the merchant typed it. `type` is "Amount Off" or
// "Percent Off"; `expiration` is read by the cart as month/day/year.
struct Coupon {
    QString name;
    QString type;
    QString value;
    QString expiration;

    bool operator==(const Coupon&) const = default;
};

// The text of "coupon.txt": one line per coupon with a name that is not
// blank, "name,type,value,expiration" with type 1 for "Amount Off" (any
// case) and 2 for anything else, each line ended by CR LF; cells are
// written unchanged.
QString CreateCouponTxt(const QList<Coupon>& coupons);

// The coupons of a coupon list text: lines cut at CR and trimmed, blank
// ones passed over; type "1" reads as "Amount Off", anything else as
// "Percent Off"; missing fields are empty.
QList<Coupon> LoadCoupon(const QString& text);

struct CouponScript {
    QString text;    // the script, when `problem` is empty
    QString problem; // why the path was refused
};

// The text of "coupon.php", reading the list "coupon-list.php" one folder
// up. A coupon path holding CR, LF or NUL is refused, as the coupon
// window's field is. The script answers "invalid" for a missing value, an
// unknown code and a missing or empty list, "busy" past the visitor's
// guesses or when the records that count them cannot be kept, and never
// echoes what it was sent.
CouponScript CreateCouponPHP(const QString& couponPath);

// The text of "coupon-list.php" for the bytes of a coupon list as the
// merchant keeps it: served, it prints nothing; included, it returns the
// bytes unchanged.
QByteArray CreateCouponListPHP(const QByteArray& list);

// The text of "coupon.asp", the coupon check of a shop whose orders go to
// "process.asp": the answers and the visitor limit of "coupon.php", with
// the list read where the ASP price book reads it (`couponPath` as the
// coupon window keeps it). Written by the publish, not by the coupon
// window, since the path is the one setting it needs.
QString CreateCouponASP(const QString& couponPath);

} // namespace merxly::site::scripts
