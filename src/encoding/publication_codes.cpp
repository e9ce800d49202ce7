#include "encoding/publication_codes.h"

#include <algorithm>
#include <array>

#include "base/platform_error.h"
#include "encoding/isbn_ranges.h"

namespace zelba {

namespace {

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A fixed count of digits, as typed.
std::string ReadDigits(PublicationField field, std::string_view text, std::size_t count) {
    if (!AllDigits(text)) {
        throw PublicationCodeError(field, PublicationFault::NotDigits, std::string(text));
    }
    if (text.size() != count) {
        throw PublicationCodeError(field, PublicationFault::DigitCount, std::string(text));
    }
    return std::string(text);
}

// The price as its code writes it: count digits, all zeros from 10^count yen up (and for
// an open price).
std::string PriceDigits(std::optional<long> priceYen, std::size_t count) {
    long limit = 1;
    for (std::size_t i = 0; i < count; ++i) {
        limit *= 10;
    }
    if (priceYen && (*priceYen < 0 || *priceYen > kMaxPriceYen)) {
        throw PublicationCodeError(PublicationField::Price, PublicationFault::PriceRange,
                                   std::to_string(*priceYen));
    }
    const long written = priceYen && *priceYen < limit ? *priceYen : 0;
    std::string digits = std::to_string(written);
    return std::string(count - digits.size(), '0') + digits;
}

struct FieldName {
    std::string_view english;
    std::string_view japanese;
};

constexpr std::array<FieldName, 7> kFieldNames{{
    {"the magazine code", "雑誌コード"},
    {"the issue", "月号"},
    {"the year digit", "年"},
    {"the price", "本体価格"},
    {"the ISBN", "ISBN"},
    {"the C code", "Cコード"},
    {"the add-on", "アドオン"},
}};

// The digits each fixed-length entry takes.
constexpr std::array<int, 7> kFieldDigits{5, 2, 1, 0, 0, 4, 0};

}  // namespace

PublicationCodeError::PublicationCodeError(PublicationField field, PublicationFault fault,
                                           std::string text, char expectedCheck)
    : std::runtime_error(
          PublicationCodeMessage(field, fault, text, expectedCheck, Language::English)),
      field_(field),
      fault_(fault),
      text_(std::move(text)),
      expectedCheck_(expectedCheck) {}

std::string PublicationCodeMessage(const PublicationCodeError& error, Language language) {
    return PublicationCodeMessage(error.field(), error.fault(), error.text(), error.expectedCheck(),
                                  language);
}

std::string PublicationCodeMessage(PublicationField field, PublicationFault fault,
                                   std::string_view text, char expectedCheck, Language language) {
    const bool ja = language == Language::Japanese;
    const FieldName& name = kFieldNames[std::size_t(field)];
    const std::string quoted = "'" + EscapeControlCharacters(text) + "'";
    const std::string english(name.english);
    const std::string japanese(name.japanese);
    const std::string count = std::to_string(kFieldDigits[std::size_t(field)]);
    switch (fault) {
        case PublicationFault::NotDigits:
            return ja ? japanese + "は数字で入力します: " + quoted
                      : english + " must be digits, got " + quoted;
        case PublicationFault::DigitCount:
            if (field == PublicationField::Isbn) {
                return ja ? "ISBN は 13 桁か 10 桁です（チェックデジットを除けば 12 桁か 9 桁）: " +
                                quoted
                          : "an ISBN has 13 or 10 digits (12 or 9 without the check digit), "
                            "got " +
                                quoted;
            }
            if (field == PublicationField::AddOn) {
                return ja ? "アドオンは 2 桁か 5 桁です: " + quoted
                          : "an add-on has 2 or 5 digits, got " + quoted;
            }
            return ja ? japanese + "は " + count + " 桁です: " + quoted
                      : english + " takes " + count + " digits, got " + quoted;
        case PublicationFault::CheckDigit:
            return ja ? "ISBN " + quoted + " のチェックデジットが違います（正しくは " +
                            expectedCheck + "）"
                      : "the ISBN " + quoted + " has a wrong check digit (it should be " +
                            expectedCheck + ")";
        case PublicationFault::IsbnPrefix:
            return ja ? "ISBN " + quoted + " は 978 か 979 で始まりません"
                      : "the ISBN " + quoted + " begins with neither 978 nor 979";
        case PublicationFault::IsbnRange:
            return ja ? "ISBN " + quoted + " は国際 ISBN 機関のどの範囲にも入りません"
                      : "the ISBN " + quoted +
                            " lies outside every range of the International ISBN Agency";
        case PublicationFault::PriceRange:
            return ja ? "本体価格 " + quoted + " 円は範囲外です（0〜9999999 円）"
                      : "the price " + quoted + " yen is out of range (0 to 9999999)";
    }
    return {};
}

long ReadPriceYen(std::string_view text) {
    if (text.empty() || !AllDigits(text)) {
        throw PublicationCodeError(PublicationField::Price, PublicationFault::NotDigits,
                                   std::string(text));
    }
    const std::string_view significant =
        text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (significant.size() > 7) {
        throw PublicationCodeError(PublicationField::Price, PublicationFault::PriceRange,
                                   std::string(text));
    }
    return significant.empty() ? 0 : std::stol(std::string(significant));
}

char Jan13CheckDigit(std::string_view twelveDigits) {
    int sum = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        // GS1 mod 10: from the right of the 12, weights 3, 1, 3, …
        sum += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

char Isbn10CheckCharacter(std::string_view nineDigits) {
    int sum = 0;
    for (std::size_t i = 0; i < 9; ++i) {
        sum += (nineDigits[i] - '0') * int(10 - i);
    }
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? 'X' : static_cast<char>('0' + check);
}

MagazineCode MakeMagazineCode(std::string_view magazineCode, std::string_view issue,
                              std::string_view yearDigit, long priceYen) {
    const std::string code = ReadDigits(PublicationField::MagazineCode, magazineCode, 5);
    const std::string month = ReadDigits(PublicationField::Issue, issue, 2);
    const std::string year = ReadDigits(PublicationField::Year, yearDigit, 1);
    MagazineCode out;
    // 491: the periodicals' prefix; the 0 after it is kept spare by the code's rules.
    out.janDigits = "4910" + code + month + year;
    out.janDigits += Jan13CheckDigit(out.janDigits);
    out.addOn = "0" + PriceDigits(priceYen, 4);
    out.codeText = code + "-" + month;
    return out;
}

std::string ReadIsbn13(std::string_view text) {
    std::string_view rest = text;
    if (rest.size() >= 4 && (rest.substr(0, 4) == "ISBN" || rest.substr(0, 4) == "isbn")) {
        rest.remove_prefix(4);
    }
    std::string characters;
    for (char c : rest) {
        if (c == '-' || c == ' ') {
            continue;
        }
        if (!(c >= '0' && c <= '9') && c != 'X' && c != 'x') {
            throw PublicationCodeError(PublicationField::Isbn, PublicationFault::NotDigits,
                                       std::string(text));
        }
        characters += c == 'x' ? 'X' : c;
    }
    // Only an ISBN-10's check character may be X.
    const std::size_t x = characters.find('X');
    if (x != std::string::npos && !(characters.size() == 10 && x == 9)) {
        throw PublicationCodeError(PublicationField::Isbn, PublicationFault::NotDigits,
                                   std::string(text));
    }
    std::string isbn13;
    switch (characters.size()) {
        case 9:
        case 10: {
            const std::string nine = characters.substr(0, 9);
            const char check10 = Isbn10CheckCharacter(nine);
            if (characters.size() == 10 && characters[9] != check10) {
                throw PublicationCodeError(PublicationField::Isbn, PublicationFault::CheckDigit,
                                           std::string(text), check10);
            }
            isbn13 = "978" + nine;
            break;
        }
        case 12:
        case 13:
            isbn13 = characters.substr(0, 12);
            break;
        default:
            throw PublicationCodeError(PublicationField::Isbn, PublicationFault::DigitCount,
                                       std::string(text));
    }
    const char check13 = Jan13CheckDigit(isbn13);
    if (characters.size() == 13 && characters[12] != check13) {
        throw PublicationCodeError(PublicationField::Isbn, PublicationFault::CheckDigit,
                                   std::string(text), check13);
    }
    if (!isbn13.starts_with("978") && !isbn13.starts_with("979")) {
        throw PublicationCodeError(PublicationField::Isbn, PublicationFault::IsbnPrefix,
                                   std::string(text));
    }
    return isbn13 + check13;
}

BookCode MakeBookCode(std::string_view isbn, std::string_view cCode, std::optional<long> priceYen) {
    BookCode out;
    out.isbnDigits = ReadIsbn13(isbn);
    const std::optional<std::string> hyphenated = HyphenateIsbn(out.isbnDigits);
    if (!hyphenated) {
        throw PublicationCodeError(PublicationField::Isbn, PublicationFault::IsbnRange,
                                   std::string(isbn));
    }
    const std::string classification = ReadDigits(PublicationField::CCode, cCode, 4);
    // 192: the prefix of the Japanese book code's second tier.
    out.lowerDigits = "192" + classification + PriceDigits(priceYen, 5);
    out.lowerDigits += Jan13CheckDigit(out.lowerDigits);
    out.isbnText = "ISBN" + *hyphenated;
    out.priceText = "C" + classification;
    if (priceYen) {
        out.priceText += " ¥" + std::to_string(*priceYen) + "E";
    }
    return out;
}

}  // namespace zelba
