#pragma once

#include <QString>

namespace merxly::app {

class Menu;

// The Edit menu follows the text field that has the focus: single-line
// fields, multi-line fields and the select-all fields of edit_fields.h.
namespace EditCommands {

// Enables Undo, Cut, Copy, Paste and Clear as far as the focused field can
// carry them out, and Select All when a focused select-all field asks for
// it; with no text field focused all six are disabled.
void update(const Menu& menu);

// Carries out the Edit item of that name ("EditCopy") on the focused field.
// False when the name is no Edit item or the field cannot carry it out.
bool run(const QString& itemName);

// The names of the six Edit items that run() carries out.
bool isEditItem(const QString& itemName);

} // namespace EditCommands
} // namespace merxly::app
