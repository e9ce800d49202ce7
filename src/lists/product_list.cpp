/*
 * Turns a list file into mapped rows, each a ProductRow or the error that stands in its place. The
 * constructor picks the record source by the file's first bytes, settles the encoding, and reads
 * one record to find out whether it is a header. Next then gives that record if it was a row, and
 * after it the rest. NextRecord supplies records that are not blank and whose cells are UTF-8, and
 * MapRecord applies the columns. A bad row does not end the reading, whereas a list that cannot be
 * read at all raises a PlatformError.
 */
#include "lists/product_list.h"

#include <algorithm>
#include <array>
#include <climits>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "base/whole_number.h"
#include "lists/delimited_records.h"
#include "lists/list_file.h"
#include "lists/list_text.h"
#include "lists/xlsx_records.h"

namespace zelba {

// Where the records come from: a CSV file split by its delimiter, or a workbook's sheet.
struct ProductList::Source {
    // Must stay above records: members are destroyed in reverse order, and DelimitedRecords holds
    // a reference to this file.
    std::unique_ptr<ListFile> file;
    std::unique_ptr<RecordSource> records;
    // Set only for a CP932 file; NextRecord takes its absence to mean that the cells should
    // already be UTF-8.
    std::optional<Cp932Decoder> cp932;
};

namespace {

// The first bytes of a zip archive (an .xlsx workbook) and of a compound file (Excel's
// .xls before 2007), which this reader does not take.
constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0";
// The byte-order marks of UTF-16, which Excel's "Unicode text" is saved in.
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

// A file of fewer than four bytes gives a shorter string, which then equals no four-byte
// signature. The rewind lets the later readers start at the first byte.
std::string FirstBytes(ListFile& file) {
    std::array<char, 4> bytes{};
    const std::size_t got = file.Read(bytes.data(), bytes.size());
    file.Rewind();
    return std::string(bytes.data(), got);
}

std::string FaultMessage(RecordFault fault, Language language) {
    switch (fault) {
        case RecordFault::UnterminatedQuote:
            return Say(language, "a quote opened on this line is never closed",
                       "この行で始まる引用符が閉じられていません");
        case RecordFault::Nul:
            return Say(language, "holds a NUL byte", "NUL 文字があります");
        case RecordFault::LongCell:
            return Say(language, "a cell is longer than " + std::to_string(kLongestCell) + " bytes",
                       std::to_string(kLongestCell) + " バイトを超えるセルがあります");
        case RecordFault::LongRecord:
            return Say(language,
                       "the row is longer than " + std::to_string(kLongestRecord) + " bytes",
                       "行が " + std::to_string(kLongestRecord) + " バイトを超えています");
        case RecordFault::ManyFields:
            return Say(language,
                       "the row has more than " + std::to_string(kMostFields) + " columns",
                       "列が " + std::to_string(kMostFields) + " を超えています");
        case RecordFault::None:
            break;
    }
    // Reached for None, which NextRecord does not pass.
    return {};
}

// Empty text counts as UTF-8. ASCII bytes are stepped over singly without the call.
bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length =
            static_cast<unsigned char>(text[0]) < 0x80 ? 1 : WellFormedUtf8Length(text);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

// A row shorter than the mapping reads as if its missing cells were empty: a missing code is
// refused as empty, and missing copies mean 1. The static string gives the returned reference
// something to refer to.
const std::string& FieldOf(const ListRecord& record, std::size_t column) {
    static const std::string kEmpty;
    return column < record.fields.size() ? record.fields[column] : kEmpty;
}

}  // namespace

ProductList::ProductList(const std::string& path, const ProductListOptions& options)
    : source_(std::make_unique<Source>()), language_(options.language) {
    source_->file = std::make_unique<ListFile>(path, language_);
    const std::string first = FirstBytes(*source_->file);
    if (first == kCompoundFileSignature) {
        throw PlatformError(FormatMessage(
            Say(language_, "'%s' is an Excel 97–2003 workbook (.xls): save it as .xlsx or CSV",
                "'%s' は Excel 97–2003 のブック (.xls) です。.xlsx か CSV で保存してください"),
            path));
    }
    // Tested ahead of the encoding guess, which has no answer that stands for UTF-16.
    if (first.starts_with(kUtf16LittleEndianMark) || first.starts_with(kUtf16BigEndianMark)) {
        throw PlatformError(FormatMessage(
            Say(language_, "'%s' is UTF-16 text (Excel's Unicode text): save it as CSV (UTF-8)",
                "'%s' は UTF-16 の文字です（Excel の Unicode テキスト）。CSV (UTF-8) "
                "で保存してください"),
            path));
    }
    if (first == kZipSignature) {
        // The workbook reader is given the path and not this file, so the file is closed.
        // encoding_ stays empty, even when the options name an encoding, and that is how
        // NextRecord knows a workbook.
        source_->file.reset();
        source_->records = std::make_unique<XlsxRecords>(path, language_);
    } else {
        // An encoding named by the options is taken without scanning the file; cells that do not
        // fit it turn up later as errors of their rows.
        encoding_ = options.encoding;
        if (!encoding_) {
            // The guess opens the file by itself, so the position of source_->file does not move.
            const EncodingGuess guess = GuessListEncoding(path, language_);
            if (!guess.encoding) {
                throw PlatformError(
                    FormatMessage(
                        Say(language_, "the list '%s' is neither UTF-8 nor CP932 (Shift_JIS) text",
                            "リスト '%s' は UTF-8 でも CP932 (Shift_JIS) でもありません"),
                        path) +
                    Say(language_, " (line ", "（") + std::to_string(guess.badLine) +
                    Say(language_, ")", " 行目）"));
            }
            encoding_ = guess.encoding;
        }
        if (encoding_ == ListEncoding::Cp932)
            source_->cp932.emplace();
        const char delimiter = ListDelimiter(path, *source_->file);
        source_->records = std::make_unique<DelimitedRecords>(*source_->file, delimiter);
    }

    ListRecord record;
    std::optional<ProductRowError> error;
    if (!NextRecord(record, error)) {
        // An empty list still gets its columns mapped, against no header.
        columns_ = MapColumns(options.columns, {}, language_);
        return;
    }
    bool isHeader = false;
    // A first record with a fault is not taken for a header; its error becomes the first entry.
    if (!error) {
        const auto& code = options.columns.code;
        // Column numbers count from 1 and 0 means none was given: number 3 looks at index 2, and
        // without a number the first cell is tested. A mapping by name needs a header, so there
        // the first record is one whatever it holds.
        const std::size_t codeColumn = code && code->number != 0 ? code->number - 1 : 0;
        isHeader = options.columns.byName() || !LooksLikeCode(FieldOf(record, codeColumn));
    }
    if (isHeader) {
        for (const std::string& name : record.fields)
            header_.emplace_back(TrimSpaces(name));
    }
    // Has to come before MapRecord, which reads columns_.
    columns_ = MapColumns(options.columns, header_, language_);
    // This record is already consumed, so a row or an error is kept for Next to give first.
    if (error)
        pending_ = *error;
    else if (!isHeader)
        pending_ = MapRecord(record);
}

ProductList::~ProductList() = default;

// Returns false only at the end. On true, either error is set and the record's cells are not to be
// used, or the cells are UTF-8.
bool ProductList::NextRecord(ListRecord& record, std::optional<ProductRowError>& error) {
    error.reset();
    // Excel writes the rows below a table that were ever touched as ",,,": no row at all.
    do {
        if (!source_->records->Next(record))
            return false;
    } while (record.fault == RecordFault::None &&
             std::ranges::all_of(record.fields, [](const std::string& field) {
                 return TrimSpaces(field).empty();
             }));
    if (record.fault != RecordFault::None) {
        error = ProductRowError{record.line, FaultMessage(record.fault, language_)};
        return true;
    }
    if (!encoding_)
        return true;  // a workbook's cells are UTF-8 already
    // Cells are converted in place, and the first bad one ends the work: the cells before it are
    // then decoded and the rest are not. The callers drop such a record and go on with the next.
    for (std::string& field : record.fields) {
        if (source_->cp932) {
            auto decoded = source_->cp932->Decode(field);
            if (!decoded) {
                error = ProductRowError{record.line, Say(language_, "is not CP932 (Shift_JIS) text",
                                                         "CP932 (Shift_JIS) の文字ではありません")};
                return true;
            }
            field = std::move(*decoded);
        } else if (!IsUtf8(field)) {
            error = ProductRowError{
                record.line, Say(language_, "is not UTF-8 text", "UTF-8 の文字ではありません")};
            return true;
        }
    }
    return true;
}

// The int is the count and the string the message of refusal. Without a copies column, or with a
// blank cell, a row asks for one label.
std::variant<int, std::string> ProductList::ReadCopies(const ListRecord& record) const {
    if (!columns_.copies)
        return 1;
    // Full-width digits are accepted, so "５" is read as 5.
    const std::string copies = AsciiDigits(TrimSpaces(FieldOf(record, *columns_.copies)));
    if (copies.empty())
        return 1;
    // The form spans the whole of int so that 0 or 2000 gets through to the range check below,
    // whose message names the limits.
    const WholeNumberForm form{.minimum = INT_MIN, .maximum = INT_MAX};
    const auto number = ParseWholeNumber(copies, form);
    if (!number) {
        return FormatMessage(Say(language_, "the copies '%s' is not a whole number",
                                 "枚数 '%s' は整数ではありません"),
                             copies);
    }
    if (*number < 1 || *number > kMostCopies) {
        return FormatMessage(Say(language_, "the copies %s is not 1 to ", "枚数 %s は 1〜") +
                                 std::to_string(kMostCopies) +
                                 Say(language_, "", " ではありません"),
                             copies);
    }
    // The value is within 1 to kMostCopies here, so the cast loses nothing.
    return int(*number);
}

// Takes a record that NextRecord gave without an error. Copies are read before the code, so a row
// with both wrong reports the copies, and the errors about the code can carry the count.
ProductList::Entry ProductList::MapRecord(const ListRecord& record) const {
    const auto copies = ReadCopies(record);
    if (const auto* message = std::get_if<std::string>(&copies))
        return ProductRowError{record.line, *message};
    ProductRow row;
    row.line = record.line;
    row.copies = std::get<int>(copies);
    row.code = std::string(TrimSpaces(FieldOf(record, columns_.code)));
    if (row.code.empty()) {
        return ProductRowError{record.line, Say(language_, "the code is empty", "コードが空です"),
                               row.copies};
    }
    // A workbook's numbers come in their digits; only a CSV file holds this form.
    if (IsExponentForm(row.code)) {
        return ProductRowError{
            record.line,
            FormatMessage(Say(language_,
                              "the code '%s' is in Excel's exponent form, which has lost its "
                              "digits: format the column as text and save again",
                              "コード '%s' は Excel の指数表示で、桁が失われています。列を文字列"
                              "にして保存し直してください"),
                          row.code),
            row.copies};
    }
    if (columns_.textsOfEachRow) {
        // Here the number of texts follows the row's own length: four cells give those at indexes
        // 1, 2 and 3, and a single cell gives none. Index 0 is left out.
        for (std::size_t column = 1; column < record.fields.size() && column <= kMostTextColumns;
             ++column)
            row.texts.emplace_back(TrimSpaces(record.fields[column]));
    }
    // Each mapped column adds one text, empty where the row is too short, so a text keeps its
    // place in every row.
    for (const std::size_t column : columns_.texts)
        row.texts.emplace_back(TrimSpaces(FieldOf(record, column)));
    return row;
}

bool ProductList::Next(Entry& entry) {
    // Given once, ahead of the source, which keeps the file's order.
    if (pending_) {
        entry = std::move(*pending_);
        pending_.reset();
        return true;
    }
    ListRecord record;
    std::optional<ProductRowError> error;
    if (!NextRecord(record, error))
        return false;
    if (error)
        entry = std::move(*error);
    else
        entry = MapRecord(record);
    return true;
}

// The constructor reads the first record even when count is 0, so the header is filled in either
// case.
ListPreview PreviewProductList(const std::string& path, const ProductListOptions& options,
                               std::size_t count) {
    ProductList list(path, options);
    // Header and encoding are copied, since the list is gone when the preview is returned.
    ListPreview preview{list.header(), list.encoding(), {}};
    ProductList::Entry entry;
    // The count is tested first, so no row beyond the last one wanted is read.
    while (preview.entries.size() < count && list.Next(entry))
        preview.entries.push_back(std::move(entry));
    return preview;
}

}  // namespace zelba
