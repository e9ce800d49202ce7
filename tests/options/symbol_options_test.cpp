#include <gtest/gtest.h>

#include <map>
#include <string>

#include "options/symbol_options.h"

namespace zelba {
namespace {

// The values a new user starts with, kind by kind, read through the field table: every
// field a kind has, with its factory value.
TEST(SymbolOptions, FactoryValuesOfEveryKind) {
    struct Case {
        SymbolKind kind;
        std::map<std::string, std::int32_t> values;
    };
    const std::map<std::string, std::int32_t> jan13 = {
        {"Bh", 72},  {"LMg", 11}, {"RMg", 7},        {"TMg", 3},  {"BMg", 3},
        {"Fh", 18},  {"Gp", 2},   {"CopyRate", 100}, {"RBtn", 1}, {"Char", 0},
        {"Head", 0}, {"Bwr", 0},  {"Dpi", 0},        {"Marks", 0}};
    std::map<std::string, std::int32_t> jan8 = jan13;
    jan8["Bh"] = 60;
    jan8["LMg"] = 7;
    const std::map<std::string, std::int32_t> itf = {
        {"Bh", 30},        {"LMg", 3}, {"RMg", 3}, {"TMg", 3}, {"BMg", 3},  {"Fh", 13}, {"Gp", 2},
        {"CopyRate", 100}, {"Fr", 1},  {"FrW", 5}, {"Mg", 10}, {"Char", 0}, {"Bwr", 0}, {"Dpi", 0}};
    const Case cases[] = {
        {SymbolKind::J, jan13}, {SymbolKind::S, jan8}, {SymbolKind::I, itf}, {SymbolKind::E, itf}};
    for (const auto& c : cases) {
        const SymbolOptions options = FactoryOptions(c.kind);
        std::map<std::string, std::int32_t> actual;
        for (const auto& field : OptionFields()) {
            if (field.appliesTo(c.kind))
                actual[std::string(field.name)] = field.get(options);
        }
        EXPECT_EQ(actual, c.values) << Kind(c.kind).letter;
    }
}

TEST(SymbolOptions, EachFamilyFindsOnlyItsOwnFields) {
    EXPECT_NE(FindOptionField(SymbolKind::J, "RBtn"), nullptr);
    EXPECT_NE(FindOptionField(SymbolKind::S, "Head"), nullptr);
    EXPECT_EQ(FindOptionField(SymbolKind::J, "Fr"), nullptr);
    EXPECT_EQ(FindOptionField(SymbolKind::S, "Mg"), nullptr);
    EXPECT_NE(FindOptionField(SymbolKind::E, "FrW"), nullptr);
    EXPECT_EQ(FindOptionField(SymbolKind::I, "RBtn"), nullptr);
    EXPECT_EQ(FindOptionField(SymbolKind::I, "Head"), nullptr);
    EXPECT_EQ(FindOptionField(SymbolKind::I, "bh"), nullptr);  // names compare exactly
    EXPECT_EQ(FindOptionField(SymbolKind::J, "Width"), nullptr);
}

TEST(SymbolOptions, StoreValueNamesAreKindLetterAndFieldName) {
    EXPECT_EQ(OptionValueName(SymbolKind::J, *FindOptionField(SymbolKind::J, "Bh")), "JBh");
    EXPECT_EQ(OptionValueName(SymbolKind::I, *FindOptionField(SymbolKind::I, "CopyRate")),
              "ICopyRate");
    EXPECT_EQ(OptionValueName(SymbolKind::E, *FindOptionField(SymbolKind::E, "FrW")), "EFrW");
    int jan = 0, itf = 0;
    for (const auto& field : OptionFields()) {
        jan += field.appliesTo(SymbolKind::S);
        itf += field.appliesTo(SymbolKind::E);
    }
    // 56 stored option values, 14 for each kind: the print options (Bwr, Dpi and, for JAN,
    // Marks) after the 11 of each JAN kind and the 12 of each ITF kind they have always had
    EXPECT_EQ(jan, 14);
    EXPECT_EQ(itf, 14);
}

TEST(SymbolOptions, FieldsTakeWhatFitsTheirType) {
    struct Case {
        const char* name;
        std::int64_t value;
        bool fits;
    };
    const Case cases[] = {
        {"Bh", 0, true},
        {"Bh", 255, true},
        {"Bh", 256, false},
        {"Bh", -1, false},
        {"Char", 1, true},
        {"Char", 2, false},
        {"CopyRate", -5, true},
        {"CopyRate", 2147483647, true},
        {"CopyRate", 2147483648, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindOptionField(SymbolKind::I, c.name)->fits(c.value), c.fits)
            << c.name << " " << c.value;
    }
    SymbolOptions options{};
    for (const auto& field : OptionFields()) {
        const std::int32_t value = field.type == OptionFieldType::Bool ? 1 : 200;
        field.set(options, value);
        EXPECT_EQ(field.get(options), value) << field.name;
    }
}

}  // namespace
}  // namespace zelba
