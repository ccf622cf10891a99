#pragma once

#include <QString>
#include <QStringList>

namespace merxly::project {

// What moveRecordsOutOfOutput() did: the folders it moved, each with the
// folder it now is, and what it could not move.
struct MovedRecords {
    QStringList moved; // "order-records -> /home/…/Records From Sites/…"
    QStringList problems;
};

// The folders of order records that may lie in an output folder (left by a
// preview of an older release, or by a backup downloaded from the server):
// "order-records" at its root (the PHP scripts' records kept in the site)
// and "App_Data/order-records" (the ASP scripts'). An upload of the output
// folder would put them over the server's newer ones, and the next order
// would repeat a number, so each is moved into `keepIn` (the per-user
// folder), under a folder of its own named by the output folder and the
// moment, and nothing of it is left in the output folder. A folder that
// cannot be moved is left whole and named among the problems.
MovedRecords moveRecordsOutOfOutput(const QString& outputFolder, const QString& keepIn);

// The message that tells the merchant which folders were moved; empty when
// none was.
QString movedRecordsMessage(const MovedRecords& moved);

} // namespace merxly::project
