#include "model/editor/folder_loading.h"

#include "model/file_types.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace merxly::model::editor {
namespace {

// Six empty individual-option fields.
const QString kSixEmptyFields = QStringLiteral("````````````");

const QString kJpeg = QStringLiteral("image/jpeg");

// The picture types a load takes when every picture type is offered.
const QStringList& loadedTypes() {
    static const QStringList types{
        "image/jpeg",        "image/gif",    "image/pict",  "image/png",
        "image/svg",         "image/tiff",   "image/x-bmp", "image/x-macpaint",
        "image/x-photoshop", "image/x-pict", "image/x-png", "image/x-tiff",
        "image/x-targa",     "image/x-sgi",  "image/x-rgb", "image/x-quicktime",
    };
    return types;
}

bool accepted(const QFileInfo& entry, const QString& typeName, bool quick) {
    // A folder is never a picture, whatever its name ends in.
    if (!entry.isFile())
        return false;
    if (entry.suffix().compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0)
        return true;
    if (!quick)
        return typeName == kJpeg || typeName == QLatin1String("image/gif");
    return loadedTypes().contains(typeName);
}

// Whether the file reads as a picture. Only its header is read, so a large
// folder of photos loads quickly; the format is taken from the contents, as
// the editor does when it shows the file, and a block that declares more
// than the file holds is refused before a reader allocates it.
bool readable(const QString& path) {
    return platform::pictureFileSize(path).isValid();
}

// How many unreadable files the message names before it only counts them.
constexpr int kNamedUnreadable = 15;

QString unreadableMessage(const QStringList& names) {
    QString text = QStringLiteral("These files could not be read as pictures and were not added:");
    for (qsizetype i = 0; i < names.size() && i < kNamedUnreadable; ++i)
        text += u'\r' + names.at(i);
    if (names.size() > kNamedUnreadable) {
        text += QStringLiteral("\rand %1 more").arg(names.size() - kNamedUnreadable);
    }
    return text;
}

} // namespace

QString productNameForImage(const QString& fileName, const QString& typeName) {
    if (typeName.compare(kJpeg, Qt::CaseInsensitive) == 0)
        return fileName;
    const qsizetype dot = fileName.indexOf(u'.');
    return (dot < 0 ? QString() : fileName.left(dot + 1)) + QStringLiteral("jpg");
}

FolderLoadResult loadFolder(const QString& folder, ProductArrays& arrays,
                            const FolderLoadOptions& options, platform::Progress& progress) {
    FolderLoadResult result;
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir())
        return result;
    if (arrays.size() == 1 && arrays.contents().first().isEmpty())
        arrays.ArrayReDim();

    const QFileInfoList entries =
        QDir(folderInfo.absoluteFilePath())
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    QList<Product> found;
    bool cancelled = false;
    for (int i = 0; i < entries.size(); ++i) {
        progress.setCount(i + 1, int(entries.size()));
        if (progress.cancelRequested()) {
            cancelled = true;
            break;
        }
        const QFileInfo& entry = entries.at(i);
        const QString typeName = FileTypes::typeOf(entry);
        if (entry.isHidden() || !accepted(entry, typeName, options.quick))
            continue;
        const QString name = productNameForImage(entry.fileName(), typeName);
        progress.setDetail(name);
        if (!readable(entry.absoluteFilePath())) {
            result.unreadable.append(entry.fileName());
            continue;
        }
        Product product;
        product.contents = name;
        product.sdesc = options.nameInShortDescription ? name : QString();
        product.desc = options.nameInLongDescription ? name : QString();
        product.individualCostText = kSixEmptyFields;
        product.individualShipText = kSixEmptyFields;
        product.options = options.optionFlags;
        product.paths = entry.absoluteFilePath();
        product.rotation = QStringLiteral("0");
        found.append(product);
    }
    if (cancelled) {
        result.unreadable.clear();
    } else {
        for (const Product& product : found)
            arrays.append(product);
        result.added = int(found.size());
        // One message names every file left out; it also explains a load
        // that found nothing else.
        if (!result.unreadable.isEmpty())
            platform::showMessage(unreadableMessage(result.unreadable));
    }
    if (arrays.isEmpty()) {
        if (!cancelled && result.unreadable.isEmpty()) {
            platform::showMessage(QStringLiteral("No images were found in this folder.\r") +
                                  QStringLiteral("Please make sure the images have extensions and "
                                                 "Choose Again"));
        }
        return result;
    }
    result.showProducts = true;
    return result;
}

} // namespace merxly::model::editor
