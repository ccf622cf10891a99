#pragma once

#include "site/output/problems.h"

#include <QMap>
#include <QString>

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

// The template with every slot "@@name:context@@" replaced by the value
// given for the name, passed through the escaper the context names: html,
// attr, markup, js, jsnum, php, vb or url (see site/escape/escape.h). A name
// may stand in several slots. Slots are filled only: loops and conditions
// stay with the caller, which joins rendered fragments.
//
// A slot may name a setting of the catalogue instead, by its whole name
// ("@@shoppingcart.CouponsText:html@@"): it takes that setting's value from
// the settings given, as the project file writes it ("true"/"false", a
// decimal number or the text), so a setting a page shows as it stands needs
// no code between its row and its template.
//
// Refused with a problem naming the template and the line: a context that
// names no escaper, a slot given no value, a slot naming what is no single
// setting (a table, a run's state) or a setting where no settings are given,
// a value given for no slot, and an "@@" that starts no slot. Values are
// pasted after the scan, so an "@@" in a value is text.
struct Rendered {
    QString text;
    MaybeProblem problem;
};
Rendered render(const QString& templateName, const QString& templateText,
                const QMap<QString, QString>& values, const settings::Settings* settings = nullptr);

// loadTemplate() and render() in one.
Rendered renderTemplate(const QString& name, const QMap<QString, QString>& values,
                        const settings::Settings* settings = nullptr);

// renderTemplate() for a fixed text the program always has: the templates
// are compiled in, so one that fails to fill is a fault of the build, which
// the tests catch; it is logged and the page simply lacks it.
QString fragment(const QString& name, const QMap<QString, QString>& values = {},
                 const settings::Settings* settings = nullptr);

// fragment() with the LF line ends the template file has, for texts the
// browser alone reads or that have always been written with them.
QString fragmentWithLf(const QString& name, const QMap<QString, QString>& values = {},
                       const settings::Settings* settings = nullptr);

} // namespace merxly::site
