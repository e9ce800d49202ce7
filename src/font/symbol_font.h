#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "font/font_file.h"
#include "font/glyph_rasters.h"
#include "picture/picture.h"

namespace zelba {

// One step of a glyph outline in drawing units, y downward: a move, a line, or a cubic
// Bézier curve through two control points (quadratic TrueType curves are raised to cubic).
struct OutlineStep {
    enum Kind { Move, Line, Curve } kind;
    double x1, y1;          // the end point (Move, Line) or the first control point
    double x2 = 0, y2 = 0;  // the second control point (Curve)
    double x3 = 0, y3 = 0;  // the end point (Curve)
    friend bool operator==(const OutlineStep&, const OutlineStep&) = default;
};

// The symbol text font, read through FreeType from its file once per process: its
// proportions and advances (TextMetrics) for the layout, and per thread its glyphs'
// coverage for the rasters and outlines for the PDF and the printer. Every thread may use
// it at once.
//
// With a cache folder (OpenSymbolFontCacheFolder()), the proportions and advances read
// from a font file are remembered there (kSymbolFontMetricsCache) with the file's stamp,
// and taken from it while the file is unchanged and they are what a font can give: the
// file itself and FreeType are then read only when a glyph is first asked for, which a
// picture checked on its fills and written as SVG or EMF never does. A cache that cannot
// be read or written, or holds what no font gives, is no fault: the font is measured.
// Where FreeType is linked into the program (LinkedFreeType), the glyph rasters it renders
// are remembered there too (kSymbolFontGlyphsCache, GlyphRasters) and taken from there
// while the file is unchanged, so that a raster of glyphs drawn before starts no FreeType.
class SymbolFont final : public TextMetrics {
  public:
    // The font in that file; a file that cannot be read gives a font without glyphs whose
    // characters advance by nothing. A cache folder given must outlive the font.
    explicit SymbolFont(const FontFile& file, const PrivateFolder* cache = nullptr);
    ~SymbolFont() override;

    const FontFace& Face() const override { return face_; }
    // Each advance is rounded to a whole unit, as a font rendered at that size advances
    // by whole pixels.
    std::vector<int> Advances(std::string_view text, int emHeight) const override;

    const FontFile& File() const { return file_; }
    // Tells this font from every other one the process has made, even one made later at
    // the same address: what the threads' faces and glyphs are kept under.
    std::uint64_t Serial() const { return serial_; }
    bool HasGlyphs() const;

    // The character's glyph at em height em (drawing units) scaled by sx × sy into
    // pixels, its origin fx and fy 64ths of a pixel right of and below a pixel's corner.
    GlyphCoverage Coverage(char character, int em, double sx, double sy, int fx, int fy) const;

    // Writes the glyph rasters rendered since the font was made into the cache, before
    // the ones it held; nothing when none was rendered or nothing is remembered.
    void RememberRenderedGlyphs() const;

    // The outline of a text at em height em, its first glyph's origin at (x, baseline) and
    // each next one advances further on.
    std::vector<OutlineStep> TextOutline(std::string_view text, const int* advances, int em,
                                         double x, double baseline) const;

  private:
    class ThreadFace;
    ThreadFace& FaceOfThisThread() const;

    // The file's bytes, read on first use ("" when it cannot be read or FreeType does
    // not take it).
    const std::vector<unsigned char>& Bytes() const;
    bool ReadMetricsFromFace();
    bool TakeRememberedMetrics(const PrivateFolder& cache, const std::string& stamp);
    bool RememberMetrics(const PrivateFolder& cache, const std::string& stamp) const;
    const GlyphRasters* RememberedGlyphs() const;
    std::optional<GlyphCoverage> RenderCoverage(const GlyphKey& key) const;

    std::uint64_t serial_;
    FontFile file_;
    mutable std::once_flag bytesRead_;
    mutable std::vector<unsigned char> bytes_;
    double unitsPerEm_ = 1000.0;
    FontFace face_;
    std::array<double, 256> advances_{};

    // The remembered glyph rasters: the folder and the file's heading (none where they
    // are not remembered), the file read on first use, and the glyphs rendered since.
    const PrivateFolder* glyphCache_ = nullptr;
    std::string glyphsHeading_;
    mutable std::once_flag glyphsRead_;
    mutable std::optional<GlyphRasters> remembered_;
    mutable std::mutex renderedLock_;
    mutable std::vector<std::pair<GlyphKey, GlyphCoverage>> rendered_;
};

// The symbol text font found as FindSymbolFontFile finds it, through the user's cache:
// loaded on the first call, by whichever thread asks first.
const SymbolFont& SymbolTextFont();

// The same font as the layout's measure.
const TextMetrics& SymbolTextMetrics();

// Remembers the glyph rasters the symbol text font rendered (RememberRenderedGlyphs), when
// it was made at all.
void RememberSymbolTextGlyphs();

}  // namespace zelba
