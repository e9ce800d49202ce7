#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "picture/layout.h"
#include "picture/picture.h"
#include "render/emf_writer.h"
#include "render/svg_writer.h"

namespace zelba {
namespace {

// A picture small enough to read every record of: a white ground, one bar and one
// text of three characters, 10 × 8 units shown at 20 × 16.
SymbolPicture SmallPicture(int outputWidth = 20, int outputHeight = 16) {
    SymbolPicture p;
    p.width = 10;
    p.height = 8;
    p.outputWidth = outputWidth;
    p.outputHeight = outputHeight;
    p.font = FontFace{"OCRB", 0.75, 1.25};
    p.primitives = {
        FilledRect{{0, 0, 10, 8}, kWhite},
        FilledRect{{2, 1, 4, 6}, kBlack},
        PlacedText{1, 6, "1 2", 5, 4, {3, 3, 3}, Colour{0x11, 0x22, 0x33}},
    };
    return p;
}

TEST(SvgWriter, SmallPictureGolden) {
    EXPECT_EQ(SvgDocument(SmallPicture()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"20\" "
              "height=\"16\" viewBox=\"0 0 10 8\" preserveAspectRatio=\"none\">\n"
              "<rect x=\"0\" y=\"0\" width=\"10\" height=\"8\" fill=\"#ffffff\"/>\n"
              "<rect x=\"2\" y=\"1\" width=\"2\" height=\"5\" fill=\"#000000\"/>\n"
              // baseline: cell top 6 + ascent 0.75 × em 4
              "<text x=\"1 4 7\" y=\"9\" font-family=\"OCRB, &apos;OCR B&apos;, &apos;OCR-B&apos;, "
              "&apos;OCR-B 10 BT&apos;, monospace\" font-size=\"4\" fill=\"#112233\" "
              "xml:space=\"preserve\">1 2</text>\n"
              "</svg>\n");
}

TEST(SvgWriter, RepeatedTopsHeightsAndColoursAreWrittenAnewWheneverOneChanges) {
    SymbolPicture p;
    p.width = p.outputWidth = 20;
    p.height = p.outputHeight = 8;
    p.font = FontFace{"A&B", 0.5, 1.0};
    const Colour grey{0x80, 0x80, 0x80};
    p.primitives = {
        FilledRect{{1, 2, 3, 7}, kBlack},
        FilledRect{{4, 2, 6, 7}, kBlack},                // all repeated
        FilledRect{{7, 2, 9, 6}, kBlack},                // another height
        FilledRect{{7, 2, 9, 6}, grey},                  // another colour
        FilledRect{{-12, 12345, 99990, 1000000}, grey},  // numbers of every length
        FilledRect{{-2147483647, -2147483647, -2147483640, -2147483646}, grey},  // the longest
        FilledRect{{1, 2, 3, 7}, kBlack},  // back to the first
        PlacedText{1, 4, "<1>", 2, 2, {1, 1, 1}, kBlack},
        PlacedText{5, 4, "2'", 2, 2, {1, 1}, kBlack},  // same row, same attributes
        PlacedText{5, 5, "3", 2, 2, {1}, kBlack},      // another baseline
    };
    const std::string rects =
        "<rect x=\"1\" y=\"2\" width=\"2\" height=\"5\" fill=\"#000000\"/>\n"
        "<rect x=\"4\" y=\"2\" width=\"2\" height=\"5\" fill=\"#000000\"/>\n"
        "<rect x=\"7\" y=\"2\" width=\"2\" height=\"4\" fill=\"#000000\"/>\n"
        "<rect x=\"7\" y=\"2\" width=\"2\" height=\"4\" fill=\"#808080\"/>\n"
        "<rect x=\"-12\" y=\"12345\" width=\"100002\" height=\"987655\" fill=\"#808080\"/>\n"
        "<rect x=\"-2147483647\" y=\"-2147483647\" width=\"7\" height=\"1\" fill=\"#808080\"/>\n"
        "<rect x=\"1\" y=\"2\" width=\"2\" height=\"5\" fill=\"#000000\"/>\n";
    const std::string family =
        "font-family=\"A&amp;B, &apos;OCR B&apos;, &apos;OCR-B&apos;, &apos;OCR-B 10 BT&apos;, "
        "monospace\" font-size=\"2\" fill=\"#000000\" xml:space=\"preserve\">";
    const std::string texts = "<text x=\"1 2 3\" y=\"5\" " + family + "&lt;1&gt;</text>\n" +
                              "<text x=\"5 6\" y=\"5\" " + family + "2&apos;</text>\n" +
                              "<text x=\"5\" y=\"6\" " + family + "3</text>\n";
    const std::string svg = SvgDocument(p);
    const std::size_t body = svg.find("<rect");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(svg.substr(body), rects + texts + "</svg>\n");
}

TEST(SvgWriter, ADocumentOfThousandsOfFillsIsWrittenWhole) {
    // Far more than a symbol holds: the writer's room for a symbol cannot take it.
    SymbolPicture p;
    p.width = p.outputWidth = 20000;
    p.height = p.outputHeight = 8;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        p.primitives.push_back(FilledRect{{2 * i, i % 3, 2 * i + 1, 8}, kBlack});
        expected += "<rect x=\"" + std::to_string(2 * i) + "\" y=\"" + std::to_string(i % 3) +
                    "\" width=\"1\" height=\"" + std::to_string(8 - i % 3) +
                    "\" fill=\"#000000\"/>\n";
    }
    const std::string svg = SvgDocument(p);
    const std::size_t body = svg.find("<rect");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(svg.substr(body), expected + "</svg>\n");
}

// One EMF record: its type and its 32-bit words after type and size.
struct Record {
    std::uint32_t type;
    std::vector<std::int32_t> words;
    std::string bytes;  // the whole record
};

std::uint32_t U32(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(s[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}

std::vector<Record> Records(const std::string& emf) {
    std::vector<Record> records;
    for (std::size_t at = 0; at + 8 <= emf.size();) {
        const std::uint32_t size = U32(emf, at + 4);
        EXPECT_EQ(size % 4, 0u);
        EXPECT_GE(size, 8u);
        if (size < 8 || at + size > emf.size())
            break;
        Record r{U32(emf, at), {}, emf.substr(at, size)};
        for (std::size_t w = at + 8; w < at + size; w += 4)
            r.words.push_back(std::int32_t(U32(emf, w)));
        records.push_back(r);
        at += size;
    }
    return records;
}

std::vector<Record> OfType(const std::vector<Record>& records, std::uint32_t type) {
    std::vector<Record> out;
    for (const auto& r : records)
        if (r.type == type)
            out.push_back(r);
    return out;
}

constexpr std::uint32_t kHeader = 1, kPolygon = 3, kWindowExt = 9, kViewportExt = 11, kEof = 14,
                        kCreateBrush = 39, kFont = 82, kText = 84;

// 96 dots per inch: 1920 px over 508 mm.
const ReferenceDevice k96Dpi{};

TEST(EmfWriter, HeaderGivesPixelBoundsAndAFrameInHundredthsOfAMillimetre) {
    const std::string emf = EmfDocument(SmallPicture(), k96Dpi);
    const auto records = Records(emf);
    ASSERT_FALSE(records.empty());
    const auto& h = records.front().words;
    EXPECT_EQ(records.front().type, kHeader);
    EXPECT_EQ(std::vector<std::int32_t>(h.begin(), h.begin() + 4), (std::vector{0, 0, 19, 15}));
    // 20 px × 0.264583 mm = 5.29 mm; 16 px = 4.233 mm.
    EXPECT_EQ(std::vector<std::int32_t>(h.begin() + 4, h.begin() + 8),
              (std::vector{0, 0, 529, 423}));
    EXPECT_EQ(std::uint32_t(h[8]), 0x464D4520u);      // " EMF"
    EXPECT_EQ(std::uint32_t(h[10]), emf.size());      // nBytes
    EXPECT_EQ(std::uint32_t(h[11]), records.size());  // nRecords
    EXPECT_EQ(records.back().type, kEof);
    EXPECT_EQ(records.back().words, (std::vector{0, 16, 20}));
}

TEST(EmfWriter, FillsArePolygonsOfTheExactRectanglesInDrawingUnitsMappedOntoTheOutput) {
    const auto records = Records(EmfDocument(SmallPicture(), k96Dpi));
    EXPECT_EQ(OfType(records, kWindowExt).at(0).words, (std::vector{10, 8}));
    EXPECT_EQ(OfType(records, kViewportExt).at(0).words, (std::vector{20, 16}));
    const auto brushes = OfType(records, kCreateBrush);
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(brushes[0].words[2], 0xFFFFFF);
    EXPECT_EQ(brushes[1].words[2], 0x000000);
    const auto polygons = OfType(records, kPolygon);
    ASSERT_EQ(polygons.size(), 2u);
    // bounds, 4 points, then the corners clockwise from the top left
    EXPECT_EQ(std::vector<std::int32_t>(polygons[1].words.begin() + 4, polygons[1].words.end()),
              (std::vector{4, 2, 1, 4, 1, 4, 6, 2, 6}));
}

TEST(EmfWriter, TextAsksForTheEmHeightAndCarriesOneAdvancePerCharacter) {
    const auto records = Records(EmfDocument(SmallPicture(), k96Dpi));
    const auto fonts = OfType(records, kFont);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].words[1], -4);  // lfHeight: em height 4
    const std::string face = fonts[0].bytes.substr(8 + 4 + 28, 8);
    EXPECT_EQ(face, std::string("O\0C\0R\0B\0", 8));
    const auto texts = OfType(records, kText);
    ASSERT_EQ(texts.size(), 1u);
    const Record& t = texts[0];
    EXPECT_EQ(t.words[7], 1);  // reference point x
    EXPECT_EQ(t.words[8], 6);  // y, the top of the cell
    EXPECT_EQ(t.words[9], 3);  // characters
    const std::uint32_t stringAt = std::uint32_t(t.words[10]), dxAt = std::uint32_t(t.words[16]);
    EXPECT_EQ(t.bytes.substr(stringAt, 6), std::string("1\0 \0"
                                                       "2\0",
                                                       6));
    EXPECT_EQ(U32(t.bytes, dxAt), 3u);
    EXPECT_EQ(U32(t.bytes, dxAt + 8), 3u);
    EXPECT_EQ(dxAt + 12, t.bytes.size());
}

TEST(EmfWriter, EmptyOutputPictureIsAValidMetafileWithNothingDrawn) {
    const auto records = Records(EmfDocument(SmallPicture(0, 0), k96Dpi));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(std::vector<std::int32_t>(records[0].words.begin(), records[0].words.begin() + 4),
              (std::vector{0, 0, -1, -1}));
    EXPECT_EQ(records[1].type, kEof);
}

TEST(PictureScaling, EachSideIsTruncatedSeparately) {
    struct Case {
        std::int32_t rate;
        int width, height;
    };
    const Case cases[] = {
        {100, 226, 178},
        {33, 74, 58},
        {500, 1130, 890},
        {10, 22, 17},
        {0, 0, 0},
        {-20, 0, 0},
        {2147483647, 2147483647, 2147483647},
    };
    for (const auto& c : cases) {
        const OutputSize size = ScaledSize(226, 178, c.rate);
        EXPECT_EQ(size.width, c.width) << c.rate;
        EXPECT_EQ(size.height, c.height) << c.rate;
    }
}

TEST(PictureScaling, WritersStretchTheBasePictureOntoTheOutputSize) {
    SymbolPicture p = SmallPicture();
    p.width = 226;
    p.height = 178;
    for (const auto rate : {33, 100, 500, 10}) {
        const OutputSize size = ScaledSize(226, 178, rate);
        p.outputWidth = size.width;
        p.outputHeight = size.height;
        const std::string svg = SvgDocument(p);
        EXPECT_NE(svg.find("width=\"" + std::to_string(size.width) + "\" height=\"" +
                           std::to_string(size.height) + "\" viewBox=\"0 0 226 178\""),
                  std::string::npos)
            << rate;
        const auto records = Records(EmfDocument(p, k96Dpi));
        EXPECT_EQ(OfType(records, kWindowExt).at(0).words, (std::vector{226, 178}));
        EXPECT_EQ(OfType(records, kViewportExt).at(0).words,
                  (std::vector{size.width, size.height}));
        EXPECT_EQ(records[0].words[2], size.width - 1) << rate;
        EXPECT_EQ(records[0].words[3], size.height - 1) << rate;
    }
}

// Every character 6 units wide, whatever the height: enough to record a whole symbol
// without a font.
class FixedMetrics : public TextMetrics {
  public:
    const FontFace& Face() const override { return face_; }
    std::vector<int> Advances(std::string_view text, int) const override {
        return std::vector<int>(text.size(), 6);
    }

  private:
    FontFace face_{"OCRB", 0.75, 1.25};
};

TEST(TextHeightZero, NoWriterWritesAText) {
    struct Case {
        SymbolKind kind;
        const char* code;
        const char* pattern;  // a pattern of the kind's length: the drawing reads no more
    };
    const std::string jan13(59, '2'), jan8(43, '2'), itf14(77, '2'), itf16(87, '2');
    const Case cases[] = {
        {SymbolKind::J, "000491234567890", jan13.c_str()},
        {SymbolKind::S, "000000004901234", jan8.c_str()},
        {SymbolKind::I, "001491234567890", itf14.c_str()},
        {SymbolKind::E, "012345678901234", itf16.c_str()},
    };
    const FixedMetrics metrics;
    for (const Case& c : cases) {
        for (const std::uint8_t fh : {0, 13}) {
            SymbolOptions o = FactoryOptions(c.kind);
            o.RBtn = false;  // the JAN aligned layout: its one text takes Fh
            o.Char = false;
            o.Fh = fh;
            SymbolPicture p;
            p.width = PictureWidth(c.kind, o);
            p.height = PictureHeight(c.kind, o);
            p.outputWidth = p.width;
            p.outputHeight = p.height;
            RecordingSurface surface(p, metrics, kBlack);
            DrawSymbol(surface, c.kind, o, c.pattern, c.code);
            const auto records = Records(EmfDocument(p, k96Dpi));
            const bool texts = fh > 0;
            EXPECT_EQ(OfType(records, kFont).empty(), !texts) << c.code << " Fh " << int(fh);
            EXPECT_EQ(OfType(records, kText).empty(), !texts) << c.code << " Fh " << int(fh);
            EXPECT_EQ(SvgDocument(p).find("<text") == std::string::npos, !texts) << c.code;
            EXPECT_EQ(std::any_of(
                          p.primitives.begin(), p.primitives.end(),
                          [](const Primitive& x) { return std::holds_alternative<PlacedText>(x); }),
                      texts)
                << c.code;
        }
    }
}

// Each character's own width, growing with the em height, and a count of the calls.
class CountingMetrics : public TextMetrics {
  public:
    const FontFace& Face() const override { return face_; }
    std::vector<int> Advances(std::string_view text, int emHeight) const override {
        ++calls;
        std::vector<int> advances;
        for (char c : text)
            advances.push_back((static_cast<unsigned char>(c) % 7 + 1) * emHeight / 3);
        return advances;
    }
    mutable std::atomic<int> calls{0};

  private:
    FontFace face_;
};

TEST(TextMeasurement, TablesPerEmHeightAgreeWithTheFontAndAreMadeOnce) {
    const std::string text = "09 AZ~\xff";
    const struct {
        int emHeight;
        bool tabled;
    } cases[] = {{0, true},    {1, true},     {17, true}, {511, true},
                 {512, false}, {4000, false}, {-3, false}};
    for (const auto& c : cases) {
        const CountingMetrics metrics;
        const std::vector<int> expected = metrics.Advances(text, c.emHeight);
        for (int round = 0; round < 3; ++round) {
            std::vector<int> measured(text.size(), -1);
            metrics.MeasureInto(text, c.emHeight, measured);
            EXPECT_EQ(measured, expected) << c.emHeight;
        }
        EXPECT_EQ(metrics.calls, c.tabled ? 2 : 4) << c.emHeight;
    }
}

TEST(TextMeasurement, ThreadsMeasuringAtOnceAllReadTheFontsAdvances) {
    const CountingMetrics metrics;
    const std::string text = "0123456789 TF";
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int em = 0; em < 200; ++em) {
                std::vector<int> measured(text.size());
                metrics.MeasureInto(text, em, measured);
                std::vector<int> expected;
                for (char c : text)
                    expected.push_back((static_cast<unsigned char>(c) % 7 + 1) * em / 3);
                wrong += measured != expected;
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(RecordingSurface, KeepsTextsUpToTheirCapacityAndRefusesLongerWithoutRecording) {
    const FixedMetrics metrics;  // measures through Advances alone
    SymbolPicture p;
    RecordingSurface surface(p, metrics, kBlack);
    const std::string longest(kLongestPlacedText, '8');
    surface.TextOut(3, 4, longest, 20);
    EXPECT_EQ(surface.TextWidth(longest, 20), 6 * int(kLongestPlacedText));
    ASSERT_EQ(p.primitives.size(), 1u);
    const auto& text = std::get<PlacedText>(p.primitives[0]);
    EXPECT_EQ(text.text, longest);
    InlineVector<int, kLongestPlacedText> sixes;
    sixes.resize(kLongestPlacedText);
    std::fill(sixes.begin(), sixes.end(), 6);
    EXPECT_EQ(text.advances, sixes);

    const std::string tooLong = longest + "9";
    EXPECT_THROW(surface.TextOut(3, 4, tooLong, 20), std::length_error);
    EXPECT_THROW(surface.TextWidth(tooLong, 20), std::length_error);
    EXPECT_EQ(p.primitives.size(), 1u) << "nothing of the longer text is recorded";
}

// Advances as large or as small as an int holds, as a font could give at a huge size.
class ExtremeMetrics : public TextMetrics {
  public:
    explicit ExtremeMetrics(int advance) : advance_(advance) {}
    const FontFace& Face() const override { return face_; }
    std::vector<int> Advances(std::string_view text, int) const override {
        return std::vector<int>(text.size(), advance_);
    }

  private:
    int advance_;
    FontFace face_;
};

TEST(RecordingSurface, AWidthBeyondAnIntIsTheNearestInt) {
    const std::string longest(kLongestPlacedText, '8');
    const struct {
        int advance;
        int width;
    } cases[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {INT_MAX / 20, INT_MAX}, {7, 7 * 24}};
    for (const auto& c : cases) {
        const ExtremeMetrics metrics(c.advance);
        SymbolPicture p;
        RecordingSurface surface(p, metrics, kBlack);
        EXPECT_EQ(surface.TextWidth(longest, 20), c.width) << c.advance;
    }
}

TEST(FontFace, AnEmHeightBeyondAnIntIsTheLargestInt) {
    FontFace tiny;
    tiny.cellPerEm = 1e-300;
    EXPECT_EQ(tiny.EmHeight(100), INT_MAX);
    tiny.cellPerEm = 0;
    EXPECT_EQ(tiny.EmHeight(100), INT_MAX);
    EXPECT_EQ(FontFace{}.EmHeight(100), 100);
    EXPECT_EQ(FontFace{}.EmHeight(0), 0);
}

}  // namespace
}  // namespace zelba
