#pragma once

// Failure messages show the generated text: a QString streamed into an
// assertion's message, as the cart page tests do.
#include <QString>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& text) {
    return os << text.toStdString();
}
