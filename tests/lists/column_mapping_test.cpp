/*
 * Checks how a list's columns are chosen. A text such as code=1,text=2 is parsed into a
 * ColumnMapping, whose choices each hold a column number counted from 1 or a header name;
 * MapColumns then sets the mapping against a header and gives indexes counted from 0. Telling a
 * code from a header word and reading the names of encodings are checked on their own. The cases
 * stand in tables, and the PrintTo functions make a failed comparison readable.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lists/column_mapping.h"
#include "lists/list_encoding.h"
#include "lists/list_text.h"

namespace zelba {

// What a failure shows of a mapping.
void PrintTo(const ColumnChoice& choice, std::ostream* out) {
    *out << (choice.number != 0 ? std::to_string(choice.number) : "'" + choice.name + "'");
}
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the types and not in the unnamed one below. A mapping of column 1 and the text 価格 prints as code
// 1, text '価格'.
void PrintTo(const ColumnMapping& mapping, std::ostream* out) {
    *out << "code ";
    if (mapping.code)
        PrintTo(*mapping.code, out);
    for (const ColumnChoice& text : mapping.texts) {
        *out << ", text ";
        PrintTo(text, out);
    }
    if (mapping.copies) {
        *out << ", copies ";
        PrintTo(*mapping.copies, out);
    }
}

namespace {

using ::testing::HasSubstr;

ColumnChoice Number(std::size_t number) {
    return {number, {}};
}
// The number 0 marks a choice made by name, which is free for that because columns are numbered
// from 1.
ColumnChoice Name(std::string name) {
    return {0, std::move(name)};
}

TEST(ColumnMapping, ReadsTheCommandLinesForm) {
    const struct {
        const char* text;
        ColumnMapping mapping;
    } cases[] = {
        {"code=1", {Number(1), {}, {}}},
        {"code=JAN,text=商品名,text=価格,copies=枚数",
         {Name("JAN"), {Name("商品名"), Name("価格")}, Name("枚数")}},
        {"copies=3, CODE = 2 ,text=1", {Number(2), {Number(1)}, Number(3)}},
        {"code=品 番", {Name("品 番"), {}, {}}},
    };
    // The roles need no fixed order or case, and spaces around a role or a column are dropped,
    // while the space inside 品 番 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseColumnMapping(c.text, Language::English), c.mapping);
    }
}

TEST(ColumnMapping, RefusesAFormItCannotTake) {
    const struct {
        const char* text;
        const char* refusal;
    } cases[] = {
        {"", "'' is no ROLE=COLUMN"},
        {"text=2", "no code column (code=…) in 'text=2'"},
        {"code=1,code=2", "the code column is named twice ('code=2')"},
        {"code=1,copies=2,copies=3", "the copies column is named twice ('copies=3')"},
        {"code=1,text=2,text=3,text=4,text=5,text=6", "more than four text columns ('text=6')"},
        {"code=1,price=2", "unknown role 'price' (use code, text or copies)"},
        {"code=", "'code=' is no ROLE=COLUMN"},
        {"code=0", "columns are numbered from 1 ('code=0')"},
        {"code=1,", "'' is no ROLE=COLUMN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ParseColumnMapping(c.text, Language::English);
            // Reached only when the text was parsed without an exception; ADD_FAILURE records that
            // and lets the remaining cases run.
            ADD_FAILURE() << "taken";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("--columns: ") + c.refusal);
        }
    }
}

TEST(ColumnMapping, FindsHeaderNamesIgnoringSpacesAndAsciiCase) {
    const std::vector<std::string> header{"Jan", "商品名", "Price"};
    // JAN with its spaces matches Jan at index 0, price matches Price at index 2, and the number 2
    // becomes index 1. The texts keep the mapping's order, hence 2 before 1.
    const ColumnMapping mapping{Name(" JAN "), {Name("price"), Number(2)}, {}};
    const MappedColumns columns = MapColumns(mapping, header, Language::English);
    EXPECT_EQ(columns.code, 0u);
    EXPECT_EQ(columns.texts, (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(columns.copies, std::nullopt);
}

// A number in exponent form counts as a code although its digits are lost, so that a first row
// holding it is not mistaken for a header.
TEST(ColumnMapping, TellsACodeFromAHeaderWord) {
    const struct {
        const char* field;
        bool code;
    } cases[] = {
        {"4901234567894", true},
        {" 4901234567894 ", true},
        {"490-1234-56789-4", true},
        {"４９０１２３４５６７８９４", true},
        {"4901234567894+12345", true},
        {"4-7741-4245-X", true},
        {"book,9784774142451,C3055,2480", true},
        {"Magazine ,01234,05,4,680", true},
        {"itf14,1490123456789", true},
        {"JAN", false},
        {"コード", false},
        {"", false},
        {"+12", false},
        {"X", false},
        {"12X3", false},
        {"1+2+3", false},
        {"4.90123E+12", true},
        {"4E12", true},
        {"4.9E", false},
        {"品番,JAN", false},
        {"４９－１２", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(LooksLikeCode(c.field), c.code);
    }
}

TEST(ColumnMapping, NamesTheEncodingsAsUsersWriteThem) {
    EXPECT_EQ(ParseListEncoding("UTF-8"), ListEncoding::Utf8);
    EXPECT_EQ(ParseListEncoding("utf8"), ListEncoding::Utf8);
    EXPECT_EQ(ParseListEncoding("cp932"), ListEncoding::Cp932);
    EXPECT_EQ(ParseListEncoding("Shift_JIS"), ListEncoding::Cp932);
    EXPECT_EQ(ParseListEncoding("sjis"), ListEncoding::Cp932);
    EXPECT_EQ(ParseListEncoding("euc-jp"), std::nullopt);
    EXPECT_EQ(ListEncodingName(ListEncoding::Cp932), "cp932");
}

}  // namespace
}  // namespace zelba
