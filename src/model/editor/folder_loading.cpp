#include "model/editor/folder_loading.h"

#include "model/file_types.h"
#include "platform/user_interaction.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

namespace merxly {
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
    if (!cancelled) {
        for (const Product& product : found)
            arrays.append(product);
        result.added = int(found.size());
    }
    if (arrays.isEmpty()) {
        if (!cancelled) {
            platform::showMessage(QStringLiteral("No images were found in this folder.\r") +
                                  QStringLiteral("Please make sure the images have extensions and "
                                                 "Choose Again"));
        }
        return result;
    }
    result.showProducts = true;
    return result;
}

} // namespace merxly
