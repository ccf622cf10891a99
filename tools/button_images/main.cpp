// Draws the five built-in cart button themes into <folder>/cart1 ... cart5,
// one GIF per kind of button, under the names the site and the theme window
// use.
#include "button_art.h"
#include "frame_art.h"
#include "gif_file.h"
#include "site/buttons/cart_buttons.h"

#include <QDir>
#include <QString>

#include <cstdio>

namespace {

using merxly::site::buttons::Kind;

// What each kind's picture says.
QString labelOf(Kind kind) {
    // The labels keep to letters, spaces and angle brackets because the button font has no other
    // glyphs; a digit would leave a gap.
    switch (kind) {
    case Kind::ViewCart:
        return QStringLiteral("View Cart");
    case Kind::Checkout:
        return QStringLiteral("Checkout");
    case Kind::Submit:
        return QStringLiteral("Submit");
    case Kind::Delete:
        return QStringLiteral("Delete");
    case Kind::EmptyCart:
        return QStringLiteral("Empty Cart");
    case Kind::ViewIndex:
        return QStringLiteral("View Index");
    case Kind::ViewAlbum:
        return QStringLiteral("View Album");
    case Kind::NextPage:
        return QStringLiteral("Next >");
    case Kind::PreviousPage:
        return QStringLiteral("< Previous");
    case Kind::Home:
        return QStringLiteral("Home");
    case Kind::AddToCart:
        return QStringLiteral("Add to Cart");
    case Kind::Change:
        return QStringLiteral("Change");
    }
    // Reached only by a value that is none of the kinds; its button would carry no text.
    return {};
}

} // namespace

// Draws the five picture frame sets into <folder>: "f" + set + "_" + piece
// + ".gif".
int drawFrames(const QDir& root) {
    if (!QDir().mkpath(root.path()))
        return 1;
    for (int set = 1; set <= 5; ++set) {
        // drawFramePiece reads the sides from the first and last letter, so "tl" means top and
        // left. Five sets of eight pieces make 40 files.
        for (const char* piece : {"tl", "t", "tr", "l", "r", "bl", "b", "br"}) {
            const QString name = QString::fromLatin1(piece);
            // Set 1 with piece "tl" gives f1_tl.gif.
            const QString path = root.filePath(QStringLiteral("f") + QString::number(set) +
                                               QStringLiteral("_") + name + QStringLiteral(".gif"));
            QString error;
            // The first failure ends the run; files written before it stay.
            if (!merxly::tools::writeGif(merxly::tools::drawFramePiece(set, name), path, error)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
                return 1;
            }
        }
    }
    return 0;
}

int main(int argc, char* argv[]) {
    // Comes before the count check below, which would reject three arguments.
    if (argc == 3 && QString::fromLatin1(argv[1]) == QStringLiteral("--frames"))
        return drawFrames(QDir(QString::fromLocal8Bit(argv[2])));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <buttons folder>\n", argv[0]);
        // 2 reports a wrong call, 1 work that failed.
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int theme = 1; theme <= 5; ++theme) {
        const QString folder = root.filePath(merxly::site::buttons::themeFolderName(theme));
        // mkpath makes missing parents too and succeeds when the folder exists, so the tool can
        // run again over its earlier output.
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            return 1;
        }
        for (int k = 0; k < merxly::site::buttons::kKindCount; ++k) {
            // Relies on the values of Kind running from 0 to kKindCount - 1 without gaps.
            const auto kind = static_cast<Kind>(k);
            const QString path =
                QDir(folder).filePath(merxly::site::buttons::builtInFileName(kind));
            QString error;
            if (!merxly::tools::writeGif(merxly::tools::drawButton(theme, labelOf(kind)), path,
                                         error)) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
                return 1;
            }
        }
    }
    return 0;
}
