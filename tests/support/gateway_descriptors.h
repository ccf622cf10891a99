#pragma once

#include "settings/order_methods.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

namespace merxly::test {

// One card gateway's test rows, tests/fixtures/gateways/<gateway>.json: what
// the C++ tests, the replay harness (tests/site-check/test/replay-harness.mjs)
// and the golden order scripts each know of it, kept in one file so that a
// new gateway is one file here. The stand-in's answers are the replay
// harness's alone.
struct GatewayDescriptor {
    QString file; // its file name, for the messages of a test that fails
    QString name;
    // The project elements that choose the gateway in a shop's project.
    QMap<QString, QString> elements;
    // What the order scripts write into the category folder.
    QStringList files;
    // Settings (by name) and the secret each is given; each must stand in a
    // ".php" file and in no other.
    QList<std::pair<QString, QString>> credentials;
    // Its golden scenarios: the scenario's name; the project it publishes
    // and settings laid over it, or else (project empty) the card shop of
    // tests/golden/projects/card_shop.txt with the gateway's elements and
    // then the scenario's own laid over it. A name that stands for a whole
    // site's golden has a project of its own under that name instead.
    struct Golden {
        QString name;
        QString project;
        QStringList settings;
        QList<std::pair<QString, QString>> elements;
    };
    QList<Golden> golden;

    // Whether its elements choose the method of `row`, as the options window
    // stores the choice (the method's number, and the Payflow Pro setting
    // where the row asks for one).
    bool chooses(const settings::OrderMethodRow& row) const;
};

// Every descriptor, by file name; a file that cannot be read fails the
// calling test, named.
QList<GatewayDescriptor> gatewayDescriptors();

// The descriptor that chooses `row`, or null.
const GatewayDescriptor* gatewayDescriptorFor(const settings::OrderMethodRow& row);

// What a test says when a card method has no descriptor.
QString missingGatewayDescriptor(const settings::OrderMethodRow& row);

} // namespace merxly::test
