#pragma once

#include <QString>

// Every text a generator pastes into the site passes through exactly one of
// these, chosen by where it lands. A generator never escapes by hand.
//
//   where the text lands                         function          template slot
//   page text between tags                       html()            @@x:html@@
//   a double- or single-quoted attribute value   attribute()       @@x:attr@@
//   the merchant's own markup, in page text      markup()          @@x:markup@@
//   the merchant's markup inside a single-quoted
//     script string that the script writes out   markupInScript()  (compose in C++)
//   inside a JavaScript string literal           jsString()        @@x:js@@
//   a JavaScript (or PHP) number                 jsNumber()        @@x:jsnum@@
//   inside a PHP single-quoted string literal    phpString()       @@x:php@@
//   inside a VBScript double-quoted string       vbString()        @@x:vb@@
//   a URL query value (PayPal links)             urlQueryValue()   @@x:url@@
//   a file name placed in a link                 urlLinkName()
//   a URL query value inside a single-quoted
//     script string in an attribute (PayPal)     urlValueInScript()
//   inside a double-quoted script string that
//     holds an attribute text                    clean()
//
// The string escapers write the inside of a literal only; the quotes belong
// to the template or fragment around it, so a reader sees the literal whole.
namespace merxly::site::escape {

// Text shown as it was typed: "<", ">", "&", both quotes and every character
// outside ASCII become character references. Line ends stay.
QString html(const QString& text);

// Like html(), and control characters (line ends, tabs) become character
// references too, so the value stays on the tag's line and keeps its bytes.
QString attribute(const QString& text);

// The merchant's own markup for a page: tags, entities and double quotes
// pass as typed, characters outside ASCII become character references, a
// carriage return becomes "<BR>" and a line feed is dropped. Three hyphens
// in a row come out as a double quote, and a typed "&#39;" as an
// apostrophe. The apostrophe stays an apostrophe: a backslash before it
// would show on the page.
QString markup(const QString& text);

// The same markup for a single-quoted JavaScript string whose value the
// script writes into the page: each apostrophe (and a typed "&#39;") gets a
// backslash before it. A backslash is doubled and "</" written "<\/", so the
// text can neither end the string nor the script element around it.
QString markupInScript(const QString& text);

// The inside of a JavaScript string literal, single- or double-quoted,
// holding the text exactly: quotes, backslashes and line ends are escaped,
// other control characters written "\xNN", and "</" and "<!" written so they
// cannot close or confuse the script element around it.
QString jsString(const QString& text);

// A number literal valid in JavaScript and PHP, read in the C locale. A
// decimal comma standing alone reads as a point ("3,5" is 3.5); an empty
// text, or one that is no number, gives "0". A plain decimal is written as
// typed ("2.50" stays "2.50"); any other form is written in its shortest.
QString jsNumber(const QString& text);

// The inside of a PHP single-quoted string literal holding the text
// exactly: "\" and "'" get a backslash.
QString phpString(const QString& text);

// The inside of a VBScript double-quoted string inside ASP code: a double
// quote is doubled, line ends are joined in as vbCr and vbLf, and "%>"
// is split so that it cannot end the ASP block.
QString vbString(const QString& text);

// A URL query value: blanks at both ends removed, then "#", "?", "=", "&",
// tab, blank, double quote, "<", ">", "^", "{", "}", "[", "]" and "|"
// percent-encoded, in that order. "%", "/", "+" and the apostrophe pass.
QString urlQueryValue(const QString& text);

// A file name placed in a link: as urlQueryValue(), and "/" and the
// apostrophe are percent-encoded too.
QString urlLinkName(const QString& text);

// A URL query value that stands inside a single-quoted script string within
// an attribute (a PayPal link's window.open address): as urlQueryValue(),
// and "%", "+", the apostrophe, the backslash and line ends percent-encoded
// too, so the value can end neither the string nor the attribute, and the
// receiving site decodes it back to the text as typed.
QString urlValueInScript(const QString& text);

// Character data of an XML element as a parser reads it back: "&", "<" and
// ">" become entity references; nothing else changes.
QString xmlText(const QString& text);

// What the browser's unescape() makes of a text: "%XX" and "%uXXXX" become
// their characters, any other "%" stays. The cart shows a line's
// description so, whatever the page encoded in it.
QString scriptUnescaped(const QString& text);

// Every double quote preceded by a backslash; nothing else changes.
QString clean(const QString& text);

} // namespace merxly::site::escape
