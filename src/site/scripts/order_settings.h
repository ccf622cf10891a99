#pragma once

#include "settings/settings.h"
#include "site/pages/page_frame.h"
#include "site/scripts/gateways/gateway.h"

#include <QString>
#include <array>

namespace merxly::site::scripts {

// The order method decides which order scripts are written (none for PayPal,
// Google Checkout, Formmail and None).
using settings::OrderMethod;

// Everything the order scripts read of the settings, read once.
struct OrderScriptSettings {
    OrderMethod method{};

    // Result page and clear-cart page.
    QString PHPrefresh;
    bool FinalClearCart = false;
    QString FinalClearCartURL;
    qint32 TypePop = 0;
    QString FileIndexName, AfileIndexName, filesuffix;
    QString PHPProcessBodyText, PHPProcessBody1Text, PHPProcessBodyfailText;
    QString CookieName, CookiePath;
    QString thumbnailBase; // the thumbnail prefix the order pages write

    // Page template pieces.
    QString PreprocessingText, titlefield, headHTML, bodyField, body1, body2, body3, body4, body5,
        body6, body7, hbody, hbodyend, fbody, fbodyend, create;
    bool CustomTemplate = false; // prefs.CustomBox with prefs.CustomPathField set

    // Order text.
    bool ordernum = false;
    bool Comments = false, CommentsBox = false;
    bool CartProductID = false;
    std::array<QString, 8> PHPProcessText; // texts 1 to 7 at 1..7; 0 unused
    QString ClientEmailHeader, ClientEmailFooter;
    bool shippingLines = false; // the shipping-type and shipping-total lines
    QString TextShipType, TextShipTotal, SalesTitle, ProcessFeeText, TextTotal;
    bool SalesBox = false, ProcessFee = false;
    std::array<bool, 9> SI{};
    std::array<QString, 9> SIText; // 1 to 8
    QString SIHeadtext;
    bool SISameBI = false;
    QString SISameBIText;
    std::array<bool, 20> BI{};
    std::array<QString, 20> BIText;
    QString BIHeadText, biPMText, biccnText, BIcceText;

    // Delivery.
    QString phpfrom, phpto, phpsubject;
    bool FromClient = false, emailasattachment = false, ClientEmail = false;
    bool phpPrint_Unix = false;
    QString aspFrom, aspTo, aspSubject, ASPRefresh;

    // Encryption.
    bool PHPSecure = false, BuiltInEncrypt = false, PGP = true;
    QString BuiltInEncryptPassPhrase, PGPPath, PGPUser, PGPphpPath, PGPTempPath;

    // Order records.
    bool MYSQL = false;
    QString MYSQLhost, MYSQLdb, MYSQLuser, MYSQLpass;

    // The card gateway, its own settings read by its builder file.
    gateways::ChosenGateway gateway;

    // A payment type is offered: a card type or one of the others.
    bool paymentOffered() const;
    // The card has been charged by a gateway before the order is mailed.
    bool chargedByGateway() const;
    // The order page shows the order only for an approved payment.
    bool approvalTested() const;
    bool printMode() const;
};

OrderScriptSettings readOrderScriptSettings(const settings::Settings& settings,
                                            const pages::PageFrame& frame);

} // namespace merxly::site::scripts
