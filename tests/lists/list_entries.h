#pragma once

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "lists/product_list.h"

namespace zelba::testing {

// Options with one choice made, the others as they come.
inline ProductListOptions WithEncoding(std::optional<ListEncoding> encoding) {
    ProductListOptions options;
    options.encoding = encoding;
    return options;
}
inline ProductListOptions WithColumns(ColumnMapping columns) {
    ProductListOptions options;
    options.columns = std::move(columns);
    return options;
}
inline ProductListOptions InLanguage(Language language) {
    ProductListOptions options;
    options.language = language;
    return options;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// An entry as a line a test compares: "3: CODE | TEXT | TEXT ×2" for a row, "3! MESSAGE ×2"
// for a bad row (×N: its copies, when not 1).
inline std::string EntryText(const ProductList::Entry& entry) {
    if (const auto* error = std::get_if<ProductRowError>(&entry)) {
        return std::to_string(error->line) + "! " + error->message +
               (error->copies != 1 ? " ×" + std::to_string(error->copies) : "");
    }
    const auto& row = std::get<ProductRow>(entry);
    std::string text = std::to_string(row.line) + ": " + row.code;
    for (const std::string& line : row.texts)
        text += " | " + line;
    if (row.copies != 1)
        text += " ×" + std::to_string(row.copies);
    return text;
}

// Every entry of the list, in English.
inline std::vector<std::string> ReadEntries(const std::string& path,
                                            ProductListOptions options = {}) {
    options.language = Language::English;
    ProductList list(path, options);
    std::vector<std::string> entries;
    ProductList::Entry entry;
    while (list.Next(entry))
        entries.push_back(EntryText(entry));
    return entries;
}

// The message a list is refused with, in English; empty when it opens.
inline std::string RefusalOf(const std::string& path, ProductListOptions options = {}) {
    options.language = Language::English;
    try {
        ProductList list(path, options);
        ProductList::Entry entry;
        while (list.Next(entry)) {
        }
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

}  // namespace zelba::testing
