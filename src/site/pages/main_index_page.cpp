#include "site/pages/main_index_page.h"

#include "base/html_text.h"
#include "base/image_file_names.h"
#include "base/text_clamp.h"
#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "platform/file_io.h"
#include "site/pages/include_files.h"
#include "site/pages/page_head.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace merxly::site::pages {
namespace {

const QString kCentredCell = QStringLiteral("<td align=\"center\">");

QString setting(const Settings& settings, const Key<QString>& key) {
    return settings.get(key);
}

bool colourIsSet(const QString& colour) {
    return !colour.isEmpty() && colour != u"^!^!";
}

QString escapedTitle(const QString& title) {
    QString result = title;
    result.replace(u'&', QStringLiteral("&amp;"));
    result.replace(u'"', QStringLiteral("&quot;"));
    result.replace(u'<', QStringLiteral("&lt;"));
    result.replace(u'>', QStringLiteral("&gt;"));
    return result;
}

// The page's own texts above and below the table: the user's markup passes
// with line ends as "<BR>" when the switch is on, and shows as text when off.
QString pageText(const QString& text, bool markupSwitch) {
    return markupSwitch ? shoppingcart::EncodingToHTMLpartial(text)
                        : shoppingcart::EncodingToHTMLfull(text);
}

QString categoryLink(const QString& digits, const QString& pageName, const QString& suffix) {
    return QStringLiteral("<a href=\"cat") + digits + u'/' + pageName + suffix + "\">" + kCr;
}

QString categoryCell(const Settings& settings, const Roll& roll, int position) {
    const QString digits = QString::number(position);
    const QString suffix = setting(settings, keys::prefs::filesuffix);
    const QString orderPage = setting(settings, keys::prefs::FileIndexName);
    const QString albumPage = setting(settings, keys::prefs::AfileIndexName);
    const qint32 typePop = settings.get(keys::prefs::TypePop);

    QString cell = kCentredCell;
    // A category without products, or whose first product has no image,
    // gets no picture.
    if (!roll.Rollpaths.value(0).isEmpty()) {
        cell += categoryLink(digits, typePop == 2 ? albumPage : orderPage, suffix);
        cell += QStringLiteral("<img src=\"cat") + digits + QStringLiteral("/thumbnails/") +
                prefs::URLEncode(
                    ShoppingcartFrontEnd::GetFileNameNoSuffix(roll.Rollcontents.value(0))) +
                QStringLiteral("\" ></a>") + kCr;
    }
    cell += QStringLiteral("<br>") + shoppingcart::EncodingToHTMLpartial(roll.RollMainName) +
            QStringLiteral(" <br>");
    if (typePop == 0 || typePop == 2) {
        cell += categoryLink(digits, albumPage, suffix) +
                shoppingcart::EncodingToHTMLpartial(setting(settings, keys::prefs::TextAlbumLink)) +
                QStringLiteral(" </a>") + kCr;
    }
    if (typePop == 0)
        cell += QStringLiteral("&nbsp;&nbsp;&nbsp;  ") + kCr;
    if (typePop == 0 || typePop == 1) {
        cell += categoryLink(digits, orderPage, suffix) +
                shoppingcart::EncodingToHTMLpartial(setting(settings, keys::prefs::TextViewIndex)) +
                QStringLiteral(" </a>") + kCr;
    }
    return cell + QStringLiteral("</td>");
}

QString categoryRows(const Project& project) {
    const Settings& settings = project.settings;
    const auto& rolls = project.RollList;
    const qsizetype count = rolls.size();
    // A short list fills no empty cells.
    const bool shortList = count < 5;
    QString rows;
    for (qsizetype first = 0; first < count; first += 5) {
        rows += QStringLiteral("<tr>");
        for (qsizetype j = first; j < first + 5; ++j) {
            if (j < count)
                rows += categoryCell(settings, *rolls.at(j), int(j));
            else if (shortList)
                break;
            else
                rows += kCentredCell + QStringLiteral("&nbsp;") + kCr + QStringLiteral("</td>");
        }
        rows += QStringLiteral("</tr>");

        bool descriptionRow = false;
        for (qsizetype j = first; j < first + 5 && !descriptionRow; ++j)
            descriptionRow = j >= count || !rolls.at(j)->RollMainDesc.isEmpty();
        if (!descriptionRow)
            continue;
        rows += QStringLiteral("<tr>");
        for (qsizetype j = first; j < first + 5; ++j) {
            if (j >= count) {
                if (shortList)
                    break;
                rows += kCentredCell + QStringLiteral("&nbsp;</td>") + kCr;
                continue;
            }
            const QString& description = rolls.at(j)->RollMainDesc;
            if (text::trim(description).isEmpty())
                rows += QStringLiteral("<td>&nbsp;</td>") + kCr;
            else
                rows += kCentredCell + shoppingcart::EncodingToHTMLpartial(description) +
                        QStringLiteral("</td>") + kCr;
        }
        rows += QStringLiteral("</tr>");
    }
    return rows;
}

// Large enough for any picture a page would carry as its background.
constexpr qint64 kMaxBackgroundBytes = 64 * 1024 * 1024;

// Copies the background image into the site. A shared project names the
// file, so only a picture goes onto the web, and only into the folder.
QString copyBackground(const QString& source, const QString& target, const QString& folder) {
    const platform::ReadResult read = platform::readNamedFile(source, kMaxBackgroundBytes);
    if (!read.bytes) {
        return QStringLiteral("the background image ") + source +
               QStringLiteral(" was not copied: ") + read.error + u'.';
    }
    if (QImage::fromData(*read.bytes).isNull()) {
        return QStringLiteral("the background image ") + source +
               QStringLiteral(" was not copied: it is not a picture.");
    }
    if (!platform::isInsideFolder(target, folder)) {
        return QStringLiteral("the background image's copy ") + target +
               QStringLiteral(" lies outside the output folder ") + folder +
               QStringLiteral(" (a link in the output folder leads out of it); nothing was "
                              "written there.");
    }
    const platform::WriteResult written = platform::writeFileAtomically(target, *read.bytes);
    if (!written) {
        return QStringLiteral("the background image could not be copied to ") + target +
               QStringLiteral(": ") + written.error;
    }
    return {};
}

} // namespace

QString fileName(const Settings& settings) {
    return setting(settings, keys::prefs::FileIndexName) +
           setting(settings, keys::prefs::filesuffix);
}

QString CreateBodyNoJS(Settings& settings) {
    QString body = QStringLiteral("<body  bgcolor=\"#") + setting(settings, keys::prefs::BGColor) +
                   QStringLiteral("\" text=\"#") + setting(settings, keys::prefs::TextPrefColor) +
                   u'"';
    const QString background = setting(settings, keys::prefs::BGIMagePath);
    if (!background.isEmpty()) {
        const QFileInfo source(background);
        const QString folder = setting(settings, keys::prefs::outfield);
        const QString target = QDir(folder).filePath(source.fileName());
        // A copy left by an earlier run is replaced.
        const bool sameFile = QFileInfo(target).absoluteFilePath() == source.absoluteFilePath();
        if (!sameFile) {
            if (const QString problem = copyBackground(background, target, folder);
                !problem.isEmpty())
                return QStringLiteral("Error on CreateBody: ") + problem;
        }
        body += QStringLiteral(" background=\"") + source.fileName() + u'"';
    }
    const std::pair<Key<QString>, const char*> links[] = {{keys::prefs::LinkColor, " link="},
                                                          {keys::prefs::VLinkColor, " vlink="},
                                                          {keys::prefs::ALinkColor, " Alink="}};
    for (const auto& [key, attribute] : links) {
        const QString colour = setting(settings, key);
        if (colourIsSet(colour))
            body += QString::fromLatin1(attribute) + QStringLiteral("\"#") + colour + u'"';
    }
    settings.set(keys::prefs::bodyField, body + u'>' + kCr);
    return {};
}

QString CreateMainIndexPage(const Project& project, platform::Progress& progress) {
    const Settings& s = project.settings;
    QString page = setting(s, keys::shoppingcart::PreprocessingText) +
                   setting(s, keys::prefs::body1) +
                   escapedTitle(setting(s, keys::prefs::titlefield)) +
                   setting(s, keys::prefs::body7) + setting(s, keys::prefs::headHTML) +
                   site::pages::createbodycustom1(s, setting(s, keys::prefs::body2)) + kCr +
                   setting(s, keys::prefs::bodyField) + kCr + setting(s, keys::prefs::body3) + kCr;
    if (s.get(keys::shoppingcart::EventAboveAlsoBox)) {
        page += setting(s, keys::prefs::hbody) +
                site::pages::includeScriptTag(QStringLiteral("above.js")) + kCr +
                setting(s, keys::prefs::hbodyend);
    }
    page += setting(s, keys::prefs::body4) + kCr;
    const QString above = setting(s, keys::shoppingcart::EventAboveText);
    if (!above.isEmpty())
        page += pageText(above, s.get(keys::shoppingcart::EventAboveHTMLBox)) + kCr;
    page +=
        QStringLiteral("<table align=\"center\" ") + setting(s, keys::prefs::tbBdr) + u'>' + kCr;
    page += categoryRows(project);
    progress.setCount(100, 100);
    page += QStringLiteral("</table>");
    const QString below = setting(s, keys::shoppingcart::EventBelowText);
    if (!below.isEmpty())
        page += pageText(below, s.get(keys::shoppingcart::EventBelowHTMLBox)) + kCr;
    page += setting(s, keys::prefs::body5) + kCr;
    if (s.get(keys::shoppingcart::EventBelowAlsoBox)) {
        page += setting(s, keys::prefs::fbody) +
                site::pages::includeScriptTag(QStringLiteral("below.js")) + kCr +
                setting(s, keys::prefs::fbodyend) + kCr;
    }
    page += setting(s, keys::prefs::create) + kCr + setting(s, keys::prefs::body6);
    return page;
}

} // namespace merxly::site::pages
