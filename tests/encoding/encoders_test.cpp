#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/platform_error.h"
#include "encoding/encoders.h"
#include "encoding/width_tables.h"

namespace zelba {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += s;
    }
    return out;
}

TEST(Encoders, WorkedExamples) {
    EXPECT_EQ(EncodeJan13("000123456789012"),
              "222"
              "424428224622246282224262"
              "22222"
              "242662246422444242442426"
              "222");
    EXPECT_EQ(EncodeJan8("000000001234567"),
              "222"
              "4442424428222264"
              "22222"
              "2462222826246422"
              "222");
    EXPECT_EQ(EncodeItf14("001123456789012"),
              "2222"
              "5522222255"
              "2555222252"
              "2522552252"
              "2252522525"
              "5225225522"
              "2522525225"
              "2552252252"
              "522");
    EXPECT_EQ(EncodeItf16("012123456789012"),
              "2222"
              "2522525225"
              "2552222255"
              "2555222252"
              "2522552252"
              "2252522525"
              "5225225522"
              "2522525225"
              "2552222255"
              "522");
}

TEST(Encoders, AllZeroCodes) {
    EXPECT_EQ(EncodeJan13("000000000000000"),
              "222" + Repeat("6422", 6) + "22222" + Repeat("6422", 6) + "222");
    EXPECT_EQ(EncodeJan8("000000000000000"),
              "222" + Repeat("6422", 4) + "22222" + Repeat("6422", 4) + "222");
    EXPECT_EQ(EncodeItf14("000000000000000"), "2222" + Repeat("2222555522", 7) + "522");
    EXPECT_EQ(EncodeItf16("000000000000000"), "2222" + Repeat("2222555522", 8) + "522");
}

// One code per leading digit: symbol digits d 1 1 1 1 1 1 0 0 0 0 0 + check digit.
// The left characters are all 1, so each row of the parity table shows directly
// as L ("4442") or G ("2444").
TEST(Encoders, Jan13ParityTableRowByRow) {
    const char* rows[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                            "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
    for (int lead = 0; lead <= 9; ++lead) {
        const std::string code = "000" + std::to_string(lead) + "11111100000";
        const std::string pattern = EncodeJan13(code);
        for (int i = 0; i < 6; ++i) {
            const std::string character = pattern.substr(3 + 4 * i, 4);
            EXPECT_EQ(character, rows[lead][i] == 'L' ? "4442" : "2444")
                << "leading digit " << lead << ", character " << i + 2;
        }
    }
}

TEST(Encoders, RightHalfIsAlwaysRCode) {
    for (int lead = 0; lead <= 9; ++lead) {
        const std::string code = "000" + std::to_string(lead) + "00000098765";
        const std::string pattern = EncodeJan13(code);
        // Right half: 9 8 7 6 5 and the check digit.
        const std::string right = pattern.substr(32, 20);
        EXPECT_EQ(right,
                  "6224242626242228"
                  "2462")
            << "leading digit " << lead;
    }
}

TEST(Encoders, Jan8EncodesOnlyTypedDigitsAndCheckDigit) {
    // 9999999 behind eight zeros: the zeros never show as "6422".
    const std::string pattern = EncodeJan8("000000009999999");
    EXPECT_EQ(pattern.find("6422"), std::string::npos) << pattern;
}

TEST(Encoders, NonDigitFailsWithoutAPattern) {
    for (auto encode : {EncodeJan13, EncodeJan8, EncodeItf14, EncodeItf16}) {
        EXPECT_THROW(encode("0001234567890x2"), PlatformError);
    }
}

TEST(Encoders, CodeOfAnotherLengthFailsWithoutAPattern) {
    // Fourteen, sixteen and fifteen-byte codes that are not fifteen characters: no
    // encoder reads past them or writes a pattern of another length.
    for (auto encode : {EncodeJan13, EncodeJan8, EncodeItf14, EncodeItf16}) {
        EXPECT_THROW(encode("00012345678901"), std::invalid_argument);
        EXPECT_THROW(encode("0001234567890123"), std::invalid_argument);
        EXPECT_THROW(encode("0001234567890\xc3\xa9"), PlatformError) << "an accented letter";
        EXPECT_THROW(encode(""), std::invalid_argument);
    }
}

TEST(Encoders, EncodeSymbolDispatchesByKind) {
    EXPECT_EQ(EncodeSymbol(SymbolKind::J, "000123456789012"), EncodeJan13("000123456789012"));
    EXPECT_EQ(EncodeSymbol(SymbolKind::S, "000000001234567"), EncodeJan8("000000001234567"));
    EXPECT_EQ(EncodeSymbol(SymbolKind::I, "001123456789012"), EncodeItf14("001123456789012"));
    EXPECT_EQ(EncodeSymbol(SymbolKind::E, "012123456789012"), EncodeItf16("012123456789012"));
}

}  // namespace
}  // namespace zelba
