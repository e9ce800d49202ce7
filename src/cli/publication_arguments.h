#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "encoding/publication_codes.h"
#include "picture/publication_layout.h"

namespace zelba::cli {

// One JAN-13 of a picture and the add-on after it ("" for none).
struct SymbolLine {
    std::string janDigits;  // 13 digits, check digit included
    std::string addOn;      // 2 or 5 digits, or ""
};

// The words of a book's or a magazine's code, read and checked.
struct PublicationRequest {
    PublicationPage kind = PublicationPage::Magazine;
    MagazineCode magazine;  // for a magazine
    BookCode book;          // for a book

    // The picture's symbols, top to bottom.
    std::vector<SymbolLine> symbols() const;
};

// "magazine" or "book" in any case, or nothing.
std::optional<PublicationPage> PublicationPageFromName(std::string_view word);

// The words after a publication's kind, split: a magazine's --code 5DIGITS --issue
// 2DIGITS --year DIGIT --price YEN, or a book's --isbn ISBN --c-code 4DIGITS --price
// YEN|open, in any order; the other words stay in rest, in their order, for the command
// to read. A code option without its value or given twice raises a UsageError.
struct PublicationWords {
    PublicationPage kind = PublicationPage::Magazine;
    std::vector<std::pair<std::string_view, std::string_view>> values;
    std::vector<std::string_view> rest;
};
PublicationWords SplitPublicationWords(PublicationPage kind,
                                       std::span<const std::string_view> args);

// The code the words give; a missing or bad value raises a UsageError in the run's
// language.
PublicationRequest ReadPublicationCode(const PublicationWords& words);

// The picture of a publication's code.
PublicationPicture PictureOf(const PublicationRequest& request);

// An add-on as given after --addon: 2 or 5 digits, or a UsageError.
std::string ParseAddOn(std::string_view text);

// One line per symbol: its digits, and its add-on after a space.
std::string SymbolLinesText(const std::vector<SymbolLine>& symbols);

}  // namespace zelba::cli
