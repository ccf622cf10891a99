/*
 * Turns text into the form needed by the place where it lands in a page, script or link. HTML text
 * and attribute values share one encoder, merchant markup has another that takes the apostrophe's
 * spelling from its caller, and the URL escapers differ only in the extra characters they hand to
 * a common percent-encoder. The remaining functions work alone, and scriptUnescaped goes the other
 * way, decoding. No call leaves state for the next, but escaping twice changes the result: html()
 * run on its own output turns "&lt;" into "&amp;lt;".
 */
#include "site/escape/escape.h"

#include "base/text_clamp.h"

#include <QList>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace merxly::site::escape {
namespace {

QString characterReference(uint code) {
    return QStringLiteral("&#") + QString::number(code) + u';';
}

enum class Controls { Keep, AsReferences };

QString references(const QString& text, Controls controls) {
    QString result;
    result.reserve(text.size());
    // Going by code points makes one reference of a surrogate pair: U+1F600 gives "&#128512;", not
    // two halves. Each input character is visited once, so the ampersands written here are not
    // escaped again.
    for (const uint code : text.toUcs4()) {
        switch (code) {
        case '<':
            result += u"&lt;";
            break;
        case '>':
            result += u"&gt;";
            break;
        case '&':
            result += u"&amp;";
            break;
        case '"':
            result += u"&quot;";
            break;
        case '\'':
            result += u"&#39;";
            break;
        default:
            if (code >= 0x80 || (controls == Controls::AsReferences && code < 0x20))
                result += characterReference(code);
            else
                result += QChar(char16_t(code));
        }
    }
    return result;
}

// The merchant's markup with the apostrophe left to the caller: the double
// quote is parked as three hyphens while characters outside ASCII become
// references, so a typed "---" also ends as a double quote, and a typed
// "&#39;" ends as an apostrophe like the apostrophe itself.
QString markupWith(const QString& text, const QString& apostrophe) {
    QString parked = text;
    parked.replace(u'"', QStringLiteral("---"));
    QString result;
    result.reserve(parked.size());
    for (const uint code : parked.toUcs4()) {
        if (code == '\'')
            result += apostrophe;
        else if (code >= 0x80)
            result += characterReference(code);
        else
            result += QChar(char16_t(code));
    }
    // The loop passes a typed "&#39;" through, as it is plain ASCII. The references the loop
    // itself makes start at 128, so none of them can match here.
    result.replace(QStringLiteral("&#39;"), apostrophe);
    result.replace(QStringLiteral("---"), QStringLiteral("\""));
    // A CR LF pair gives a single "<BR>", since the line feed goes next. A line feed on its own
    // vanishes and joins its two lines.
    result.replace(u'\r', QStringLiteral("<BR>"));
    result.remove(u'\n');
    return result;
}

QString percentEncoded(const QString& text, QStringView extra) {
    static const QString base = QStringLiteral("#?=&\t \"<>^{}[]|");
    const QString trimmed = base::text::trim(text);
    QString result;
    result.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        // The characters in both sets are ASCII, so two hex digits are enough; the padding makes a
        // tab "%09" rather than "%9". Letters outside ASCII pass through unencoded.
        if (base.contains(c) || extra.contains(c))
            result += u'%' + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            result += c;
    }
    return result;
}

} // namespace

QString html(const QString& text) {
    return references(text, Controls::Keep);
}

QString attribute(const QString& text) {
    return references(text, Controls::AsReferences);
}

QString markup(const QString& text) {
    return markupWith(text, QStringLiteral("'"));
}

QString markupInScript(const QString& text) {
    QString guarded = text;
    // Backslashes are doubled before the steps that add their own. Done later, this would turn
    // "<\/" into "<\\/" and "\'" into "\\'", which ends the string.
    guarded.replace(u'\\', QStringLiteral("\\\\"));
    guarded.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return markupWith(guarded, QStringLiteral("\\'"));
}

QString jsString(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Looks at the source text, not at the result. A slash or exclamation mark gets its
        // backslash only right after "<": "</b>" becomes "<\/b>", while "a/b" stays. The script
        // reads "\/" as a plain slash, so the value is unchanged.
        const bool afterLessThan = i > 0 && text.at(i - 1) == u'<';
        switch (c.unicode()) {
        case u'"':
            result += u"\\\"";
            break;
        case u'\'':
            result += u"\\'";
            break;
        case u'\\':
            result += u"\\\\";
            break;
        case u'\r':
            result += u"\\r";
            break;
        case u'\n':
            result += u"\\n";
            break;
        case u'\t':
            result += u"\\t";
            break;
        case 0x2028:
            result += u"\\u2028";
            break;
        case 0x2029:
            result += u"\\u2029";
            break;
        case u'/':
        case u'!':
            if (afterLessThan)
                result += u'\\';
            result += c;
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                result += QStringLiteral("\\x") +
                          QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
            else
                result += c;
        }
    }
    return result;
}

QString jsNumber(const QString& text) {
    QString number = base::text::trim(text);
    // With a point present, or with two commas or more, the commas are left for the parser below
    // to judge. "1,234" has one comma and no point, so it becomes "1.234".
    if (number.count(u',') == 1 && !number.contains(u'.'))
        number.replace(u',', u'.');
    // Written as typed only when no reader can take it otherwise: a leading
    // zero would make an octal literal of "010" in older scripts.
    static const QRegularExpression plain(QStringLiteral(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?$)"));
    if (plain.match(number).hasMatch())
        return number;
    bool ok = false;
    // Takes the forms the pattern refuses: "010" comes out as "10" and ".5" as "0.5". The finite
    // check is needed because "inf" and "nan" parse successfully but are no number literals.
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString phpString(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            result += u'\\';
        result += c;
    }
    return result;
}

QString vbString(const QString& text) {
    QString result = text;
    // Must come first, because the replacements below insert quotes that close and reopen the
    // literal; doubling those would leave the operators inside the string.
    result.replace(u'"', QStringLiteral("\"\""));
    result.replace(QStringLiteral("%>"), QStringLiteral("%\" & \">"));
    result.replace(u'\r', QStringLiteral("\" & vbCr & \""));
    result.replace(u'\n', QStringLiteral("\" & vbLf & \""));
    return result;
}

QString urlQueryValue(const QString& text) {
    return percentEncoded(text, u"");
}

QString urlLinkName(const QString& text) {
    return percentEncoded(text, u"/'");
}

QString urlValueInScript(const QString& text) {
    // Encoding the percent sign as well keeps a typed "%20" literal: it is sent as "%2520" and
    // decodes back to "%20".
    return percentEncoded(text, u"%+'\\\r\n");
}

QString xmlText(const QString& text) {
    QString out = text;
    // The ampersand goes first; otherwise the "&lt;" made for "<" would become "&amp;lt;".
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

QString scriptUnescaped(const QString& text) {
    const auto hexAt = [&](qsizetype from, int digits, char16_t& value) {
        if (from + digits > text.size())
            return false;
        bool ok = false;
        value = char16_t(text.mid(from, digits).toUShort(&ok, 16));
        // The number parser also accepts signs and blanks, so each character is checked as well:
        // "%+5" is not an escape and stays as typed.
        for (qsizetype i = from; i < from + digits; ++i)
            ok = ok && isxdigit(text.at(i).toLatin1());
        return ok;
    };
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t value = 0;
        if (text.at(i) == u'%') {
            if (i + 1 < text.size() && text.at(i + 1) == u'u' && hexAt(i + 2, 4, value)) {
                result += QChar(value);
                // Five here and one from the loop step over the six characters of "%u20AC".
                // Decoded text is not read again, so "%2541" gives "%41", not "A".
                i += 5;
                continue;
            }
            if (hexAt(i + 1, 2, value)) {
                result += QChar(value);
                i += 2;
                continue;
            }
        }
        result += text.at(i);
    }
    return result;
}

QString clean(const QString& text) {
    QString result = text;
    result.replace(u'"', QStringLiteral("\\\""));
    return result;
}

} // namespace merxly::site::escape
