// Template files that are broken or built to harm: each is refused with one message naming
// it, without expanding an entity, reading past the size bound or recursing with the
// nesting; one bad template refuses that template alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sheets/template_catalogue.h"
#include "sheets/template_file.h"

namespace zelba {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// A sheet that reads without fault, put beside broken ones to show that it survives them. Its
// labels reach 10 + 50 + 40 = 100 mm across and 10 + 30 + 20 = 60 mm down.
const char kGood[] = R"(<Template brand="T" part="GOOD" size="A4">
<Label-rectangle id="0" width="40mm" height="20mm"><Layout nx="2" ny="2" x0="10mm" y0="10mm" dx="50mm" dy="30mm"/></Label-rectangle>
</Template>)";

std::string Wrapped(const std::string& templates) {
    return "<?xml version=\"1.0\"?>\n<Glabels-templates>\n" + templates +
           "\n</Glabels-templates>\n";
}

// Each of the nine entities holds ten of the one before, so &lol9; stands for 10^9 copies of
// "lol", some 3 GB from less than a kilobyte of text. It is used in a brand attribute, where a
// reader that expands entities would have to build it.
std::string BillionLaughs() {
    std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        text += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            text += i == 1 ? "&lol;" : "&lol" + std::to_string(i - 1) + ";";
        text += "\">\n";
    }
    return text +
           "]>\n<Glabels-templates><Template brand=\"&lol9;\" part=\"X\"/></Glabels-templates>";
}

// The tags are balanced and the text is well-formed XML, so the depth alone can be the reason for
// refusing it.
std::string DeepNesting(int depth) {
    std::string text = "<Glabels-templates>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</Glabels-templates>";
}

TEST(TemplateFaults, RefusesAHostileOrBrokenFileWholeWithOneMessage) {
    const std::string good = Wrapped(kGood);
    struct Case {
        const char* name;
        std::string text;
        // A fragment that the message has to contain, not the whole of it.
        const char* why;
    };
    // Several cases carry a whole good template, so a reader that merely skipped the bad part
    // would return it and fail the test. The undeclared entity comes without a DOCTYPE, which
    // keeps it from being refused for that reason first. The oversized text is valid XML followed
    // by as many spaces as the bound allows in all, so only its length is wrong.
    const Case cases[] = {
        {"billion laughs", BillionLaughs(), "DOCTYPE"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE t [<!ENTITY x SYSTEM \"/etc/passwd\">]>\n"
         "<Glabels-templates><Template brand=\"&x;\" part=\"X\"/></Glabels-templates>",
         "DOCTYPE"},
        {"external DTD",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE t SYSTEM \"http://example.com/t.dtd\">\n" + good,
         "DOCTYPE"},
        {"undeclared entity", Wrapped("<Template brand=\"&x;\" part=\"X\"/>"), "undefined entity"},
        {"deep nesting", DeepNesting(100000), "deeper than 32"},
        {"truncated", good.substr(0, good.size() / 2), "line"},
        {"malformed", Wrapped("<Template brand=\"T\" part=\"X\"></Label-rectangle>"),
         "mismatched tag"},
        {"not XML", "width=40mm height=20mm\n", "not well-formed"},
        {"empty", "", "no element found"},
        {"too large", Wrapped(kGood) + std::string(kLargestTemplateFile, ' '), "8 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateFile file = ReadTemplateText(c.text, "hostile.xml", Language::English);
        EXPECT_TRUE(file.templates.empty());
        // One message even where several things are wrong, and checked with ASSERT because
        // faults[0] is read next.
        ASSERT_EQ(file.faults.size(), 1u);
        EXPECT_THAT(file.faults[0], StartsWith("hostile.xml: refused: "));
        EXPECT_THAT(file.faults[0], HasSubstr(c.why));
        // "lollol" would show that the message repeats expanded entity text, and "root:" that the
        // file named by the external entity had been opened and quoted.
        EXPECT_THAT(file.faults[0], testing::Not(HasSubstr("lollol")));
        EXPECT_THAT(file.faults[0], testing::Not(HasSubstr("root:")));
    }
}

// The whole message follows the language, including the words for "refused", so a search for the
// English marker finds nothing here.
TEST(TemplateFaults, SaysTheRefusalInJapanese) {
    const TemplateFile file = ReadTemplateText(BillionLaughs(), "t.xml", Language::Japanese);
    EXPECT_THAT(file.faults, ElementsAre("t.xml: 読み込みません: 文書型宣言（DOCTYPE）があります"));
}

// Gives each test an empty folder of its own and removes it with all that was written there.
class TemplateFolder : public testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zelba-sheets-XXXXXX";
        // A failed ASSERT in SetUp keeps the test body from running, so no test writes to an empty
        // folder_.
        ASSERT_NE(mkdtemp(name), nullptr);
        folder_ = name;
    }
    void TearDown() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

    // Binary mode keeps the bytes as given, and the file is closed before the path is returned, so
    // it can be read at once.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_ + '/' + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::string folder_;
};

TEST_F(TemplateFolder, RefusesAHugeSparseFileWithoutReadingIt) {
    const std::string path = folder_ + "/huge.xml";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // 100 << 20 is 104,857,600 bytes, against a bound of 8,388,608. The length is set without
    // writing any data.
    ASSERT_EQ(ftruncate(fd, 100 << 20), 0);  // 100 MB of nothing on the disk
    close(fd);
    const TemplateFile file = ReadTemplateFile(path, Language::English);
    EXPECT_THAT(file.faults, ElementsAre(path + ": refused: larger than 8 MiB"));
}

// Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does here,
// so a reader that waited would hang the test.
TEST_F(TemplateFolder, RefusesWhatIsNoRegularFileWithoutWaiting) {
    const std::string fifo = folder_ + "/fifo.xml";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THAT(ReadTemplateFile(fifo, Language::English).faults,
                ElementsAre(fifo + ": refused: not a regular file"));
    // A file that cannot be opened is reported like any other refusal, with the system's own error
    // text as the reason.
    EXPECT_THAT(ReadTemplateFile(folder_ + "/missing.xml", Language::English).faults,
                ElementsAre(folder_ + "/missing.xml: refused: No such file or directory"));
}

TEST_F(TemplateFolder, LoadsTheOtherFilesBesideARefusedOne) {
    Write("a-hostile.xml", BillionLaughs());
    // Wrapped puts 42 characters before the template, so 60 cuts inside the brand attribute, just
    // after its T.
    Write("b-truncated.template", Wrapped(kGood).substr(0, 60));
    Write("c-good.xml", Wrapped(kGood));
    // Neither loaded nor reported: AddFolder passes over a file with this ending in silence.
    Write("notes.txt", "not a template file");
    TemplateCatalogue catalogue(Language::English);
    catalogue.AddFolder(folder_);
    ASSERT_EQ(catalogue.Templates().size(), 1u);
    EXPECT_EQ(catalogue.Templates()[0].part, "GOOD");
    ASSERT_EQ(catalogue.Faults().size(), 2u);
    // The faults come in the order of the file names.
    EXPECT_THAT(catalogue.Faults()[0], StartsWith(folder_ + "/a-hostile.xml: refused: "));
    EXPECT_THAT(catalogue.Faults()[1], StartsWith(folder_ + "/b-truncated.template: refused: "));
}

TEST(TemplateFaults, RefusesATemplateWithNumbersOutOfRangeAndKeepsTheOthers) {
    struct Case {
        const char* name;
        std::string templateText;
        const char* why;
    };
    // The label argument is an opening tag only; the closing one is added here after the layout. A
    // case about the paper replaces the default size.
    auto sheet = [](const std::string& label, const std::string& layout,
                    const std::string& size = "size=\"A4\"") {
        return "<Template brand=\"T\" part=\"BAD\" " + size + ">" + label + layout +
               "</Label-rectangle></Template>";
    };
    // This label and the layout below are valid together, so a case that swaps one of them fails
    // for that one reason.
    const std::string label = R"(<Label-rectangle id="0" width="40mm" height="20mm">)";
    const std::string layout = R"(<Layout nx="2" ny="2" x0="10mm" y0="10mm" dx="50mm" dy="30mm"/>)";
    // Worked on A4, 210 by 297 mm: five across end at 10 + 4 × 45 + 40 = 230 mm, ten down at 10 +
    // 9 × 30 + 20 = 300 mm. The absurd count stays within 10000 each way and covers only 10 by 10
    // mm, so just the total of a million is wrong. A margin of 10 mm on both sides uses up the
    // label's whole 20 mm height. The negative pitch would place its labels at 100 and 50 mm, both
    // on the paper, and is refused all the same.
    const Case cases[] = {
        {"negative width", sheet(R"(<Label-rectangle id="0" width="-40mm" height="20mm">)", layout),
         "the label's size is not positive"},
        {"zero height", sheet(R"(<Label-rectangle id="0" width="40mm" height="0">)", layout),
         "the label's size is not positive"},
        {"no length", sheet(R"(<Label-rectangle id="0" width="forty" height="20mm">)", layout),
         "width=\"forty\" is no length"},
        {"negative round",
         sheet(R"(<Label-rectangle id="0" width="40mm" height="20mm" round="-1mm">)", layout),
         "negative"},
        {"margin over the label", sheet(label + R"(<Markup-margin size="10mm"/>)", layout),
         "margin"},
        {"no layout", sheet(label, ""), "no layout"},
        {"zero across",
         sheet(label, R"(<Layout nx="0" ny="2" x0="1mm" y0="1mm" dx="1mm" dy="1mm"/>)"),
         "1 to 10000"},
        {"count not a number",
         sheet(label, R"(<Layout nx="two" ny="2" x0="1mm" y0="1mm" dx="1mm" dy="1mm"/>)"),
         "nx=\"two\" is no whole number"},
        {"absurd count",
         sheet(R"(<Label-rectangle id="0" width="0.01mm" height="0.01mm">)",
               R"(<Layout nx="1000" ny="1000" x0="0" y0="0" dx="0.01mm" dy="0.01mm"/>)"),
         "more than 10000 labels"},
        {"off the right",
         sheet(label, R"(<Layout nx="5" ny="2" x0="10mm" y0="10mm" dx="45mm" dy="30mm"/>)"),
         "run off the paper"},
        {"off the bottom",
         sheet(label, R"(<Layout nx="1" ny="10" x0="10mm" y0="10mm" dx="0" dy="30mm"/>)"),
         "run off the paper"},
        {"before the top",
         sheet(label, R"(<Layout nx="1" ny="1" x0="10mm" y0="-5mm" dx="0" dy="0"/>)"),
         "run off the paper"},
        {"negative pitch",
         sheet(label, R"(<Layout nx="2" ny="1" x0="100mm" y0="10mm" dx="-50mm" dy="0"/>)"),
         "pitch is out of range"},
        {"unknown paper", sheet(label, layout, "size=\"Napkin\""), "unknown paper size 'Napkin'"},
        {"other paper without size", sheet(label, layout, "size=\"Other\""),
         "the paper's size is not positive"},
        {"no label",
         "<Template brand=\"T\" part=\"BAD\" size=\"A4\"><Meta category=\"x\"/></Template>",
         "no label"},
    };
    // The broken template comes first, so GOOD is reached only if the reader carries on after a
    // fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemplateFile file =
            ReadTemplateText(Wrapped(c.templateText + "\n" + kGood), "bad.xml", Language::English);
        ASSERT_EQ(file.templates.size(), 1u);
        EXPECT_EQ(file.templates[0].part, "GOOD");
        ASSERT_EQ(file.faults.size(), 1u);
        EXPECT_THAT(file.faults[0], StartsWith("bad.xml: line 3: T BAD: "));
        EXPECT_THAT(file.faults[0], HasSubstr(c.why));
    }
}

}  // namespace
}  // namespace zelba
