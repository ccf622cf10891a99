/*
 * Holds the VBScript price book and order script to their PHP counterparts. For the book, one set
 * of money rules and priced lines is written in both languages; PHP reads its own book, a small
 * reader here takes in the other, and both end as JSON of one shape whose first difference is
 * reported. The order script is never run: its tests look for fragments in the generated text and,
 * where it matters, for their order. Rewording a generated line can therefore fail a test even
 * when the behaviour is the same. The book comparison needs the PHP command line.
 */
#include "site/scripts/price_book_asp.h"

#include "site/scripts/order_files.h"
#include "site/scripts/price_book.h"

#include "settings/factory_defaults.h"
#include "site/pages/page_frame.h"
#include "site/pages/page_template.h"
#include "site/templates/template_renderer.h"
#include "support/test_files.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::scripts {
namespace {

// ---- reading the ASP book back -------------------------------------------

// The values the ASP book's statements assign, read as VBScript reads them:
// strings (with "" and ChrW pieces joined by &), numbers, True, False, Null
// and Array(...). Anything else is a fault of the book.
class VbReader {
public:
    explicit VbReader(const QString& text) : s_(text) {}

    // Reads one term and, when an ampersand follows, goes on joining terms as text: "caf" &
    // ChrW(233) gives "café". It calls term, which calls it back for the elements of an Array, so
    // nested lists and joined strings inside lists both work.
    QJsonValue expression() {
        QJsonValue value = term();
        skipSpaces();
        // Returning here keeps a lone number, truth value, Null or list in its own type. Past this
        // point everything is taken as a string, and toString gives an empty one for other types.
        if (!peek(u'&'))
            return value;
        QString joined = value.toString();
        while (peek(u'&')) {
            ++p_;
            joined += term().toString();
            skipSpaces();
        }
        return joined;
    }
    // The caller asks this after reading a value, so that text left over on the line counts as a
    // failure instead of being dropped.
    bool atEnd() {
        skipSpaces();
        return p_ >= s_.size();
    }
    QString rest() const { return s_.mid(p_); }

private:
    void skipSpaces() {
        while (p_ < s_.size() && s_[p_] == u' ')
            ++p_;
    }
    // Skips spaces but does not consume the character it finds. The string loop in term compares
    // characters directly instead, because spaces count inside quotes.
    bool peek(QChar c) {
        skipSpaces();
        return p_ < s_.size() && s_[p_] == c;
    }
    // Moves on only when the text matches, so term can try one word after another from the same
    // place. The match is case-sensitive and does not look at what follows the word.
    bool word(const QString& w) {
        skipSpaces();
        if (s_.mid(p_, w.size()) != w)
            return false;
        p_ += w.size();
        return true;
    }
    void expect(QChar c) {
        if (!peek(c)) {
            ADD_FAILURE() << "expected " << QString(c).toStdString() << " at "
                          << rest().toStdString();
            // Jumping to the end makes every later peek fail, so the loops of the calling
            // expressions stop instead of reading on from the wrong place.
            p_ = s_.size();
            return;
        }
        ++p_;
    }
    QJsonValue term() {
        skipSpaces();
        if (peek(u'"')) {
            ++p_;
            QString text;
            while (p_ < s_.size()) {
                if (s_[p_] == u'"') {
                    // VBScript writes a quote inside a string as two, so the literal "a ""b"""
                    // reads as a "b". The length test keeps the look-ahead within the text when
                    // the quote is the last character.
                    if (p_ + 1 < s_.size() && s_[p_ + 1] == u'"') {
                        text += u'"';
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    return text;
                }
                text += s_[p_++];
            }
            ADD_FAILURE() << "unclosed string";
            return text;
        }
        if (word(QStringLiteral("ChrW("))) {
            const qsizetype close = s_.indexOf(u')', p_);
            // Each ChrW gives one UTF-16 unit, so a character beyond U+FFFF arrives as two pieces
            // that expression joins again: U+1F375 is 55356 followed by 57205. The cast also wraps
            // a negative code to the same unit, -10180 being 55356.
            const int code = s_.mid(p_, close - p_).toInt();
            p_ = close + 1;
            return QString(QChar(char16_t(code)));
        }
        if (word(QStringLiteral("Array("))) {
            QJsonArray values;
            // An empty Array() has to be recognised first, because expression would report the
            // closing bracket as a missing value.
            if (!peek(u')')) {
                values.append(expression());
                while (peek(u',')) {
                    ++p_;
                    values.append(expression());
                }
            }
            expect(u')');
            return values;
        }
        if (word(QStringLiteral("True")))
            return true;
        if (word(QStringLiteral("False")))
            return false;
        if (word(QStringLiteral("Null")))
            return QJsonValue::Null;
        const qsizetype start = p_;
        while (p_ < s_.size() && QStringLiteral("+-.0123456789eE").contains(s_[p_]))
            ++p_;
        bool ok = false;
        const double value = s_.mid(start, p_ - start).toDouble(&ok);
        EXPECT_TRUE(ok) << "no value at " << s_.mid(start).toStdString();
        return value;
    }

    QString s_;
    // Position of the next unread character. Nested calls of expression and term share it, so an
    // outer list carries on exactly where the inner one stopped.
    qsizetype p_ = 0;
};

// The ASP book's data in the shape of the PHP book's.
QJsonObject readAspBook(const QString& book) {
    // Assignments are sorted by their target into these three. Entries of the book itself stay
    // flat in plain until the end, where they are placed in the nested PHP layout.
    QJsonObject items, methods, plain;
    // The book ends its lines with CR LF. The searches below compare whole lines, so a Sub heading
    // has to match to the letter.
    const QStringList lines = book.split(QStringLiteral("\r\n"));
    const qsizetype start =
        lines.indexOf(QStringLiteral("Sub price_book_fill(book, items, methods)"));
    // This finds the first End Sub of the book, so the fill must be the first procedure in it;
    // otherwise the end would come before the start and the check below fails.
    const qsizetype end = lines.indexOf(QStringLiteral("End Sub"));
    // These checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros leave with a plain
    // return, which does not compile in a function that returns a value.
    EXPECT_GE(start, 0);
    EXPECT_GT(end, start);
    // The lines that fill the book: the fill's own, then those of the rule
    // set it names.
    QStringList body;
    const QString call = QStringLiteral("price_book_rules book, methods, ");
    QString named;
    for (qsizetype n = start + 1; n < end; ++n) {
        // The call is kept out of the body because it is not an assignment. Its argument is read
        // as a VBScript literal, so a quote or a coded character in the name is decoded before the
        // comparison further down.
        if (lines[n].startsWith(call))
            named = VbReader(lines[n].mid(call.size())).expression().toString();
        else
            body.append(lines[n]);
    }
    EXPECT_FALSE(named.isEmpty());
    const qsizetype rules =
        lines.indexOf(QStringLiteral("Sub price_book_rules(book, methods, name)"));
    EXPECT_GT(rules, end);
    bool chosen = false;
    // Walks the rules procedure up to its own End Sub. The test on rules keeps a missing
    // procedure, reported as -1, from starting the walk at the top of the book.
    for (qsizetype n = rules + 1; rules > 0 && n < lines.size() && lines[n] != "End Sub"; ++n) {
        const QString& line = lines[n];
        static const QRegularExpression test(QStringLiteral("^(?:Else)?If name = (.*) Then$"));
        if (const QRegularExpressionMatch match = test.match(line); match.hasMatch()) {
            // Each If or ElseIf line decides anew, so only the branch whose name equals the one in
            // the call gives lines to the body, and the other rule sets are passed over.
            chosen = VbReader(match.captured(1)).expression().toString() == named;
            continue;
        }
        if (line == QLatin1String("End If"))
            chosen = false;
        else if (chosen)
            body.append(line);
    }
    for (const QString& line : body) {
        // Takes book("fee") = 2.5 apart: the bracket is at 4 and the assignment at 10, so the
        // target is book, the key is the five characters from 5, and the value starts at 14. This
        // relies on no key containing a closing bracket followed by an equals sign.
        const qsizetype open = line.indexOf(u'(');
        const qsizetype assign = line.indexOf(QStringLiteral(") = "));
        EXPECT_GT(open, 0) << line.toStdString();
        EXPECT_GT(assign, open) << line.toStdString();
        const QString target = line.left(open);
        VbReader key(line.mid(open + 1, assign - open - 1));
        VbReader value(line.mid(assign + 4));
        const QString name = key.expression().toString();
        const QJsonValue v = value.expression();
        EXPECT_TRUE(key.atEnd() && value.atEnd()) << line.toStdString();
        // The VBScript lists carry their fields by position, and this gives them the names PHP
        // uses. A line assigned twice keeps its last value.
        if (target == QLatin1String("items")) {
            const QJsonArray a = v.toArray();
            items[name] = QJsonObject{{"d", a[0]}, {"c", a[1]}, {"s", a[2]}};
        } else if (target == QLatin1String("methods")) {
            const QJsonArray a = v.toArray();
            methods[name] = QJsonObject{{"label", a[0]}, {"flat", a[1]}, {"tiers", a[2]}};
        } else {
            // An unknown target fails the test, but its value is still recorded so that the
            // remaining lines are read and reported too.
            EXPECT_EQ(target, QStringLiteral("book"));
            plain[name] = v;
        }
    }
    // A discount step is a list of three on the ASP side and a record with named fields on the PHP
    // side, so it is renamed in the same way before the comparison.
    QJsonArray steps;
    for (const QJsonValue step : plain["discountSteps"].toArray())
        steps.append(QJsonObject{{"start", step[0]}, {"share", step[1]}, {"off", step[2]}});
    return QJsonObject{
        {"items", items},
        {"shipping", QJsonObject{{"mode", plain["shippingMode"]},
                                 {"perItem", plain["perItem"]},
                                 {"default", plain["default"]},
                                 {"bounds", plain["bounds"]},
                                 {"methods", methods}}},
        {"fee", plain["fee"]},
        {"tax", QJsonObject{{"on", plain["taxOn"]},
                            {"rate", plain["taxRate"]},
                            {"regions", plain["taxRegions"]}}},
        {"discount", QJsonObject{{"mode", plain["discountMode"]}, {"steps", steps}}},
        {"coupons", QJsonObject{{"on", plain["couponsOn"]},
                                {"besideSite", plain["couponsBesideSite"]},
                                {"path", plain["couponsPath"]}}},
    };
}

// The first place two values differ, empty when they are alike; numbers
// compare as numbers, PHP's lists as objects keyed by their index.
QString difference(const QJsonValue& a, const QJsonValue& b, const QString& at) {
    // PHP has one array type, and json_encode writes it as a list when its keys run 0, 1, 2 and as
    // an object otherwise. An empty map thus arrives as [] where the ASP side has {}. Turning
    // lists into objects, ["a","b"] into {"0":"a","1":"b"}, lets the two forms meet.
    auto keyed = [](const QJsonValue& v) {
        if (!v.isArray())
            return v;
        QJsonObject o;
        const QJsonArray list = v.toArray();
        for (qsizetype n = 0; n < list.size(); ++n)
            o[QString::number(n)] = list[n];
        return QJsonValue(o);
    };
    // There is no tolerance: 10 and 10.0 are alike, but both books must write digits that read
    // back as the same double.
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble() ? QString() : at;
    if (a.isObject() || b.isObject()) {
        const QJsonObject x = keyed(a).toObject(), y = keyed(b).toObject();
        // QJsonObject returns its keys sorted, so the order in which the books write their entries
        // does not matter. A plain value set against an object also ends here, because keyed
        // leaves it as it is.
        if (!keyed(a).isObject() || !keyed(b).isObject() || x.keys() != y.keys())
            return at + QStringLiteral(" (keys)");
        // The path grows with every level, so a difference in the second shipping bound is
        // reported as book.shipping.bounds[1]. The first one found ends the search.
        for (const QString& key : x.keys())
            if (const QString d = difference(x[key], y[key], at + u'.' + key); !d.isEmpty())
                return d;
        return {};
    }
    if (a.isArray() && b.isArray()) {
        const QJsonArray x = a.toArray(), y = b.toArray();
        // With the lengths known to be equal, the loop below can index both lists by the same
        // number.
        if (x.size() != y.size())
            return at + QStringLiteral(" (length)");
        for (qsizetype n = 0; n < x.size(); ++n)
            if (const QString d = difference(x[n], y[n], at + u'[' + QString::number(n) + u']');
                !d.isEmpty())
                return d;
        return {};
    }
    // Reached by strings, truth values, nulls and values of different types. The string "1"
    // differs from the number 1, and so does true.
    return a == b ? QString() : at;
}

// The PHP book as PHP itself reads it.
QJsonObject readPhpBook(const QByteArray& book) {
    const QString php = QStandardPaths::findExecutable(QStringLiteral("php"));
    EXPECT_FALSE(php.isEmpty()) << "php-cli is missing: run scripts/setup.sh";
    // The directory is removed when this object goes out of scope, so it has to live until PHP has
    // finished reading the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("price-book.php"));
    test::writeBytes(file, book);
    QProcess run;
    // The path travels as an argument and not inside the code, so nothing in it needs quoting. The
    // include yields the value the book returns, which is printed as JSON.
    run.start(php,
              {QStringLiteral("-r"), QStringLiteral("echo json_encode(include $argv[1]);"), file});
    EXPECT_TRUE(run.waitForFinished(30000));
    const QByteArray out = run.readAllStandardOutput();
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // Output that is not a JSON object gives an empty object here, which the comparison then
    // reports as a difference in keys.
    return QJsonDocument::fromJson(out).object();
}

Settings shop(const std::function<void(Settings&)>& change) {
    Settings settings = factorySettings();
    // An empty std::function throws when called, so a caller without changes gets the plain
    // factory settings.
    if (change)
        change(settings);
    return settings;
}

// Values are applied in list order and on top of what is already set. aspOrderScript depends on
// this when it puts a caller's values after its own.
void setAll(Settings& s, const QList<std::pair<const char*, const char*>>& values) {
    for (const auto& [name, value] : values)
        s.setEncoded(QString::fromLatin1(name), QString::fromUtf8(value));
}

// The shop's lines: options with their own numbers, a later line that
// reuses a number, and descriptions a careless literal would break.
const QList<rules::PricedItem> kItems = {
    {"10", "Mug", "9.50", "1.25", "cat0"},
    {"11", "Mug, size: \"large\" <b>", "10,75", "1e1", "cat0"},
    {"12", "<img src=\"thumbs/t1.jpg\"><br>Tea 100% %> caf\u00e9 \U0001F375", "0.01", "0", "cat0"},
    {"A-7", "Line\r\nbreak\ttab", "1200", "-2", "cat1"},
    {"10", "Later line", "1", "0", "cat1"},
};

// One shop for each way the rules can be set: the ASP book holds what the
// PHP book holds, read by each language's own reader.
TEST(AspPriceBook, HoldsWhatThePhpBookHolds) {
    // Shipping modes and discount types exclude each other, so they are spread over several shops:
    // flat, by subtotal and by count, tiered and by quantity, with a filled and an empty region
    // list. The values also try the literals, with quotes in a caption, a decimal comma, an accent
    // and backslashes in a path.
    const struct {
        const char* what;
        QList<std::pair<const char*, const char*>> settings;
    } cases[] = {
        {"factory settings", {}},
        {"flat shipping, every method, fee, tax everywhere",
         {{"prefs.NoShip", "false"},
          {"prefs.oneship", "true"},
          {"prefs.GroundBox", "true"},
          {"prefs.Ground", "Post \"B\""},
          {"prefs.S1Text", "5"},
          {"prefs.twodaybox", "true"},
          {"prefs.twoday", "Express"},
          {"prefs.S2Text", "12.5"},
          {"prefs.overnightBox", "true"},
          {"prefs.S3Text", "30,25"},
          {"prefs.zeroshipbox", "true"},
          {"prefs.zeroshiptext", "Pick-up \u00e0 la gare"},
          {"shoppingcart.ProcessFee", "true"},
          {"shoppingcart.ProcessFeeAmt", "2.5"},
          {"prefs.SalesBox", "true"},
          {"prefs.SalesValue", "8.25"}}},
        {"subtotal tiers, taxed regions, tiered discount, coupons beside the site",
         {{"prefs.NoShip", "false"},
          {"shoppingcart.SomeShip2", "true"},
          {"prefs.GroundBox", "true"},
          {"prefs.M1Text", "50"},
          {"prefs.M2Text", "100"},
          {"prefs.M3Text", "1000"},
          {"prefs.M11Text", "5"},
          {"prefs.M21Text", "8"},
          {"prefs.M31Text", "10"},
          {"prefs.M41Text", "0"},
          {"prefs.SalesBox", "true"},
          {"prefs.SalesValue", "7"},
          {"shoppingcart.SalesExempt", "<select>"},
          {"shoppingcart.salesExemptList",
           "if ((SaleTotal > 0 && X1==\"NY\") ||(SaleTotal > 0 && X1==\"C\\\"A\")) {\r"},
          {"shoppingcart.Discount", "true"},
          {"shoppingcart.DiscountType1", "false"},
          {"shoppingcart.DiscountType3", "true"},
          {"shoppingcart.discountstart1", "50"},
          {"shoppingcart.DiscountLevel1", "5"},
          {"shoppingcart.DiscountUnit1", "0"},
          {"shoppingcart.discountstart2", "100"},
          {"shoppingcart.DiscountLevel2", "7"},
          {"shoppingcart.DiscountUnit2", "1"},
          {"shoppingcart.CouponsEnabled", "true"}}},
        {"count tiers, per-item shipping, quantity discount, coupons elsewhere, regions none",
         {{"prefs.NoShip", "false"},
          {"prefs.SomeShip", "true"},
          {"prefs.indship", "true"},
          {"prefs.GroundBox", "true"},
          {"prefs.M1Text", "3"},
          {"prefs.M2Text", "10"},
          {"prefs.M11Text", "4"},
          {"prefs.M21Text", "7"},
          {"prefs.SalesBox", "true"},
          {"prefs.SalesValue", "6"},
          {"shoppingcart.SalesExempt", "<select>"},
          {"shoppingcart.salesExemptList", ""},
          {"shoppingcart.Discount", "true"},
          {"shoppingcart.DiscountType1", "false"},
          {"shoppingcart.DiscountType2", "true"},
          {"shoppingcart.Discountstart", "2"},
          {"shoppingcart.DiscountLevel", "12.5"},
          {"shoppingcart.DiscountUnit", "0"},
          {"shoppingcart.CouponsEnabled", "true"},
          {"shoppingcart.couponsPath", "C:\\shop data\\coupon \"list\".txt"}}},
    };
    for (const auto& c : cases) {
        // Names the shop in every failure below it, including those raised inside the two readers,
        // which do not know which case they are reading.
        SCOPED_TRACE(c.what);
        // The rules are read once and handed to both writers, so a difference comes from how a
        // book is written or read back and not from the settings.
        const rules::MoneyRules money =
            rules::readMoneyRules(shop([&](Settings& s) { setAll(s, c.settings); }));
        QJsonObject php = readPhpBook(priceBook(money, kItems, QString()));
        // The shape built by readAspBook has no such key, so leaving it in would end the
        // comparison at the top level with a difference in keys.
        php.remove(QStringLiteral("adhocSecret"));
        const QJsonObject asp = readAspBook(QString::fromUtf8(aspPriceBook(money, kItems)));
        // An empty path means the books agree. Otherwise the message shows the path followed by
        // both books in full, PHP first.
        EXPECT_EQ(difference(php, asp, QStringLiteral("book")), QString())
            << QJsonDocument(php).toJson().toStdString() << "\n---\n"
            << QJsonDocument(asp).toJson().toStdString();
    }
}

// Served alone the book prints nothing: one script block around one Sub,
// with nothing inside that could close the block early, and only ASCII, so
// that no code page of the server reads it otherwise.
TEST(AspPriceBook, ServedAlonePrintsNothing) {
    const QByteArray book =
        aspPriceBook(rules::readMoneyRules(shop([](Settings& s) {
                         // The coupon path holds %> on purpose, as does one item's description.
                         // Copied into a VBScript string unchanged, either would end the script
                         // block there, and the counts below would find more than one.
                         setAll(s, {{"shoppingcart.CouponsEnabled", "true"},
                                    {"shoppingcart.couponsPath", "/srv/a%>b.txt"}});
                     })),
                     kItems);
    EXPECT_TRUE(book.startsWith("<%\r\n"));
    EXPECT_TRUE(book.endsWith("End Sub\r\n%>\r\n"));
    EXPECT_EQ(book.count("%>"), 1);
    EXPECT_EQ(book.count("<%"), 1);
    // Allows line ends and the characters 0x20 to 0x7e. The item descriptions contain a tab, an
    // accent and an emoji, so those must be written in coded form. The range works whether char is
    // signed or not, since bytes from 0x80 up are either negative or too large.
    for (const char c : book)
        EXPECT_TRUE(c == '\r' || c == '\n' || (c >= 0x20 && c < 0x7f)) << int(c);
    const QString text = QString::fromLatin1(book);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Follows whether the current line lies within one of the book's procedures. Outside them only
    // blank lines, comments and the two block marks may stand, because any other statement would
    // run as soon as the page is requested.
    bool inside = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Sub price_book_")))
            inside = true;
        else if (line == QLatin1String("End Sub"))
            inside = false;
        else if (!inside) {
            EXPECT_TRUE(line.isEmpty() || line.startsWith(u'\'') || line == QLatin1String("<%") ||
                        line == QLatin1String("%>"))
                << "a statement outside the Sub: " << line.toStdString();
        }
    }
}

TEST(AspPriceBook, WrittenOnlyForSitesThatOrderThroughAsp) {
    // A null method leaves the factory settings as they are, which stands for a shop that has
    // chosen no way of ordering.
    const struct {
        const char* what;
        const char* method;
        bool written;
    } cases[] = {
        {"ASP e-mail", "prefs.BevelASPEmail", true},
        {"PHP e-mail", "prefs.BevelPHPEmail", false},
        {"no order method", nullptr, false},
    };
    for (const auto& c : cases) {
        MemoryOutput output;
        const Settings settings = shop([&](Settings& s) {
            if (c.method)
                s.setEncoded(QString::fromLatin1(c.method), QStringLiteral("true"));
        });
        // The result is empty whether or not a book was written, so only the list of output files
        // tells the two outcomes apart.
        EXPECT_TRUE(writeAspPriceBook(settings, kItems, output).isEmpty()) << c.what;
        EXPECT_EQ(output.files().contains(QLatin1String(aspPriceBookName)), c.written) << c.what;
    }
}

// ---- the order script ------------------------------------------------------

QString aspOrderScript(const QList<std::pair<const char*, const char*>>& values = {}) {
    Settings settings = shop([&](Settings& s) {
        setAll(s, {{"prefs.BevelASPEmail", "true"},
                   {"prefs.ClientEmail", "true"},
                   {"prefs.SalesBox", "true"},
                   {"shoppingcart.ProcessFee", "true"},
                   {"prefs.aspTo", "shop@example.com"}});
        setAll(s, values);
    });
    const pages::TemplatePieces pieces = pages::cutTemplate(pages::builtInTemplate());
    return CreateASPemail(
        readOrderScriptSettings(settings, pages::buildPageFrame(settings, pieces).frame));
}

// The order is priced after the request guard has let it in and before a
// line of any mail is written: nothing the browser says about money reaches
// the merchant or the shopper unchecked.
TEST(AspOrderCheck, RunsBetweenTheGuardAndTheFirstMailLine) {
    const QString text = aspOrderScript();
    // Fragments with a leading or trailing carriage return are pinned to the start or end of a
    // line, so a longer line containing the same words does not match. In the comparison of
    // totals, 0.0101 lets a difference of one cent through despite rounding in binary fractions,
    // while two cents are refused.
    const QStringList steps = {
        QStringLiteral("If Request.ServerVariables(\"REQUEST_METHOD\") <> \"POST\" Then"),
        QStringLiteral("  Response.End\r"),
        QStringLiteral("\rExecuteGlobal pb_script_of(pb_source)\r"),
        QStringLiteral("\rprice_book_fill pb_book, pb_items, pb_methods\r"),
        QStringLiteral("\rIf pb_refused Or pb_lines = 0 Then pb_refuse\r"),
        QStringLiteral("\rpb_count_order\r"),
        QStringLiteral(
            "If Abs(pb_leading(pb_source) - pb_round(pb_total)) > 0.0101 Then pb_refuse"),
        QStringLiteral("\rorder_total = pb_money(pb_total)\r"),
        QStringLiteral("The Order is as follows"),
        QStringLiteral("If Not order_send(Mailer"),
    };
    qsizetype at = -1;
    for (const QString& step : steps) {
        // The search starts from the top each time, so it is the first occurrence of a step that
        // must come after the step before it. A missing step gives -1 and fails, even as the first
        // one.
        const qsizetype next = text.indexOf(step);
        EXPECT_GT(next, at) << step.toStdString();
        // Keeps the furthest position reached. With finds at 100, -1 and 300 the second step
        // fails, and the third is still measured against 100 rather than -1.
        at = std::max(at, next);
    }
    // The definitions come before the first mail too (VBScript would find
    // them anyway, but a reader should not have to look further).
    EXPECT_LT(text.indexOf(QStringLiteral("Function visitor_limit(")),
              text.indexOf(QStringLiteral("The Order is as follows")));
}

// The mail shows the server's lines and figures; the post gives only the
// item numbers, which the check found in the book, and the comments (read
// as posted, or through order_posted, which masks card numbers).
TEST(AspOrderCheck, TheMailShowsOnlyTheServersFigures) {
    const QString text = aspOrderScript();
    // Only the text from the mail's heading onwards is searched, because the check before it has
    // to read the posted figures in order to compare them.
    const QString mail = text.mid(text.indexOf(QStringLiteral("The Order is as follows")));
    // Each way of reading a posted field is tried with each money or item field. Names such as d[
    // are left open because a row number follows them, and case is ignored because VBScript
    // ignores it.
    for (const char* reader : {"request.form(\"", "order_posted(\""})
        for (const char* posted :
             {"d[", "c[", "q[", "s[", "total\")", "shiptotal\")", "saletotal\")", "pftotal\")",
              "pdiscount\")", "ship_type_name\")"})
            EXPECT_FALSE(mail.contains(QString::fromLatin1(reader) + QString::fromLatin1(posted),
                                       Qt::CaseInsensitive))
                << reader << posted;
    // The other half of the proof: a mail without any figures would pass the search above, so the
    // server's own values must also be found in it.
    for (const char* figure :
         {"+order_d(i)+", "+ order_c(i)", "+ order_q(i) +", "+ order_shiptotal+",
          "+ order_saletotal+", "+ order_pftotal+", "+ order_total+",
          "my_body = my_body + order_mail_lines", "+ order_ship_type +"})
        EXPECT_TRUE(mail.contains(QString::fromLatin1(figure))) << figure;
}

// The whole order code is one script block: nothing inside it, not even a
// comment or a string, may close it, or IIS would print the rest as the page.
TEST(AspOrderCheck, NothingInsideTheScriptBlockClosesIt) {
    const QString text = aspOrderScript();
    const qsizetype open = text.indexOf(QStringLiteral("<%\r"));
    // The last statement is part of the search text, so this finds the intended end of the block
    // and not an earlier mark that would close it too soon.
    const qsizetype close =
        text.indexOf(QStringLiteral("order_key_redirect order_key, False\r%>\r"));
    // ASSERT stops the test here, since the cut below would mean nothing with a position of -1.
    ASSERT_GE(open, 0);
    ASSERT_GT(close, open);
    // The cut starts after the opening mark and runs two characters into the last statement, so it
    // covers the whole code before that but does not reach the real closing mark.
    EXPECT_FALSE(text.mid(open + 2, close - open).contains(QStringLiteral("%>")));
    EXPECT_FALSE(aspPriceCheck().contains(QStringLiteral("%>")));
    EXPECT_FALSE(aspVisitorLimit().contains(QStringLiteral("%>")));
    EXPECT_FALSE(text.mid(open + 2, close - open).contains(QStringLiteral("<%")));
}

// The shopper's copy goes to one checked address, and each copy counts
// against the visitor's five an hour; the count is only taken for an
// address that passed the check (VBScript's And would take it always).
TEST(AspOrderCheck, TheShopperCopyCountsAgainstTheVisitorsHourlyFive) {
    const QString text = aspOrderScript();
    const qsizetype address = text.indexOf(
        QStringLiteral("If Len(order_copy_to) <= 254 And order_check.Test(order_copy_to) Then\r"));
    // The leading carriage return and the two spaces pin this to an indented line of its own, so
    // the count is taken as a separate statement after the address test and not as part of its
    // condition.
    const qsizetype limit = text.indexOf(
        QStringLiteral("\r  order_copy_limit = visitor_limit_state(\"mail\", 5, True)\r"));
    const qsizetype copy = text.indexOf(QStringLiteral("order_send(Mailer, \"@@"));
    const qsizetype sent =
        text.indexOf(QStringLiteral(", order_copy_to, my_subject, order_copy_body)"));
    // The three positions must rise: address test, count, send. A missing count or send is -1 and
    // fails its comparison, and the first is asserted because the others are measured from it.
    ASSERT_GE(address, 0);
    EXPECT_GT(limit, address);
    EXPECT_GT(sent, limit);
    // Here not finding anything is the success: no order_send call may have a second argument that
    // begins with @@.
    EXPECT_EQ(copy, -1);
    // Counted under the record's lock, waited for, in a file that a
    // recycle keeps.
    const QString counter = aspVisitorLimit();
    // The fragments cover the lock being taken, waited for and released, the visitor's address,
    // the window of 3600 seconds and the write. With a limit of 5, five uses already counted make
    // the state "over", and only an empty state together with take leads to a new entry.
    for (const char* piece :
         {"record_take(file & \".lock\")", "record_let_go lock, file & \".lock\"",
          "Loop While lock Is Nothing And record_waiting(started)",
          "Request.ServerVariables(\"REMOTE_ADDR\")", "> moment - 3600",
          "If used >= limit Then state = \"over\"", "If state = \"\" And take Then",
          "record_write(file, Mid(kept, 2))"})
        EXPECT_TRUE(counter.contains(QString::fromLatin1(piece))) << piece;
}

// The ASP check is a port of the PHP one, read side by side: each rule of
// the PHP check, by its telling fragment, and the fragment that does the
// same in the ASP check. A rule changed on one side only shows here.
TEST(AspOrderCheck, EveryRuleOfThePhpCheckHasItsAspCounterpart) {
    // The PHP rules are spread over two templates, so their texts are joined and a fragment may
    // stand in either one. The ASP side is joined in the same way from the check and a complete
    // order script.
    const QString php = loadTemplate(QStringLiteral("orders/price-book-check.php")).text +
                        loadTemplate(QStringLiteral("orders/mail-helpers.php")).text;
    const QString asp = aspPriceCheck() + aspOrderScript();
    // Each row pairs fragments that express one rule in the two languages, so both have to be
    // changed together when a rule changes. For the first row, 10.125 times 100 plus 0.5 is 1013,
    // which gives 10.13 in PHP's floor and in VBScript's Int alike.
    const struct {
        const char* rule;
        const char* php;
        const char* asp;
    } rules[] = {
        {"cents round half up", "floor($amount * 100 + 0.5) / 100",
         "Int(amount * 100 + 0.5) / 100"},
        {"figures with two decimals and a point",
         "number_format(price_book_round($amount), 2, '.', '')",
         "\".\" & Right(\"0\" & pb_digits(cents - whole * 100), 2)"},
        {"the book beside the script or in the folder above", "[__DIR__, dirname(__DIR__)]",
         "Array(pb_folder, pb_fso.GetParentFolderName(pb_folder))"},
        {"at most 500 rows", "count($names) > 500", "If j > 499 Then j = 499"},
        {"an empty row is skipped", "if ($name === '') {", "If pb_name <> \"\" Then"},
        {"whole quantities from 1 to 9999", "'/^[1-9][0-9]{0,3}$/'",
         "pb_check.Pattern = \"^[1-9][0-9]{0,3}$\""},
        {"an unknown line refuses the order", "if ($item === null) {", "If IsNull(pb_entry) Then"},
        {"the rules the order form names among its category's, or the category's first",
         "in_array($posted, $names, true) ? $posted : $names[0]",
         "If pb_name = pb_posted(\"rules\") Then pb_chosen = pb_name"},
        {"the category is the folder of the order script", "['categories'][basename(__DIR__)]",
         "\"rules:\" & Mid(pb_k, InStrRev(pb_k, \"\\\") + 1)"},
        {"a line at a price the pages offered before the publish",
         "foreach ($book['was'] as $earlier) {",
         "If Not pb_items.Exists(name & ChrW(1) & CStr(k)) Then Exit Do"},
        {"a form without shipping per item is matched by the cost alone",
         "(!is_string($ship) || !is_numeric($ship) ||",
         "If pb_is_number(ship) Then priced = priced And"},
        {"no line refuses the order", "if ($lines === null || count($lines) === 0) {",
         "If pb_refused Or pb_lines = 0 Then pb_refuse"},
        {"the fee on an order that costs", "!== null && $total > 0",
         "If Not IsNull(pb_book(\"fee\")) And pb_total > 0 Then"},
        {"the rule counts items or money", "$rule['mode'] === 'quantity' ? $quantity : $total",
         "If pb_book(\"discountMode\") = \"quantity\" Then tested = quantity Else tested = "
         "pb_total"},
        {"a step applies above its start", "if ($tested > $step['start'])",
         "If tested > rule(0) Then"},
        {"a step takes a share or an amount",
         "$step['share'] != 0 ? $total * $step['share'] : $step['off']",
         "If rule(1) <> 0 Then pb_discount = pb_total * rule(1) Else pb_discount = rule(2)"},
        {"the coupon code as the page encoded it", "rawurldecode(posted_text('coupon'))",
         "pb_url_decoded(pb_posted(\"coupon\"))"},
        {"the coupon list beside the site (PHP in the form that prints nothing)",
         "coupon_list_text($folder)", "pb_root & \"\\App_Data\\coupon.txt\""},
        {"coupon codes compare exactly", "$fields[0] !== $code", "If fields(0) = code Then"},
        {"a coupon line has four fields", "count($fields) < 4", "If UBound(fields) >= 3 Then"},
        {"a coupon is good until its expiry day has ended everywhere",
         "gmdate('Y-m-d', time() - 12 * 3600) > $expiry",
         "If pb_last_today() > expiry Then Exit Function"},
        {"the day read from the clock in UTC", "time() - 12 * 3600",
         "DateAdd(\"h\", -12, clock.GetVarDate(False))"},
        {"the expiry's parts padded as the cart pages pad them", "price_book_padded($date[2], 4)",
         "pb_padded(dateParts(2), 4)"},
        {"only a coupon worth something counts", "$coupon[2] > 0", "If pb_coupon(2) > 0 Then"},
        {"an amount coupon", "if ($coupon[1] === '1') {", "If pb_coupon(1) = \"1\" Then"},
        {"a percent coupon", "$total * ($coupon[2] / 100)", "pb_total * (pb_coupon(2) / 100)"},
        {"no discount below nothing", "if (!($discount > 0)) {",
         "If Not (pb_discount > 0) Then pb_discount = 0"},
        {"the larger of the rule and the coupon", "if ($off > 0 && $off >= $discount) {",
         "If coupon_off > 0 And coupon_off >= pb_discount Then"},
        {"the mail names the coupon only when it was taken", "$coupon = null;", "pb_coupon = Null"},
        {"the discount in whole cents", "$discount = price_book_round($discount);",
         "pb_discount = pb_round(pb_discount)"},
        {"no discount above the order in whole cents",
         "if ($discount > price_book_round($total)) {",
         "If pb_discount > pb_round(pb_total) Then pb_discount = pb_round(pb_total)"},
        {"the order in whole cents less the discount",
         "$total = price_book_round($total) - $discount;",
         "If pb_discount > 0 Then pb_total = pb_round(pb_total) - pb_discount"},
        {"shipping by count or by the discounted total", "=== 'count' ? $quantity : $total",
         "If pb_book(\"shippingMode\") = \"count\" Then measure = quantity Else measure = "
         "pb_total"},
        {"per-item shipping", "$cost += $line['item']['s'] * $line['q'];",
         "cost = cost + pb_ship(k) * pb_qty(k)"},
        {"999 marks free shipping", "if ($default == 999) {",
         "If fallback = 999 Then fallback = 0"},
        {"no methods: a posted zero stays zero", "abs($posted) < 0.005 ? 0 : $default",
         "If Abs(posted) < 0.005 Then fallback = 0"},
        {"a bound is the last value of its tier", "if ($measure <= $bound) {",
         "If measure <= bounds(t) Then"},
        {"the flat cost or the tier's", "$mode === 'flat' ? $methods[$method]['flat']",
         "If pb_book(\"shippingMode\") = \"flat\" Then"},
        {"the chosen method", "isset($methods[$chosen]) ? [$chosen, $cost_of($chosen)]",
         "If pb_methods.Exists(chosen) Then"},
        {"no known method chosen, no order", "if ($shipped === null) {",
         "If IsNull(shipped) Then pb_refuse"},
        {"tax at the rate", "$tax = $total * ($rules['rate'] / 100);",
         "pb_tax = pb_total * (CDbl(pb_book(\"taxRate\")) / 100)"},
        {"tax in a taxed region", "in_array($region, $regions, true)",
         "taxed = pb_listed(pb_posted(\"X1\"), regions)"},
        {"no region posted: the page's tax tells",
         "count($regions) > 0 && (float) posted_text('saletotal') > 0",
         "taxed = UBound(regions) >= 0 And pb_leading(pb_posted(\"saletotal\")) > 0"},
        {"no tax below nothing", "if (!($tax > 0)) {", "If Not (pb_tax > 0) Then pb_tax = 0"},
        {"shipping and tax on an order that costs", "$total += $shipping + $tax;",
         "If pb_total > 0 Then pb_total = pb_total + (pb_shipping + pb_tax)"},
        {"the posted total must be a number", "!is_numeric($posted)",
         "If Not pb_is_number(pb_source) Then pb_refuse"},
        {"a cent either way", "price_book_round($order['total'])) > 0.0101",
         "pb_round(pb_total)) > 0.0101 Then pb_refuse"},
        {"the refusal's status", "http_response_code(409);", "\"409 Conflict\""},
        {"the refusal's title", "<title>Your cart changed</title>", "Your cart changed"},
        {"the refusal's words",
         "The prices or the lines of your cart are not those of the shop any more, so nothing "
         "was ordered or charged. Please look at your cart again and place the order from there.",
         "The prices or the lines of your cart are not those of the shop any more, so nothing "
         "was ordered or charged. Please look at your cart again and place the order from there."},
        {"the way back to the cart", "['viewcart.php', 'viewcart.html', 'viewcart.htm']",
         "Array(\"viewcart.php\", \"viewcart.html\", \"viewcart.htm\")"},
        {"the mail names the discount", "'Discount= '", "\"Discount= \""},
        {"the mail names the coupon", "'Coupon= '", "\"Coupon= \""},
        {"the mail names the shipping method by its caption", "['label']",
         "order_ship_type = pb_entry(0)"},
        {"the mail line loses the thumbnail prefix, whatever the picture's name holds",
         R"x(/thumbnails/[^/\x00-\x1f]+?\.(?:jpg|jpeg|jpe)"><br>~i)x",
         R"x(/thumbnails/[^/\x00-\x1f]+?\.(?:jpg|jpeg|jpe)""><br>")x"},
        {"the mail line loses its tags, a lone \"<\" kept",
         R"x(~<[A-Za-z/!](?:[^>"\']|"[^"]*"|\'[^\']*\')*(?:>|$)~)x",
         R"x("<[A-Za-z/!](?:[^>""']|""[^""]*""|'[^']*')*(?:>|$)")x"},
        {"the mail shows the unit cost as priced", "price_book_unit($line['item']['c'])",
         "order_c(pb_k) = pb_unit(pb_cost(pb_k))"},
    };
    // A fragment only has to be present somewhere, so this does not prove where or whether the
    // rule is applied. Both sides are checked for every row, and the message says which language
    // lacks which rule.
    for (const auto& r : rules) {
        EXPECT_TRUE(php.contains(QString::fromUtf8(r.php))) << "PHP: " << r.rule;
        EXPECT_TRUE(asp.contains(QString::fromUtf8(r.asp))) << "ASP: " << r.rule;
    }
}

} // namespace
} // namespace merxly::site::scripts
