#pragma once

// A label sheet's PDF checked as a user checks a printed sheet: a page turned into pixels
// at 600 dpi (pdftoppm), every label cut out at the template's geometry and read by ZXing
// and zbar, and its symbol's bar edges measured against where the template puts them.
// The labels' own tests and the window's dialog tests check their PDFs alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "labels/label_design.h"
#include "labels/sheet_layout.h"
#include "support/program_output.h"
#include "support/temporary_folder.h"

namespace zelba::testing {

inline constexpr int kDotsPerInch = 600;
inline constexpr double kPixelsPerMillimetre = kDotsPerInch / 25.4;

struct Grey {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    int At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// A binary PGM (P5) as pdftoppm -gray writes it.
inline Grey ReadPgm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Grey grey;
    in >> magic >> grey.width >> grey.height >> maximum;
    in.get();
    grey.pixels.resize(std::size_t(grey.width) * grey.height);
    in.read(reinterpret_cast<char*>(grey.pixels.data()), std::streamsize(grey.pixels.size()));
    return grey;
}

inline void WritePgm(const std::string& path, const Grey& grey) {
    std::ofstream out(path, std::ios::binary);
    out << "P5\n" << grey.width << ' ' << grey.height << "\n255\n";
    out.write(reinterpret_cast<const char*>(grey.pixels.data()),
              std::streamsize(grey.pixels.size()));
}

inline Grey Cut(const Grey& page, double left, double top, double width, double height) {
    Grey cut;
    const int x0 = int(std::lround(left * kPixelsPerMillimetre));
    const int y0 = int(std::lround(top * kPixelsPerMillimetre));
    cut.width = int(std::lround(width * kPixelsPerMillimetre));
    cut.height = int(std::lround(height * kPixelsPerMillimetre));
    cut.pixels.assign(std::size_t(cut.width) * cut.height, 255);
    for (int y = 0; y < cut.height; ++y)
        for (int x = 0; x < cut.width; ++x)
            if (x0 + x >= 0 && x0 + x < page.width && y0 + y >= 0 && y0 + y < page.height)
                cut.pixels[std::size_t(y) * cut.width + x] = page.At(x0 + x, y0 + y);
    return cut;
}

// The first bar of a laid-out symbol: its left edge and top in millimetres from the
// label's corner.
struct BarEdge {
    double left = 0, top = 0, bottom = 0;
};
inline BarEdge FirstBar(const LabelArt& art) {
    const SymbolPicture& p = art.picture;
    const double sx = art.symbolWidth / p.width, sy = art.symbolHeight / p.height;
    BarEdge edge{1e9, 0, 0};
    for (const Primitive& primitive : p.primitives) {
        const auto* fill = std::get_if<FilledRect>(&primitive);
        if (fill && fill->colour == kBlack && art.symbolLeft + fill->rect.left * sx < edge.left) {
            edge.left = art.symbolLeft + fill->rect.left * sx;
            edge.top = art.symbolTop + fill->rect.top * sy;
            edge.bottom = art.symbolTop + fill->rect.bottom * sy;
        }
    }
    return edge;
}

// The edges found in the pixels of a label's cut: the first dark pixel from the left on
// the bar's middle row, and from above in the bar's column; in millimetres.
inline BarEdge MeasuredBar(const Grey& cut, const BarEdge& expected) {
    BarEdge found{-1, -1, 0};
    const int row = int((expected.top + expected.bottom) / 2 * kPixelsPerMillimetre);
    for (int x = 0; x < cut.width; ++x) {
        if (cut.At(x, row) < 128) {
            found.left = x / kPixelsPerMillimetre;
            // The middle of the bar's first pixel column, then up to its top.
            const int column = x + 1;
            const int from = int((expected.top - 0.4) * kPixelsPerMillimetre);
            for (int y = std::max(0, from); y < row; ++y) {
                if (cut.At(column, y) < 128) {
                    found.top = y / kPixelsPerMillimetre;
                    break;
                }
            }
            break;
        }
    }
    return found;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A page of a PDF as pdftoppm gives it at 600 dpi in grey.
inline Grey PdfPage(const std::string& pdf, int page, const TemporaryFolder& folder) {
    const std::string stem = folder / ("page" + std::to_string(page));
    Output("pdftoppm -r 600 -gray -f " + std::to_string(page) + " -l " + std::to_string(page) +
           " -singlefile " + ShellQuote(pdf) + ' ' + ShellQuote(stem));
    return ReadPgm(stem + ".pgm");
}

// What a sheet was printed with.
struct PrintedRun {
    LabelTemplate sheet;
    LabelDesign design;
    SheetPlan plan;
    Language language = Language::English;
};

// Each row's label on the page, the rows at the labels numbered (in the run's order):
// decoded by ZXing and zbar as the row's code, its first bar within 0.1 mm of where the
// layout and the plan's offset put it on the template's label.
inline void CheckPrintedLabels(const Grey& page, const PrintedRun& run,
                               const std::vector<ProductRow>& rows, const std::vector<int>& numbers,
                               const TemporaryFolder& folder) {
    ASSERT_EQ(rows.size(), numbers.size());
    const auto places = SheetPlaces(run.sheet, run.plan.order);
    std::string files;
    std::vector<std::string> symbols;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NumberedPlace& place = places.at(std::size_t(numbers[i]) - 1);
        LabelRefusal refusal;
        const auto art = LayOutLabel(run.design, run.sheet, rows[i], refusal, run.language);
        ASSERT_TRUE(art) << refusal.message;
        const Grey cut = Cut(page, place.place.left, place.place.top, run.sheet.labelWidth,
                             run.sheet.labelHeight);
        const BarEdge expected = FirstBar(*art);
        BarEdge shifted = expected;
        shifted.left += run.plan.offsetX;
        shifted.top += run.plan.offsetY;
        shifted.bottom += run.plan.offsetY;
        const BarEdge found = MeasuredBar(cut, shifted);
        EXPECT_NEAR(found.left, shifted.left, 0.1) << "label " << numbers[i];
        EXPECT_NEAR(found.top, shifted.top, 0.1) << "label " << numbers[i];
        const std::string file = folder / ("label" + std::to_string(i) + ".pgm");
        WritePgm(file, cut);
        files += ' ' + ShellQuote(file);
        symbols.push_back(art->symbolDigits);
    }
    const auto zxing = Lines(Output("ZXingReader -noscale -1" + files + " 2>&1"));
    const auto zbar = Lines(Output("zbarimg -q" + files + " 2>/dev/null"));
    ASSERT_EQ(zbar.size(), symbols.size()) << Output("zbarimg -q" + files + " 2>&1");
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(zbar[i], "EAN-13:" + symbols[i]) << "label " << numbers[i];
        ASSERT_LT(i, zxing.size());
        EXPECT_NE(zxing[i].find('"' + symbols[i] + '"'), std::string::npos)
            << zxing[i] << " for label " << numbers[i];
    }
}

}  // namespace zelba::testing
