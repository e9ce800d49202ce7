// The SVG with its texts as glyph outlines: a path per text in the text's colour, filled
// from the outlines the PDF fills, everything else as the SVG with characters has it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "encoding/encoders.h"
#include "render/pdf_writer.h"
#include "render/picture_making.h"
#include "render/picture_output.h"
#include "render/publication_picture.h"
#include "render/svg_writer.h"
#include "support/file_bytes.h"

namespace zelba {
namespace {

// The three channels differ, so a writer that swapped or dropped one would fail: this colour has
// to come out as #c81020.
constexpr Colour kRed{200, 16, 32};

// Line ends are dropped, so two documents that differ only in a final newline give equal lists.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines that do not start with the prefix.
std::vector<std::string> LinesWithout(const std::string& text, const std::string& prefix) {
    // Works only because the writer puts each element on a line of its own. The order of the kept
    // lines survives, so comparing two results also compares the order of the elements.
    std::vector<std::string> kept;
    for (const std::string& line : Lines(text)) {
        if (!line.starts_with(prefix))
            kept.push_back(line);
    }
    return kept;
}

// Keeps the picture's order, which the tests rely on to pair the n-th text with the n-th path of
// the document.
std::vector<PlacedText> TextsOf(const SymbolPicture& picture) {
    std::vector<PlacedText> texts;
    for (const Primitive& p : picture.primitives) {
        if (const auto* text = std::get_if<PlacedText>(&p))
            texts.push_back(*text);
    }
    return texts;
}

// One picture to sweep over; the label serves only to name it in failure messages.
struct Case {
    const char* label;
    SymbolPicture picture;
};

// A book's two tiers with the price line given.
SymbolPicture BookPicture(const char* lowerText) {
    // Only the price line varies between callers: a plain Y for the general sweep, a yen sign for
    // the test of its strokes.
    PublicationPicture book;
    book.form = PublicationForm::Book;
    book.codeDigits = "000978406123456";
    book.lowerCodeDigits = "000192009301500";
    book.upperText = "ISBN978-4-06-123456-7";
    book.lowerText = lowerText;
    return MakePublicationPicture(book, FactoryOptions(SymbolKind::J));
}

std::vector<Case> Pictures() {
    // The code goes in twice, once encoded as the bar pattern and once as it stands. A dpi of 0 is
    // what every symbol but the 300 dpi one gets.
    const auto symbol = [](SymbolKind kind, const char* code, Colour colour, std::int32_t dpi = 0) {
        SymbolOptions o = FactoryOptions(kind);
        o.Dpi = dpi;
        return MakeSymbolPicture(kind, o, EncodeSymbol(kind, code), code, colour);
    };
    return {
        {"jan13", symbol(SymbolKind::J, "000491234567890", kBlack)},
        {"jan8 in red", symbol(SymbolKind::S, "000000004901234", kRed)},
        {"itf14", symbol(SymbolKind::I, "001491234567890", kBlack)},
        {"jan13 for 300 dpi", symbol(SymbolKind::J, "000491234567890", kBlack, 300)},
        {"book", BookPicture("C0093 Y1500E")},
    };
}

TEST(OutlineSvg, HoldsOnePathPerTextInItsColourAndEverythingElseUnchanged) {
    ASSERT_TRUE(SymbolTextFont().HasGlyphs()) << "the symbol font is needed for outlines";
    for (const Case& c : Pictures()) {
        const std::string font = SvgDocument(c.picture);
        const std::string outline = SvgDocument(c.picture, TextForm::Outline);
        EXPECT_EQ(outline.find("<text"), std::string::npos) << c.label;
        const std::vector<std::string> paths = Lines(outline);
        std::vector<std::string> pathLines;
        for (const std::string& line : paths) {
            if (line.starts_with("<path "))
                pathLines.push_back(line);
        }
        const std::vector<PlacedText> texts = TextsOf(c.picture);
        // Has to stop the test on a mismatch, since the loop below indexes the paths by the number
        // of texts. One path per text holds here because each of these texts has something to
        // fill; a text of blanks would give none.
        ASSERT_EQ(pathLines.size(), texts.size()) << c.label;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Seven characters and the terminator are needed, as in #c81020 for the red picture.
            char colour[16];
            std::snprintf(colour, sizeof colour, "#%02x%02x%02x", texts[i].colour.red,
                          texts[i].colour.green, texts[i].colour.blue);
            // The leading quote closes the attribute before the fill, so the match covers the
            // whole end of the element and allows nothing after the colour.
            EXPECT_TRUE(pathLines[i].ends_with(std::string("\" fill=\"") + colour + "\"/>"))
                << c.label << ": " << pathLines[i].substr(pathLines[i].size() - 40);
        }
        // The head, the fills and their order as the SVG with characters has them.
        EXPECT_EQ(LinesWithout(outline, "<path "), LinesWithout(font, "<text ")) << c.label;
    }
}

// A yen sign written as itself in the SVG with characters takes the viewer's own sign:
// the two strokes the picture crosses its Y with are left out there, and kept with the Y
// in the outlines, as the PDF draws them.
TEST(OutlineSvg, AYenSignWrittenAsItselfLeavesItsStrokesToTheViewer) {
    const SymbolPicture picture = BookPicture("C0093 \u00A51500E");
    std::size_t fills = 0;
    // Counts every filled rectangle of the picture, the yen sign's two strokes included; each test
    // result adds 0 or 1.
    for (const auto& primitive : picture.primitives)
        fills += std::holds_alternative<FilledRect>(primitive);
    const std::string font = SvgDocument(picture);
    const std::string outline = SvgDocument(picture, TextForm::Outline);
    EXPECT_NE(font.find("C0093 &#165;1500E"), std::string::npos);
    EXPECT_EQ(testing::CountOf(outline, "<rect "), fills);
    EXPECT_EQ(testing::CountOf(font, "<rect "), fills - 2) << "the yen sign's two strokes";
}

// Walks the document once, text by text, and compares the command letters of each path with the
// steps that PlacedTextOutline gives for the same text.
TEST(OutlineSvg, EachPathTracesThePdfsOutlineOfItsText) {
    for (const Case& c : Pictures()) {
        const std::string outline = SvgDocument(c.picture, TextForm::Outline);
        std::size_t from = 0;
        for (const PlacedText& text : TextsOf(c.picture)) {
            const std::vector<OutlineStep> steps = PlacedTextOutline(text, c.picture.font);
            // The 9 is the length of the searched string, so the data starts right after its
            // opening quote. Searching on from the last closing quote moves to the next path,
            // which needs paths and texts in the same order.
            const auto start = outline.find("<path d=\"", from) + 9;
            const auto end = outline.find('"', start);
            from = end;
            const std::string data = outline.substr(start, end - start);
            std::size_t moves = 0, lines = 0, curves = 0;
            // The conditional picks which counter to raise; a step that is neither a move nor a
            // line counts as a curve.
            for (const OutlineStep& s : steps) {
                (s.kind == OutlineStep::Move   ? moves
                 : s.kind == OutlineStep::Line ? lines
                                               : curves) += 1;
            }
            // Counting letters is enough because the coordinates hold none of them. It expects
            // capital commands only: a line written with H or V would leave the L count short.
            EXPECT_EQ(std::count(data.begin(), data.end(), 'M'), moves) << c.label;
            EXPECT_EQ(std::count(data.begin(), data.end(), 'L'), lines) << c.label;
            EXPECT_EQ(std::count(data.begin(), data.end(), 'C'), curves) << c.label;
            // Every contour is closed, as the PDF closes it.
            EXPECT_EQ(std::count(data.begin(), data.end(), 'Z'), moves) << c.label;
            // The first point where the PDF's outline starts, to the writer's 3 decimals.
            double x = 0, y = 0;
            // Both numbers must be read, and white space has to part them; a comma would make the
            // result 1.
            ASSERT_EQ(std::sscanf(data.c_str(), "M%lf %lf", &x, &y), 2) << data.substr(0, 40);
            ASSERT_FALSE(steps.empty());
            // Half of the last written decimal: 12.3456 is written as 12.346, which is 0.0004
            // away.
            EXPECT_NEAR(x, steps[0].x1, 0.0005) << c.label;
            EXPECT_NEAR(y, steps[0].y1, 0.0005) << c.label;
        }
    }
}

TEST(OutlineSvg, TheDefaultAndTheOtherFormatsKeepTheirBytes) {
    for (const Case& c : Pictures()) {
        const SymbolPicture& p = c.picture;
        // Leaving out the text form must mean the same as asking for characters, both here and in
        // SvgDocument.
        EXPECT_EQ(PictureBytes(p, PictureFormat::Svg), SvgDocument(p)) << c.label;
        EXPECT_EQ(PictureBytes(p, PictureFormat::Svg, TextForm::Font), SvgDocument(p)) << c.label;
        EXPECT_EQ(PictureBytes(p, PictureFormat::Svg, TextForm::Outline),
                  SvgDocument(p, TextForm::Outline))
            << c.label;
        for (const PictureFormat format :
             {PictureFormat::Emf, PictureFormat::Png, PictureFormat::Pdf}) {
            // The text form must make no difference to these formats. Since the picture is written
            // twice, bytes that change from one call to the next would fail here as well.
            EXPECT_EQ(PictureBytes(p, format, TextForm::Outline), PictureBytes(p, format))
                << c.label << " " << FactsOf(format).extension;
        }
    }
}

TEST(OutlineSvg, ATextWithNothingToFillLeavesNoPath) {
    SymbolPicture p;
    p.width = p.height = p.outputWidth = p.outputHeight = 40;
    p.font = SymbolTextFont().Face();
    // Gives the document one element that must remain when the text yields none.
    p.primitives.push_back(FilledRect{{0, 0, 40, 40}, kWhite});
    PlacedText spaces;
    // One advance per character, so the text is well formed and takes up 20 units, yet its glyphs
    // have no contours.
    spaces.text = {' ', ' '};
    spaces.advances = {10, 10};
    spaces.emHeight = spaces.cellHeight = 20;
    p.primitives.push_back(spaces);
    const std::string outline = SvgDocument(p, TextForm::Outline);
    EXPECT_EQ(outline.find("<path"), std::string::npos) << outline;
    EXPECT_EQ(outline.find("<text"), std::string::npos) << outline;
    // The outline has no path to remove at this point, so this asks that the blank text leaves no
    // line at all behind, not even an empty one.
    EXPECT_EQ(LinesWithout(outline, "<path "), LinesWithout(SvgDocument(p), "<text "));
}

}  // namespace
}  // namespace zelba
