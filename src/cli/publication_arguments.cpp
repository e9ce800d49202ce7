#include "cli/publication_arguments.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "encoding/addon.h"
#include "encoding/symbol_kind.h"

namespace zelba::cli {

namespace {

struct CodeOption {
    std::string_view name;
    PublicationPage kind;
};

// Every value a code of the kind takes, each once.
constexpr std::array<CodeOption, 5> kCodeOptions{{
    {"--code", PublicationPage::Magazine},
    {"--issue", PublicationPage::Magazine},
    {"--year", PublicationPage::Magazine},
    {"--isbn", PublicationPage::Book},
    {"--c-code", PublicationPage::Book},
}};

bool IsCodeOption(PublicationPage kind, std::string_view word) {
    if (word == "--price") {
        return true;
    }
    return std::any_of(kCodeOptions.begin(), kCodeOptions.end(),
                       [&](const CodeOption& o) { return o.name == word && o.kind == kind; });
}

// CodeDigits of a JAN-13 from its 13 digits: the kind's zero prefix and the 12 before
// the check digit.
std::string CodeDigitsOf(const std::string& janDigits) {
    return std::string(Kind(SymbolKind::J).zeroPrefix) + janDigits.substr(0, 12);
}

[[noreturn]] void ThrowCodeError(const PublicationCodeError& e) {
    throw UsageError(PublicationCodeMessage(e, RunLanguage()));
}

}  // namespace

std::optional<PublicationPage> PublicationPageFromName(std::string_view word) {
    std::string lower;
    for (char c : word) {
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    }
    if (lower == "magazine") {
        return PublicationPage::Magazine;
    }
    if (lower == "book") {
        return PublicationPage::Book;
    }
    return std::nullopt;
}

std::vector<SymbolLine> PublicationRequest::symbols() const {
    if (kind == PublicationPage::Magazine) {
        return {{magazine.janDigits, magazine.addOn}};
    }
    return {{book.isbnDigits, ""}, {book.lowerDigits, ""}};
}

PublicationWords SplitPublicationWords(PublicationPage kind,
                                       std::span<const std::string_view> args) {
    PublicationWords words;
    words.kind = kind;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view word = args[i];
        if (!IsCodeOption(kind, word)) {
            words.rest.push_back(word);
            continue;
        }
        if (i + 1 >= args.size()) {
            throw NeedsValue(word);
        }
        const bool repeated = std::any_of(words.values.begin(), words.values.end(),
                                          [&](const auto& given) { return given.first == word; });
        if (repeated) {
            throw GivenTwice(word);
        }
        words.values.emplace_back(word, args[++i]);
    }
    return words;
}

PublicationRequest ReadPublicationCode(const PublicationWords& words) {
    const PublicationPage kind = words.kind;
    PublicationRequest request;
    request.kind = kind;
    const auto value = [&](std::string_view name) {
        for (const auto& [given, text] : words.values) {
            if (given == name) {
                return text;
            }
        }
        const std::string what = kind == PublicationPage::Magazine ? "magazine" : "book";
        throw UsageError(Say(what + " needs " + std::string(name),
                             what + " には " + std::string(name) + " が要ります"));
    };
    try {
        if (kind == PublicationPage::Magazine) {
            const std::string_view code = value("--code");
            const std::string_view issue = value("--issue");
            const std::string_view year = value("--year");
            const long price = ReadPriceYen(value("--price"));
            request.magazine = MakeMagazineCode(code, issue, year, price);
        } else {
            const std::string_view isbn = value("--isbn");
            const std::string_view cCode = value("--c-code");
            const std::string_view priceText = value("--price");
            // An open price (オープン価格) has no figure.
            const std::optional<long> price =
                priceText == "open" ? std::nullopt : std::optional<long>(ReadPriceYen(priceText));
            request.book = MakeBookCode(isbn, cCode, price);
        }
    } catch (const PublicationCodeError& e) {
        ThrowCodeError(e);
    }
    return request;
}

PublicationPicture PictureOf(const PublicationRequest& request) {
    PublicationPicture picture;
    if (request.kind == PublicationPage::Magazine) {
        picture.form = PublicationForm::Magazine;
        picture.codeDigits = CodeDigitsOf(request.magazine.janDigits);
        picture.addOn = request.magazine.addOn;
        picture.upperText = request.magazine.codeText;
    } else {
        picture.form = PublicationForm::Book;
        picture.codeDigits = CodeDigitsOf(request.book.isbnDigits);
        picture.lowerCodeDigits = CodeDigitsOf(request.book.lowerDigits);
        picture.upperText = request.book.isbnText;
        picture.lowerText = request.book.priceText;
    }
    return picture;
}

std::string ParseAddOn(std::string_view text) {
    if (!IsAddOn(text)) {
        const bool digits =
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        ThrowCodeError(PublicationCodeError(
            PublicationField::AddOn,
            digits ? PublicationFault::DigitCount : PublicationFault::NotDigits,
            std::string(text)));
    }
    return std::string(text);
}

std::string SymbolLinesText(const std::vector<SymbolLine>& symbols) {
    std::string text;
    for (const SymbolLine& line : symbols) {
        text += line.janDigits;
        if (!line.addOn.empty()) {
            text += ' ' + line.addOn;
        }
        text += '\n';
    }
    return text;
}

}  // namespace zelba::cli
