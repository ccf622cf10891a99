#pragma once

#include <QByteArray>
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
    // While RollCreatedSinceChanges holds: what the publish run wrote the
    // category's pages from (settings, frame, numbering), as its digest, so
    // that a later change of any of it has them written again. Not saved.
    QByteArray RollPublishedFrom;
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
