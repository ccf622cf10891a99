#pragma once

#include "settings/settings.h"
#include "site/scripts/coupon_check.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::money {

// What the coupon window asks of the rest of the application.
struct CouponWinHooks {
    // Rewrites the cart pages and the order form page of the published
    // category folder from the stored settings ("Create Coupon File" stores
    // the window's settings first).
    std::function<void()> rewritePages;
};

// The shop's coupons: whether the site takes them, the cart's two coupon
// texts, where the published look-up script finds the list, and the list
// itself, which lives in "coupon.txt" in the per-user folder beside
// "coupon.php". The window deletes itself when it closes.
class CouponWin final : public QWidget {
    Q_OBJECT
public:
    explicit CouponWin(settings::Settings& settings, CouponWinHooks hooks = {},
                       QWidget* parent = nullptr);

    QList<site::scripts::Coupon> coupons() const;

private:
    void buildSettingsArea();
    void buildCouponList();
    void buildButtons();
    void Event_Open();
    void Listbox1_CellClick(int row);
    void SaveButton1_Action();
    void NewButton1_Action();
    void deletebutton_Action();
    void LoadCoupontxtbutton_Action();
    void CloseButton12_Action();
    void CreateButton_Action();
    // Writes "coupon.php" and "coupon.txt"; false, with the message shown,
    // when the path field is refused.
    bool CreateCoupon();
    // The four settings as the window shows them.
    void storeSettings();
    void LoadCoupon(const QString& text);
    site::scripts::Coupon editedCoupon() const;
    void fillRow(int row, const site::scripts::Coupon& coupon);

    settings::Settings& settings_;
    CouponWinHooks hooks_;
    QCheckBox* enabled_ = nullptr;
    QLineEdit* textField_ = nullptr;
    QLineEdit* buttonField_ = nullptr;
    QLineEdit* pathField_ = nullptr;
    QTreeWidget* list_ = nullptr;
    // The coupon being edited.
    QLineEdit* nameField_ = nullptr;
    QLineEdit* expirationField_ = nullptr;
    QLineEdit* valueField_ = nullptr;
    QRadioButton* amountRadio_ = nullptr;
    QRadioButton* percentRadio_ = nullptr;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::money
