#include <gtest/gtest.h>

#include <string>

#include "encoding/whole_code.h"

namespace zelba {
namespace {

struct ReadCase {
    SymbolKind kind;
    const char* text;
    const char* codeDigits;  // empty: refused
    CodeFault fault;
};

TEST(WholeCode, ReadsTheFormsUsersWrite) {
    const ReadCase cases[] = {
        // the typed digits, as the edits take them
        {SymbolKind::J, "490123456789", "000490123456789", CodeFault::None},
        {SymbolKind::S, "4901234", "000000004901234", CodeFault::None},
        {SymbolKind::I, "1490123456789", "001490123456789", CodeFault::None},
        {SymbolKind::E, "12123456789012", "012123456789012", CodeFault::None},
        // the symbol's digits with their check digit
        {SymbolKind::J, "4901234567894", "000490123456789", CodeFault::None},
        {SymbolKind::S, "49012347", "000000004901234", CodeFault::None},
        {SymbolKind::I, "14901234567891", "001490123456789", CodeFault::None},
        {SymbolKind::E, "0121234567890121", "012123456789012", CodeFault::None},
        // grouped, full-width, with blanks around as a copied cell has
        {SymbolKind::J, "49 01234 56789 4", "000490123456789", CodeFault::None},
        {SymbolKind::J, "4-901234-567894", "000490123456789", CodeFault::None},
        {SymbolKind::J, "４９０１２３４５６７８９４", "000490123456789", CodeFault::None},
        {SymbolKind::J, "４９　０１２３４－５６７８９", "000490123456789", CodeFault::None},
        {SymbolKind::J, " 4901234567894\r\n", "000490123456789", CodeFault::None},
        {SymbolKind::I, "1 4901234 56789 1", "001490123456789", CodeFault::None},
        // refused
        {SymbolKind::J, "4901234567890", "", CodeFault::CheckDigit},
        {SymbolKind::S, "49012340", "", CodeFault::CheckDigit},
        {SymbolKind::E, "1121234567890121", "", CodeFault::LeadingDigit},
        {SymbolKind::E, "012123456789012", "", CodeFault::DigitCount},
        {SymbolKind::J, "49012345678", "", CodeFault::DigitCount},
        {SymbolKind::J, "49012345678945", "", CodeFault::DigitCount},
        {SymbolKind::J, "", "", CodeFault::NotACode},
        {SymbolKind::J, "barcode", "", CodeFault::NotACode},
        {SymbolKind::J, "490123456789a", "", CodeFault::NotACode},
        {SymbolKind::J, "-490123456789", "", CodeFault::NotACode},
        {SymbolKind::J, "490123456789-", "", CodeFault::NotACode},
        {SymbolKind::J, "4901234.56789", "", CodeFault::NotACode},
        {SymbolKind::J, "49012345\n6789", "", CodeFault::NotACode},
        {SymbolKind::J, "٤٩٠١٢٣٤٥٦٧٨٩", "", CodeFault::NotACode},  // Arabic-Indic digits
    };
    for (const auto& c : cases) {
        const WholeCode reading = ReadWholeCode(c.kind, c.text);
        EXPECT_EQ(reading.fault, c.fault) << c.text;
        EXPECT_EQ(reading.codeDigits, c.codeDigits) << c.text;
        EXPECT_EQ(static_cast<bool>(reading), c.fault == CodeFault::None) << c.text;
    }
}

struct MessageCase {
    SymbolKind kind;
    const char* text;
    const char* japanese;
    const char* english;
};

TEST(WholeCode, MessagesNameTheFaultInEitherLanguage) {
    const MessageCase cases[] = {
        {SymbolKind::J, "4901234567890",
         "490123456789 のチェックデジットは 4 です（0 ではありません）",
         "the check digit of 490123456789 is 4, not 0"},
        {SymbolKind::J, "49012345678",
         "JAN(13桁)のコードは12桁、またはチェックデジットを含む13桁です（'49012345678' は11桁）",
         "jan13 takes 12 digits, or 13 with the check digit; '49012345678' has 11"},
        {SymbolKind::E, "1121234567890121",
         "ITF(16桁)のコードは 0 で始まります（'1121234567890121'）",
         "an itf16 code begins with 0, got '1121234567890121'"},
        {SymbolKind::S, "abc\x1b",
         "'abc\\x1b' "
         "はJAN(8桁)のコードではありません（数字と、その間の空白とハイフンだけが使えます）",
         "'abc\\x1b' is no jan8 code (only digits, with spaces or hyphens between them)"},
    };
    for (const auto& c : cases) {
        const WholeCode reading = ReadWholeCode(c.kind, c.text);
        ASSERT_FALSE(reading) << c.text;
        EXPECT_EQ(WholeCodeMessage(c.kind, c.text, reading, Language::Japanese), c.japanese);
        EXPECT_EQ(WholeCodeMessage(c.kind, c.text, reading, Language::English), c.english);
    }
}

TEST(WholeCode, KindNamesReadInAnyCase) {
    EXPECT_EQ(KindFromName("jan13"), SymbolKind::J);
    EXPECT_EQ(KindFromName("JAN13"), SymbolKind::J);
    EXPECT_EQ(KindFromName("Jan8"), SymbolKind::S);
    EXPECT_EQ(KindFromName("ITF14"), SymbolKind::I);
    EXPECT_EQ(KindFromName("iTf16"), SymbolKind::E);
    EXPECT_EQ(KindFromName("jan-13"), std::nullopt);
    EXPECT_EQ(KindFromName("ｊａｎ１３"), std::nullopt);
    EXPECT_EQ(KindFromName(""), std::nullopt);
}

}  // namespace
}  // namespace zelba
