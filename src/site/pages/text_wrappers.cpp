/*
 * Builds the opening and closing markup put around the above, below and description texts. For
 * each of the three, a set of setting keys is handed to one routine, which nests block tag, font
 * tag and emphasis tags, or replaces them all with a span for a style class. The helpers translate
 * stored option indexes into tag names, attributes, font lists and sizes.
 */
#include "site/pages/text_wrappers.h"

#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/text_styles.h"
#include "site/pages/page_frame.h"

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The sets are filled by position, and neighbouring members share a type, so a changed order here
// would compile and mix up the settings.
struct StyleKeys {
    Key<QString> format, alignment, face, size;
    Key<bool> bold, italic, underline;
    Key<QString> cssClass;
};

// The leading whole number of a text, as the options store their indexes;
// a text without one counts as 0.
int leadingWholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    // At most ten characters are read, the sign included. "12px" gives 12, and ten nines overflow
    // an int, so the conversion fails and the result is 0.
    while (end < trimmed.size() && trimmed[end].isDigit() && end < 10)
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

// "3" gives "H3". An empty result tells the caller to write no block tag.
QString formatTag(const QString& format) {
    if (format == u"0")
        return QStringLiteral("p");
    if (format.size() == 1 && format[0] >= u'1' && format[0] <= u'6')
        return u'H' + format;
    if (format == u"7")
        return QStringLiteral("pre");
    return {};
}

QString alignmentAttribute(const QString& alignment) {
    if (alignment == u"1")
        return QStringLiteral(" align=\"center\"");
    if (alignment == u"2")
        return QStringLiteral(" align=\"right\"");
    if (alignment == u"3")
        return QStringLiteral(" align=\"left\"");
    return {};
}

// The empty first entry lets the stored index address the array directly; an index outside 1 to 5
// or a text that is no number gives an empty list.
QString faceList(const QString& face) {
    static const char* const faces[] = {"",
                                        "Arial, Helvetica, sans-serif",
                                        "Times New Roman, Times, serif",
                                        "Courier New, Courier, mono",
                                        "Georgia, Times New Roman, Times, serif",
                                        "Verdana, Arial, Helvetica, sans-serif"};
    bool ok = false;
    const int index = face.toInt(&ok);
    return ok && index >= 1 && index <= 5 ? QString::fromLatin1(faces[index]) : QString();
}

void wrap(const Settings& s, const StyleKeys& k, QString& open, QString& close) {
    open.clear();
    close.clear();
    const QString tag = formatTag(s.get(k.format));
    // Without a block tag the font and emphasis settings are skipped too, and both wrappers stay
    // empty unless a class is set below.
    if (!tag.isEmpty()) {
        open = u'<' + tag + alignmentAttribute(s.get(k.alignment)) + u'>';
        close = QStringLiteral("</") + tag + u'>';
        const QString faceSetting = s.get(k.face), sizeSetting = s.get(k.size);
        const bool face = faceSetting != u"0", size = sizeSetting != u"0";
        const QString faces = faceList(faceSetting);
        const QString sizeText = SetFontSize(leadingWholeNumber(sizeSetting));
        if (size && !face)
            open += QStringLiteral("<font size=\"") + sizeText + QStringLiteral("\">");
        else if (face && !size)
            open += QStringLiteral("<font face=\"") + faces + QStringLiteral("\">");
        else if (face && size)
            open += QStringLiteral("<font size=\"") + sizeText + QStringLiteral("\" face= \"") +
                    faces + QStringLiteral("\">");
        // Closing tags are put in front of those already there, so the tag opened last closes
        // first. Both font settings share one font tag and so need one closing tag.
        if (face || size)
            close.prepend(QStringLiteral("</font> "));
        const std::pair<Key<bool>, char> emphases[] = {
            {k.bold, 'b'}, {k.italic, 'i'}, {k.underline, 'u'}};
        // Bold is the outermost of the three. Format "1" with bold and italic opens H1, b, i and
        // closes i, b, H1.
        for (const auto& [key, letter] : emphases) {
            if (s.get(key)) {
                open += u'<' + QChar::fromLatin1(letter) + u'>';
                close.prepend(QStringLiteral("</") + QChar::fromLatin1(letter) + u'>');
            }
        }
    }
    // This comes last and assigns instead of appending, so a class discards everything built
    // above. An empty class or the word "none", in any letter case and with blanks around it,
    // leaves the earlier result.
    const QString cssClass = s.get(k.cssClass);
    if (!cssClass.isEmpty() && cssClass.trimmed().compare(u"none", Qt::CaseInsensitive) != 0) {
        open = QStringLiteral("<SPAN CLASS=\"") + cssClass + QStringLiteral("\" >");
        close = QStringLiteral("</SPAN>");
    }
}

} // namespace

// The relative sizes subtract the start of their range: 10 gives "+3" and 16 gives "-2".
QString SetFontSize(int index) {
    if (index == 0)
        return QStringLiteral("none");
    if (index >= 1 && index <= 7)
        return QString::number(index);
    if (index >= 8 && index <= 14)
        return u'+' + QString::number(index - 7);
    if (index >= 15 && index <= 21)
        return u'-' + QString::number(index - 14);
    return {};
}

// Each key list must follow the member order of StyleKeys, and each pair of targets must belong to
// the same text as its keys.
TextWrappers htmlformat(const Settings& s) {
    using namespace keys;
    TextWrappers w;
    wrap(s,
         {prefs::FFr, prefs::Fa, prefs::FFt, prefs::Fs, prefs::FB, prefs::FI, prefs::FU,
          shoppingcart::CssB},
         w.belowOpen, w.belowClose);
    wrap(s,
         {prefs::Hfr, prefs::Ha, prefs::Hft, prefs::Hs, prefs::HB, prefs::HI, prefs::HU,
          shoppingcart::CssA},
         w.aboveOpen, w.aboveClose);
    wrap(s,
         {prefs::Rfr, prefs::Ra, prefs::rft, prefs::Rs, prefs::rb, prefs::RI, prefs::RU,
          shoppingcart::CssD},
         w.descriptionOpen, w.descriptionClose);
    return w;
}

} // namespace merxly::site::pages
