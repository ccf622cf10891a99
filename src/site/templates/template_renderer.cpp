/*
 * Cuts a template into pieces and walks them against the given values, flags and settings, giving
 * either the finished text or the first problem met. loadTemplate reads the text from the built-in
 * resource, parsedTemplate keeps its cut form, and renderFill does the walk. Functions that return
 * a Rendered hand the problem to the caller; those that return a Fragment or a QString log it,
 * tell the watches and give empty text. The two caches and the list of watches are shared between
 * threads, each behind a mutex of its own.
 */
#include "site/templates/template_renderer.h"

#include "settings/catalogue.h"
#include "settings/settings.h"
#include "site/escape/escape.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <memory>
#include <mutex>

// The resource lives in a static library; naming it here keeps the linker
// from dropping it.
static void initialiseTemplates() {
    // Qt's macro declares a function and must be expanded outside any namespace, so this wrapper
    // stands before merxly::site opens.
    Q_INIT_RESOURCE(templates);
}

namespace merxly::site {
namespace {

using Escaper = QString (*)(const QString&);

// An unknown context gives null, which parseTemplate turns into a refusal; renderFill can
// therefore call a slot's escaper without testing it. "fragment" is not in the table because
// parseTemplate handles it before asking here.
Escaper escaperFor(const QString& context) {
    static const QMap<QString, Escaper> escapers{
        {QStringLiteral("html"), escape::html},      {QStringLiteral("attr"), escape::attribute},
        {QStringLiteral("markup"), escape::markup},  {QStringLiteral("js"), escape::jsString},
        {QStringLiteral("jsnum"), escape::jsNumber}, {QStringLiteral("php"), escape::phpString},
        {QStringLiteral("vb"), escape::vbString},    {QStringLiteral("url"), escape::urlQueryValue},
        {QStringLiteral("xml"), escape::xmlText},
    };
    return escapers.value(context, nullptr);
}

Problem problemAt(const QString& templateName, const QString& text, qsizetype position,
                  const QString& reason) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (text.at(i) == u'\r' || (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r')))
            ++line;
    }
    return {QStringLiteral("Template \"") + templateName + QStringLiteral("\", line ") +
            QString::number(line) + QStringLiteral(": ") + reason};
}

// The text of the setting a slot names, or why the slot cannot take it.
struct SettingText {
    QString text;
    QString refusal;
};
// The name is judged before the settings are, so a slot with a wrong name is reported as such even
// when the fill brings no settings. A non-empty refusal means the text must not be used.
SettingText settingText(const QString& name, const settings::Settings* settings) {
    const settings::CatalogueRow* row = settings::catalogueRow(name);
    if (!row)
        return {{}, QStringLiteral("the slot names no setting \"") + name + u'"'};
    // A table's entries and a run's own state are not what a merchant set.
    if (row->isTable() || row->kept == settings::Kept::RunState)
        return {{},
                QStringLiteral("the slot names \"") + name +
                    QStringLiteral("\", which is no single setting a merchant sets")};
    if (!settings)
        return {{},
                QStringLiteral("the slot names the setting \"") + name +
                    QStringLiteral("\", and no settings are given")};
    return {settings->encoded(name), {}};
}

// Guards the list below and is held while callbacks run. The pointers are borrowed: each belongs
// to a ScopedTemplateWatch, which takes its own out before freeing it.
std::mutex watchMutex;
QList<const TemplateWatch*> watches;

// The callbacks run under watchMutex and, since loadTemplate is the caller, under its mutex too.
// Neither can be locked twice by one thread, so a served callback must not load a template or
// start or end a watch.
void tellServed(const QString& name) {
    const std::lock_guard lock(watchMutex);
    for (const TemplateWatch* watch : std::as_const(watches)) {
        if (watch->served)
            watch->served(name);
    }
}

} // namespace

TemplateText loadTemplate(const QString& name) {
    // The built-in templates never change while the program runs, and a
    // publish renders the same few thousands of times: each is read once.
    static QMutex mutex;
    // Failures are kept as well: a name that could not be opened once gives the same problem on
    // every later call, without another look at the resource.
    static QHash<QString, TemplateText> loaded;
    const QMutexLocker lock(&mutex);
    // Stands before the lookup so that the watches hear of every request, including those answered
    // from the cache and those for a template that does not exist.
    tellServed(name);
    if (const auto found = loaded.constFind(name); found != loaded.constEnd())
        return *found;
    initialiseTemplates();
    TemplateText result;
    QFile file(QStringLiteral(":/site/templates/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = Problem{QStringLiteral("Template \"") + name +
                                 QStringLiteral("\" is not built into the program")};
    } else {
        result.text = QString::fromUtf8(file.readAll());
        // Pairs are folded to a line feed first and only then does each line feed become a
        // carriage return. The other way round, "a\r\nb" would become "a\r\rb", with an empty line
        // too many.
        result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        result.text.replace(u'\n', u'\r');
    }
    loaded.insert(name, result);
    return result;
}

namespace {

// Reached only through loggedText, so a problem handed back in a Rendered is not told to the
// watches. The callbacks run under watchMutex and must not start or end a watch.
void tellFailed(const Problem& problem) {
    const std::lock_guard lock(watchMutex);
    for (const TemplateWatch* watch : std::as_const(watches)) {
        if (watch->failed)
            watch->failed(problem);
    }
}

// The setting a block names, and whether the block is written.
struct BlockSetting {
    bool shown = false;
    QString refusal;
};
// A block on a setting is written when the setting's text is not empty, so a text of "0" shows it.
// As in settingText, a wrong name is refused before missing settings are.
BlockSetting blockSetting(const QString& name, const settings::Settings* settings) {
    const settings::CatalogueRow* row = settings::catalogueRow(name);
    const QString named = QStringLiteral("the block names \"") + name + u'"';
    if (!row)
        return {false, QStringLiteral("the block names no setting \"") + name + u'"'};
    if (row->isTable() || row->kept == settings::Kept::RunState)
        return {false, named + QStringLiteral(", which is no single setting a merchant sets")};
    // "false" and "0" are not empty: a block asks for a text the merchant
    // may leave blank.
    if (row->type != settings::SettingType::Text)
        return {false, named + QStringLiteral(", which is no text setting")};
    if (!settings)
        return {false, named + QStringLiteral(", and no settings are given")};
    return {!settings->encoded(name).isEmpty(), {}};
}

// A template cut once into what the fill walks: text to copy, slots,
// blocks, and the first place the template itself is wrong. Whether that
// place is reached first or a fill's own fault before it is the walk's to
// say, so the messages stay those of a scan done at every fill.
struct Piece {
    // Refused is always the last piece, since parsing stops there. Block and End are not paired
    // while parsing; renderFill matches them with its stack.
    enum class Kind { Text, Slot, Block, End, Refused };
    Kind kind = Kind::Text;
    // An offset into ParsedTemplate::text, used to copy a text piece and to work out the line for
    // a message.
    qsizetype at = 0;     // where its "@@" (or its text) starts
    qsizetype length = 0; // a text's length
    QString name{};       // a slot's or a block's value, flag or setting
    bool namesSetting = false;
    bool fragment = false;     // a slot of the "fragment" context
    Escaper escaper = nullptr; // any other slot's
    QString reason{};          // why the template is refused here
};
// Keeps its own copy of the text because the pieces hold offsets, not strings, and because
// parsedTemplate compares it to tell whether a cached cut still fits.
struct ParsedTemplate {
    QString text;
    QList<Piece> pieces;
    // The names its slots take as text or as a fragment, and its blocks'
    // flags: a fill that gives another names something the template lacks.
    QSet<QString> textNames{}, fragmentNames{}, flagNames{};
};

// Looks for pairs of "@@" from left to right. "Hi @@name:html@@!" gives a text at 0 of length 3, a
// slot at 3 and a text at 16 of length 1. Parsing itself never fails: a fault is recorded as a
// Refused piece and ends the scan, leaving the name sets incomplete, which does no harm because
// renderFill returns at that piece or earlier.
ParsedTemplate parseTemplate(const QString& text) {
    // A value's name, or a setting's: its module, a dot and its own name.
    static const QRegularExpression slotPattern(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?):([a-z]+)$)"));
    // A flag's name, or a setting's.
    static const QRegularExpression blockPattern(
        QStringLiteral(R"(^if ([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)$)"));
    const QString marker = QStringLiteral("@@");
    ParsedTemplate parsed{text, {}};
    QList<Piece>& pieces = parsed.pieces;
    const auto refused = [&pieces](qsizetype at, QString reason) {
        Piece piece{.kind = Piece::Kind::Refused, .at = at};
        piece.reason = std::move(reason);
        pieces.append(std::move(piece));
    };
    qsizetype position = 0;
    while (true) {
        const qsizetype open = text.indexOf(marker, position);
        // Without a further marker the rest of the template is one last text; an empty stretch
        // between two markers adds no piece.
        const qsizetype textEnd = open < 0 ? text.size() : open;
        if (textEnd > position)
            pieces.append(
                {.kind = Piece::Kind::Text, .at = position, .length = textEnd - position});
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(marker, open + 2);
        if (close < 0) {
            refused(open, QStringLiteral("\"@@\" starts no slot \"@@name:context@@\""));
            break;
        }
        const QString inside = text.mid(open + 2, close - open - 2);
        position = close + 2;
        if (inside == u"end") {
            pieces.append({.kind = Piece::Kind::End, .at = open});
            continue;
        }
        if (const QRegularExpressionMatch block = blockPattern.match(inside); block.hasMatch()) {
            Piece piece{.kind = Piece::Kind::Block, .at = open, .name = block.captured(1)};
            // The dot alone tells a setting from a flag. Settings stay out of flagNames, because
            // that set is compared with the flags a fill gives.
            piece.namesSetting = piece.name.contains(u'.');
            if (!piece.namesSetting)
                parsed.flagNames.insert(piece.name);
            pieces.append(std::move(piece));
            continue;
        }
        const QRegularExpressionMatch slot = slotPattern.match(inside);
        if (!slot.hasMatch()) {
            refused(open, QStringLiteral("\"@@\" starts no slot \"@@name:context@@\""));
            break;
        }
        Piece piece{.kind = Piece::Kind::Slot, .at = open, .name = slot.captured(1)};
        piece.namesSetting = piece.name.contains(u'.');
        const QString context = slot.captured(2);
        if (context == u"fragment") {
            // A fragment goes into the result unescaped, so a setting, which is plain text, may
            // not stand in such a slot.
            if (piece.namesSetting) {
                refused(open, QStringLiteral("the slot names the setting \"") + piece.name +
                                  QStringLiteral("\", a text, as a fragment"));
                break;
            }
            piece.fragment = true;
        } else {
            piece.escaper = escaperFor(context);
            if (!piece.escaper) {
                refused(open, QStringLiteral("the slot \"") + piece.name +
                                  QStringLiteral("\" names the unknown context \"") + context +
                                  u'"');
                break;
            }
        }
        // The two kinds are kept apart so that a value given as text for a fragment slot, or the
        // reverse, does not count as used.
        if (!piece.namesSetting)
            (piece.fragment ? parsed.fragmentNames : parsed.textNames).insert(piece.name);
        pieces.append(std::move(piece));
    }
    return parsed;
}

// A publish fills the same few hundred templates tens of thousands of times:
// each is cut once, and again only when the same name comes with another
// text (a test's own template).
std::shared_ptr<const ParsedTemplate> parsedTemplate(const QString& name, const QString& text) {
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const ParsedTemplate>> parsed;
    {
        const QMutexLocker lock(&mutex);
        // The name alone is not enough: fragmentWithLf and fillWithLineEnd pass a changed text
        // under the template's own name, and offsets cut from one text must not be applied to
        // another.
        if (const auto found = parsed.constFind(name);
            found != parsed.constEnd() && (*found)->text == text)
            return *found;
    }
    // The cut is made without the lock, so two threads may both cut the same template. The later
    // insert replaces the earlier one, whose users keep it alive through their shared pointer.
    auto made = std::make_shared<const ParsedTemplate>(parseTemplate(text));
    const QMutexLocker lock(&mutex);
    parsed.insert(name, made);
    return made;
}

} // namespace

// Walks the pieces in order and returns at the first fault with empty text, so no half-filled
// template gets out. Slots and blocks inside an unwritten block are checked like the others: their
// values must be given although nothing is copied.
Rendered renderFill(const QString& templateName, const QString& templateText, const Fill& fill) {
    const std::shared_ptr<const ParsedTemplate> parsed = parsedTemplate(templateName, templateText);
    const QStringView text(parsed->text);
    QString result;
    result.reserve(templateText.size());
    // The blocks open at the walk's place: where each opened, and whether
    // it and every block around it are written.
    struct OpenBlock {
        qsizetype at;
        bool writing;
    };
    QList<OpenBlock> blocks;
    const auto writing = [&blocks] { return blocks.isEmpty() || blocks.last().writing; };
    const auto noValue = [](const QString& name) -> QString {
        return QStringLiteral("no value for the slot \"") + name + u'"';
    };
    const auto refuse = [&](qsizetype at, const QString& reason) -> Rendered {
        return {{}, problemAt(templateName, templateText, at, reason)};
    };
    for (const Piece& piece : parsed->pieces) {
        switch (piece.kind) {
        case Piece::Kind::Text:
            if (writing())
                result += text.mid(piece.at, piece.length);
            continue;
        case Piece::Kind::Refused:
            return refuse(piece.at, piece.reason);
        case Piece::Kind::End:
            if (blocks.isEmpty())
                return refuse(piece.at, QStringLiteral("\"@@end@@\" closes no block"));
            blocks.removeLast();
            continue;
        case Piece::Kind::Block: {
            bool shown = false;
            if (piece.namesSetting) {
                const BlockSetting setting = blockSetting(piece.name, fill.settings);
                if (!setting.refusal.isEmpty())
                    return refuse(piece.at, setting.refusal);
                shown = setting.shown;
            } else {
                const auto flag = fill.flags.constFind(piece.name);
                if (flag == fill.flags.constEnd())
                    return refuse(piece.at, QStringLiteral("the block names no flag \"") +
                                                piece.name +
                                                QStringLiteral("\" given, nor a setting"));
                shown = *flag;
            }
            // writing() is asked before the new block is on the stack, so it answers for the
            // surrounding one. With an outer flag false and an inner flag true, the inner block
            // stores false and its content stays out.
            blocks.append({piece.at, writing() && shown});
            continue;
        }
        case Piece::Kind::Slot:
            break;
        }
        const QString& name = piece.name;
        if (piece.fragment) {
            const auto given = fill.fragments.constFind(name);
            // The lookup comes before writing() is asked, which makes a missing value show up
            // whatever the flags are. A value given under the other kind gets its own message.
            if (given == fill.fragments.constEnd())
                return refuse(piece.at, fill.texts.contains(name)
                                            ? QStringLiteral("the slot \"") + name +
                                                  QStringLiteral("\" takes a rendered fragment, "
                                                                 "and text is given for it")
                                            : noValue(name));
            if (writing())
                result += given->text();
        } else if (piece.namesSetting) {
            const SettingText setting = settingText(name, fill.settings);
            if (!setting.refusal.isEmpty())
                return refuse(piece.at, setting.refusal);
            if (writing())
                result += piece.escaper(setting.text);
        } else {
            const auto given = fill.texts.constFind(name);
            if (given == fill.texts.constEnd())
                return refuse(piece.at, fill.fragments.contains(name)
                                            ? QStringLiteral("the slot \"") + name +
                                                  QStringLiteral("\" escapes text, and a "
                                                                 "rendered fragment is given "
                                                                 "for it")
                                            : noValue(name));
            if (writing())
                result += piece.escaper(*given);
        }
    }
    // The innermost block still open is the one reported: in "@@if a@@@@if b@@@@end@@" the end
    // closes b, so the message points at a.
    if (!blocks.isEmpty())
        return refuse(blocks.last().at, QStringLiteral("the block is never closed by \"@@end@@\""));
    // Every slot and block was reached, so the names the template holds are
    // the names this fill used.
    const auto unused = [&](const auto& given, const QSet<QString>& used, const QString& what,
                            const QString& where) -> MaybeProblem {
        // Catches a misspelt or outdated name on the caller's side, which the walk cannot notice.
        // Settings need no such check, as a fill passes them whole and not by name.
        for (auto name = given.keyBegin(); name != given.keyEnd(); ++name) {
            if (!used.contains(*name))
                return Problem{QStringLiteral("Template \"") + templateName +
                               QStringLiteral("\": ") + what + QStringLiteral(" is given for \"") +
                               *name + QStringLiteral("\", which ") + where};
        }
        return std::nullopt;
    };
    const QString value = QStringLiteral("a value"), noSlot = QStringLiteral("stands in no slot");
    if (MaybeProblem problem = unused(fill.texts, parsed->textNames, value, noSlot))
        return {{}, problem};
    if (MaybeProblem problem = unused(fill.fragments, parsed->fragmentNames, value, noSlot))
        return {{}, problem};
    if (MaybeProblem problem = unused(fill.flags, parsed->flagNames, QStringLiteral("a flag"),
                                      QStringLiteral("names no block")))
        return {{}, problem};
    return {result, std::nullopt};
}

// Takes the text from the caller, so nothing is loaded and no watch hears of it. The name serves
// the messages and the cache of cut templates; a caller filling one template many times can load
// it once and call this for each entry.
Rendered render(const QString& templateName, const QString& templateText,
                const QMap<QString, QString>& values, const settings::Settings* settings) {
    return renderFill(templateName, templateText, Fill{.texts = values, .settings = settings});
}

// A template that could not be loaded returns its load problem here; going on would fill an empty
// text and report the values as unused instead.
Rendered renderTemplateFill(const QString& name, const Fill& fill) {
    const TemplateText loaded = loadTemplate(name);
    if (loaded.problem)
        return {{}, loaded.problem};
    return renderFill(name, loaded.text, fill);
}

Rendered renderTemplate(const QString& name, const QMap<QString, QString>& values,
                        const settings::Settings* settings) {
    return renderTemplateFill(name, Fill{.texts = values, .settings = settings});
}

namespace {

// The point where a problem stops being returned: callers get an empty string and cannot tell it
// from a template that rendered to nothing, so the log and the watches are the only trace.
QString loggedText(const Rendered& rendered) {
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        tellFailed(*rendered.problem);
        return {};
    }
    return rendered.text;
}

} // namespace

Fragment fill(const QString& name, const Fill& fill) {
    return Fragment::generated(loggedText(renderTemplateFill(name, fill)));
}

QString fragment(const QString& name, const QMap<QString, QString>& values,
                 const settings::Settings* settings) {
    return loggedText(renderTemplate(name, values, settings));
}

// Line ends are changed in the template before the fill, so carriage returns inside the values are
// not turned into line feeds by this step.
QString fragmentWithLf(const QString& name, const QMap<QString, QString>& values,
                       const settings::Settings* settings) {
    const TemplateText loaded = loadTemplate(name);
    if (loaded.problem)
        return loggedText({{}, loaded.problem});
    return loggedText(renderFill(name, QString(loaded.text).replace(u'\r', u'\n'),
                                 Fill{.texts = values, .settings = settings}));
}

// As in fragmentWithLf, only the template's own line ends change. lineEnd may be longer than one
// character, such as "\r\n", because the offsets are cut from the text after the replacement.
Fragment fillWithLineEnd(const QString& name, const Fill& fill, const QString& lineEnd) {
    const TemplateText loaded = loadTemplate(name);
    if (loaded.problem)
        return Fragment::generated(loggedText({{}, loaded.problem}));
    return Fragment::generated(
        loggedText(renderFill(name, QString(loaded.text).replace(u'\r', lineEnd), fill)));
}

// The watch lives on the heap so that its address, which goes into the shared list, does not
// depend on where this object stands.
ScopedTemplateWatch::ScopedTemplateWatch(TemplateWatch watch)
    : watch_(std::make_unique<const TemplateWatch>(std::move(watch))) {
    const std::lock_guard lock(watchMutex);
    watches.append(watch_.get());
}

// Taking the lock waits for a callback still running on another thread. The pointer leaves the
// list in this body, before the member that owns the watch is destroyed, so tellServed and
// tellFailed never meet a freed one.
ScopedTemplateWatch::~ScopedTemplateWatch() {
    const std::lock_guard lock(watchMutex);
    watches.removeOne(watch_.get());
}

} // namespace merxly::site
