#pragma once

#include <QString>
#include <QStringList>

namespace merxly::model {

// One category of products, normally made from one folder of images. The
// nine per-product lists always have the same length: entry i of each
// belongs to product i.
struct Roll {
    QStringList Rollcontents{QString()};
    QStringList Rolldesc{QString()};
    QStringList Rollpaths{QString()};
    QStringList Rolloptions{QString()};
    QStringList RollRotation{QString()};
    QString RollMainName;
    QString RollMainDesc;
    bool RollCreatedSinceChanges = false;
    QStringList RollSDesc{QString()};
    QString RollMainpath;
    qint32 RollStartNumber = 0;
    QStringList RollindividualText;
    QStringList RollIndividualCostText;
    QStringList RollindividualShipText;
    QString RollLock;
    QString RollTemplate;
    QString RollPassword;

    // Only "Yes", in any letter case, locks a category.
    bool isLocked() const { return RollLock.compare(u"Yes", Qt::CaseInsensitive) == 0; }
};

} // namespace merxly::model
