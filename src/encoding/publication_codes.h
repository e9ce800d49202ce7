#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/language.h"

namespace zelba {

// The entries of a magazine's or a book's code, as the user gives them.
enum class PublicationField { MagazineCode, Issue, Year, Price, Isbn, CCode, AddOn };

enum class PublicationFault {
    NotDigits,   // a character other than a digit (an ISBN may also hold hyphens, spaces, X)
    DigitCount,  // the wrong number of digits
    CheckDigit,  // an ISBN's typed check digit is wrong
    IsbnPrefix,  // an ISBN-13 that begins with neither 978 nor 979
    IsbnRange,   // an ISBN in no range of the International ISBN Agency
    PriceRange,  // a price above kMaxPriceYen
};

// A refused entry: which one, why, and the text as typed. what() is the English message.
class PublicationCodeError : public std::runtime_error {
  public:
    PublicationCodeError(PublicationField field, PublicationFault fault, std::string text,
                         char expectedCheck = '0');
    PublicationField field() const { return field_; }
    PublicationFault fault() const { return fault_; }
    const std::string& text() const { return text_; }
    char expectedCheck() const { return expectedCheck_; }

  private:
    PublicationField field_;
    PublicationFault fault_;
    std::string text_;
    char expectedCheck_;
};

// The one-line message for a refused entry.
std::string PublicationCodeMessage(const PublicationCodeError& error, Language language);
std::string PublicationCodeMessage(PublicationField field, PublicationFault fault,
                                   std::string_view text, char expectedCheck, Language language);

// The highest price (yen, before tax) either code takes; higher ones are a typing slip.
inline constexpr long kMaxPriceYen = 9'999'999;

// A price in yen, digits only; "" or nothing else. Raises PublicationCodeError.
long ReadPriceYen(std::string_view text);

// 定期刊行物コード (the periodical code of the Japan Magazine Publishers Association and
// the Distribution Code Center): a JAN-13 of 491, a spare 0, the 5-digit magazine code,
// the 2-digit issue (月号) and the year's last digit; and an EAN-5 of a spare 0 and the
// 4-digit price before tax, 0000 from ¥10,000 up.
struct MagazineCode {
    std::string janDigits;  // the JAN-13's 13 digits, check digit included
    std::string addOn;      // the EAN-5's 5 digits
    std::string codeText;   // "xxxxx-xx": the magazine code and the issue, as printed
};
MagazineCode MakeMagazineCode(std::string_view magazineCode, std::string_view issue,
                              std::string_view yearDigit, long priceYen);

// An ISBN read from what the user typed: ISBN-13 (978 or 979), or ISBN-10 taken to 978;
// hyphens and spaces dropped, an "ISBN" before it ignored; the check digit, when typed
// (13 or 10 characters), must be right, and is computed when left out (12 or 9 digits).
// Raises PublicationCodeError; numbers outside the ISBN ranges are refused by the book
// code, which needs their hyphenation.
std::string ReadIsbn13(std::string_view text);

// The ISBN-10 check character (mod 11, weights 10 to 2; 10 is written X) of 9 digits.
char Isbn10CheckCharacter(std::string_view nineDigits);

// The GS1 mod 10 check digit of the 12 digits of a JAN-13.
char Jan13CheckDigit(std::string_view twelveDigits);

// 書籍JANコード (the two-tier book code of the Japan Publishing Organization for
// Information Infrastructure Development): on top the ISBN-13; below it 192, the
// 4-digit C code (販売対象, 発行形態, 内容), the 5-digit price before tax (00000 for an open
// price or one of ¥100,000 and more) and the check digit. Beside them two text lines,
// "ISBN978-4-…" hyphenated by the ISBN ranges and "Cxxxx ¥xxxxE" (the price without
// separators; for an open price the C code alone).
struct BookCode {
    std::string isbnDigits;   // the upper symbol's 13 digits
    std::string lowerDigits;  // the lower symbol's 13 digits
    std::string isbnText;     // "ISBN978-4-…"
    std::string priceText;    // "C0093 ¥1500E"
};
// priceYen empty: an open price (オープン価格).
BookCode MakeBookCode(std::string_view isbn, std::string_view cCode, std::optional<long> priceYen);

}  // namespace zelba
