/*
 * Converts flags, numbers, paths and names to and from their text forms through independent
 * functions without shared state; of these, only NumToABC reports a failure to the user.
 */
#include "base/text_helpers.h"

#include "base/image_file_names.h"
#include "base/text_clamp.h"
#include "platform/user_interaction.h"

#include <QDir>

namespace merxly::base {

bool StringtoBool(const QString& text) {
    return text.compare(u"true", Qt::CaseInsensitive) == 0;
}

QString BooltoString(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString NumToABC(int n) {
    // 64-bit so that numbers near the ends of int cannot overflow.
    const qint64 code = n < 25 ? qint64(n) + 65 : qint64(n) + 41;
    // Tested before the cast to char32_t, which would turn a negative code into a huge positive
    // one: n = -66 gives code -1 and is refused here.
    if (code < 0 || code > 0x10FFFF || QChar::isSurrogate(char32_t(code))) {
        platform::showMessage(QStringLiteral("Error in NumtoABC in prefs"));
        return {};
    }
    // Built from UCS-4 because a code above 0xFFFF takes two QChars.
    const char32_t ucs4 = char32_t(code);
    const QString character = QString::fromUcs4(&ucs4, 1);
    return n < 25 ? character : QStringLiteral("a") + character;
}

QString GetFullPath(const QFileInfo& item) {
    if (item.filePath().isEmpty())
        return {};
    return QDir::cleanPath(item.absoluteFilePath());
}

QString ConvertHexColor(int n) {
    // The unsigned cast gives negatives their two's complement digits, so -1 becomes "FFFFFFFF"
    // instead of "-1".
    const QString digits = QString::number(quint32(n), 16).toUpper();
    return digits.size() < 2 ? QStringLiteral("0") + digits : digits;
}

QString JSstring(const QString& text) {
    QString result = text;
    result.remove(u'\'');
    result.remove(u'"');
    result.remove(u'\r');
    result.remove(u'\n');
    return result;
}

QString MakeIndividualPageName(const QString& name, int index, bool useImageAsFileName,
                               const QString& fileSuffix, int contents2HighestIndex) {
    if (useImageAsFileName)
        return GetFileNameNoSuffix(name) + fileSuffix;
    // Widened before adding so that large indexes cannot overflow int; index 0 with a highest
    // index of -1 gives 1.
    const qint64 position = qint64(index) + contents2HighestIndex + 2;
    return QStringLiteral("p00") + QString::number(position) + fileSuffix;
}

} // namespace merxly::base
