/*
 * Hands back the stored key unless it is empty; otherwise makes one and stores it in the settings
 * before returning it.
 */
#include "model/site_secret.h"
#include "settings/keys/ordering/order_records.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <array>

namespace merxly::model {

QString ensureAdhocSecret(settings::Settings& settings) {
    const QString kept = settings.get(keys::shoppingcart::adhocSecret);
    if (!kept.isEmpty())
        return kept;
    // 256 bits, written as 64 hexadecimal digits.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    // The words are read in the machine's own byte order, which makes no difference to random
    // data.
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    const QString made = QString::fromLatin1(bytes.toHex());
    settings.set(keys::shoppingcart::adhocSecret, made);
    return made;
}

} // namespace merxly::model
