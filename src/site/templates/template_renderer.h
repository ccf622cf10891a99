#pragma once

#include "site/output/problems.h"

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

namespace merxly::settings {
class Settings;
}

namespace merxly::site {

// A fixed text of the site as the program writes it: one of the files of
// this folder, compiled in, with CR as its line end (the files keep LF).
// Empty with a problem when there is no such file.
struct TemplateText {
    QString text;
    MaybeProblem problem;
};
TemplateText loadTemplate(const QString& name);

// Text already made for the page: a template filled, or what another
// generator returned. Only a slot "@@name:fragment@@" takes it, as it
// stands, and such a slot takes nothing else, so a text that still needs
// its escaper cannot reach the page through it.
class Fragment {
public:
    Fragment() = default;

    // Markup another generator made (a button, a script block, the page
    // frame's wrappers), or code the options keep to be pasted as it is (a
    // pay service's view-cart link, the index table's border attributes),
    // taken as it stands. Never a text the merchant or a shopper typed to be
    // shown: that takes a slot of its own, through its escaper.
    static Fragment generated(QString text) { return Fragment(std::move(text)); }

    const QString& text() const { return text_; }
    bool isEmpty() const { return text_.isEmpty(); }

    Fragment& operator+=(const Fragment& other) {
        text_ += other.text_;
        return *this;
    }
    friend Fragment operator+(Fragment first, const Fragment& second) {
        first += second;
        return first;
    }
    bool operator==(const Fragment& other) const = default;

private:
    explicit Fragment(QString text) : text_(std::move(text)) {}
    QString text_;
};

// Fragment::generated(), for the generators that hand a template many pieces
// made elsewhere.
inline Fragment generated(QString text) {
    return Fragment::generated(std::move(text));
}

// What a template is filled with: texts, each passed through the escaper
// its slot names; the yes/no choices of the generator that blocks may
// name; fragments, for the "fragment" slots; and the settings that slots
// and blocks may name.
struct Fill {
    QMap<QString, QString> texts{};
    QMap<QString, bool> flags{};
    QMap<QString, Fragment> fragments{};
    const settings::Settings* settings = nullptr;
};

// The template with every slot "@@name:context@@" replaced by the value
// given for the name, passed through the escaper the context names: html,
// attr, markup, js, jsnum, php, vb, url or xml (see site/escape/escape.h). A name
// may stand in several slots. The context "fragment" takes a Fragment as it
// stands, and only a Fragment.
//
// A slot may name a setting of the catalogue instead, by its whole name
// ("@@shoppingcart.CouponsText:html@@"): it takes that setting's value from
// the settings given, as the project file writes it ("true"/"false", a
// decimal number or the text), so a setting a page shows as it stands needs
// no code between its row and its template.
//
// A block "@@if module.Name@@ ... @@end@@" is written only when the text
// setting it names is not empty, and a block "@@if name@@ ... @@end@@" only
// when the flag of that name is true: a statement a generator adds under a
// condition stays in its template. Blocks may stand inside blocks. The slots
// of a block left out are checked all the same. Loops stay with the caller,
// which joins fragments and hands them to a fragment slot.
//
// Refused with a problem naming the template and the line: a context that
// names no escaper, a slot given no value, text given for a fragment slot or
// a fragment for a text slot, a slot or block naming what is no single
// setting (a table, a run's state), a block naming no text setting, a
// setting where no settings are given, a block naming no flag given, an
// "@@end@@" that closes no block, a block never closed, a value given for
// no slot, a flag given for no block, and an "@@" that starts no slot.
// Values are pasted after the scan, so an "@@" in a value is text.
struct Rendered {
    QString text;
    MaybeProblem problem;
};
Rendered renderFill(const QString& templateName, const QString& templateText, const Fill& fill);
Rendered render(const QString& templateName, const QString& templateText,
                const QMap<QString, QString>& values, const settings::Settings* settings = nullptr);

// loadTemplate() and render() in one.
Rendered renderTemplateFill(const QString& name, const Fill& fill);
Rendered renderTemplate(const QString& name, const QMap<QString, QString>& values,
                        const settings::Settings* settings = nullptr);

// renderTemplate() for a fixed text the program always has: the templates
// are compiled in, so one that fails to fill is a fault of the build, which
// the tests catch; it is logged, told to the watches (the publish run
// reports it) and the page lacks it.
Fragment fill(const QString& name, const Fill& fill = {});
QString fragment(const QString& name, const QMap<QString, QString>& values = {},
                 const settings::Settings* settings = nullptr);

// fragment() with the LF line ends the template file has, for texts the
// browser alone reads or that have always been written with them.
QString fragmentWithLf(const QString& name, const QMap<QString, QString>& values = {},
                       const settings::Settings* settings = nullptr);
// fill() with each line end of the template file written as `lineEnd`: LF
// for the texts that have always been written with it, CR LF for those a
// service reads so. The values keep their own.
Fragment fillWithLineEnd(const QString& name, const Fill& fill, const QString& lineEnd);
inline Fragment fillWithLf(const QString& name, const Fill& fill = {}) {
    return fillWithLineEnd(name, fill, QStringLiteral("\n"));
}

// Told of every template the program asks for and of every fill() or
// fragment() that fails: for the tools that check the templates (which the
// published sites use, and that none fails) and for the publish run, which
// reports a failed fill. Every watch installed is told, on the thread that
// renders, under a lock.
struct TemplateWatch {
    std::function<void(const QString& name)> served;
    std::function<void(const Problem& problem)> failed;
};
// Installs the watch for as long as the returned guard lives.
class ScopedTemplateWatch {
public:
    explicit ScopedTemplateWatch(TemplateWatch watch);
    ~ScopedTemplateWatch();
    ScopedTemplateWatch(const ScopedTemplateWatch&) = delete;
    ScopedTemplateWatch& operator=(const ScopedTemplateWatch&) = delete;

private:
    std::unique_ptr<const TemplateWatch> watch_;
};

} // namespace merxly::site
