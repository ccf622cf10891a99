#include "model/product_section.h"

#include "base/xml_element.h"

using merxly::base::kCr;
using merxly::base::XMLCreateName;
using merxly::settings::Secrets;

namespace merxly::model {
namespace {

QString entry(const QStringList& list, qsizetype index) {
    return index < list.size() ? list.at(index) : QString();
}

// The product line's elements in file order: suffix and the list it comes from.
struct ProductField {
    const char* suffix;
    QStringList Roll::*list;
};

constexpr ProductField kProductFields[] = {
    {"Name", &Roll::Rollcontents},
    {"SDesc", &Roll::RollSDesc},
    {"Desc", &Roll::Rolldesc},
    {"Options", &Roll::Rolloptions},
    {"Path", &Roll::Rollpaths},
    {"Rotation", &Roll::RollRotation},
    {"individualText", &Roll::RollindividualText},
    {"individualCostText", &Roll::RollIndividualCostText},
    {"individualshipText", &Roll::RollindividualShipText},
};

void appendElement(QString& text, const QString& name, const QString& value) {
    text += XMLCreateName(name, value);
    text += u' ';
}

} // namespace

QString CreateSaveProductXML(const QList<std::shared_ptr<Roll>>& rolls, Secrets secrets) {
    QString text;
    // Categories are numbered without gaps: the reader stops at the first gap.
    int i = 0;
    for (const auto& pointer : rolls) {
        if (!pointer)
            continue;
        const Roll& roll = *pointer;
        const QString roll_ = QStringLiteral("Roll") + QString::number(i);
        appendElement(text, roll_, QString::number(i));
        appendElement(text, roll_ + QStringLiteral("_name"), roll.RollMainName);
        appendElement(text, roll_ + QStringLiteral("_desc"), roll.RollMainDesc);
        appendElement(text, roll_ + QStringLiteral("_path"), roll.RollMainpath);
        appendElement(text, roll_ + QStringLiteral("_startnumber"),
                      QString::number(roll.RollStartNumber));
        appendElement(text, roll_ + QStringLiteral("_lock"), roll.RollLock);
        appendElement(text, roll_ + QStringLiteral("_template"), roll.RollTemplate);
        appendElement(text, roll_ + QStringLiteral("_password"),
                      secrets == Secrets::Blank ? QString() : roll.RollPassword);

        for (qsizetype k = 0; k < roll.Rollcontents.size(); ++k) {
            const QString img_ = QStringLiteral("Img") + QString::number(k) + u'_';
            for (const ProductField& field : kProductFields)
                appendElement(text, img_ + QLatin1String(field.suffix), entry(roll.*field.list, k));
            text += kCr;
        }
        ++i;
    }
    return text;
}

} // namespace merxly::model
