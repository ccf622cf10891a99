// Writes the example projects into <folder>: per example a project file
// "<name>.txt" and a folder of product pictures painted here. The project
// files name the pictures by their absolute paths under <read folder>
// (default: <folder>), where the program will find them.
#include "model/project_document.h"
#include "model/roll.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/title_colour.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using merxly::model::Roll;

using Painter = std::function<void(QPainter&, const QColor&)>;

// The texts are read as Latin-1 further on, so they should stay plain ASCII. cost is text as well:
// it goes into an option field unparsed.
struct Item {
    const char* name;
    const char* shortDescription;
    const char* description;
    const char* cost;
    QColor colour;
};

// One category becomes one Roll. folder is a directory name below the example's own folder, so it
// must differ between the categories of an example. All items share paint and differ in their
// colour alone.
struct Category {
    const char* folder;
    const char* name;
    const char* description;
    Painter paint;
    std::vector<Item> items;
};

// file serves twice, as the name of the picture folder and, with ".txt" added, of the project
// file. It must therefore be a valid file name and differ between examples.
struct Example {
    const char* file;
    const char* siteName;
    const char* aboveText;
    std::vector<Category> categories;
};

// Covers the whole 480 x 360 picture that paintPicture creates, so a painter has to call it before
// drawing anything else. A change of picture size has to be made in both places.
void backdrop(QPainter& p, const QColor& top, const QColor& bottom) {
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, top);
    sky.setColorAt(1, bottom);
    p.fillRect(QRect(0, 0, 480, 360), sky);
}

void flower(QPainter& p, const QColor& colour) {
    backdrop(p, QColor(200, 230, 250), QColor(240, 248, 232));
    p.setPen(QPen(QColor(60, 130, 50), 8));
    // The stalk starts at y 180, below the heart's centre at 150, and its upper end disappears
    // under the petals drawn later.
    p.drawLine(240, 180, 240, 340);
    // Without this the leaf, petals and heart would all get the stalk's 8 pixel green outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 150, 60));
    p.drawEllipse(QRectF(240, 260, 70, 26));
    p.setBrush(colour);
    // Eight petals, 45 degrees apart, close the circle.
    for (int petal = 0; petal < 8; ++petal) {
        p.save();
        // Moves the origin to the heart, so that the rotation turns the petal around it. The
        // ellipse lies above the origin, from 5 to 95 pixels away; petal 2, turned by 90 degrees,
        // points right and reaches x = 335. save and restore keep these moves from adding up from
        // petal to petal.
        p.translate(240, 150);
        p.rotate(petal * 45.0);
        p.drawEllipse(QRectF(-22, -95, 44, 90));
        p.restore();
    }
    // Drawn last, with radius 30, to hide the inner ends of the petals.
    p.setBrush(QColor(250, 200, 40));
    p.drawEllipse(QPointF(240, 150), 30, 30);
}

void pot(QPainter& p, const QColor& colour) {
    backdrop(p, QColor(245, 240, 230), QColor(220, 210, 195));
    QPainterPath body;
    // The body narrows from 180 pixels at the top to 120 at the foot.
    body.moveTo(150, 110);
    body.lineTo(330, 110);
    body.lineTo(300, 320);
    body.lineTo(180, 320);
    body.closeSubpath();
    p.setPen(QPen(colour.darker(140), 3));
    p.setBrush(colour);
    p.drawPath(body);
    p.setBrush(colour.lighter(115));
    // The rim reaches down to y 122 while the body begins at 110, so it hides the body's top edge.
    // It keeps the body's outline pen.
    p.drawRect(QRectF(136, 88, 208, 34));
}

void mug(QPainter& p, const QColor& colour) {
    backdrop(p, QColor(250, 246, 240), QColor(228, 222, 214));
    p.setPen(QPen(colour.darker(150), 14));
    p.setBrush(Qt::NoBrush);
    // The handle is a full ring, drawn before the body, which then covers its left part: the ring
    // starts at x 290 and the body ends at 320.
    p.drawEllipse(QRectF(290, 150, 90, 110));
    p.setPen(QPen(colour.darker(150), 3));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(130, 100, 190, 220), 18, 18);
    p.setBrush(colour.darker(130));
    // The opening is as wide as the body and lies across its top edge, from y 90 to 120.
    p.drawEllipse(QRectF(130, 90, 190, 30));
}

void kite(QPainter& p, const QColor& colour) {
    backdrop(p, QColor(120, 180, 240), QColor(210, 235, 255));
    QPolygonF shape;
    shape << QPointF(240, 40) << QPointF(340, 150) << QPointF(240, 300) << QPointF(140, 150);
    p.setPen(QPen(colour.darker(160), 3));
    p.setBrush(colour);
    p.drawPolygon(shape);
    p.setPen(QPen(QColor(80, 60, 40), 2));
    // The two spars join opposite corners of the diamond, so they must move with its points.
    p.drawLine(QPointF(240, 40), QPointF(240, 300));
    p.drawLine(QPointF(140, 150), QPointF(340, 150));
    QPainterPath tail;
    tail.moveTo(240, 300);
    tail.cubicTo(200, 330, 280, 340, 230, 360);
    // The kite's brush is still set; without this the curve of the tail would be filled with its
    // colour.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
}

// Six individual option fields, each followed by "``".
QString sixFields(const QString& first) {
    // "Each" becomes the word followed by twelve backticks: the first field is filled and the
    // other five are empty.
    return first + QStringLiteral("``") + QStringLiteral("``").repeated(5);
}

// The folder of path must exist already; writeExample makes it first. The result is false when the
// picture cannot be saved.
bool paintPicture(const QString& path, const Painter& paint, const QColor& colour) {
    QImage picture(480, 360, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The block ends the painter before the picture is saved, so that no drawing is still
        // under way on the image.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        paint(p, colour);
    }
    return picture.save(path, "JPG", 85);
}

// The example's settings: the factory's, and what makes it this shop. An
// order goes by mail from the PHP order script, without card fields. The output folder stays
// empty: the examples window gives each example a folder of its own.
merxly::settings::Settings exampleSettings(const Example& example) {
    namespace keys = merxly::keys;
    // Starts from the complete factory settings, so whatever is not set below keeps its factory
    // value.
    merxly::settings::Settings settings = merxly::settings::factorySettings();
    // One name serves as the event name, the title and the end of the mail subject.
    const QString name = QLatin1String(example.siteName);
    settings.set(keys::Main2::EventNameField, name);
    settings.set(keys::prefs::titlefield, name);
    settings.set(keys::shoppingcart::searchbox, true);
    settings.set(keys::shoppingcart::EventAboveText, QLatin1String(example.aboveText));
    settings.set(keys::prefs::SelectedProcessType, 3);
    settings.set(keys::prefs::phpto, QStringLiteral("orders@example.com"));
    settings.set(keys::prefs::phpfrom, QStringLiteral("shop@example.com"));
    settings.set(keys::prefs::phpsubject, QStringLiteral("Order from ") + name);
    // The order mail is not encrypted: an order form that asked for card
    // numbers would only collect numbers no one can charge. The shop is
    // paid some other way, so its form asks for none.
    for (int k = 10; k <= 17; ++k)
        settings.set(keys::prefs::BI[k], false);
    // Cleared explicitly, so the result does not depend on what the factory settings hold.
    settings.set(keys::prefs::outfield, QString());
    settings.set(keys::Main2::outputfolderText, QString());
    return settings;
}

// out is where files are written, readFrom where the program will look for them later; the two may
// differ. Pictures come first and the project file last, so a failed picture means that no project
// file is written in this run.
bool writeExample(const Example& example, const QDir& out, const QDir& readFrom) {
    QList<std::shared_ptr<Roll>> rolls;
    // Numbering runs on through the categories: four flowers start at 1, so the pots start at 5.
    int start = 1;
    for (const Category& category : example.categories) {
        // Kept relative, for example "Garden Shop/flowers", because it is resolved against both
        // out and readFrom.
        const QString folder =
            QString::fromLatin1(example.file) + QLatin1Char('/') + QLatin1String(category.folder);
        if (!out.mkpath(folder))
            return false;
        auto roll = std::make_shared<Roll>();
        roll->RollMainName = QLatin1String(category.name);
        roll->RollMainDesc = QLatin1String(category.description);
        // Points below readFrom, as do the picture paths, although the files are written below
        // out.
        roll->RollMainpath = readFrom.filePath(folder);
        roll->RollStartNumber = start;
        roll->RollLock = QStringLiteral("No");
        // The lists run in parallel, one entry per item. Clearing them puts the first item at
        // index 0 whatever a new Roll holds.
        roll->Rollcontents.clear();
        roll->Rolldesc.clear();
        roll->RollSDesc.clear();
        roll->Rollpaths.clear();
        roll->Rolloptions.clear();
        roll->RollRotation.clear();
        // File numbers begin again at 1 in each category, unlike start.
        int number = 1;
        for (const Item& item : category.items) {
            // Two digits with a leading zero: 01.jpg, 02.jpg. arg applies to the literal alone, so
            // a percent sign in the folder name would be left as it is.
            const QString file =
                folder + QStringLiteral("/%1.jpg").arg(number++, 2, 10, QLatin1Char('0'));
            if (!paintPicture(out.filePath(file), category.paint, item.colour))
                return false;
            // Each item has to add one entry to every list here; a list left out would shift the
            // entries of later items against the others.
            roll->Rollcontents.append(QLatin1String(item.name));
            roll->RollSDesc.append(QLatin1String(item.shortDescription));
            roll->Rolldesc.append(QLatin1String(item.description));
            roll->Rollpaths.append(readFrom.filePath(file));
            // The first individual option, "Each" at the item's price.
            roll->Rolloptions.append(QString(30, u'0') + QStringLiteral("100000"));
            roll->RollRotation.append(QStringLiteral("0"));
            // These three fill the same first field, so the label, the cost and the 2.50 belong to
            // one option.
            roll->RollindividualText.append(sixFields(QStringLiteral("Each")));
            roll->RollIndividualCostText.append(sixFields(QLatin1String(item.cost)));
            roll->RollindividualShipText.append(sixFields(QStringLiteral("2.50")));
        }
        // Has to follow the item loop's use of the roll: the next category starts after this one's
        // last number.
        start += int(category.items.size());
        rolls.append(roll);
    }
    // The whole project file, as the program saves one.
    merxly::model::Project project;
    project.RollList = rolls;
    project.settings = exampleSettings(example);
    // An empty optional means the project could not be turned into text; the file is then not
    // opened, and one from an earlier run stays as it was.
    const std::optional<QString> text = merxly::model::ProjectDocument(project).projectText();
    if (!text)
        return false;
    QFile file(out.filePath(QString::fromLatin1(example.file) + QStringLiteral(".txt")));
    // The text is written only if the file opens. The sizes are compared in bytes of UTF-8, not
    // characters, so a short write counts as a failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text->toUtf8()) == text->toUtf8().size();
}

// The values are positional and follow the fields of Example, Category and Item. The two shops
// have seven and five items, so a run paints twelve pictures.
std::vector<Example> examples() {
    return {
        {"Garden Shop",
         "Green Thumb Garden Shop",
         "Fresh flowers and handmade pots, grown and thrown in our own garden.",
         {
             {"flowers",
              "Flowers",
              "Cut flowers, picked the morning they are sent.",
              flower,
              {
                  {"Sunrise Tulip", "Red tulip", "A bright red tulip with a golden heart.", "4.50",
                   QColor(220, 40, 50)},
                  {"Meadow Daisy", "White daisy", "A simple white daisy from the meadow.", "3.00",
                   QColor(245, 245, 245)},
                  {"Violet Star", "Purple aster", "A purple aster that lasts for weeks.", "5.25",
                   QColor(140, 70, 190)},
                  {"Peach Dream", "Peach rose", "A soft peach rose with a light scent.", "6.75",
                   QColor(250, 170, 130)},
              }},
             {"pots",
              "Pots",
              "Flower pots, thrown by hand and fired twice.",
              pot,
              {
                  {"Terracotta Pot", "Classic clay pot", "A classic unglazed clay pot.", "12.00",
                   QColor(200, 110, 70)},
                  {"Sea Blue Pot", "Glazed blue pot", "A pot glazed in a deep sea blue.", "18.50",
                   QColor(40, 100, 170)},
                  {"Moss Green Pot", "Glazed green pot", "A pot in a soft moss green glaze.",
                   "18.50", QColor(100, 150, 80)},
              }},
         }},
        {"Craft Studio",
         "Little Craft Studio",
         "Mugs and kites made one at a time in our studio.",
         {
             {"mugs",
              "Mugs",
              "Stoneware mugs for coffee and tea.",
              mug,
              {
                  {"Morning Mug", "Yellow mug", "A cheerful yellow mug for the first coffee.",
                   "14.00", QColor(240, 200, 60)},
                  {"Evening Mug", "Navy mug", "A calm navy mug for the last tea.", "14.00",
                   QColor(40, 60, 120)},
                  {"Cherry Mug", "Red mug", "A glossy cherry red mug.", "15.50",
                   QColor(190, 30, 50)},
              }},
             {"kites",
              "Kites",
              "Kites of ripstop cloth on light wooden frames.",
              kite,
              {
                  {"Sky Dancer", "Orange kite", "An orange diamond kite that flies in light wind.",
                   "24.00", QColor(250, 140, 30)},
                  {"Green Hawk", "Green kite", "A green kite with a long tail.", "26.00",
                   QColor(60, 170, 90)},
              }},
         }},
    };
}

} // namespace

int main(int argc, char* argv[]) {
    // Created before any picture is saved, since Qt looks for its image format plugins through the
    // application's library paths. No window is opened and no text is painted, so the core
    // application is enough.
    QCoreApplication application(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s <folder> [<read folder>]\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Without a second argument the files are read from where they are written.
    const QString readFolder = argc == 3 ? QString::fromLocal8Bit(argv[2]) : folder;
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    // Made absolute so that the picture paths in the project files do not depend on the directory
    // the tool was started in. The read folder is neither created nor checked: it may come into
    // being later, when the output is moved there.
    const QDir out(QDir(folder).absolutePath());
    const QDir readFrom(QDir(readFolder).absolutePath());
    for (const Example& example : examples()) {
        // Stops at the first failure with status 1; examples finished before it stay on disk.
        if (!writeExample(example, out, readFrom)) {
            std::fprintf(stderr, "cannot write the example %s\n", example.file);
            return 1;
        }
    }
    return 0;
}
