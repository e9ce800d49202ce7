// Each kind's picture written as SVG and EMF, compared byte for byte with the golden file
// named after its case in tests/data. The text is measured by a fixed rule rather than a
// font, so the files hold only what the layout and the writers make.
//
// After a deliberate change of a writer or of the layout, run the program once with
// ZELBA_UPDATE_GOLDEN=1 to write the files anew, and look at them before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "encoding/encoders.h"
#include "options/symbol_options.h"
#include "picture/layout.h"
#include "picture/picture.h"
#include "render/emf_writer.h"
#include "render/svg_writer.h"

namespace zelba {
namespace {

// Every character advances three fifths of the em height.
class FixedMetrics : public TextMetrics {
  public:
    const FontFace& Face() const override { return face_; }
    std::vector<int> Advances(std::string_view text, int emHeight) const override {
        return std::vector<int>(text.size(), emHeight * 3 / 5);
    }

  private:
    FontFace face_{"OCRB", 0.75, 1.25};
};

struct GoldenCase {
    const char* name;  // the file name in tests/data, without extension
    SymbolKind kind;
    const char* codeDigits;
    void (*adjust)(SymbolOptions&);
};

SymbolPicture PictureOf(const GoldenCase& c) {
    SymbolOptions options = FactoryOptions(c.kind);
    if (c.adjust != nullptr) {
        c.adjust(options);
    }
    SymbolPicture picture;
    picture.width = PictureWidth(c.kind, options);
    picture.height = PictureHeight(c.kind, options);
    const OutputSize output = ScaledSize(picture.width, picture.height, options.CopyRate);
    picture.outputWidth = output.width;
    picture.outputHeight = output.height;
    const FixedMetrics metrics;
    RecordingSurface surface(picture, metrics, kBlack);
    DrawSymbol(surface, c.kind, options, EncodeSymbol(c.kind, c.codeDigits), c.codeDigits);
    return picture;
}

std::string GoldenPath(const GoldenCase& c, const char* extension) {
    return std::string(ZELBA_TEST_DATA_DIR) + "/" + c.name + extension;
}

// Compares with the golden file, or writes it when asked to.
void ExpectGolden(const std::string& path, const std::string& actual) {
    if (const char* update = std::getenv("ZELBA_UPDATE_GOLDEN");
        update != nullptr && *update != 0) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << "no golden file " << path;
    std::ostringstream golden;
    golden << file.rdbuf();
    EXPECT_TRUE(golden.str() == actual) << path << " differs from the picture written now";
}

const GoldenCase kCases[] = {
    {"jan13_standard", SymbolKind::J, "000491234567890", nullptr},
    {"jan13_aligned_head_200", SymbolKind::J, "000491234567890",
     [](SymbolOptions& o) {
         o.RBtn = false;
         o.Head = true;
         o.CopyRate = 200;
     }},
    {"jan8_standard", SymbolKind::S, "000000004912345", nullptr},
    {"itf14_frame", SymbolKind::I, "001491234567890", nullptr},
    {"itf16_frame", SymbolKind::E, "012123456789012", nullptr},
    {"itf14_no_frame_no_text_50", SymbolKind::I, "001491234567890",
     [](SymbolOptions& o) {
         o.Fr = false;
         o.Char = true;
         o.CopyRate = 50;
     }},
};

TEST(GoldenPictures, SvgOfEveryCase) {
    for (const GoldenCase& c : kCases) {
        ExpectGolden(GoldenPath(c, ".svg"), SvgDocument(PictureOf(c)));
    }
}

TEST(GoldenPictures, EmfOfEveryCase) {
    for (const GoldenCase& c : kCases) {
        ExpectGolden(GoldenPath(c, ".emf"), EmfDocument(PictureOf(c), ReferenceDevice{}));
    }
}

}  // namespace
}  // namespace zelba
