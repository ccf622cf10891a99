#pragma once

#include "base/xml_element.h"
#include "model/product_section.h"
#include "model/project.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/output.h"
#include "settings/settings_section.h"

#include <QString>

namespace merxly::test {

// The name the large texts give product j of category c.
inline QString largeProductName(int category, int product) {
    return QStringLiteral("Product %1-%2").arg(category).arg(product);
}

// A whole project file as the writer lays it out: categories of products
// with every element filled in, then the factory settings with "/out" as
// the output folder.
inline QString largeProjectText(int categories, int products) {
    QList<std::shared_ptr<model::Roll>> rolls;
    for (int c = 0; c < categories; ++c) {
        auto roll = std::make_shared<model::Roll>();
        roll->RollMainName = QStringLiteral("Category %1").arg(c);
        roll->RollMainDesc = QStringLiteral("All the products of category %1").arg(c);
        roll->RollMainpath = QStringLiteral("/pictures/%1").arg(c);
        model::ProductArrays arrays;
        for (int j = 0; j < products; ++j) {
            arrays.append(
                {largeProductName(c, j), QStringLiteral("A long description\rover two lines"),
                 QStringLiteral("Short description"), QStringLiteral("10101"),
                 QStringLiteral("/pictures/%1/%2.jpg").arg(c).arg(j), QStringLiteral("0"),
                 QStringLiteral("a``b``c``d``e``f``"), QStringLiteral("1``2``3``4``5``6``"),
                 QStringLiteral("0``0``0``0``0``0``")});
        }
        arrays.copyInto(*roll);
        rolls.append(roll);
    }
    settings::Settings settings = settings::factorySettings();
    settings.set(keys::prefs::outfield, QStringLiteral("/out"));
    return model::CreateSaveProductXML(rolls) + base::kCr + base::kCr +
           settings::SettingsSection::standard().write(settings) + base::kCr;
}

} // namespace merxly::test
