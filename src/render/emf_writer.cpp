#include "render/emf_writer.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace zelba {

namespace {

// Record types, constants and structure sizes of the public MS-EMF and MS-WMF
// specifications.
enum RecordType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_POLYGON = 3,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
};
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kEmfVersion = 0x00010000;
constexpr std::uint32_t MM_ANISOTROPIC = 8;
constexpr std::uint32_t TRANSPARENT = 1;
constexpr std::uint32_t TA_TOP_LEFT_NOUPDATECP = 0;
// Stock objects, selected without creating them.
constexpr std::uint32_t WHITE_BRUSH = 0x80000000;
constexpr std::uint32_t NULL_PEN = 0x80000008;
constexpr std::uint32_t SYSTEM_FONT = 0x8000000D;
constexpr std::uint32_t BS_SOLID = 0;
constexpr std::uint32_t GM_COMPATIBLE = 1;
constexpr std::int32_t FW_NORMAL = 400;
constexpr std::uint8_t ANSI_CHARSET = 0;
constexpr std::uint8_t OUT_TT_PRECIS = 4;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;
constexpr std::uint8_t FIXED_PITCH_FF_MODERN = 1 | (3 << 4);
constexpr std::size_t kFaceNameLength = 32;  // WCHARs of LOGFONTW.lfFaceName
// Object table slots; slot 0 stands for the metafile itself.
constexpr std::uint32_t kBrushSlot = 1;
constexpr std::uint32_t kFontSlot = 2;
constexpr std::uint16_t kHandleCount = 3;

// Little-endian records, each padded to a multiple of 4 bytes.
class RecordStream {
  public:
    std::size_t Begin(RecordType type) {
        const std::size_t start = bytes_.size();
        U32(type);
        U32(0);  // size, set by End
        ++records_;
        return start;
    }
    void End(std::size_t start) {
        while (bytes_.size() % 4 != 0)
            bytes_ += '\0';
        PatchU32(start + 4, static_cast<std::uint32_t>(bytes_.size() - start));
    }
    void U8(std::uint8_t v) { bytes_ += static_cast<char>(v); }
    void U16(std::uint16_t v) {
        U8(v & 0xFF);
        U8(v >> 8);
    }
    void U32(std::uint32_t v) {
        U16(v & 0xFFFF);
        U16(v >> 16);
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Rect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
        I32(l);
        I32(t);
        I32(r);
        I32(b);
    }
    void PatchU32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::size_t Size() const { return bytes_.size(); }
    std::uint32_t Records() const { return records_; }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
    std::uint32_t records_ = 0;
};

std::uint32_t ColorRef(Colour c) {
    return std::uint32_t(c.red) | (std::uint32_t(c.green) << 8) | (std::uint32_t(c.blue) << 16);
}

void Simple(RecordStream& s, RecordType type, std::initializer_list<std::int32_t> values) {
    const auto at = s.Begin(type);
    for (auto v : values)
        s.I32(v);
    s.End(at);
}

void WriteHeader(RecordStream& s, const SymbolPicture& p, const ReferenceDevice& device) {
    const auto at = s.Begin(EMR_HEADER);
    // Bounds are inclusive device pixels; the frame is in 0.01 mm.
    s.Rect(0, 0, p.outputWidth - 1, p.outputHeight - 1);
    s.Rect(
        0, 0,
        static_cast<std::int32_t>(std::lround(p.outputWidth * device.MillimetresPerPixelX() * 100)),
        static_cast<std::int32_t>(
            std::lround(p.outputHeight * device.MillimetresPerPixelY() * 100)));
    s.U32(kEmfSignature);
    s.U32(kEmfVersion);
    s.U32(0);  // nBytes, patched at the end
    s.U32(0);  // nRecords, patched at the end
    s.U16(kHandleCount);
    s.U16(0);  // reserved
    s.U32(0);  // no description
    s.U32(0);
    s.U32(0);  // no palette
    s.I32(device.widthPixels);
    s.I32(device.heightPixels);
    s.I32(static_cast<std::int32_t>(std::lround(device.widthMillimetres)));
    s.I32(static_cast<std::int32_t>(std::lround(device.heightMillimetres)));
    s.U32(0);  // no pixel format
    s.U32(0);
    s.U32(0);  // no OpenGL
    s.I32(static_cast<std::int32_t>(std::lround(device.widthMillimetres * 1000)));
    s.I32(static_cast<std::int32_t>(std::lround(device.heightMillimetres * 1000)));
    s.End(at);
}

void WriteBrush(RecordStream& s, Colour colour, bool replacing) {
    if (replacing) {
        Simple(s, EMR_DELETEOBJECT, {kBrushSlot});
    }
    Simple(s, EMR_CREATEBRUSHINDIRECT, {kBrushSlot, BS_SOLID, std::int32_t(ColorRef(colour)), 0});
    Simple(s, EMR_SELECTOBJECT, {kBrushSlot});
}

// A polygon filled with the null pen covers exactly the pixels of the half-open
// rectangle, unlike a Rectangle record, which GDI shrinks by one pixel.
void WriteFill(RecordStream& s, const Rect& r) {
    const auto at = s.Begin(EMR_POLYGON);
    s.Rect(r.left, r.top, r.right, r.bottom);
    s.U32(4);
    for (auto [x, y] :
         {std::pair{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}) {
        s.I32(x);
        s.I32(y);
    }
    s.End(at);
}

// A negative height asks for that em height, which every reader takes the same way.
void WriteFont(RecordStream& s, const std::string& family, int emHeight, bool replacing) {
    if (replacing) {
        Simple(s, EMR_DELETEOBJECT, {kFontSlot});
    }
    const auto at = s.Begin(EMR_EXTCREATEFONTINDIRECTW);
    s.U32(kFontSlot);
    s.I32(-emHeight);
    s.I32(0);  // width: the font's own
    s.I32(0);  // escapement
    s.I32(0);  // orientation
    s.I32(FW_NORMAL);
    s.U8(0);  // italic
    s.U8(0);  // underline
    s.U8(0);  // strike-out
    s.U8(ANSI_CHARSET);
    s.U8(OUT_TT_PRECIS);
    s.U8(0);  // default clipping
    s.U8(ANTIALIASED_QUALITY);
    s.U8(FIXED_PITCH_FF_MODERN);
    for (std::size_t i = 0; i < kFaceNameLength; ++i) {
        s.U16(i < family.size() && i + 1 < kFaceNameLength ? std::uint8_t(family[i]) : 0);
    }
    s.End(at);
    Simple(s, EMR_SELECTOBJECT, {kFontSlot});
}

void WriteText(RecordStream& s, const PlacedText& t, float unitsX, float unitsY) {
    const std::uint32_t chars = static_cast<std::uint32_t>(t.text.size());
    const std::uint32_t stringOffset = 76;  // the record's fixed part
    const std::uint32_t stringBytes = (2 * chars + 3) / 4 * 4;
    const auto at = s.Begin(EMR_EXTTEXTOUTW);
    s.Rect(0, 0, -1, -1);  // bounds not computed
    s.U32(GM_COMPATIBLE);
    s.F32(unitsX);
    s.F32(unitsY);
    s.I32(t.x);
    s.I32(t.y);
    s.U32(chars);
    s.U32(stringOffset);
    s.U32(0);  // no options: no opaque background, no clipping
    s.Rect(0, 0, -1, -1);
    s.U32(stringOffset + stringBytes);
    for (char c : t.text)
        s.U16(std::uint8_t(c));
    if (chars % 2 != 0)
        s.U16(0);
    for (int advance : t.advances)
        s.I32(advance);
    s.End(at);
}

}  // namespace

std::string EmfDocument(const SymbolPicture& p, const ReferenceDevice& device) {
    RecordStream s;
    WriteHeader(s, p, device);
    if (p.outputWidth > 0 && p.outputHeight > 0 && p.width > 0 && p.height > 0) {
        // The records are in drawing units; the mapping stretches them onto the output.
        Simple(s, EMR_SETMAPMODE, {MM_ANISOTROPIC});
        Simple(s, EMR_SETWINDOWEXTEX, {p.width, p.height});
        Simple(s, EMR_SETVIEWPORTEXTEX, {p.outputWidth, p.outputHeight});
        Simple(s, EMR_SETBKMODE, {TRANSPARENT});
        Simple(s, EMR_SETTEXTALIGN, {TA_TOP_LEFT_NOUPDATECP});
        Simple(s, EMR_SELECTOBJECT, {std::int32_t(NULL_PEN)});
        // 0.01 mm per drawing unit, for the text records.
        const float unitsX = float(p.ScaleX() * device.MillimetresPerPixelX() * 100);
        const float unitsY = float(p.ScaleY() * device.MillimetresPerPixelY() * 100);
        std::optional<Colour> brush, textColour;
        std::optional<int> fontEm;
        for (const auto& primitive : p.primitives) {
            if (const auto* fill = std::get_if<FilledRect>(&primitive)) {
                if (brush != fill->colour) {
                    WriteBrush(s, fill->colour, brush.has_value());
                    brush = fill->colour;
                }
                WriteFill(s, fill->rect);
                continue;
            }
            const auto& text = std::get<PlacedText>(primitive);
            if (fontEm != text.emHeight) {
                WriteFont(s, p.font.family, text.emHeight, fontEm.has_value());
                fontEm = text.emHeight;
            }
            if (textColour != text.colour) {
                Simple(s, EMR_SETTEXTCOLOR, {std::int32_t(ColorRef(text.colour))});
                textColour = text.colour;
            }
            WriteText(s, text, unitsX, unitsY);
        }
        // Objects are released before the end, as a well-behaved recording does.
        Simple(s, EMR_SELECTOBJECT, {std::int32_t(WHITE_BRUSH)});
        if (brush)
            Simple(s, EMR_DELETEOBJECT, {kBrushSlot});
        if (fontEm) {
            Simple(s, EMR_SELECTOBJECT, {std::int32_t(SYSTEM_FONT)});
            Simple(s, EMR_DELETEOBJECT, {kFontSlot});
        }
    }
    const auto eof = s.Begin(EMR_EOF);
    s.U32(0);   // no palette entries
    s.U32(16);  // offset of the (empty) palette
    s.U32(20);  // this record's size, repeated at its end
    s.End(eof);
    s.PatchU32(48, static_cast<std::uint32_t>(s.Size()));
    s.PatchU32(52, s.Records());
    return s.Take();
}

}  // namespace zelba
