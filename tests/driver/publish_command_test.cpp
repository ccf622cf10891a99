/*
 * Publishes small project files through the driver and checks the printed lines, the exit code and
 * the files left in the output folder. Each run loads its project file afresh, so what carries
 * over from one publish to the next is what lies in that folder. A refused publish is checked by
 * what did not change on disk as well as by its message.
 */
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <gtest/gtest.h>

namespace merxly {
namespace {

class PublishCommandTest : public test::TempHomeTest {
protected:
    // One category with a single picture called after it. extra goes between the category's name
    // and its picture, where the tests put further elements such as the lock.
    static QByteArray category(int i, const QByteArray& name, const QByteArray& extra = {}) {
        const QByteArray n = QByteArray::number(i);
        return "<Roll" + n + ">" + n + "</Roll" + n + "> <Roll" + n + "_name>" + name + "</Roll" +
               n + "_name> " + extra + "<Img0_Name>" + name + ".jpg</Img0_Name> <Img0_Desc>About " +
               name +
               "</Img0_Desc> <Img0_Options></Img0_Options> <Img0_Path></Img0_Path> "
               "<Img0_Rotation>0</Img0_Rotation> \r";
    }
    QString out(const QString& name = {}) const { return QDir(path("out")).filePath(name); }
};

TEST_F(PublishCommandTest, WrongArgumentsShowTheUsage) {
    // No positional argument, one, three, and an unknown option: parse() wants exactly two
    // positional arguments and refuses other words that start with two dashes.
    for (const QStringList& arguments :
         {QStringList{"publish"}, QStringList{"publish", "a"},
          QStringList{"publish", "a", "b", "c"}, QStringList{"publish", "a", "--now"}}) {
        const auto result = test::runDriver(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains("usage: merxly-driver publish FILE OUTDIR [--new]"));
    }
    // Well-formed arguments with a file that is not there fail later, in loadProjects(), hence 1
    // and not 2, and still before the output folder is made.
    const auto missing = test::runDriver({"publish", path("missing.txt"), out()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(out()));
}

TEST_F(PublishCommandTest, PublishesAProjectFileIntoTheFolder) {
    // Caps is locked and was never published here, so it gets no folder, yet the index page still
    // lists it.
    test::writeBytes(path("shop.txt"),
                     category(0, "Hats") + category(1, "Caps", "<Roll1_lock>Yes</Roll1_lock> ") +
                         category(2, "Shoes") +
                         "\r\r<EventName>My Shop</EventName>\r<searchbox>true</searchbox>\r");
    // A copy of the project kept in the folder is refreshed.
    test::writeBytes(out("deder.xml"), "old copy");

    // --new leaves out categories already marked as published; in this freshly read project
    // neither Hats nor Shoes counts as such, so both are written.
    const auto result = test::runDriver({"publish", path("shop.txt"), out(), "--new"});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The lines come by group, written before locked, not by category number; that puts cat2 ahead
    // of cat1.
    EXPECT_EQ(QString::fromUtf8(result.out),
              "cat0 written\ncat2 written\ncat1 locked\nproject copy refreshed\nindex " +
                  out("index.html") + "\nsearch " + out("list.js") + "\n");
    EXPECT_TRUE(QFileInfo(out("cat0")).isDir());
    EXPECT_FALSE(QFileInfo::exists(out("cat1")));
    EXPECT_TRUE(QFileInfo(out("cat2")).isDir());
    const QByteArray page = test::readBytes(out("index.html"));
    EXPECT_TRUE(page.contains("<br>Caps <br>"));
    // The page stands in the built-in template with the built-in logo.
    EXPECT_TRUE(page.startsWith("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\""))
        << page.left(200).toStdString();
    EXPECT_TRUE(page.contains("<head>\r<title>"));
    EXPECT_TRUE(page.contains("charset=utf-8"));
    EXPECT_TRUE(page.contains("<img src=\"wcreated.jpg\" width=\"250\" height=\"75\""));
    EXPECT_TRUE(page.endsWith("</body>\r</html>\r"));
    QImageReader logo(out("wcreated.jpg"));
    EXPECT_EQ(logo.format(), "jpeg");
    EXPECT_EQ(logo.read().size(), QSize(250, 75));
    EXPECT_TRUE(test::readBytes(out("list.js")).contains("title[0]=3\r\r\r"));
    EXPECT_TRUE(test::readBytes(out("deder.xml")).contains("<Roll1_name>Caps</Roll1_name>"));
}

// A publish over a site an older one left: the counter files, which any
// server without the site's .htaccess hands out, give way to the start
// numbers that print nothing, and the copies an editor left of the scripts
// go, named; the merchant's other files stay.
TEST_F(PublishCommandTest, APublishOverAnOlderSiteTakesAwayWhatServersHandOut) {
    test::writeBytes(path("shop.txt"),
                     category(0, "Hats") +
                         "\r<EventName>My Shop</EventName>\r<SelectedProcessType>3</"
                         "SelectedProcessType><PHP_To_Address>merchant@example.com</"
                         "PHP_To_Address><PHP_From_Address>shop@example.com</"
                         "PHP_From_Address><PHP_Subject>Order</PHP_Subject><ordernum>true</"
                         "ordernum>\r");
    const QStringList left = {"transaction.dat", "ordernum.dat", "cat0/process.php~",
                              ".counters-start.php.swp"};
    for (const QString& name : left) {
        QDir().mkpath(QFileInfo(out(name)).path());
        test::writeBytes(out(name), "57\n");
    }
    test::writeBytes(out("notes.txt"), "mine");

    const auto result = test::runDriver({"publish", path("shop.txt"), out()});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    for (const QString& name : left)
        EXPECT_FALSE(QFileInfo::exists(out(name))) << qPrintable(name);
    // The leftovers all held 57, but the start file shows 10 and 1. Its first line ends the
    // script, so a server that runs it as PHP sends nothing of the numbers below.
    EXPECT_EQ(test::readBytes(out("counters-start.php")),
              "<?php exit; ?>\ntransaction=10\nordernum=1\n");
    EXPECT_EQ(test::readBytes(out("notes.txt")), "mine");
    // The two editor copies are told after a blank line, one a line, the one in the root first.
    EXPECT_TRUE(result.err.contains("\n\n.counters-start.php.swp\ncat0/process.php~"))
        << result.err.toStdString();
}

// An output folder that cannot be made is told with the system's reason.
TEST_F(PublishCommandTest, AnOutputFolderThatCannotBeMadeSaysWhy) {
    test::writeBytes(path("shop.txt"),
                     category(0, "Hats") + "\r\r<EventName>My Shop</EventName>\r");
    test::writeBytes(path("a file"), "not a folder");
    // In the first case a parent of the folder is a plain file, and the system's own text is
    // passed on. In the second the path itself is one, which has a wording of its own.
    const std::pair<QString, QString> cases[] = {
        {path("a file/site"), "Not a directory"},
        {path("a file"), path("a file") + " is a file, not a folder"},
    };
    for (const auto& [folder, why] : cases) {
        SCOPED_TRACE(folder.toStdString());
        const auto result = test::runDriver({"publish", path("shop.txt"), folder});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.err.contains(
            ("The output folder " + folder + " could not be created: " + why + ".").toUtf8()))
            << result.err.toStdString();
    }
}

TEST_F(PublishCommandTest, ASiteWithoutNameIsRefused) {
    // The file loads, but it has no EventName. The publish must stop before it makes the output
    // folder.
    test::writeBytes(path("shop.txt"), category(0, "Hats") + "\r\r");
    const auto result = test::runDriver({"publish", path("shop.txt"), out()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Please enter the home name for this site"));
    EXPECT_FALSE(QFileInfo::exists(out()));
}

// A locked category keeps its pages, and the price books price them by the
// record of the lines they offer. Without a record that can be read, the
// category is named with the record and nothing is published: the books
// would refuse its orders, or take them at the project's prices.
TEST_F(PublishCommandTest, ALockedCategoryWhoseLinesAreLostIsNamedAndNothingIsPublished) {
    const QByteArray settings = "\r\r<EventName>My Shop</EventName>\r";
    // before.txt publishes both categories, which leaves the record for cat1. after.txt locks Caps
    // and changes Hats, so a publish that went ahead would have something new to write.
    test::writeBytes(path("before.txt"), category(0, "Hats") + category(1, "Caps") + settings);
    test::writeBytes(path("after.txt"), category(0, "Hats", "<Roll0_desc>New</Roll0_desc> ") +
                                            category(1, "Caps", "<Roll1_lock>Yes</Roll1_lock> ") +
                                            settings);
    const QString record = out("cat1/.merxly-cart-lines");
    // An empty second value means the record is just deleted. The others take its place: JSON
    // broken off halfway, whole JSON with version 7 instead of 1, and version 1 with a line of
    // four fields. Each must be refused like a missing record.
    const std::pair<const char*, QByteArray> cases[] = {
        {"removed", {}},
        {"cut", "{\"lines\":[[\"2\",\"Caps\""},
        {"of another format", "{\"lines\":[],\"version\":7}\n"},
        {"with a line of four fields",
         "{\"lines\":[[\"2\",\"Caps\",\"1\",\"0\"]],\"version\":1}\n"},
    };
    for (const auto& [what, damaged] : cases) {
        SCOPED_TRACE(what);
        // Each case starts from a site published anew, so the damage done by the case before
        // cannot carry over.
        QDir(out()).removeRecursively();
        ASSERT_EQ(test::runDriver({"publish", path("before.txt"), out()}).exitCode, 0);
        QFile::remove(record);
        if (!damaged.isEmpty())
            test::writeBytes(record, damaged);
        const QByteArray book = test::readBytes(out("price-book.php"));
        const QByteArray page = test::readBytes(out("index.html"));

        const auto result = test::runDriver({"publish", path("after.txt"), out()});
        EXPECT_EQ(result.exitCode, 1);
        const QByteArray told = "The category \"Caps\" is locked, but the prices its published "
                                "pages offer cannot be read: " +
                                record.toUtf8() + " is missing or damaged.";
        EXPECT_EQ(result.err.count(told), 1) << result.err.toStdString();
        // Hats is not locked and its own files are untouched, yet it must not be written either.
        EXPECT_FALSE(result.out.contains("written")) << result.out.toStdString();
        EXPECT_EQ(test::readBytes(out("price-book.php")), book);
        EXPECT_EQ(test::readBytes(out("index.html")), page);
    }
    // With its record the locked category is priced by it, and the rest
    // published.
    QDir(out()).removeRecursively();
    // The same two files with the record left alone, which shows that the refusals above come from
    // the record and not from the lock.
    ASSERT_EQ(test::runDriver({"publish", path("before.txt"), out()}).exitCode, 0);
    const auto kept = test::runDriver({"publish", path("after.txt"), out()});
    EXPECT_EQ(kept.exitCode, 0) << kept.err.toStdString();
    EXPECT_TRUE(kept.out.startsWith("cat0 written\ncat1 locked\n")) << kept.out.toStdString();
}

} // namespace
} // namespace merxly
