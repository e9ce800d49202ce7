/*
 * Writes a PDF object by object to a spool, noting the byte offset at which each object starts. A
 * page's drawing gathers in content_ between BeginSheet and EndSheet, while a glyph's form goes to
 * the spool the first time a label uses it. Finish then writes the three objects whose numbers
 * were reserved at the start, and the cross-reference table built from the offsets. The calls must
 * come in that order: BeginSheet, AddLabel for each label, EndSheet, and Finish once at the end.
 */
#include "sheet_pdf.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <stdexcept>

#include "labels/label_font.h"
#include "render/pdf_writer.h"

namespace zelba {

namespace {

// A point is 1/72 inch, so a width of 210 mm becomes 595.28 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
// The first objects: the catalogue, the page tree and the resources every page shares,
// written last, once every page and glyph is known.
constexpr int kCatalogue = 1, kPageTree = 2, kResources = 3;
// Glyph outlines are drawn at this many units an em (label_font.h, and the symbol font's
// outlines are asked for at the same em).
constexpr double kGlyphEm = 1000;

std::string Number(double value, int decimals = 4) {
    std::string text;
    AppendPdfNumber(text, value, decimals);
    return text;
}

void AppendColour(std::string& out, Colour c) {
    // Equal channels are a grey, which takes one operand (g) instead of three (rg). Both set the
    // fill colour.
    if (c.red == c.green && c.green == c.blue) {
        AppendPdfNumber(out, c.red / 255.0);
        out += " g\n";
        return;
    }
    AppendPdfNumber(out, c.red / 255.0);
    out += ' ';
    AppendPdfNumber(out, c.green / 255.0);
    out += ' ';
    AppendPdfNumber(out, c.blue / 255.0);
    out += " rg\n";
}

std::string Deflate(const std::string& bytes) {
    // compressBound gives the largest size the packed bytes can need. compress2 takes size as the
    // room there is and leaves in it the length written, to which the string is then cut.
    uLongf size = compressBound(uLong(bytes.size()));
    std::string packed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), uLong(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        throw std::runtime_error("zlib could not compress a page");
    }
    packed.resize(size);
    return packed;
}

// A placed glyph: its form drawn at em (in the units in force) with its origin at (x, y).
void AppendGlyph(std::string& out, const std::string& name, double em, double x, double y) {
    // An em of 3 mm gives a scale of 0.003, hence the six decimals. Both axes take the same sign,
    // as outlines and page alike run y downward.
    const double k = em / kGlyphEm;
    out += "q ";
    AppendPdfNumber(out, k, 6);
    out += " 0 0 ";
    AppendPdfNumber(out, k, 6);
    out += ' ';
    AppendPdfNumber(out, x);
    out += ' ';
    AppendPdfNumber(out, y);
    out += " cm /" + name + " Do Q\n";
}

}  // namespace

SheetPdf::SheetPdf(SpooledFile& out, double paperWidth, double paperHeight)
    : out_(out),
      width_(paperWidth * kPointsPerMillimetre),
      height_(paperHeight * kPointsPerMillimetre),
      offsets_(kResources, 0) {
    // The second line's high bytes mark the file as binary for programs that transfer it.
    out_.Append("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// The number is the count after the push, so object n has its offset at index n - 1. The
// constructor's three zero entries make 4 the first number given here. The offset stays 0 until
// WriteObject fills it in.
int SheetPdf::NewObject() {
    offsets_.push_back(0);
    return int(offsets_.size());
}

void SheetPdf::WriteObject(int number, const std::string& body, const std::string& stream) {
    // The offset must be taken before anything of the object is appended, since the table needs
    // the object's first byte.
    offsets_[std::size_t(number) - 1] = out_.Size();
    std::string head = std::to_string(number) + " 0 obj\n" + body;
    // A body that opens with a length is written as a stream even when it has no bytes, so the
    // dictionary and the object's shape agree.
    if (!stream.empty() || body.starts_with("<< /Length")) {
        out_.Append(head + "\nstream\n");
        out_.Append(stream);
        out_.Append("\nendstream\nendobj\n");
        return;
    }
    out_.Append(head + "\nendobj\n");
}

// Returns a name such as L36, which Finish must spell the same way in the resources. A new glyph's
// form can be written in the middle of a sheet, because the page's own drawing is still in
// content_ and not in the spool.
std::string SheetPdf::GlyphName(char family, std::uint32_t glyph) {
    const auto key = std::make_pair(family, glyph);
    const std::string name = family + std::to_string(glyph);
    if (glyphs_.contains(key))
        return name;
    std::vector<OutlineStep> outline;
    if (family == 'L') {
        outline = LabelTextFont().Outline(glyph);
    } else {
        // In the other family the number is a character's byte and not a glyph index. The symbol
        // font outlines that one character at the origin.
        const char character = char(glyph);
        const int noAdvance = 0;
        outline = SymbolTextFont().TextOutline(std::string_view(&character, 1), &noAdvance,
                                               int(kGlyphEm), 0, 0);
    }
    const std::string drawing = Deflate(PdfPathOperators(outline, 1));
    const int object = NewObject();
    glyphs_.emplace(key, object);
    // Outlines are y downward at 1000 units an em; every glyph keeps within two ems.
    WriteObject(object,
                "<< /Length " + std::to_string(drawing.size()) +
                    " /Filter /FlateDecode /Type /XObject /Subtype /Form /BBox [-2000 -2000 "
                    "2000 2000] >>",
                drawing);
    return name;
}

void SheetPdf::BeginSheet() {
    // The matrix set below scales by 2.834646 and turns y over from the page's height: on paper
    // 297 mm high, the point (10, 20) mm lands at (28.35, 785.20) points.
    content_.clear();
    // Millimetres from the paper's top-left corner, y downward, as the templates measure.
    content_ = Number(kPointsPerMillimetre, 6) + " 0 0 " + Number(-kPointsPerMillimetre, 6) +
               " 0 " + Number(height_) + " cm\n0 g\n";
    inSheet_ = true;
}

void SheetPdf::AddSymbol(const LabelArt& art, double left, double top) {
    const SymbolPicture& picture = art.picture;
    // A picture without width or height has nothing to draw and would divide by zero below.
    if (picture.width <= 0 || picture.height <= 0)
        return;
    // From the picture's units to millimetres: 300 units shown 30 mm wide give 0.1.
    const double sx = art.symbolWidth / picture.width, sy = art.symbolHeight / picture.height;
    content_ += "q ";
    AppendPdfNumber(content_, sx, 8);
    content_ += " 0 0 ";
    AppendPdfNumber(content_, sy, 8);
    content_ += ' ';
    AppendPdfNumber(content_, left + art.symbolLeft);
    content_ += ' ';
    AppendPdfNumber(content_, top + art.symbolTop);
    content_ += " cm\n";
    // Empty at first, so that the first primitive sets its colour whatever it is.
    std::optional<Colour> current;
    bool pathOpen = false;
    // A fill paints the whole open path in the colour then in force, and PDF allows no colour
    // change inside a path. The rectangles gathered so far are therefore filled before the colour
    // changes, and neighbours of one colour share a single fill.
    const auto useColour = [&](Colour colour) {
        if (current != colour) {
            if (pathOpen)
                content_ += "f\n";
            pathOpen = false;
            AppendColour(content_, colour);
            current = colour;
        }
    };
    for (const Primitive& primitive : picture.primitives) {
        if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
            const Rect& r = fill->rect;
            useColour(fill->colour);
            content_ += std::to_string(r.left) + ' ' + std::to_string(r.top) + ' ' +
                        std::to_string(r.right - r.left) + ' ' + std::to_string(r.bottom - r.top) +
                        " re\n";
            pathOpen = true;
            continue;
        }
        const auto& text = std::get<PlacedText>(primitive);
        useColour(text.colour);
        // A glyph's own q and cm may not stand inside an open path either, so waiting rectangles
        // are filled first.
        if (pathOpen)
            content_ += "f\n";
        pathOpen = false;
        double x = text.x;
        // The text's y is its top, while a glyph's origin lies on the baseline, one ascent lower.
        const double baseline = text.y + picture.font.Ascent(text.emHeight);
        for (std::size_t i = 0; i < text.text.size(); ++i) {
            AppendGlyph(content_, GlyphName('S', static_cast<unsigned char>(text.text[i])),
                        text.emHeight, x, baseline);
            x += text.advances[i];
        }
    }
    if (pathOpen)
        content_ += "f\n";
    // Drops the symbol's matrix, so that what follows is in the page's millimetres again.
    content_ += "Q\n";
    if (current != kBlack)
        content_ += "0 g\n";
}

void SheetPdf::AddLabel(const LabelArt& art, double left, double top) {
    AddSymbol(art, left, top);
    // Lines are placed in the page's millimetres without the symbol's scale: a glyph at x 2.5 on a
    // label 10 mm in stands at 12.5.
    for (const PlacedLine& line : art.lines) {
        for (std::size_t i = 0; i < line.glyphs.size(); ++i)
            AppendGlyph(content_, GlyphName('L', line.glyphs[i]), line.em, left + line.x[i],
                        top + line.baseline);
    }
}

void SheetPdf::EndSheet() {
    // Finish calls this too, so a sheet already ended, or none begun, must add no page.
    if (!inSheet_)
        return;
    inSheet_ = false;
    const std::string drawing = Deflate(content_);
    content_.clear();
    content_.shrink_to_fit();
    const int contents = NewObject();
    WriteObject(contents,
                "<< /Length " + std::to_string(drawing.size()) + " /Filter /FlateDecode >>",
                drawing);
    // The contents come first because the page names their number. The 2 and 3 written out here
    // must match kPageTree and kResources.
    const int page = NewObject();
    WriteObject(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(width_) + ' ' +
                          Number(height_) + "] /Resources 3 0 R /Contents " +
                          std::to_string(contents) + " 0 R >>");
    pages_.push_back(page);
}

// The resources wait until here because they name every glyph form, and the page tree because it
// lists every page. The table comes last, as it needs the offsets of all the objects.
void SheetPdf::Finish() {
    EndSheet();
    std::string forms = "<< /ProcSet [/PDF] /XObject <<";
    for (const auto& [key, object] : glyphs_)
        forms +=
            " /" + (key.first + std::to_string(key.second)) + ' ' + std::to_string(object) + " 0 R";
    WriteObject(kResources, forms + " >> >>");
    std::string kids = "<< /Type /Pages /Kids [";
    for (std::size_t i = 0; i < pages_.size(); ++i)
        kids += (i > 0 ? " " : "") + std::to_string(pages_[i]) + " 0 R";
    WriteObject(kPageTree, kids + "] /Count " + std::to_string(pages_.size()) + " >>");
    WriteObject(kCatalogue, "<< /Type /Catalog /Pages 2 0 R >>");
    // startxref must give where the table begins, so the size is read before any of it is
    // appended.
    const std::size_t xref = out_.Size();
    std::string table =
        "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets_) {
        // An entry is exactly 20 bytes, as PDF readers find it by its position, and the spare room
        // holds the terminating null. The table's first entry, object 0, is why the counts are one
        // more than the offsets.
        std::array<char, 24> entry{};
        std::snprintf(entry.data(), entry.size(), "%010zu 00000 n \n", offset);
        table += entry.data();
        // Handed on in pieces, so that a long run's table does not build up in memory.
        if (table.size() > 65536) {
            out_.Append(table);
            table.clear();
        }
    }
    table += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
             " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    out_.Append(table);
}

}  // namespace zelba
