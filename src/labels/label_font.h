#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "font/symbol_font.h"

namespace zelba {

// Why a face could not be loaded: no file was found for it, the file could not be read
// (the system's error number says why), FreeType reads no face in it, or FreeType itself
// could not be loaded.
enum class FaceFault { None, NotFound, Unreadable, NotAFont, NoFreeType };

// The face of a label's text lines: a Japanese Gothic (IPA Gothic, fonts-ipafont-gothic),
// read through FreeType as the symbol font is, for its advances and its glyphs' outlines.
// Characters are Unicode code points; a glyph is named by its index in the face, so
// that the PDF draws each one once however often it is used.
class LabelFont {
  public:
    // The face in that file ("" when none was found); one that cannot be loaded has no
    // glyphs, advances nothing and says why (Fault).
    explicit LabelFont(const std::string& path);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    bool HasGlyphs() const;
    FaceFault Fault() const { return fault_; }
    // The errno of a file that could not be read (FaceFault::Unreadable), else 0.
    int ReadError() const { return readError_; }
    const std::string& Path() const { return path_; }
    // The glyph of a code point (0 when the face has none: its .notdef box).
    std::uint32_t GlyphOf(char32_t character) const;
    // A glyph's advance in ems.
    double Advance(std::uint32_t glyph) const;
    // The face's ascent and descent in ems (both positive), as its OS/2 table's
    // typographic Windows metrics give them.
    double AscentPerEm() const { return ascent_; }
    double DescentPerEm() const { return descent_; }
    // A glyph's outline, y downward, at 1000 units an em, its origin on the baseline at 0.
    std::vector<OutlineStep> Outline(std::uint32_t glyph) const;

  private:
    struct Face;
    std::unique_ptr<Face> face_;
    mutable std::mutex mutex_;  // FreeType's face is not shared between threads at once
    double ascent_ = 0.88, descent_ = 0.12;
    std::string path_;
    FaceFault fault_ = FaceFault::None;
    int readError_ = 0;
};

// IPA Gothic's file: the one fontconfig has for the family IPAGothic (Debian's
// fonts-ipafont-gothic), "" when it has none; on Windows ipag.ttf beside the program, as the
// portable zip ships it (label_font_file_*.cpp).
std::string LabelFontPath();

// IPA Gothic, loaded on first use by whichever thread asks first.
const LabelFont& LabelTextFont();

// The code points of a UTF-8 text; a byte that begins no well-formed character stands
// for U+FFFD.
std::u32string CodePoints(const std::string& utf8);

}  // namespace zelba
