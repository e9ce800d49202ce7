#include "encoding/conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "encoding/code_digits.h"

namespace zelba {
namespace {

using Fields = std::vector<std::string>;
using Target = std::array<std::optional<std::string>, 3>;

struct MappingCase {
    SymbolKind source, target;
    Fields from;
    Target expected;
};

TEST(Conversion, MovesTheDataDigitsIntoTheTargetFields) {
    using enum SymbolKind;
    const std::vector<MappingCase> cases{
        {J, I, {"12", "34567", "89012"}, {std::nullopt, "1234567", "89012"}},
        {J, E, {"12", "34567", "89012"}, {std::nullopt, "1234567", "89012"}},
        {S, I, {"1234567"}, {std::nullopt, "0000012", "34567"}},
        {S, E, {"1234567"}, {std::nullopt, "0000012", "34567"}},
        {I, J, {"3", "1234567", "89012"}, {"12", "34567", "89012"}},
        {I, S, {"3", "0000012", "34567"}, {"1234567", std::nullopt, std::nullopt}},
        {E, J, {"45", "0000012", "34567"}, {"00", "00012", "34567"}},
        {E, S, {"45", "0000012", "34567"}, {"1234567", std::nullopt, std::nullopt}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ConversionName(c.source)) + " to " +
                     std::string(ConversionName(c.target)));
        EXPECT_EQ(ConvertFields({c.source, c.target}, c.from), c.expected);
    }
}

TEST(Conversion, OnlyItfCodesBehindFiveZerosBecomeJan8) {
    EXPECT_TRUE(ConvertibleToJan8(Fields{"3", "0000012", "34567"}));
    EXPECT_FALSE(ConvertibleToJan8(Fields{"3", "1234567", "89012"}));
    EXPECT_FALSE(ConvertibleToJan8(Fields{"3", "0000112", "89012"}));
}

// A JAN code carried to an ITF page and back comes back unchanged, whatever leading
// digits were typed in between; its check digit is that of the ITF code with indicator 0.
TEST(Conversion, RoundTripsRestoreTheJanDigits) {
    using enum SymbolKind;
    const Fields jan13{"49", "01234", "56789"};
    const Fields jan8{"4901234"};
    for (SymbolKind itf : {I, E}) {
        for (const std::string& lead : {std::string(Kind(itf).fields()[0].maxLength, '7'),
                                        std::string(Kind(itf).fields()[0].maxLength, '0')}) {
            auto there = ConvertFields({J, itf}, jan13);
            const Fields itfFields{lead, *there[1], *there[2]};
            auto back = ConvertFields({itf, J}, itfFields);
            EXPECT_EQ((Fields{*back[0], *back[1], *back[2]}), jan13);

            there = ConvertFields({S, itf}, jan8);
            const Fields itf8{lead, *there[1], *there[2]};
            ASSERT_TRUE(ConvertibleToJan8(itf8));
            back = ConvertFields({itf, S}, itf8);
            EXPECT_EQ(*back[0], jan8[0]);
        }
    }
    // The JAN-13 code 12 34567 89012 and the ITF-14 code 0 1234567 89012 share their
    // check digit.
    const Fields itf14{"0", "1234567", "89012"};
    EXPECT_EQ(CalcCheckDigit(BuildCodeDigits(J, Fields{"12", "34567", "89012"})),
              CalcCheckDigit(BuildCodeDigits(I, itf14)));
}

TEST(Conversion, CountsCharactersNotBytes) {
    // A pasted wide digit is one character of three bytes.
    const auto target = ConvertFields({SymbolKind::S, SymbolKind::I}, Fields{"１234567"});
    EXPECT_EQ(*target[1], "00000１2");
    EXPECT_EQ(*target[2], "34567");
}

TEST(Conversion, OnlyBetweenJanAndItf) {
    using enum SymbolKind;
    EXPECT_FALSE(IsConversion({J, S}));
    EXPECT_FALSE(IsConversion({I, E}));
    EXPECT_TRUE(IsConversion({S, E}));
    EXPECT_THROW(ConvertFields({J, S}, Fields{"12", "34567", "89012"}), std::invalid_argument);
}

}  // namespace
}  // namespace zelba
