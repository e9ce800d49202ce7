// Our own file of Japanese sheets: every entry loads, names the maker's product page, and
// puts its labels on the paper.
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sheets/template_catalogue.h"
#include "sheets/template_file.h"
#include "sheets/template_folders.h"

namespace zelba {
namespace {

using testing::ElementsAre;

// Counts opening tags in the raw text, apart from the XML reader, so that a sheet the reader drops
// silently shows as a difference. The space in the pattern keeps longer tag names that begin alike
// out of the count.
int TemplatesInText(const std::string& path) {
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::regex opening("<Template ");
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), opening),
                             std::sregex_iterator()));
}

TEST(OwnTemplates, LoadWholeEachWithItsMakersPage) {
    const TemplateFile file = ReadTemplateFile(ZELBA_OWN_TEMPLATES, Language::English);
    // ElementsAre() with no arguments matches an empty list and, unlike a test of empty(), prints
    // the faults when there are some.
    EXPECT_THAT(file.faults, ElementsAre());
    EXPECT_TRUE(file.unsupported.empty());
    EXPECT_TRUE(file.equivalents.empty());
    // Stops here on an empty list, for which the loop below would check nothing and pass.
    ASSERT_FALSE(file.templates.empty());
    EXPECT_EQ(int(file.templates.size()), TemplatesInText(ZELBA_OWN_TEMPLATES));
    const std::set<std::string> makers = {"A-ONE", "Kokuyo", "Plus", "Elecom"};
    for (const LabelTemplate& sheet : file.templates) {
        SCOPED_TRACE(TemplateId(sheet));
        EXPECT_TRUE(makers.contains(sheet.brand));
        EXPECT_TRUE(sheet.source.starts_with("https://")) << sheet.source;
        EXPECT_EQ(sheet.paper, "A4");
        for (const LabelLayout& layout : sheet.layouts) {
            // Inside the paper exactly, not only within the reader's rounding allowance.
            EXPECT_GE(layout.left, 0);
            EXPECT_GE(layout.top, 0);
            // The right edge of the last column. Three labels 70 wide at a step of 70 from 0 end
            // at 2 × 70 + 70 = 210, which must pass; the 1e-9 only absorbs floating-point error.
            EXPECT_LE(layout.left + (layout.across - 1) * layout.stepAcross + sheet.labelWidth,
                      210 + 1e-9);
            EXPECT_LE(layout.top + (layout.down - 1) * layout.stepDown + sheet.labelHeight,
                      297 + 1e-9);
            // Neighbouring labels do not overlap.
            EXPECT_TRUE(layout.across == 1 || layout.stepAcross >= sheet.labelWidth - 1e-9);
            // A single row has no neighbour, so its step may be anything, 0 included.
            EXPECT_TRUE(layout.down == 1 || layout.stepDown >= sheet.labelHeight - 1e-9);
        }
    }
}

TEST(OwnTemplates, GiveEachSheetItsMakersCountAndLabelSize) {
    struct Case {
        const char* id;
        int count;
        double width, height;
    };
    const Case cases[] = {
        {"a-one:28919", 12, 86.4, 42.3}, {"kokuyo:kpc-e1121-20n", 12, 86.4, 42.3},
        {"a-one:31538", 21, 70, 42.3},   {"a-one:28947", 24, 66, 33.9},
        {"a-one:72224", 24, 66, 33.9},   {"a-one:28315", 24, 66, 33.9},
        {"a-one:80321", 24, 66, 33.9},   {"elecom:edt-fba24100", 24, 66, 33.9},
        {"a-one:28388", 44, 48.3, 25.4}, {"a-one:28368", 44, 48.3, 25.4},
        {"a-one:31516", 44, 48.3, 25.4}, {"a-one:28765", 65, 38.1, 21.2},
        {"a-one:28485", 65, 38.1, 21.2},
    };
    TemplateCatalogue catalogue(Language::English);
    catalogue.AddFile(ZELBA_OWN_TEMPLATES);
    // Ties the table to the file: a sheet added to either needs its entry in the other.
    EXPECT_EQ(catalogue.Templates().size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const LabelTemplate* sheet = catalogue.Find(c.id);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->LabelCount(), c.count);
        EXPECT_DOUBLE_EQ(sheet->labelWidth, c.width);
        EXPECT_DOUBLE_EQ(sheet->labelHeight, c.height);
    }
}

TEST(OwnTemplates, AreFoundByMakerAndPartInAnyCaseBesideGlabelsOnes) {
    TemplateCatalogue catalogue(Language::English);
    catalogue.AddFile("/usr/share/libglabels-3.0/templates/hisago-templates.xml");
    catalogue.AddFile(ZELBA_OWN_TEMPLATES);
    // Runs after both files are added, so an equivalent can be resolved whichever of them holds
    // its original.
    catalogue.ResolveEquivalents();
    const LabelTemplate* sheet = catalogue.Find("A-ONE:28315");
    ASSERT_NE(sheet, nullptr);
    // Compares pointers: every spelling must lead to the same entry, not to an equal copy.
    EXPECT_EQ(catalogue.Find("a-one:28315"), sheet);
    EXPECT_EQ(catalogue.Find("A-One:28315"), sheet);
    // The table above has 13 sheets, two of them from other makers, which leaves 11.
    EXPECT_EQ(catalogue.OfBrand("a-one").size(), 11u);
    // A 44-label sheet of each maker at 48.3 × 25.4 mm.
    std::vector<std::string> ids;
    // The search may find further sheets of this size, so the check below asks for a superset. One
    // of its ids comes from the glabels file, which must be installed for the test to pass.
    for (const LabelTemplate* same : catalogue.Matching("48.3x25.4"))
        ids.push_back(TemplateId(*same));
    EXPECT_THAT(
        ids, testing::IsSupersetOf({"A-ONE:28388", "A-ONE:28368", "A-ONE:31516", "Hisago:ELM022"}));
}

TEST(OwnTemplates, LieBesideTheProgramsAndAreFoundThere) {
    // The other tests take the path in ZELBA_OWN_TEMPLATES; here the lookup used at run time has
    // to find the file by itself.
    const std::string found = OwnTemplateFile();
    EXPECT_TRUE(found.ends_with(std::string("/") + kOwnTemplateFileName)) << found;
    EXPECT_TRUE(ReadTemplateFile(found, Language::English).faults.empty()) << found;
}

}  // namespace
}  // namespace zelba
