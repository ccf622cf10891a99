#include "site/scripts/email_preview.h"

#include "site/pages/page_frame.h"
#include "site/scripts/order_core.h"
#include "site/scripts/order_settings.h"

#include <exception>

namespace merxly::site::scripts {

QString emailPreviewText(const QString& scriptText, const QString& date) {
    // Each row works on the result of the rows before it, in this order.
    const std::pair<const char*, QString> table[] = {
        {";", {}},
        {"$my_body .= \"", {}},
        {"\\n\"", {}},
        {"?>", {}},
        {"<?php", {}},
        {"\". \"", {}},
        {"\" . \"", {}},
        {"\" .  \"", {}},
        {"\".  \"", {}},
        {"}", {}},
        {"$MailFrom = \"From: ", {}},
        {"for ($i =0 $i<$orderedtotal$i++){ if ($n[$i] != \"\" )", {}},
        {"\".\"$n[$i]\".\" \".\"$d[$i]\".\"", QStringLiteral("product1 desc1")},
        {"$c[$i]", QStringLiteral("15")},
        {"$q[$i]", QStringLiteral("5")},
        {"\".date(\"F j, Y, g:i a\") .\"", date},
        {"mail(\"\",\"\",\"$my_body\", \"$MailFrom\" )", {}},
        {"if($SameAsBill){", {}},
        {"$saletotal", QStringLiteral("12")},
        {"$total", QStringLiteral("1023")},
        {"$Name", QStringLiteral("Customer Name")},
        {"$Street", QStringLiteral("Customer Shipping Street")},
        {"$City", QStringLiteral("Customer Shipping City")},
        {"$State", QStringLiteral("Customer Shipping State")},
        {"$Zip", QStringLiteral("Customer Shipping Zip")},
        {"$Country", QStringLiteral("Customer Shipping Country")},
        {"$Phone", QStringLiteral("Customer Shipping Phone")},
        {"$Fax", QStringLiteral("Customer Shipping Fax")},
        {"$BName", QStringLiteral("Customer Billing Name")},
        {"$BStreet", QStringLiteral("Customer Billing Street")},
        {"$BCity", QStringLiteral("Customer Billing City")},
        {"$BState", QStringLiteral("Customer Billing State")},
        {"$BZip", QStringLiteral("Customer Billing Zip")},
        {"$BCountry", QStringLiteral("Customer Billing Country")},
        {"$BPhone", QStringLiteral("Customer Billing Phone")},
        {"$BFax", QStringLiteral("Customer Billing Fax")},
        {"$BEmail", QStringLiteral("Customer Billing Email")},
        {"$Bill_Type", QStringLiteral("Visa")},
        {"$CCnumber", QStringLiteral("123123123123")},
        {"$CCdate", QStringLiteral("02/2003")},
        {"$theComments", QStringLiteral("Very nice site!!")},
    };
    QString text = scriptText;
    for (const auto& [find, replacement] : table)
        text.replace(QString::fromUtf8(find), replacement);
    return text.trimmed();
}

QString emailPreview(const settings::Settings& settings, const std::array<QString, 8>& texts,
                     const QString& date) {
    try {
        OrderScriptSettings s = readOrderScriptSettings(settings, pages::PageFrame{});
        for (std::size_t i = 1; i < texts.size(); ++i)
            s.PHPProcessText[i] = texts[i];
        return emailPreviewText(PHPemailCode(s), date);
    } catch (const std::exception& error) {
        return QStringLiteral("Error in PHPemailCode: ") + QString::fromUtf8(error.what());
    }
}

} // namespace merxly::site::scripts
