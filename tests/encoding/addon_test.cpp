#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "encoding/addon.h"
#include "encoding/encoders.h"
#include "options/publication_description.h"

namespace zelba {
namespace {

// Bars as 1 and spaces as 0, one character per module, from widths in drawing units.
std::string Modules(const std::string& widths) {
    std::string modules;
    bool bar = true;
    for (char w : widths) {
        modules.append(std::size_t((w - '0') / 2), bar ? '1' : '0');
        bar = !bar;
    }
    return modules;
}

// The modules zint draws for a JAN-13 with an add-on 7 modules after it: its --dump is
// the row in hexadecimal, four modules a character, the last character padded.
std::string ZintModules(const std::string& data) {
    const std::string command = "zint -b 13 --addongap=7 --dump -d '" + data + "' 2>&1";
    std::string hex;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 256> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        hex.append(buffer.data(), n);
    }
    pclose(pipe);
    std::string modules;
    for (char c : hex) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            const int v = std::stoi(std::string(1, c), nullptr, 16);
            for (int bit = 3; bit >= 0; --bit) {
                modules += (v >> bit) & 1 ? '1' : '0';
            }
        }
    }
    return modules;
}

std::string OurModules(const std::string& codeDigits, const std::string& addOn) {
    return Modules(EncodeJan13(codeDigits)) + std::string(kDefaultAddOnGap, '0') +
           Modules(EncodeAddOn(addOn));
}

void ExpectSameAsZint(const std::string& addOn) {
    SCOPED_TRACE("add-on " + addOn);
    const std::string ours = OurModules("000490123456789", addOn);
    const std::string zint = ZintModules("490123456789+" + addOn);
    ASSERT_GE(zint.size(), ours.size());
    EXPECT_EQ(zint.substr(0, ours.size()), ours);
    EXPECT_EQ(zint.find('1', ours.size()), std::string::npos) << "zint draws more bars";
}

TEST(AddOn, EveryEan2ValueAsZintDrawsIt) {
    for (int value = 0; value < 100; ++value) {
        ExpectSameAsZint(std::string(1, char('0' + value / 10)) + char('0' + value % 10));
    }
}

TEST(AddOn, Ean5ForEveryCheckValueAsZintDrawsIt) {
    // 0000d has the check value 3d mod 10, which runs through 0–9; the others mix odd
    // and even places.
    for (char d = '0'; d <= '9'; ++d) {
        ExpectSameAsZint(std::string("0000") + d);
    }
    for (const char* addOn : {"12345", "90000", "01500", "99999", "54321", "00980"}) {
        ExpectSameAsZint(addOn);
    }
}

TEST(AddOn, ParitiesFollowTheCheckValue) {
    struct Case {
        const char* digits;
        const char* parities;
    };
    // 2 mod 4 = 2; 3 × (1 + 3 + 5) + 9 × (2 + 4) = 81 → 1; 3 × (2 + 9 + 9) + 9 × (1 + 9) =
    // 150 → 0.
    for (const Case& c : {Case{"02", "GL"}, Case{"12345", "GLGLL"}, Case{"21999", "GGLLL"}}) {
        EXPECT_EQ(AddOnParities(c.digits), c.parities) << c.digits;
    }
}

TEST(AddOn, WidthsOfAWorkedExample) {
    // 12 mod 4 = 0: start 1011, 1 in set A (0011001), separator 01, 2 in set A (0010011).
    EXPECT_EQ(EncodeAddOn("12"),
              "224"
              "4442"
              "22"
              "4244");
    EXPECT_EQ(Modules(EncodeAddOn("12")).size(), std::size_t(AddOnModules(2)));
    EXPECT_EQ(Modules(EncodeAddOn("12345")).size(), std::size_t(AddOnModules(5)));
}

TEST(AddOn, RefusesOtherLengthsAndNonDigits) {
    for (const char* bad : {"", "1", "123", "1234", "123456", "1a", "12 45"}) {
        EXPECT_FALSE(IsAddOn(bad)) << bad;
        EXPECT_THROW(EncodeAddOn(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace zelba
