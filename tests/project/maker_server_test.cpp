/*
 * Checks the update and feedback exchange with the maker's server in two layers. The pure
 * functions come first: version comparison, reading values out of tagged reply text, wording the
 * message, vetting addresses and building form fields, mostly as tables of input and expected
 * result. The FormPosterTest cases then send such fields over HTTP to a local PHP server and look
 * at both the signal FormPoster emits and the fields the server got. Those cases need a running
 * event loop and are skipped when the server can't start.
 */
#include "project/maker_server.h"

#include "support/php_stand_in.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

namespace merxly::project {
namespace {

TEST(VersionTest, ReleaseAndBetaTestsCompareFieldsAsText) {
    const struct {
        const char* running;
        const char* offered;
        bool newer;
    } releases[] = {
        {"2.0.5", "2.0.6", true},   {"2.0.5", "2.0.5", false},  {"2.0.5", "2.1.0", false},
        {"2.0.5", "3.0.6", true},   {"2.0.5", "2.0.10", false}, {"2.0.5", "2.0", false},
        {"2.0.5", "1.9.9", false},  {"2.0.5", "", false},       {"2.0.5 Beta 3", "2.0.6", true},
        {"2.0.9", "2.0.10", false},
    };
    for (const auto& c : releases)
        EXPECT_EQ(releaseIsNewer(c.running, c.offered), c.newer) << c.running << " / " << c.offered;

    // An offer needs the word beta, in any case, set off as in "2.0.6 beta 1"; "2.0.6b1" doesn't
    // count. A running release accepts a beta of its own number, while a running beta compares
    // beta numbers too: from Beta 3, "2.0.5 beta 4" is newer, but "2.0.6 beta 1" is not, as 1 is
    // below 3.
    const struct {
        const char* running;
        const char* offered;
        bool newer;
    } betas[] = {
        {"2.0.5", "2.0.6 beta 1", true},         {"2.0.5", "2.0.6b1", false},
        {"2.0.5 Beta 3", "2.0.5 beta 4", true},  {"2.0.5 Beta 3", "2.0.5 beta 3", false},
        {"2.0.5 Beta 3", "2.0.6 beta 1", false}, {"2.0.5", "2.0.5 BETA 1", true},
        {"2.0.5", "1.0.6 beta 1", false},        {"2.0.5", "", false},
    };
    for (const auto& c : betas)
        EXPECT_EQ(betaIsNewer(c.running, c.offered), c.newer) << c.running << " / " << c.offered;
}

TEST(UpdateReplyTest, TagsAreFoundAnywhereInAnyCaseAndTrimmed) {
    // The tags stand out of order, in mixed case and inside other markup. The download addresses
    // come from the OSX tags, so Mac must leave no trace, and the line break within the changes
    // has to survive although the ends are trimmed.
    const QString page = QStringLiteral(
        "<html><body><p>Latest</p><BETA VERSION> 2.1.0 beta 2 </beta version>\n"
        "<Version>\n\t2.0.7 \r\n</VERSION><changes>Faster publishing.\rFixed the cart.</changes>"
        "<url>https://example.com/mxp</url><OSX>https://example.com/mxp.dmg</OSX>"
        "<Mac>ignored</Mac><beta changes>Try it</beta changes><beta URL>http://example.com/b"
        "</beta URL><beta OSX>https://example.com/b.dmg</beta OSX></body></html>");
    const UpdateOffer offer = parseUpdateReply(page);
    EXPECT_EQ(offer.version, "2.0.7");
    EXPECT_EQ(offer.changes, "Faster publishing.\rFixed the cart.");
    EXPECT_EQ(offer.page, "https://example.com/mxp");
    EXPECT_EQ(offer.download, "https://example.com/mxp.dmg");
    EXPECT_EQ(offer.betaVersion, "2.1.0 beta 2");
    EXPECT_EQ(offer.betaChanges, "Try it");
    EXPECT_EQ(offer.betaPage, "http://example.com/b");
    EXPECT_EQ(offer.betaDownload, "https://example.com/b.dmg");
}

// A value runs from the first opening tag to whichever comes first: its closing tag, another
// opening tag or the end of the text. So "<version> 1.2.3 <version>9.9.9</version>" yields 1.2.3.
// The tag name must match whole, which keeps "beta version" from answering for "version".
TEST(UpdateReplyTest, ValuesEndAtTheClosingTagASecondOpeningTagOrTheEnd) {
    const struct {
        const char* body;
        const char* value;
    } cases[] = {
        {"<version>1.2.3</version>", "1.2.3"},
        {"<version>1.2.3", "1.2.3"},
        {"<version> 1.2.3 <version>9.9.9</version>", "1.2.3"},
        {"<version>1.2.3</version><version>9.9.9</version>", "1.2.3"},
        {"<beta version>1.2.3 beta 1</beta version>", ""},
        {"no tags at all", ""},
        {"<version></version>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tagValue(QString::fromUtf8(c.body), QStringLiteral("version")),
                  QString::fromUtf8(c.value))
            << c.body;
}

// With 2.0.5 running, the two notices are judged separately and joined by a carriage return and
// "and ". An empty release version silences the beta notice as well, as the last row shows.
TEST(UpdateReplyTest, MessageNamesWhatIsNewerAndNeedsAReleaseVersion) {
    const struct {
        const char* version;
        const char* beta;
        const char* message;
    } cases[] = {
        {"2.0.6", "", "A new released version is available"},
        {"2.0.5", "2.0.6 beta 1", "A new beta version is available"},
        {"2.0.6", "2.0.6 beta 1",
         "A new released version is available\rand A new beta version is available"},
        {"2.0.5", "2.0.5", ""},
        {"", "2.0.6 beta 1", ""},
    };
    for (const auto& c : cases) {
        UpdateOffer offer;
        offer.version = QString::fromUtf8(c.version);
        offer.betaVersion = QString::fromUtf8(c.beta);
        EXPECT_EQ(updateMessage(QStringLiteral("2.0.5"), offer), QString::fromUtf8(c.message))
            << c.version << " / " << c.beta;
    }
}

TEST(AddressTest, OnlyWebAddressesAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://example.com/get", true},
        {"HTTP://example.com/", true},
        {" https://example.com/ ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
        {"/usr/bin/xterm", false},
        {"smb://host/share", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWebAddress(QString::fromUtf8(c.address)), c.opened) << c.address;
}

TEST(FormTest, FieldsAreEncodedAsAForm) {
    // A blank becomes "+", so a literal plus has to go out as %2B to stay distinct; é is sent as
    // its two UTF-8 bytes.
    const FormFields fields = {{"a b", "x&y=z"}, {"c", "50% off + more"}, {"d", "Café"}};
    EXPECT_EQ(encodeForm(fields), QByteArray("a+b=x%26y%3Dz&c=50%25+off+%2B+more&d=Caf%C3%A9"));
    // The base may end in a slash or not; the path is joined with exactly one.
    EXPECT_EQ(serverUrl("https://updates.example.com/", kUpdatePath).toString(),
              "https://updates.example.com/ver/update.php");
    EXPECT_EQ(serverUrl("http://127.0.0.1:8080", kFeedbackPath).toString(),
              "http://127.0.0.1:8080/ver/feedback.php");
}

TEST(FormTest, FeedbackKindsAndFacts) {
    const struct {
        int index;
        const char* kind;
    } kinds[] = {{0, "Feature Request"}, {1, "Bug Report"}, {2, "Comment"}, {3, "Other"}};
    for (const auto& c : kinds) {
        FeedbackForm form;
        form.typeIndex = c.index;
        form.email = " a@example.com ";
        form.version = "2.0.5 ";
        form.marker = "MerxlyProFeedback";
        const FormFields fields = feedbackFields(form);
        // Stops here on a wrong count, because the at() calls below require their index to exist.
        ASSERT_EQ(fields.size(), 10);
        EXPECT_EQ(fields.at(3), qMakePair(QString("Support_Type"), QString(c.kind)));
        EXPECT_EQ(fields.at(1).second, " a@example.com ");
        EXPECT_EQ(fields.at(5).second, "Not Installed");
        EXPECT_EQ(fields.at(8).second, "2.0.5 ");
    }
    // Blanks alone don't count as an address, though a given one is sent with its blanks kept.
    EXPECT_FALSE(feedbackAddressGiven(" \t "));
    EXPECT_TRUE(feedbackAddressGiven(" a "));
}

TEST(FormTest, UpdateRequestCarriesTheVersionUntrimmed) {
    const FormFields fields =
        updateRequestFields(QStringLiteral("2.0.5 "), QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields.at(0), qMakePair(QString("sProNum"), QString("2")));
    EXPECT_EQ(fields.at(1).first, "sUTime");
    // Only the year is checked, which leaves the rest of the date's format open.
    EXPECT_TRUE(fields.at(1).second.contains(u"2024")) << qPrintable(fields.at(1).second);
    EXPECT_EQ(fields.at(2), qMakePair(QString("sUMs1"), QString("mac X")));
    EXPECT_EQ(fields.at(3), qMakePair(QString("sUMs2"), QString("2.0.5 ")));
    EXPECT_EQ(fields.at(4), qMakePair(QString("sUMs3"), QString("empty")));
}

class FormPosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.running())
            GTEST_SKIP() << "php -S could not be started";
    }
    // received(body) or failed(): the outcome of one post.
    struct Outcome {
        bool received = false;
        bool failed = false;
        QString body;
    };
    // Posts once and blocks until the poster reports. A timeoutMs of 0 keeps the poster's own
    // timeout.
    Outcome postAndWait(const QUrl& url, const FormFields& fields, int timeoutMs = 0) {
        FormPoster poster;
        if (timeoutMs > 0)
            poster.setTimeout(timeoutMs);
        Outcome outcome;
        // Connected before post(), so an outcome reported during that call is still recorded.
        QObject::connect(&poster, &FormPoster::received, [&](const QString& body) {
            outcome.received = true;
            outcome.body = body;
        });
        QObject::connect(&poster, &FormPoster::failed, [&] { outcome.failed = true; });
        poster.post(url, fields);
        QEventLoop loop;
        QObject::connect(&poster, &FormPoster::received, &loop, &QEventLoop::quit);
        QObject::connect(&poster, &FormPoster::failed, &loop, &QEventLoop::quit);
        // If the post has already ended, its signal came before the quit connections existed, and
        // exec() would never return.
        if (poster.busy())
            loop.exec();
        return outcome;
    }

    // A member, so each test gets a fresh server with no replies or posted fields left from
    // another.
    test::PhpStandIn server;
};

TEST_F(FormPosterTest, PostsTheFieldsAndHandsBackTheBody) {
    server.setReply("update", "<version>2.0.6</version>");
    const Outcome outcome =
        postAndWait(serverUrl(server.base(), kUpdatePath),
                    updateRequestFields("2.0.5 ", QDateTime(QDate(2024, 3, 5), QTime(9, 7))));
    ASSERT_TRUE(outcome.received);
    EXPECT_EQ(outcome.body, "<version>2.0.6</version>");
    const QJsonObject posted = server.posted("update");
    EXPECT_EQ(posted.value("sProNum").toString(), "2");
    EXPECT_EQ(posted.value("sUMs1").toString(), "mac X");
    EXPECT_EQ(posted.value("sUMs2").toString(), "2.0.5 ");
    EXPECT_EQ(posted.value("sUMs3").toString(), "empty");
    EXPECT_FALSE(posted.value("sUTime").toString().isEmpty());
}

// Any HTTP answer counts as received, whatever its status; failed is kept for posts that get no
// answer.
TEST_F(FormPosterTest, AnErrorStatusIsStillAnAnswer) {
    const Outcome outcome = postAndWait(QUrl(server.base() + "/ver/missing.php"), {{"a", "b"}});
    EXPECT_TRUE(outcome.received);
    EXPECT_FALSE(outcome.failed);
}

TEST_F(FormPosterTest, NoServerAndNoAnswerInTimeAreFailures) {
    const Outcome closed = postAndWait(serverUrl(test::PhpStandIn::closedBase(), kUpdatePath), {});
    EXPECT_TRUE(closed.failed);
    EXPECT_FALSE(closed.received);
    // The short timeout of 300 ms makes the poster give up on the slow server quickly.
    const Outcome slow = postAndWait(serverUrl(server.slowBase(), kUpdatePath), {}, 300);
    EXPECT_TRUE(slow.failed);
    EXPECT_FALSE(slow.received);
}

TEST_F(FormPosterTest, ANewPostDropsTheOneUnderWay) {
    FormPoster poster;
    int answers = 0;
    QString body;
    QObject::connect(&poster, &FormPoster::received, [&](const QString& text) {
        ++answers;
        body = text;
    });
    server.setReply("feedback", "thanks");
    // Sent to the slow server so that it is still pending when the next post replaces it. The
    // count of one answer then shows that the dropped post reported nothing up to that point.
    poster.post(serverUrl(server.slowBase(), kFeedbackPath), {{"n", "1"}});
    poster.post(serverUrl(server.base(), kFeedbackPath), {{"n", "2"}});
    ASSERT_TRUE(test::waitForSignal(&poster, &FormPoster::received));
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(body, "thanks");
    EXPECT_EQ(server.posted("feedback").value("n").toString(), "2");
}

} // namespace
} // namespace merxly::project
