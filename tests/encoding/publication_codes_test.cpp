#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "encoding/isbn_ranges.h"
#include "encoding/publication_codes.h"

namespace zelba {
namespace {

// The fault a call is refused with, or nothing when it is not refused.
template <typename F>
std::optional<PublicationFault> FaultOf(F call) {
    try {
        call();
    } catch (const PublicationCodeError& e) {
        return e.fault();
    }
    return std::nullopt;
}

TEST(MagazineCode, BuildsTheJan13TheAddOnAndTheCodeText) {
    const MagazineCode code = MakeMagazineCode("12345", "06", "6", 580);
    EXPECT_EQ(code.janDigits, "4910123450667");
    EXPECT_EQ(code.addOn, "00580");
    EXPECT_EQ(code.codeText, "12345-06");
    EXPECT_EQ(MakeMagazineCode("99999", "12", "9", 0).janDigits, "4910999991295");
    EXPECT_EQ(MakeMagazineCode("00000", "01", "0", 0).janDigits, "4910000000107");
}

TEST(MagazineCode, PricesFromTenThousandYenUpAreWrittenAsZeros) {
    struct Case {
        long yen;
        const char* addOn;
    };
    for (const Case& c :
         {Case{0, "00000"}, Case{1, "00001"}, Case{9999, "09999"}, Case{10000, "00000"},
          Case{12345, "00000"}, Case{kMaxPriceYen, "00000"}}) {
        EXPECT_EQ(MakeMagazineCode("12345", "06", "6", c.yen).addOn, c.addOn) << c.yen;
    }
}

TEST(MagazineCode, RefusesEntriesOfTheWrongShape) {
    struct Case {
        const char* code;
        const char* issue;
        const char* year;
        long yen;
        PublicationField field;
        PublicationFault fault;
    };
    using F = PublicationField;
    using P = PublicationFault;
    for (const Case& c : {
             Case{"1234", "06", "6", 500, F::MagazineCode, P::DigitCount},
             Case{"1234a", "06", "6", 500, F::MagazineCode, P::NotDigits},
             Case{"12345", "6", "6", 500, F::Issue, P::DigitCount},
             Case{"12345", "06", "26", 500, F::Year, P::DigitCount},
             Case{"12345", "06", "", 500, F::Year, P::DigitCount},
             Case{"12345", "06", "6", kMaxPriceYen + 1, F::Price, P::PriceRange},
             Case{"12345", "06", "6", -1, F::Price, P::PriceRange},
         }) {
        try {
            MakeMagazineCode(c.code, c.issue, c.year, c.yen);
            ADD_FAILURE() << c.code << " " << c.issue << " " << c.year << " accepted";
        } catch (const PublicationCodeError& e) {
            EXPECT_EQ(e.field(), c.field) << e.what();
            EXPECT_EQ(e.fault(), c.fault) << e.what();
        }
    }
}

TEST(Price, ReadsDigitsUpToTheLimit) {
    EXPECT_EQ(ReadPriceYen("0"), 0);
    EXPECT_EQ(ReadPriceYen("1500"), 1500);
    EXPECT_EQ(ReadPriceYen("0009999999"), kMaxPriceYen);
    EXPECT_EQ(FaultOf([] { ReadPriceYen("10000000"); }), PublicationFault::PriceRange);
    EXPECT_EQ(FaultOf([] { ReadPriceYen("99999999999999999999"); }), PublicationFault::PriceRange);
    for (const char* bad : {"", "-1", "1,500", "¥1500", "15 00"}) {
        EXPECT_EQ(FaultOf([&] { ReadPriceYen(bad); }), PublicationFault::NotDigits) << bad;
    }
}

TEST(Isbn, TenDigitsBecome978AndTheCheckDigitIsCheckedOrComputed) {
    struct Case {
        const char* typed;
        const char* isbn13;
    };
    for (const Case& c : {
             Case{"4061234560", "9784061234567"},
             Case{"4-06-123456-0", "9784061234567"},
             Case{"406123456", "9784061234567"},      // ISBN-10 without its check digit
             Case{"4-06-123451-X", "9784061234512"},  // an X check character
             Case{"406123451x", "9784061234512"},
             Case{"ISBN4-334-02345-2", "9784334023454"},
             Case{"9784334023454", "9784334023454"},
             Case{"978-4-334-02345", "9784334023454"},  // ISBN-13 without its check digit
             Case{"ISBN 979-10-00-00000-8", "9791000000008"},
         }) {
        EXPECT_EQ(ReadIsbn13(c.typed), c.isbn13) << c.typed;
    }
}

TEST(Isbn, RefusesWrongCheckDigitsPrefixesAndShapes) {
    struct Case {
        const char* typed;
        PublicationFault fault;
        char expected;
    };
    using P = PublicationFault;
    for (const Case& c : {
             Case{"4061234561", P::CheckDigit, '0'},
             Case{"406123456X", P::CheckDigit, '0'},
             Case{"9784334023455", P::CheckDigit, '4'},
             Case{"4901234567894", P::IsbnPrefix, '0'},
             Case{"490123456789", P::IsbnPrefix, '0'},
             Case{"97843340234", P::DigitCount, '0'},
             Case{"97843340234540", P::DigitCount, '0'},
             Case{"", P::DigitCount, '0'},
             Case{"978433402345X", P::NotDigits, '0'},
             Case{"X061234560", P::NotDigits, '0'},
             Case{"978433402345４", P::NotDigits, '0'},
             Case{"978.4.334.02345.4", P::NotDigits, '0'},
         }) {
        try {
            ReadIsbn13(c.typed);
            ADD_FAILURE() << c.typed << " accepted";
        } catch (const PublicationCodeError& e) {
            EXPECT_EQ(e.field(), PublicationField::Isbn);
            EXPECT_EQ(e.fault(), c.fault) << c.typed << ": " << e.what();
            if (c.fault == P::CheckDigit) {
                EXPECT_EQ(e.expectedCheck(), c.expected) << c.typed;
            }
        }
    }
}

TEST(BookCode, BuildsBothTiersAndTheirTexts) {
    const BookCode book = MakeBookCode("978-4-06-123456-7", "0093", 1500);
    EXPECT_EQ(book.isbnDigits, "9784061234567");
    EXPECT_EQ(book.lowerDigits, "1920093015004");
    EXPECT_EQ(book.isbnText, "ISBN978-4-06-123456-7");
    EXPECT_EQ(book.priceText, "C0093 ¥1500E");
}

TEST(BookCode, PricesFromAHundredThousandYenUpAndOpenPricesAreWrittenAsZeros) {
    struct Case {
        std::optional<long> yen;
        const char* lower;
        const char* text;
    };
    for (const Case& c : {
             Case{0, "1920093000000", "C0093 ¥0E"},
             Case{99999, "1920093999991", "C0093 ¥99999E"},
             Case{100000, "1920093000000", "C0093 ¥100000E"},
             Case{std::nullopt, "1920093000000", "C0093"},
         }) {
        const BookCode book = MakeBookCode("4061234560", "0093", c.yen);
        EXPECT_EQ(book.lowerDigits, c.lower);
        EXPECT_EQ(book.priceText, c.text);
    }
    EXPECT_EQ(MakeBookCode("4061234560", "3870", 0).lowerDigits, "1923870000002");
}

TEST(BookCode, RefusesABadCCodeAndAnIsbnOutsideTheRanges) {
    EXPECT_EQ(FaultOf([] { MakeBookCode("4061234560", "093", 1500); }),
              PublicationFault::DigitCount);
    EXPECT_EQ(FaultOf([] { MakeBookCode("4061234560", "00a3", 1500); }),
              PublicationFault::NotDigits);
    EXPECT_EQ(FaultOf([] { MakeBookCode("9791234567896", "0093", 1500); }),
              PublicationFault::IsbnRange);
    EXPECT_EQ(FaultOf([] { MakeBookCode("4061234560", "0093", 10'000'000); }),
              PublicationFault::PriceRange);
}

TEST(BookCode, MessagesSayTheFaultInBothLanguages) {
    try {
        MakeBookCode("9784334023455", "0093", 1500);
        FAIL();
    } catch (const PublicationCodeError& e) {
        EXPECT_STREQ(e.what(), "the ISBN '9784334023455' has a wrong check digit (it should be 4)");
        EXPECT_EQ(PublicationCodeMessage(e, Language::Japanese),
                  "ISBN '9784334023455' のチェックデジットが違います（正しくは 4）");
    }
    try {
        MakeBookCode("9791234567896", "0093", 1500);
        FAIL();
    } catch (const PublicationCodeError& e) {
        EXPECT_STREQ(e.what(),
                     "the ISBN '9791234567896' lies outside every range of the "
                     "International ISBN Agency");
    }
}

// python3-stdnum's hyphenation of ISBN-13s, one line each, from the same range file as
// our table (one interpreter for all: starting it takes most of a second).
std::vector<std::string> StdnumFormat(const std::vector<std::string>& isbns) {
    std::string command =
        "/usr/bin/python3 -c 'import sys; from stdnum import isbn; "
        "[print(isbn.format(n)) for n in sys.argv[1:]]'";
    for (const std::string& n : isbns) {
        command += " " + n;
    }
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 1024> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), n);
    }
    pclose(pipe);
    std::vector<std::string> lines;
    std::istringstream stream(out);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(IsbnHyphenation, AgreesWithStdnumAcrossRangeBoundaries) {
    // Japan's registrant ranges at both ends of each length, other groups of one to
    // five digits, and 979.
    const std::vector<std::string> cases{
        "9784000000000", "9784199999994", "9784200000008", "9784699999999", "9784700000003",
        "9784849999992", "9784850000007", "9784899999997", "9784900000001", "9784949999991",
        "9784950000006", "9784999999996", "9784061234567", "9780000000002", "9781999999995",
        "9783540123453", "9786550000004", "9786210000009", "9789537000004", "9789930999998",
        "9789993600008", "9791000000008",
    };
    const std::vector<std::string> theirs = StdnumFormat(cases);
    ASSERT_EQ(theirs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::optional<std::string> ours = HyphenateIsbn(cases[i]);
        ASSERT_TRUE(ours) << cases[i];
        EXPECT_EQ(*ours, theirs[i]) << cases[i];
    }
}

TEST(IsbnHyphenation, RefusesNumbersOutsideEveryRange) {
    // Unassigned registrants (979-8-9…, 979-12-3…, 978-65-1…, 978-99999-9…) and groups
    // not given out (979-0 is the ISMN's, 979-13): stdnum leaves them in fewer parts.
    const std::vector<std::string> cases{"9798900000008", "9791234567896", "9786512345679",
                                         "9789999999991", "9790000000001", "9791300000005"};
    const std::vector<std::string> theirs = StdnumFormat(cases);
    ASSERT_EQ(theirs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_FALSE(HyphenateIsbn(cases[i])) << cases[i];
        EXPECT_LT(std::count(theirs[i].begin(), theirs[i].end(), '-'), 4) << theirs[i];
    }
}

}  // namespace
}  // namespace zelba
