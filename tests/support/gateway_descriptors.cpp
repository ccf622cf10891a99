/*
 * Turns the JSON files of the gateways fixture folder into descriptors and matches them to order
 * method rows. gatewayDescriptors() parses the whole folder on each call, while
 * gatewayDescriptorFor() keeps one parsed list and asks its descriptors in turn whether they
 * choose the row. When none does, missingGatewayDescriptor() words the message that says which
 * file to add.
 */
#include "support/gateway_descriptors.h"

#include "support/test_files.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace merxly::test {
namespace {

// A function, not a namespace-scope string: the golden tests read the
// descriptors while their own statics are made.
QString folder() {
    return QStringLiteral(MERXLY_TEST_FIXTURES "/gateways");
}

QStringList strings(const QJsonValue& value) {
    QStringList list;
    for (const QJsonValue& entry : value.toArray())
        list.append(entry.toString());
    return list;
}

GatewayDescriptor read(const QString& file) {
    GatewayDescriptor descriptor;
    descriptor.file = file;
    QJsonParseError error;
    const QJsonObject json =
        QJsonDocument::fromJson(readBytes(folder() + u'/' + file), &error).object();
    // A file that does not parse fails the running test, yet still gives a descriptor holding just
    // its file name; with no elements, chooses() rejects it for every row.
    if (error.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "tests/fixtures/gateways/" << file.toStdString() << " at " << error.offset
                      << ": " << error.errorString().toStdString();
        return descriptor;
    }
    descriptor.name = json.value(u"name").toString();
    const QJsonObject elements = json.value(u"elements").toObject();
    // Values must be JSON strings: toString() makes a number or boolean empty, so "5" can match
    // process type 5 but a bare 5 cannot.
    for (auto it = elements.begin(); it != elements.end(); ++it)
        descriptor.elements.insert(it.key(), it.value().toString());
    descriptor.files = strings(json.value(u"files"));
    const QJsonObject credentials = json.value(u"credentials").toObject();
    for (auto it = credentials.begin(); it != credentials.end(); ++it)
        descriptor.credentials.append({it.key(), it.value().toString()});
    for (const QJsonValue& golden : json.value(u"golden").toArray()) {
        // A golden entry is either a bare name or an object that adds a project, a set and
        // elements of its own.
        if (golden.isString()) {
            descriptor.golden.append({golden.toString(), {}, {}, {}});
            continue;
        }
        const QJsonObject entry = golden.toObject();
        QList<std::pair<QString, QString>> laidOver;
        const QJsonObject own = entry.value(u"elements").toObject();
        for (auto it = own.begin(); it != own.end(); ++it)
            laidOver.append({it.key(), it.value().toString()});
        descriptor.golden.append({entry.value(u"name").toString(),
                                  entry.value(u"project").toString(), strings(entry.value(u"set")),
                                  laidOver});
    }
    return descriptor;
}

} // namespace

bool GatewayDescriptor::chooses(const settings::OrderMethodRow& row) const {
    if (elements.value(QStringLiteral("SelectedProcessType")) != QString::number(row.number))
        return false;
    // A negative payflowPro accepts whatever VerPro holds; 1 needs the text "true" and other
    // values need "false", so a missing VerPro matches neither.
    return row.payflowPro < 0 ||
           elements.value(QStringLiteral("VerPro")) == (row.payflowPro == 1 ? u"true" : u"false");
}

QList<GatewayDescriptor> gatewayDescriptors() {
    QList<GatewayDescriptor> descriptors;
    for (const QString& file :
         QDir(folder()).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        descriptors.append(read(file));
    return descriptors;
}

const GatewayDescriptor* gatewayDescriptorFor(const settings::OrderMethodRow& row) {
    // Filled on the first call and kept until exit, so the returned pointers stay valid.
    static const QList<GatewayDescriptor> descriptors = gatewayDescriptors();
    for (const GatewayDescriptor& descriptor : descriptors) {
        // If several files choose the row, the first by file name wins.
        if (descriptor.chooses(row))
            return &descriptor;
    }
    return nullptr;
}

QString missingGatewayDescriptor(const settings::OrderMethodRow& row) {
    return QStringLiteral("%1 charges cards but no file of tests/fixtures/gateways/ chooses it: "
                          "add <gateway>.json with its elements (SelectedProcessType %2), the "
                          "files it writes, its credentials and its stand-in's answers "
                          "(README, \"Adding a card gateway\")")
        .arg(QString::fromUtf8(row.caption))
        .arg(row.number);
}

} // namespace merxly::test
