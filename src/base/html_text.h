#pragma once

#include <QString>

namespace merxly::shoppingcart {

// The user's text made ready for a page while the markup the user typed
// passes through: characters outside ASCII become character references,
// "<", ">", "&" and double quotes stay as typed, each apostrophe gets a
// backslash before it, a carriage return becomes "<BR>" and a line feed is
// dropped. Three hyphens in a row come out as a double quote.
QString EncodingToHTMLpartial(const QString& text);

// The whole text as HTML text: "<", ">", "&", the double quote and the
// apostrophe become entities, and so does every character outside ASCII;
// line ends stay as they are. Markup typed into the text shows as text.
QString EncodingToHTMLfull(const QString& text);

} // namespace merxly::shoppingcart
