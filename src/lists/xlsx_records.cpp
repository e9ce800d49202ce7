/*
 * Reads the first sheet of a workbook as a stream of rows. The constructor follows the workbook's
 * relationships to the sheet's part, loads the shared strings, and opens the sheet last, because
 * the archive has one member open at a time and cells refer to shared strings by index. Next then
 * feeds inflated pieces to the XML parser until its callbacks have queued a row. StartCell,
 * EndCell and EndRow build that row in row_, and ready_ carries finished rows from the callbacks
 * to the caller.
 */
#include "lists/xlsx_records.h"

#include <cstdlib>

#include "base/platform_error.h"
#include "base/whole_number.h"
#include "lists/xlsx_cells.h"

namespace zelba {
namespace {

// A cell's text is kept one byte past the bound, so that a longer one is known as such.
constexpr std::size_t kKeptCell = kLongestCell + 1;

// A row's number as its r attribute gives it, or 0 for none a worksheet can have
// (Office Open XML, ECMA-376: rows 1 to 1,048,576).
std::size_t RowNumber(std::string_view text) {
    const WholeNumberForm form{.minimum = 0, .maximum = 1 << 20};
    return std::size_t(ParseWholeNumber(text, form).value_or(0));
}

// Text beyond the kept size is dropped, so a huge cell costs bounded memory and still ends up one
// byte too long for EndCell's check.
void Append(std::string& into, std::string_view text) {
    if (into.size() < kKeptCell)
        into.append(text.substr(0, kKeptCell - into.size()));
}

}  // namespace

XlsxRecords::XlsxRecords(const std::string& path, Language language)
    : path_(path), language_(language), zip_(path, language) {
    const std::string sheetPart = FirstSheetPart();
    ReadSharedStrings();
    XmlPieces::Handlers handlers;
    // The handlers hold this, so the object must stay where it was built; ZipArchive's deleted
    // copy already rules out copying or moving it.
    handlers.start = [this](std::string_view name, const char** attributes) {
        if (name == "row") {
            const char* number = XmlPieces::Attribute(attributes, "r");
            row_ = ListRecord{};
            row_.line = number != nullptr ? RowNumber(number) : 0;
            rowBytes_ = 0;
            nextColumn_ = 1;
        } else if (name == "c") {
            StartCell(attributes);
        } else if (name == "v" || name == "t") {
            // The text is in v, or in t for an inline string. Before a row's first cell
            // cellColumn_ is 0, and nothing is collected.
            inValue_ = cellColumn_ != 0;
        } else if (name == "rPh") {
            inPhonetic_ = true;
        }
    };
    handlers.end = [this](std::string_view name) {
        if (name == "v" || name == "t")
            inValue_ = false;
        else if (name == "rPh")
            inPhonetic_ = false;
        else if (name == "c")
            EndCell();
        else if (name == "row")
            EndRow();
    };
    handlers.text = [this](std::string_view text) {
        if (inValue_ && !inPhonetic_)
            Append(cellText_, text);
    };
    sheet_ = std::make_unique<XmlPieces>(std::move(handlers), PartName(sheetPart), language);
    zip_.Open(sheetPart, kLargestWorksheet);
}

XlsxRecords::~XlsxRecords() = default;

std::string XlsxRecords::PartName(const std::string& part) const {
    return Say(language_, "workbook '", "ブック '") + EscapeControlCharacters(path_) + "' (" +
           EscapeControlCharacters(part) + ")";
}

// The workbook part gives the first sheet's relationship id, and the relationships part maps that
// id to a target. Attributes match by exact local name, so "id" finds r:id but not sheetId. A
// target "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", while
// "/xl/worksheets/sheet1.xml" only loses its slash.
std::string XlsxRecords::FirstSheetPart() {
    std::string id;
    XmlPieces::Handlers workbook;
    workbook.start = [&](std::string_view name, const char** attributes) {
        if (name == "sheet" && id.empty()) {
            if (const char* value = XmlPieces::Attribute(attributes, "id"))
                id = value;
        }
    };
    XmlPieces workbookXml(std::move(workbook), PartName("xl/workbook.xml"), language_);
    zip_.Read("xl/workbook.xml", kLargestWorkbookPart, [&](std::string_view piece) {
        workbookXml.Feed(piece, false);
        return true;
    });
    // The empty last piece tells expat that the document is over, so a part cut short is raised as
    // malformed.
    workbookXml.Feed({}, true);
    std::string target;
    XmlPieces::Handlers relations;
    relations.start = [&](std::string_view name, const char** attributes) {
        const char* relationId = XmlPieces::Attribute(attributes, "Id");
        const char* relationTarget = XmlPieces::Attribute(attributes, "Target");
        if (name == "Relationship" && relationId != nullptr && relationTarget != nullptr &&
            relationId == id)
            target = relationTarget;
    };
    const std::string relationsPart = "xl/_rels/workbook.xml.rels";
    XmlPieces relationsXml(std::move(relations), PartName(relationsPart), language_);
    zip_.Read(relationsPart, kLargestWorkbookPart, [&](std::string_view piece) {
        relationsXml.Feed(piece, false);
        return true;
    });
    relationsXml.Feed({}, true);
    if (id.empty() || target.empty()) {
        throw PlatformError(PartName("xl/workbook.xml") + ": " +
                            Say(language_, "names no sheet", "シートがありません"));
    }
    // A target is relative to the workbook's folder, or absolute from the archive's root.
    return target[0] == '/' ? target.substr(1) : "xl/" + target;
}

// The part is optional: without it starts_ stays empty and SharedString gives an empty text. The
// runs of a rich-text string are several t elements in one si, joined here in current.
void XlsxRecords::ReadSharedStrings() {
    const std::string part = "xl/sharedStrings.xml";
    if (!zip_.Has(part))
        return;
    bool inText = false, inPhonetic = false;
    XmlPieces::Handlers strings;
    std::string current;
    strings.start = [&](std::string_view name, const char**) {
        if (name == "si")
            current.clear();
        else if (name == "t")
            inText = true;
        else if (name == "rPh")
            inPhonetic = true;
    };
    strings.end = [&](std::string_view name) {
        if (name == "t") {
            inText = false;
        } else if (name == "rPh") {
            inPhonetic = false;
        } else if (name == "si") {
            // An empty string gets its start too, or the indexes of the strings after it would
            // shift. 32 bits are enough, as the part is bounded at 64 MiB.
            starts_.push_back(std::uint32_t(pool_.size()));
            pool_ += current;
        }
    };
    strings.text = [&](std::string_view text) {
        if (inText && !inPhonetic)
            Append(current, text);
    };
    XmlPieces xml(std::move(strings), PartName(part), language_);
    zip_.Read(part, kLargestSharedStrings, [&](std::string_view piece) {
        xml.Feed(piece, false);
        return true;
    });
    xml.Feed({}, true);
    // One more start closes the last string: "ab" and "c" give the starts 0, 2, 3, and string 1 is
    // the bytes from 2 up to 3.
    starts_.push_back(std::uint32_t(pool_.size()));
}

std::string_view XlsxRecords::SharedString(std::string_view index) const {
    char* end = nullptr;
    const std::string text(index);
    const unsigned long at = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || at + 1 >= starts_.size())
        return {};
    return std::string_view(pool_).substr(starts_[at], starts_[at + 1] - starts_[at]);
}

// A cell with no reference, or one without a usable column, takes the column after the previous
// cell's. A missing type means a number, as the file format has it.
void XlsxRecords::StartCell(const char** attributes) {
    const char* reference = XmlPieces::Attribute(attributes, "r");
    const char* type = XmlPieces::Attribute(attributes, "t");
    const auto column = reference != nullptr ? ReferenceColumn(reference) : nextColumn_;
    cellColumn_ = column.value_or(nextColumn_);
    nextColumn_ = cellColumn_ + 1;
    cellType_ = type != nullptr ? type : "n";
    cellText_.clear();
}

// Converts the collected text by the cell's type and puts it in row_. An empty result adds no
// field. A row keeps its first fault, and later ones do not replace it; the row is still queued,
// so that the caller sees the fault with its line.
void XlsxRecords::EndCell() {
    if (cellColumn_ == 0 || cellText_.empty())
        return;
    std::string text;
    if (cellType_ == "s")
        text = SharedString(cellText_);
    else if (cellType_ == "n")
        text = NumberCellText(cellText_);
    else
        text = cellText_;
    cellText_.clear();
    if (text.empty())
        return;
    if (cellColumn_ > kMostFields) {
        row_.fault = row_.fault == RecordFault::None ? RecordFault::ManyFields : row_.fault;
        return;
    }
    if (text.size() > kLongestCell) {
        row_.fault = row_.fault == RecordFault::None ? RecordFault::LongCell : row_.fault;
        text.resize(kLongestCell);
    }
    // A cell that would pass the record's bound is left out and not counted in rowBytes_.
    if (rowBytes_ + text.size() > kLongestRecord) {
        row_.fault = row_.fault == RecordFault::None ? RecordFault::LongRecord : row_.fault;
        return;
    }
    rowBytes_ += text.size();
    // Columns are filled in between: a row with only B and D set ends with four fields, the first
    // and third empty.
    if (row_.fields.size() < cellColumn_)
        row_.fields.resize(cellColumn_);
    row_.fields[cellColumn_ - 1] = std::move(text);
}

void XlsxRecords::EndRow() {
    cellColumn_ = 0;
    // A row without its number follows the one before it.
    const std::size_t line = row_.line != 0 ? row_.line : lastLine_ + 1;
    // lastLine_ moves on even for a row dropped below as empty, so an unnumbered row after it
    // still gets the right line.
    row_.line = lastLine_ = line;
    if (row_.fields.empty() && row_.fault == RecordFault::None)
        return;
    ready_.push_back(std::move(row_));
    row_ = ListRecord{};
}

// One piece may complete several rows or none, hence the queue and the loop. Rows go out before
// the sheet's end is reached, so a damaged sheet can raise here after earlier rows were returned.
bool XlsxRecords::Next(ListRecord& record) {
    while (ready_.empty() && !sheetEnded_) {
        std::string_view piece;
        if (zip_.NextPiece(piece)) {
            sheet_->Feed(piece, false);
        } else {
            sheet_->Feed({}, true);
            sheetEnded_ = true;
        }
    }
    if (ready_.empty())
        return false;
    record = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

}  // namespace zelba
