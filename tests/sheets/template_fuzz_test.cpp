// Mutated template files from a fixed seed: the small fixture and glabels' Hisago file with
// bytes flipped, spans cut, doubled or moved, numbers replaced by extreme ones and elements
// opened without end. Whatever the reader makes of them, it never crashes (the sanitizer
// build sees every access), every message names the file, and every template it gives is
// one whose labels lie on its paper.
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "sheets/label_places.h"
#include "sheets/template_checks.h"
#include "sheets/template_file.h"

namespace zelba {
namespace {

constexpr int kCases = 3000;

std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Mutate(std::string text, std::mt19937& random) {
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    static const char* const kNumbers[] = {"0",       "-1",   "1e308mm", "nan",
                                           "99999",   "-0mm", "1e-9",    "2147483648",
                                           "0.001mm", "inf",  "1e5in",   "-1e5pt"};
    static const char* const kPieces[] = {"<Layout nx=\"3\" ny=\"3\" x0=\"0\" y0=\"0\" dx=\"1\"/>",
                                          "<Template brand=\"X\" part=\"Y\" equiv=\"Y\"/>",
                                          "<Label-rectangle width=\"1mm\" height=\"1mm\">",
                                          "</Template>",
                                          "<Markup-margin size=\"50mm\"/>",
                                          "&",
                                          "<!DOCTYPE x>",
                                          "\xff\xfe",
                                          "]]>",
                                          "<a>"};
    const int steps = 1 + int(pick(4));
    for (int step = 0; step < steps && !text.empty(); ++step) {
        const std::size_t at = pick(text.size());
        const std::size_t span = 1 + pick(std::min<std::size_t>(200, text.size() - at));
        switch (pick(6)) {
            case 0:
                text[at] = char(text[at] ^ (1 << pick(8)));
                break;
            case 1:
                text.erase(at, span);
                break;
            case 2:
                text.insert(at, text.substr(at, span));
                break;
            case 3:
                text.insert(pick(text.size()), text.substr(at, span));
                break;
            case 4: {
                // A number of an attribute replaced by an extreme one.
                const std::size_t quote = text.find("=\"", at);
                if (quote != std::string::npos) {
                    const std::size_t end = text.find('"', quote + 2);
                    if (end != std::string::npos)
                        text.replace(quote + 2, end - quote - 2,
                                     kNumbers[pick(std::size(kNumbers))]);
                }
                break;
            }
            default:
                text.insert(at, kPieces[pick(std::size(kPieces))]);
                break;
        }
    }
    return text;
}

TEST(TemplateFuzz, NeverGivesATemplateOffItsPaperNorAMessageWithoutTheFile) {
    const std::string seeds[] = {
        Text(std::string(ZELBA_SHEETS_TEST_DATA) + "/small-templates.xml"),
        Text("/usr/share/libglabels-3.0/templates/hisago-templates.xml"),
    };
    std::mt19937 random(20270104);
    int read = 0, refused = 0;
    for (int i = 0; i < kCases; ++i) {
        const std::string text = Mutate(seeds[i % 2], random);
        const TemplateFile file = ReadTemplateText(text, "fuzzed.xml", Language::English);
        for (const std::string& fault : file.faults)
            ASSERT_EQ(fault.rfind("fuzzed.xml: ", 0), 0u) << fault;
        refused += !file.faults.empty();
        for (const LabelTemplate& sheet : file.templates) {
            ++read;
            ASSERT_EQ(TemplateGeometryFault(sheet, Language::English), "") << sheet.part;
            ASSERT_LE(sheet.LabelCount(), kMostLabelsOnASheet);
            for (const LabelPlace& place : LabelPlaces(sheet, LabelOrder::Down)) {
                ASSERT_GE(place.left, -0.5) << sheet.part;
                ASSERT_LE(place.top + sheet.labelHeight, sheet.paperHeight + 0.5) << sheet.part;
            }
        }
    }
    // The mutations reach both sides: many files still read, many are refused.
    EXPECT_GT(read, kCases);
    EXPECT_GT(refused, kCases / 4);
}

}  // namespace
}  // namespace zelba
