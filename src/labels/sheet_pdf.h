#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "labels/label_design.h"
#include "labels/spooled_file.h"

namespace zelba {

// The PDF of a run, written sheet by sheet as the sheets are made: one page of the
// sheet's paper size per sheet, every label at its place in millimetres, the symbols'
// fills as rectangles and every glyph (the symbol's digits and the text lines) as an
// outline drawn once in the file and placed wherever it is used. Each page's drawing is
// compressed as it is ended and goes to the spool; what stays in memory is the object
// offsets and the glyphs' names, so that a run of any length holds one sheet at a time.
class SheetPdf {
  public:
    SheetPdf(SpooledFile& out, double paperWidth, double paperHeight);

    void BeginSheet();
    // A label whose top-left corner stands at (left, top) mm from the paper's.
    void AddLabel(const LabelArt& art, double left, double top);
    void EndSheet();
    // The page tree, the shared resources, the catalogue and the cross-reference table.
    void Finish();

    int Sheets() const { return int(pages_.size()); }

  private:
    int NewObject();
    void WriteObject(int number, const std::string& body, const std::string& stream = {});
    std::string GlyphName(char family, std::uint32_t glyph);
    void AddSymbol(const LabelArt& art, double left, double top);

    SpooledFile& out_;
    double width_, height_;             // points
    std::vector<std::size_t> offsets_;  // by object number less one
    std::vector<int> pages_;
    std::map<std::pair<char, std::uint32_t>, int> glyphs_;  // glyph → its form's object
    std::string content_;
    bool inSheet_ = false;
};

}  // namespace zelba
