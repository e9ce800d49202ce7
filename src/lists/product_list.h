#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/language.h"
#include "lists/column_mapping.h"
#include "lists/list_encoding.h"
#include "lists/list_record.h"
#include "lists/product_row.h"

namespace zelba {

// The most labels one row may ask for: more than any run of sheets a shop feeds at once
// (1,000 is 23 sheets of 44).
inline constexpr int kMostCopies = 1000;

struct ProductListOptions {
    std::optional<ListEncoding> encoding;  // a CSV's; nothing: from its bytes
    ColumnMapping columns;
    Language language = Language::Japanese;
};

// A product list, read a row at a time so that a list of any length is read in bounded
// memory: a CSV or TSV file (UTF-8 or CP932) or an Excel workbook's first sheet, told
// apart by their bytes. Each row comes mapped, as a ProductRow, or as the error that keeps
// it from printing; blank rows are passed over.
class ProductList {
  public:
    using Entry = std::variant<ProductRow, ProductRowError>;

    // Opens the list and reads its header, when it has one. Raises a PlatformError naming
    // the file for a list that cannot be read at all: missing, not a list (an old .xls),
    // bytes in no encoding it knows, a damaged workbook, a mapped header it lacks.
    ProductList(const std::string& path, const ProductListOptions& options);
    ~ProductList();
    ProductList(const ProductList&) = delete;
    ProductList& operator=(const ProductList&) = delete;

    // The next row, or false at the end. Raises a PlatformError when the file cannot be
    // read on (a workbook found damaged as it inflates).
    bool Next(Entry& entry);

    // The header's names (empty when the list has none), and the CSV's encoding (nothing
    // for a workbook).
    const std::vector<std::string>& header() const { return header_; }
    std::optional<ListEncoding> encoding() const { return encoding_; }

  private:
    bool NextRecord(ListRecord& record, std::optional<ProductRowError>& error);
    // The row's copies count, or the message refusing it.
    std::variant<int, std::string> ReadCopies(const ListRecord& record) const;
    Entry MapRecord(const ListRecord& record) const;

    struct Source;
    std::unique_ptr<Source> source_;
    Language language_;
    std::optional<ListEncoding> encoding_;
    std::vector<std::string> header_;
    MappedColumns columns_;
    std::optional<Entry> pending_;  // the first row, read to look for a header
};

// The first entries of a list, mapped, for the window's dialog to show.
struct ListPreview {
    std::vector<std::string> header;
    std::optional<ListEncoding> encoding;
    std::vector<ProductList::Entry> entries;
};

// Up to `count` entries (rows and bad rows, in the file's order). Raises what ProductList
// raises.
ListPreview PreviewProductList(const std::string& path, const ProductListOptions& options,
                               std::size_t count);

}  // namespace zelba
