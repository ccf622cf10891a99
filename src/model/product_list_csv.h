#pragma once

#include "model/project.h"
#include "platform/file_io.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The CSV product list: the project's categories and products as one
// comma-separated text that a spreadsheet opens and saves, and that is read
// back into new categories.
//
// Every line ends with CR LF. Per category: the category header line, the
// category line (position, name, description, folder, start number, each
// followed by a comma), the product header line and one line per product
// (its nine values and an empty "packages" value, each followed by a comma).
// A value is written as it is stored, except that a value holding a comma, a
// double quote or a line break is put in double quotes with its quotes
// doubled, as spreadsheets do, so that it comes back whole; every CR of the
// text, those inside values included, becomes CR LF.
namespace merxly::model {

inline constexpr char16_t kProductListCategoryHeader[] =
    u"Roll Number , Roll Name , Roll Desc , Roll Path , Roll Start Number,,,,,";
inline constexpr char16_t kProductListProductHeader[] =
    u"Product Name , Product Description, Long Description , Image Path , Options Selected , "
    u"Rotation, individual text, individual cost, individual ship, packages";
// The name the export's save dialog suggests.
inline constexpr char16_t kProductListFileName[] = u"MerxlyProDB.csv";

// The list of the categories, in their order. Nothing when a category's
// product lists hold fewer entries than its names: such a category cannot
// be written.
std::optional<QString> productListText(const QList<std::shared_ptr<Roll>>& rolls);

// Writes the list as UTF-8 without byte-order mark, replacing the file only
// once the new one is complete.
platform::WriteResult writeProductList(const QString& path, const QString& text);

// What reading a list gives: the categories of its blocks in file order, or
// the line (counted from 1) where reading stopped and why.
struct ProductListRead {
    QList<std::shared_ptr<Roll>> rolls;
    int failedLine = 0;
    QString problem;
    bool ok() const { return failedLine == 0; }
};

// Reads a list's text (decoded, without byte-order mark). Lines end with
// CR LF, CR or LF; blank lines and blanks around lines are skipped; the header
// lines are recognised in any letter case and with or without empty fields
// at their end. Each category header line starts a new category made from
// the line after it; the product header line may be missing; every other
// line with a product name is a product of the latest category, its missing
// fields empty, its fields past the ninth ignored, an option field shorter
// than 25 characters replaced by 31 zeros. Lines before the first category
// header line are skipped. A quoted value left open fails, and so does a
// line meant for a header line that differs from it (a name mistyped or
// dropped: it holds at least half of the header's names) and a header line
// where a category line belongs: the failure names the line and what the
// header has where it differs.
ProductListRead readProductList(const QString& text);

// Adds the categories read after the project's own, as new categories that
// count as changed; the working arrays are emptied.
void appendImportedCategories(Project& project, const QList<std::shared_ptr<Roll>>& rolls);

enum class ProductListImport {
    Imported, // the file's categories were added
    NotRead,  // no such file: nothing changed, nothing said
    Failed    // the message has been shown; nothing changed
};

// Reads the file (UTF-8, or Latin-1 when it is not valid UTF-8) and adds its
// categories. A failure adds none of them and shows "Error in DB Dump",
// naming the line where reading stopped; a file without any category fails
// too, and says so.
ProductListImport importProductList(Project& project, const QString& path);

// "Database Dump-Excel export": builds the list, asks where to save it
// (suggesting kProductListFileName) and writes it. True once written; a
// cancelled dialog gives false without a message, a file that cannot be
// written "Error in DBdump" with the file and the reason, a category that
// cannot be written "Error in DBdump" and no dialog.
bool OptionsDatabaseDump(const Project& project);

// "Database Load-Excel import": asks for a file of any kind and imports it.
// A cancelled dialog or a missing file changes nothing and says nothing.
ProductListImport OptionsDatabaseLoad(Project& project);

} // namespace merxly::model
