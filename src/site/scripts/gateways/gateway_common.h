#pragma once

#include "site/scripts/gateways/gateway.h"
#include "site/scripts/order_settings.h"
#include "site/templates/template_renderer.h"

#include <QList>
#include <QMap>
#include <QString>

// What the card gateways' builder files share. Every text is a run of PHP
// lines ending in CR.
namespace merxly::site::scripts::gateways {

// A single-quoted PHP literal holding the text exactly.
QString phpLiteral(const QString& text);

// The non-card payment types the order form offers (14 to 17), when such
// orders may go through without a charge; none without `bypass`.
QList<int> nonCardTypes(const OrderScriptSettings& order, bool bypass);

// "if ( A != 'x' &&  A != 'y') {": the block that follows charges card
// orders only. Empty without `types`; a charge template that takes it closes
// its block under the flag of the same name.
Fragment bypassGuard(const OrderScriptSettings& order, const QList<int>& types);

// The charge, asked of no gateway for an order that costs nothing: a real
// one declines an amount of 0.00.
QString unlessFree(const QString& charge);

// Ends the script with `message` when the server's PHP lacks `function`,
// before anything is recorded, counted, charged or mailed.
QString missingFunctionGuard(const QString& function, const QString& message);

// The guard of a gateway reached through PHP's curl extension: every curl
// function that `calls` (the PHP of the gateway's calls) calls, checked
// before the order's key is claimed; the refusal says the card was not
// charged.
QString curlGuard(const QString& calls);

// Every gateway call gives up connecting after kConnectSeconds and waiting
// for its answer after kAnswerSeconds: a gateway that never answers leaves
// the order not placed and its key free, well before the shopper or the
// browser gives up.
inline constexpr int kConnectSeconds = 10;
inline constexpr int kAnswerSeconds = 45;

// The time an order's script asks the server for where the server stops
// scripts sooner: the gateway's answer and the two mails, each of which
// PHP gives 60 s to reach its mail server, with room to spare.
inline constexpr int kOrderScriptSeconds = 180;
static_assert(kOrderScriptSeconds > kConnectSeconds + kAnswerSeconds + 2 * 60);

// A gateway template's values with the two time-outs its calls take added
// ("connectSeconds", "answerSeconds").
QMap<QString, QString> withTimeouts(QMap<QString, QString> values = {});

// The paragraph a page shows when a gateway call had no answer.
QString unconfirmedParagraph();

// gateway_request_shown($request): a gateway request as a page may show it,
// the card by its last four digits, no security code, no expiry.
QString requestShownFunction();

// The order's end when the payment was not approved: the paragraph of an
// unanswered call when $gateway_silent says so, else $result and what
// `declined` shows.
QString notApprovedEnd(const Fragment& declined = {});

} // namespace merxly::site::scripts::gateways
