/*
 * Loads template files into a TemplateCatalogue and checks what it then answers: lookups by id,
 * brand, label size and listing filter, the printed listing, and the lists of faults and
 * unsupported shapes. Files go in first and ResolveEquivalents runs after the last of them;
 * lookups come only after that. The exact counts rest on the fixture and on the libglabels data
 * installed on the machine. The UserFolder tests change environment variables that the whole
 * process shares, so their fixture restores them.
 */
#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sheets/template_catalogue.h"
#include "sheets/template_folders.h"

namespace zelba {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string kSmall = std::string(ZELBA_SHEETS_TEST_DATA) + "/small-templates.xml";
const std::string kHisago = "/usr/share/libglabels-3.0/templates/hisago-templates.xml";

// Keeps the order of the lookup's result, so an ElementsAre on the ids checks the order as well as
// the members.
std::vector<std::string> Ids(const std::vector<const LabelTemplate*>& found) {
    std::vector<std::string> ids;
    for (const LabelTemplate* sheet : found)
        ids.push_back(TemplateId(*sheet));
    return ids;
}

// Adds the files in the order given and resolves equivalents once, after the last. Resolving after
// each file would miss an equivalent whose part comes in a later file.
TemplateCatalogue Loaded(std::initializer_list<std::string> files) {
    TemplateCatalogue catalogue(Language::English);
    for (const std::string& file : files)
        catalogue.AddFile(file);
    catalogue.ResolveEquivalents();
    return catalogue;
}

TEST(TemplateCatalogue, FindsBrandAndPartInAnyCase) {
    const TemplateCatalogue catalogue = Loaded({kHisago, kSmall});
    // Case is ignored in both halves of the id, but the part comes back as the file spells it.
    for (const char* id : {"Hisago:ELM022", "hisago:elm022", "HISAGO:ELM022", "hIsAgO:eLm022"}) {
        const LabelTemplate* sheet = catalogue.Find(id);
        ASSERT_NE(sheet, nullptr) << id;
        EXPECT_EQ(sheet->part, "ELM022");
        EXPECT_DOUBLE_EQ(sheet->labelWidth, 48.3);
    }
    // Near misses give null: one digit too many, a half missing, or nothing at all. Test:ROUND
    // does stand in the fixture, but as a round label, which is listed as unsupported and never
    // becomes a template.
    for (const char* id : {"Hisago:ELM0222", "ELM022", "hisago:", ":ELM022", "", "Test:ROUND"})
        EXPECT_EQ(catalogue.Find(id), nullptr) << id;
}

TEST(TemplateCatalogue, GivesAnEquivalentThePartItNames) {
    const TemplateCatalogue catalogue = Loaded({kHisago, kSmall});
    // The equivalent has its own part name and takes size, layout and description from MM-44.
    const LabelTemplate* same = catalogue.Find("test:mm-44-same");
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->part, "MM-44-SAME");
    EXPECT_DOUBLE_EQ(same->labelWidth, 48.3);
    EXPECT_EQ(same->LabelCount(), 44);
    EXPECT_EQ(same->description, "Millimetres, 44 labels");
    // Hisago's 69 sheets read and the 122 of its 132 equivalents that name one; the other
    // ten are equal to its round labels GB3019 and GB3020.
    EXPECT_EQ(catalogue.OfBrand("hisago").size(), 69u + 122u);
    // An equivalent of a round label ends among the unsupported with that label's shape. It is not
    // counted as a fault, which is why Faults() below holds four entries and not fourteen.
    EXPECT_EQ(catalogue.Find("hisago:OP3019"), nullptr);
    EXPECT_THAT(catalogue.Unsupported(), testing::Contains("Hisago OP3019 (Label-round)"));
    EXPECT_EQ(catalogue.Faults().size(), 4u);  // the four sheets refused
}

TEST(TemplateCatalogue, ResolvesAnEquivalentOfAnEquivalentAndReportsAnUnknownOne) {
    // mkdtemp overwrites the six X's in place, so the name has to be a writable array and not a
    // string literal.
    char name[] = "/tmp/zelba-sheets-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = name;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the catalogue reads it.
    std::ofstream(folder + "/e.xml")
        << "<Glabels-templates><Template brand=\"Test\" part=\"THIRD\" equiv=\"MM-44-SAME\"/>"
           "<Template brand=\"Test\" part=\"LOST\" equiv=\"NOWHERE\"/></Glabels-templates>";
    // THIRD leads to MM-44-SAME and that to MM-44, two steps into a file added later. Neither step
    // can be followed while e.xml is being read.
    const TemplateCatalogue catalogue = Loaded({folder + "/e.xml", kSmall});
    ASSERT_NE(catalogue.Find("Test:THIRD"), nullptr);
    EXPECT_EQ(catalogue.Find("Test:THIRD")->LabelCount(), 44);
    EXPECT_EQ(catalogue.Find("Test:LOST"), nullptr);
    // ElementsAre allows exactly one fault, so resolving THIRD must leave none behind.
    EXPECT_THAT(
        catalogue.Faults(),
        ElementsAre(folder + "/e.xml: Test LOST: the equivalent part NOWHERE is not known"));
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(TemplateCatalogue, FindsByBrandAlone) {
    const TemplateCatalogue catalogue = Loaded({kHisago, kSmall});
    // The fixture's four sheets come in the order of the file and the equivalent last; its round
    // and CD labels are absent.
    EXPECT_THAT(
        Ids(catalogue.OfBrand("TEST")),
        ElementsAre("Test:MM-44", "Test:IN-30", "Test:PT-OTHER", "Test:CM-TWO", "Test:MM-44-SAME"));
    EXPECT_TRUE(catalogue.OfBrand("Avery").empty());
}

TEST(TemplateCatalogue, ParsesALabelSizeAsUsersWriteIt) {
    struct Case {
        const char* text;
        double width, height;
    };
    // A bare number is in millimetres here, while in a template file it is in points. The unit may
    // follow both numbers or just the last.
    const Case cases[] = {{"40x20", 40, 20},    {"40×20", 40, 20},     {"48.3X25.4", 48.3, 25.4},
                          {"40*20", 40, 20},    {" 40 x 20 ", 40, 20}, {"40x20mm", 40, 20},
                          {"40mm×20mm", 40, 20}};
    for (const Case& c : cases) {
        const auto size = ParseLabelSize(c.text);
        ASSERT_TRUE(size.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(size->width, c.width) << c.text;
        EXPECT_DOUBLE_EQ(size->height, c.height) << c.text;
    }
    // Both sides must be present and above zero, and a third number spoils the whole text.
    for (const char* bad : {"", "40", "x20", "40x", "0x20", "-40x20", "axb", "40x20x10", "hisago"})
        EXPECT_FALSE(ParseLabelSize(bad).has_value()) << bad;
}

TEST(TemplateCatalogue, FindsByLabelSizeWithinTheTolerance) {
    const TemplateCatalogue catalogue = Loaded({kSmall});
    EXPECT_THAT(Ids(catalogue.OfSize({48.3, 25.4})), ElementsAre("Test:MM-44", "Test:MM-44-SAME"));
    // Off by 0.3 mm and 0.4 mm, this still matches; the 47.7 below is 0.6 mm off and does not. The
    // tolerance therefore lies between 0.4 and 0.6 mm on a side.
    EXPECT_THAT(Ids(catalogue.OfSize({48, 25})), ElementsAre("Test:MM-44", "Test:MM-44-SAME"));
    EXPECT_TRUE(catalogue.OfSize({47.7, 25.4}).empty());
    EXPECT_TRUE(catalogue.OfSize({25.4, 48.3}).empty());  // the label's own orientation
    EXPECT_THAT(Ids(catalogue.OfSize({66.7, 25.4})), ElementsAre("Test:IN-30"));
}

TEST(TemplateCatalogue, MatchesAListingFilterSorted) {
    const TemplateCatalogue catalogue = Loaded({kHisago, kSmall});
    struct Case {
        const char* filter;
        std::vector<std::string> ids;
    };
    // One filter string serves as an id, a size, a piece of the description or the start of an id,
    // in any case. A size finds the sheets of both files, in order of their ids.
    const Case cases[] = {
        {"test:cm-two", {"Test:CM-TWO"}},
        {"48.3x25.4",
         {"Hisago:ELM022", "Hisago:FSCK901", "Hisago:FSCK901S", "Hisago:GB901", "Test:MM-44",
          "Test:MM-44-SAME"}},
        {"48.3×25.4 mm",
         {"Hisago:ELM022", "Hisago:FSCK901", "Hisago:FSCK901S", "Hisago:GB901", "Test:MM-44",
          "Test:MM-44-SAME"}},
        {"CENTIMETRES", {"Test:CM-TWO"}},
        {"test:mm", {"Test:MM-44", "Test:MM-44-SAME"}},
        {"nothing like it", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(catalogue.Matching(c.filter)), c.ids) << c.filter;
    // An empty filter leaves nothing out.
    EXPECT_EQ(catalogue.Matching("").size(), catalogue.Templates().size());
}

TEST(TemplateCatalogue, ListsEachTemplateWithItsLabelSizeAndCount) {
    const TemplateCatalogue catalogue = Loaded({kHisago, kSmall});
    // Columns are padded to a fixed width: 12 characters of size and 7 spaces here, 8 and 12 in
    // the next listing, so both counts end in the same column. The language changes the word for
    // labels but not the description, which is the file's own.
    EXPECT_EQ(TemplateListing(catalogue, "hisago:elm022", Language::English),
              "Hisago:ELM022            48.3×25.4 mm       44 labels  A4  Rectangular labels\n");
    EXPECT_EQ(TemplateListing(catalogue, "Test:CM-TWO", Language::Japanese),
              "Test:CM-TWO              60×30 mm            7 面  A5  Centimetres, two layouts\n");
    EXPECT_EQ(TemplateListing(catalogue, "12x34", Language::English),
              "No template matches '12x34'.\n");
    EXPECT_EQ(TemplateListing(catalogue, "12x34", Language::Japanese),
              "「12x34」に合うテンプレートはありません。\n");
}

TEST(TemplateCatalogue, LetsALaterTemplateOfTheSamePartReplaceAnEarlierOne) {
    char name[] = "/tmp/zelba-sheets-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string folder = name;
    // The lower-case brand and part still name the sheet ELM022 of kHisago. A single label needs
    // no pitch, so dx and dy may be 0.
    std::ofstream(folder + "/mine.template")
        << R"(<Glabels-templates><Template brand="hisago" part="elm022" size="A4" _description="Mine">
<Label-rectangle id="0" width="40mm" height="20mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle>
</Template></Glabels-templates>)";
    TemplateCatalogue catalogue(Language::English);
    catalogue.AddFile(kHisago);
    catalogue.AddFolder(folder);
    catalogue.ResolveEquivalents();
    ASSERT_NE(catalogue.Find("Hisago:ELM022"), nullptr);
    EXPECT_EQ(catalogue.Find("Hisago:ELM022")->description, "Mine");
    // Still 69 + 122: the later sheet takes the place of the earlier one and is not added beside
    // it.
    EXPECT_EQ(catalogue.OfBrand("hisago").size(), 191u);
    std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(TemplateCatalogue, ReadsGlabelsTemplatesRefusingOnlyTheBrokenSheets) {
    TemplateCatalogue catalogue(Language::English);
    catalogue.AddFolder(GlabelsTemplateFolder());
    catalogue.ResolveEquivalents();
    // Bounds and not exact counts, since the installed templates can differ from one machine to
    // another.
    EXPECT_GT(catalogue.Templates().size(), 1400u);
    EXPECT_GT(catalogue.Unsupported().size(), 100u);
    // Every file reads; a few sheets of its 1,700 templates put labels off the paper or
    // give no length, each refused alone.
    EXPECT_LE(catalogue.Faults().size(), 20u);
    const std::string folder = GlabelsTemplateFolder();
    for (const std::string& fault : catalogue.Faults()) {
        EXPECT_THAT(fault, testing::StartsWith(folder));
        // "refused: " marks a file turned away whole. Its absence shows that each fault concerns a
        // single sheet.
        EXPECT_THAT(fault, testing::Not(HasSubstr("refused: ")));
    }
    EXPECT_NE(catalogue.Find("Avery:L7160"), nullptr);
}

// Saves both variables before each test and puts them back afterwards, also when an ASSERT ends
// the test early.
class UserFolder : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied, as a later setenv may invalidate getenv's pointer. nullopt
            // keeps an unset variable apart from an empty one.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Same order as in SetUp, because saved_ is matched by index.
        const char* names[] = {"XDG_CONFIG_HOME", "HOME"};
        for (int i = 0; i < 2; ++i) {
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    std::vector<std::optional<std::string>> saved_;
};

// The variables are read at each call, so one test can go through all three cases.
TEST_F(UserFolder, LiesInTheSettingsFolder) {
    setenv("HOME", "/home/shop", 1);
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserTemplateFolder(), "/home/shop/.config/Quorvik/labels");
    setenv("XDG_CONFIG_HOME", "/srv/config", 1);
    EXPECT_EQ(UserTemplateFolder(), "/srv/config/Quorvik/labels");
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: not taken
    EXPECT_EQ(UserTemplateFolder(), "/home/shop/.config/Quorvik/labels");
}

TEST_F(UserFolder, AddsTheUsersOwnTemplatesToTheStandardOnes) {
    char name[] = "/tmp/zelba-sheets-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string config = name;
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // ofstream creates no folders, so the path has to exist before shop.xml is written.
    std::system(("mkdir -p '" + config + "/Quorvik/labels'").c_str());
    std::ofstream(config + "/Quorvik/labels/shop.xml")
        << R"(<Glabels-templates><Template brand="Shop" part="PRICE-1" size="A4" _description="Our price labels">
<Label-rectangle id="0" width="30mm" height="15mm"><Layout nx="6" ny="18" x0="15mm" y0="13.5mm" dx="30mm" dy="15mm"/></Label-rectangle>
</Template></Glabels-templates>)";
    const TemplateCatalogue catalogue = TemplateCatalogue::Standard(Language::English);
    ASSERT_NE(catalogue.Find("shop:price-1"), nullptr);
    // 6 across by 18 down. They reach 15 + 6 × 30 = 195 mm and 13.5 + 18 × 15 = 283.5 mm, inside
    // the A4.
    EXPECT_EQ(catalogue.Find("shop:price-1")->LabelCount(), 108);
    EXPECT_NE(catalogue.Find("hisago:elm022"), nullptr);
    // Faults from the installed templates are tolerated here; one that names the user's folder is
    // not.
    for (const std::string& fault : catalogue.Faults())
        EXPECT_THAT(fault, testing::Not(HasSubstr(config)));
    std::system(("rm -rf '" + config + "'").c_str());
}

}  // namespace
}  // namespace zelba
