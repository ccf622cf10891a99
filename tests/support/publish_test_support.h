#pragma once

#include "model/project.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace merxly::test {

// A category with products named after `names`, each with an image path
// "/pictures/<name>" and short and long descriptions derived from the name.
inline std::shared_ptr<model::Roll> makeRoll(const QString& name, const QStringList& products,
                                             const QString& description = {}) {
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = name;
    roll->RollMainDesc = description;
    roll->RollMainpath = QStringLiteral("/pictures");
    roll->Rollcontents.clear();
    roll->Rolldesc.clear();
    roll->Rollpaths.clear();
    roll->Rolloptions.clear();
    roll->RollRotation.clear();
    roll->RollSDesc.clear();
    for (const QString& product : products) {
        roll->Rollcontents.append(product);
        roll->Rolldesc.append(product + QStringLiteral(" long"));
        roll->RollSDesc.append(product + QStringLiteral(" short"));
        roll->Rollpaths.append(QStringLiteral("/pictures/") + product);
        roll->Rolloptions.append(QString());
        roll->RollRotation.append(QStringLiteral("0"));
    }
    roll->RollStartNumber = 1;
    return roll;
}

} // namespace merxly::test
