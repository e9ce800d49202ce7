/*
 * Checks the reader beneath the catalogue: how lengths and paper names become millimetres, and how
 * one file is sorted into templates, equivalents, unsupported shapes and refused sheets, with a
 * fault for each refusal. ReadTemplateFile works on a single file, so an equivalent stays a pair
 * of names here and is not resolved. The fixture covers the units and papers, the installed
 * libglabels file real sheets with known errors.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sheets/template_file.h"
#include "sheets/template_lengths.h"

namespace zelba {
namespace {

using testing::ElementsAre;

const std::string kSmall = std::string(ZELBA_SHEETS_TEST_DATA) + "/small-templates.xml";
const std::string kHisago = "/usr/share/libglabels-3.0/templates/hisago-templates.xml";

// Compares the part exactly, case included, and ignores the brand. The pointer leads into
// file.templates, so it is good only while that file lives unchanged; null means no such sheet.
const LabelTemplate* Part(const TemplateFile& file, const std::string& part) {
    for (const LabelTemplate& sheet : file.templates) {
        if (sheet.part == part)
            return &sheet;
    }
    return nullptr;
}

TEST(TemplateLengths, TakesEveryUnitOfTheFormatToMillimetres) {
    struct Case {
        const char* text;
        double millimetres;
    };
    // A bare number is in points, 72 to the inch, so "72" equals "1in". A pica is 12 points, or
    // 25.4 / 6 = 4.2333 mm. A negative length is read without complaint here; whether it suits a
    // label is judged when the template is checked.
    const Case cases[] = {
        {"48.3mm", 48.3}, {"2.5cm", 25}, {"1in", 25.4},   {"0.0625in", 1.5875},
        {"72pt", 25.4},   {"72", 25.4},  {"1pc", 4.2333}, {" 3 mm ", 3},
        {"0", 0},         {"-2mm", -2},  {"1e1mm", 10},
    };
    for (const Case& c : cases) {
        const auto length = TemplateLength(c.text);
        ASSERT_TRUE(length.has_value()) << c.text;
        // The tolerance allows for the pica's value, which is rounded to four places in the table.
        EXPECT_NEAR(*length, c.millimetres, 1e-3) << c.text;
    }
    // "1e308in" is a finite number until the factor 25.4 takes it past the largest double, so the
    // result has to be checked as well as the text. "nan" and "inf" would pass a plain strtod.
    for (const char* bad :
         {"", "mm", "12 furlongs", "1,5mm", "nan", "inf", "1e999mm", "1e308in", "2 m"})
        EXPECT_FALSE(TemplateLength(bad).has_value()) << bad;
}

TEST(TemplateLengths, KnowsThePapersLabelSheetsAreSoldOn) {
    EXPECT_DOUBLE_EQ(NamedPaperSize("A4")->width, 210);
    EXPECT_DOUBLE_EQ(NamedPaperSize("A4")->height, 297);
    EXPECT_DOUBLE_EQ(NamedPaperSize("US-Letter")->width, 215.9);
    EXPECT_DOUBLE_EQ(NamedPaperSize("US-Letter")->height, 279.4);
    // "Other" has no size of its own: such a template states its width and height itself. Names
    // are matched with their case, so "a4" is unknown.
    EXPECT_FALSE(NamedPaperSize("Other").has_value());
    EXPECT_FALSE(NamedPaperSize("a4").has_value());
}

TEST(TemplateFile, ReadsEveryUnitAndPaperOfASmallFile) {
    const TemplateFile file = ReadTemplateFile(kSmall, Language::English);
    EXPECT_THAT(file.faults, ElementsAre());
    // Templates only; the fixture's one equivalent and two unsupported shapes are kept in their
    // own lists.
    ASSERT_EQ(file.templates.size(), 4u);

    const LabelTemplate* mm = Part(file, "MM-44");
    ASSERT_NE(mm, nullptr);
    EXPECT_EQ(mm->brand, "Test");
    EXPECT_EQ(mm->description, "Millimetres, 44 labels");
    EXPECT_EQ(mm->paper, "A4");
    EXPECT_DOUBLE_EQ(mm->paperWidth, 210);
    // Lengths given in millimetres must come through unchanged, while converted ones are compared
    // within 1e-9 for rounding.
    EXPECT_DOUBLE_EQ(mm->labelWidth, 48.3);
    EXPECT_DOUBLE_EQ(mm->labelHeight, 25.4);
    EXPECT_DOUBLE_EQ(mm->round, 2);
    EXPECT_DOUBLE_EQ(mm->waste, 1);
    EXPECT_DOUBLE_EQ(mm->margin, 1.5);
    EXPECT_EQ(mm->source, "https://example.com/mm-44");
    EXPECT_EQ(mm->file, kSmall);
    EXPECT_EQ(mm->LabelCount(), 44);

    const LabelTemplate* in = Part(file, "IN-30");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->description, "Inches, 30 labels");  // description without the underscore
    EXPECT_DOUBLE_EQ(in->paperHeight, 279.4);
    // 2.625 in × 25.4.
    EXPECT_NEAR(in->labelWidth, 66.675, 1e-9);
    EXPECT_NEAR(in->waste, 1.5875, 1e-9);
    EXPECT_NEAR(in->layouts[0].left, 4.7625, 1e-9);
    EXPECT_NEAR(in->layouts[0].stepAcross, 69.85, 1e-9);
    // A template without a source gives an empty string and no fault.
    EXPECT_EQ(in->source, "");

    const LabelTemplate* pt = Part(file, "PT-OTHER");
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->paper, "Other");
    EXPECT_NEAR(pt->paperWidth, 73.025, 1e-9);
    // 351 points: 351 / 72 × 25.4 = 123.825 mm.
    EXPECT_NEAR(pt->paperHeight, 123.825, 1e-9);  // no unit: points
    EXPECT_NEAR(pt->labelWidth, 69.85, 1e-9);
    EXPECT_EQ(pt->LabelCount(), 7);

    const LabelTemplate* cm = Part(file, "CM-TWO");
    ASSERT_NE(cm, nullptr);
    ASSERT_EQ(cm->layouts.size(), 2u);
    EXPECT_DOUBLE_EQ(cm->layouts[1].top, 100);
    EXPECT_DOUBLE_EQ(cm->layouts[1].stepDown, 35);
    // The labels of both layouts are added together.
    EXPECT_EQ(cm->LabelCount(), 7);
}

TEST(TemplateFile, ListsEquivalentsAndTheShapesItDoesNotLayOut) {
    const TemplateFile file = ReadTemplateFile(kSmall, Language::English);
    ASSERT_EQ(file.equivalents.size(), 1u);
    EXPECT_EQ(file.equivalents[0].brand, "Test");
    EXPECT_EQ(file.equivalents[0].part, "MM-44-SAME");
    EXPECT_EQ(file.equivalents[0].sameAs, "MM-44");
    ASSERT_EQ(file.unsupported.size(), 2u);
    EXPECT_EQ(file.unsupported[0].part, "ROUND");
    EXPECT_EQ(file.unsupported[0].shape, "Label-round");
    EXPECT_EQ(file.unsupported[1].part, "CD");
    EXPECT_EQ(file.unsupported[1].shape, "Label-cd");
    // An unsupported shape is not an error, so it is neither refused nor reported as a fault.
    EXPECT_TRUE(file.refused.empty());
}

TEST(TemplateFile, ReadsGlabelsHisagoSheets) {
    const TemplateFile file = ReadTemplateFile(kHisago, Language::English);
    // Four of its sheets put labels off the A4 (ELM024's four rows of 120 mm at a pitch of
    // 130 mm, GB865's six columns of 42.8 mm, OP3005's and OP3010's second column of 83.8 mm
    // at 19.3 + 87.6 mm): each is refused with its line.
    const std::string named = kHisago + ": line ";
    EXPECT_THAT(file.faults,
                ElementsAre(named + "184: Hisago ELM024: the labels run off the paper",
                            named + "390: Hisago GB865: the labels run off the paper",
                            named + "416: Hisago OP3005: the labels run off the paper",
                            named + "490: Hisago OP3010: the labels run off the paper"));
    // The refused sheets as brand:part ids, in the same order as their faults.
    EXPECT_THAT(file.refused,
                ElementsAre("Hisago:ELM024", "Hisago:GB865", "Hisago:OP3005", "Hisago:OP3010"));
    // 208 templates: 73 rectangular sheets (4 refused), 132 equal to another, 3 of other
    // shapes.
    EXPECT_EQ(file.templates.size(), 69u);
    EXPECT_EQ(file.equivalents.size(), 132u);
    EXPECT_EQ(file.unsupported.size(), 3u);

    // <Label-rectangle width="48.3mm" height="25.4mm" round="0mm">
    //   <Layout nx="4" ny="11" x0="8.4mm" y0="8.8mm" dx="48.3mm" dy="25.4mm"/>
    const LabelTemplate* elm022 = Part(file, "ELM022");
    ASSERT_NE(elm022, nullptr);
    EXPECT_EQ(elm022->brand, "Hisago");
    EXPECT_EQ(elm022->paper, "A4");
    EXPECT_DOUBLE_EQ(elm022->labelWidth, 48.3);
    EXPECT_DOUBLE_EQ(elm022->labelHeight, 25.4);
    EXPECT_DOUBLE_EQ(elm022->round, 0);
    ASSERT_EQ(elm022->layouts.size(), 1u);
    // The pitch equals the label size, so the labels touch. They end at 8.4 + 4 × 48.3 = 201.6 mm
    // and 8.8 + 11 × 25.4 = 288.2 mm, inside the A4.
    const LabelLayout& layout = elm022->layouts[0];
    EXPECT_EQ(layout.across, 4);
    EXPECT_EQ(layout.down, 11);
    EXPECT_DOUBLE_EQ(layout.left, 8.4);
    EXPECT_DOUBLE_EQ(layout.top, 8.8);
    EXPECT_DOUBLE_EQ(layout.stepAcross, 48.3);
    EXPECT_DOUBLE_EQ(layout.stepDown, 25.4);
    EXPECT_EQ(elm022->source, "https://www.hisago.co.jp/Search/detail.asp?id=ELM022");
}

}  // namespace
}  // namespace zelba
