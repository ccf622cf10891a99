/*
 * Converts a list of tax regions into the HTML and JavaScript texts the shop stores, and rebuilds
 * the list from two of them. Names, abbreviations and defaults come back from the picker's
 * options, the taxed marks from the condition, so neither text alone restores a list. The
 * abbreviation ties the two together. The unescape helpers bring stored text back to plain
 * characters before anything is compared. The built-in region sets are plain lists in the same
 * form.
 */
#include "site/rules/tax_regions.h"

#include "site/templates/template_renderer.h"

#include <QRegularExpression>

namespace merxly::site::rules {

namespace {

// Character references and the named references the escapers write, back
// to the characters; anything else stays as it stands.
QString unescapeHtml(const QString& text) {
    // The closing semicolon is required, so a bare "&" or an unknown name is left alone. Matches
    // are found in the input, not in the result, so text is decoded only once: "&amp;lt;" becomes
    // "&lt;" and not "<".
    static const QRegularExpression reference(
        QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos|nbsp);"));
    QString result;
    qsizetype from = 0;
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        const QString name = match.captured(1);
        char32_t code = 0;
        if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            code = name.mid(2).toUInt(nullptr, 16);
        else if (name.startsWith(u'#'))
            code = name.mid(1).toUInt();
        else if (name == u"amp")
            code = '&';
        else if (name == u"lt")
            code = '<';
        else if (name == u"gt")
            code = '>';
        else if (name == u"quot")
            code = '"';
        else if (name == u"apos")
            code = '\'';
        else
            code = 0xA0;
        // toUInt gives 0 for a number too large for it, so such a reference, like "&#0;", stays in
        // the text as written instead of becoming a wrong character.
        if (code == 0 || code > 0x10FFFF)
            result += match.captured(0);
        else
            result += QString::fromUcs4(&code, 1);
        from = match.capturedEnd();
    }
    return result + text.mid(from);
}

// The text of a JavaScript string literal's inside.
QString unescapeJs(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept; without this test the
        // read of the next character would run past the text.
        if (c != u'\\' || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(++i);
        switch (next.unicode()) {
        case u'r':
            result += u'\r';
            break;
        case u'n':
            result += u'\n';
            break;
        case u't':
            result += u'\t';
            break;
        case u'x':
            // Here i stands on the "x", so the two digits begin at i + 1; skipping them leaves the
            // loop's own step to reach the next character. "\x26" gives "&".
            result += QChar(char16_t(text.mid(i + 1, 2).toUInt(nullptr, 16)));
            i += 2;
            break;
        case u'u':
            // Four digits give one UTF-16 unit. A character beyond that range is written as two
            // such escapes, and the units join up again in the QString.
            result += QChar(char16_t(text.mid(i + 1, 4).toUInt(nullptr, 16)));
            i += 4;
            break;
        // Covers the escaped quote, apostrophe and backslash: the character stands for itself.
        default:
            result += next;
        }
    }
    return result;
}

QList<TaxRegion> rows(std::initializer_list<std::pair<const char*, const char*>> list) {
    QList<TaxRegion> regions;
    for (const auto& [name, abbreviation] : list)
        regions.append({QString::fromUtf8(name), QString::fromUtf8(abbreviation)});
    return regions;
}

} // namespace

// One pass over the list builds the parts. Only taxed regions add a term to the condition, while
// every region adds an option and a reselect statement.
TaxFragments taxFragments(const QList<TaxRegion>& regions, const QString& message) {
    TaxFragments out;
    Fragment options;
    QStringList terms;
    for (qsizetype r = 0; r < regions.size(); ++r) {
        const TaxRegion& region = regions[r];
        if (region.isDefault) {
            // A later default overwrites an earlier one here, yet each default region's option is
            // still flagged as selected.
            out.defaultValue = region.abbreviation;
            out.hasDefault = true;
        }
        if (region.taxed)
            terms.append(fragment(QStringLiteral("cartpages/tax-region-term.js"),
                                  {{QStringLiteral("abbreviation"), region.abbreviation}}));
        // The index is the region's place in the list and, as options are appended in the same
        // loop, also its place among the options. Skipping a region in one and not the other would
        // shift the reselection.
        out.onLoad += fill(QStringLiteral("cartpages/tax-region-on-load.js"),
                           {.texts = {{QStringLiteral("abbreviation"), region.abbreviation},
                                      {QStringLiteral("index"), QString::number(r)}}})
                          .text();
        options += fill(QStringLiteral("cartpages/tax-region-option.html"),
                        {.texts = {{QStringLiteral("abbreviation"), region.abbreviation},
                                   {QStringLiteral("name"), region.name}},
                         .flags = {{QStringLiteral("selected"), region.isDefault}}});
    }
    // Without a taxed region the readers' completed test must still be
    // valid script: "if (false) {" charges no region.
    out.condition = fill(QStringLiteral("cartpages/tax-region-condition.js"),
                         {.flags = {{QStringLiteral("noneTaxed"), terms.isEmpty()}},
                          .fragments = {{QStringLiteral("terms"),
                                         generated(terms.join(QStringLiteral(" ||")))}}})
                        .text();
    // The message is the merchant's markup, shown as typed.
    out.salesExempt = message + fill(QStringLiteral("cartpages/tax-region-picker.html"),
                                     {.fragments = {{QStringLiteral("options"), options}}})
                                    .text();
    // Uses the same options as the first picker but leaves out the message.
    out.salesExempt2 = fill(QStringLiteral("cartpages/tax-region-picker-plain.html"),
                            {.fragments = {{QStringLiteral("options"), options}}})
                           .text();
    return out;
}

// The picker is read first because the condition can only mark regions already in the list. A term
// whose abbreviation has no option is dropped, and a picker without options gives an empty list
// whatever the condition says.
QList<TaxRegion> parseTaxRegions(const QString& salesExempt, const QString& condition) {
    QList<TaxRegion> regions;
    // The picker begins at its start tag, so a ">" in the message before it
    // is not taken for the tag's end.
    qsizetype start = salesExempt.indexOf(QStringLiteral("<select name=\"state_picked\""));
    // Without the expected start tag, reading begins after the first ">", or at the start of the
    // text when there is none.
    if (start < 0)
        start = salesExempt.indexOf(u'>') < 0 ? 0 : salesExempt.indexOf(u'>') + 1;
    QString picker = salesExempt.mid(start);
    // Cutting at the end tag keeps any options in later markup out of the list.
    const qsizetype end = picker.indexOf(QStringLiteral("</select>"));
    if (end >= 0)
        picker.truncate(end);
    // The spacing is matched exactly: one blank before "value" for a plain option, " selected" and
    // two blanks for a default one. The name match is lazy, so it stops at its own end tag, and it
    // may span lines.
    static const QRegularExpression option(
        QStringLiteral("<option( selected  | )value=\"([^\"]*)\">(.*?)</option>"),
        QRegularExpression::DotMatchesEverythingOption);
    auto it = option.globalMatch(picker);
    while (it.hasNext()) {
        const auto match = it.next();
        regions.append({unescapeHtml(match.captured(3)), unescapeHtml(match.captured(2)), false,
                        match.captured(1) != u" "});
    }
    // An escaped character counts as part of the string, so a \" inside an abbreviation does not
    // end it early; unescapeJs then removes the backslash.
    static const QRegularExpression term(QStringLiteral("X1==\"((?:[^\"\\\\]|\\\\.)*)\""));
    auto terms = term.globalMatch(condition);
    while (terms.hasNext()) {
        const QString abbreviation = unescapeJs(terms.next().captured(1));
        // The loop does not stop at the first hit, so all regions that share an abbreviation
        // become taxed.
        for (TaxRegion& region : regions) {
            if (region.abbreviation.compare(abbreviation, Qt::CaseInsensitive) == 0)
                region.taxed = true;
        }
    }
    return regions;
}

// The "None" row is a region like the others and can be picked, taxed or made the default.
QList<TaxRegion> usaStates() {
    return rows({{"None", "NONE"},
                 {"Alabama", "AL"},
                 {"Alaska", "AK"},
                 {"Arizona", "AZ"},
                 {"Arkansas", "AR"},
                 {"California", "CA"},
                 {"Colorado", "CO"},
                 {"Connecticut", "CT"},
                 {"Delaware", "DE"},
                 {"Florida", "FL"},
                 {"Georgia", "GA"},
                 {"Hawaii", "HI"},
                 {"Idaho", "ID"},
                 {"Illinois", "IL"},
                 {"Indiana", "IN"},
                 {"Iowa", "IA"},
                 {"Kansas", "KS"},
                 {"Kentucky", "KY"},
                 {"Louisiana", "LA"},
                 {"Maine", "ME"},
                 {"Maryland", "MD"},
                 {"Massachusetts", "MA"},
                 {"Michigan", "MI"},
                 {"Minnesota", "MN"},
                 {"Mississippi", "MS"},
                 {"Missouri", "MO"},
                 {"Montana", "MT"},
                 {"Nebraska", "NE"},
                 {"Nevada", "NV"},
                 {"New Hampshire", "NH"},
                 {"New Jersey", "NJ"},
                 {"New Mexico", "NM"},
                 {"New York", "NY"},
                 {"North Carolina", "NC"},
                 {"North Dakota", "ND"},
                 {"Ohio", "OH"},
                 {"Oklahoma", "OK"},
                 {"Oregon", "OR"},
                 {"Pennsylvania", "PA"},
                 {"Rhode Island", "RI"},
                 {"South Carolina", "SC"},
                 {"South Dakota", "SD"},
                 {"Tennessee", "TN"},
                 {"Texas", "TX"},
                 {"Utah", "UT"},
                 {"Vermont", "VT"},
                 {"Virginia", "VA"},
                 {"Washington", "WA"},
                 {"Washington D.C.", "DC"},
                 {"West Virginia", "WV"},
                 {"Wisconsin", "WI"},
                 {"Wyoming", "WY"}});
}

// None of these abbreviations occurs among the states, so in a joined list a condition term still
// marks a single region.
QList<TaxRegion> canadaProvinces() {
    return rows({{"Newfoundland", "NF"},
                 {"Prince Edward Island", "PE"},
                 {"Nova Scotia", "NS"},
                 {"New Brunswick", "NB"},
                 {"Quebec", "QU"},
                 {"Ontario", "ON"},
                 {"Manitoba", "MB"},
                 {"Saskatchewan", "SA"},
                 {"Alberta", "AB"},
                 {"British Columbia", "BC"},
                 {"Yukon", "YU"},
                 {"Northwest Territories", "NW"}});
}

} // namespace merxly::site::rules
