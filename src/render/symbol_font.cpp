#include "render/symbol_font.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "render/font_libraries.h"

namespace zelba {

namespace {

constexpr char kSymbolFamily[] = "OCRB";

// FreeType's fixed-point numbers: 26.6 for positions, 16.16 for the transformation.
constexpr double kOne16Dot16 = 65536.0;

// The font file's bytes, read in blocks ("" when it cannot be read): a stream read it a
// character at a time, a tenth of a draw call's own work.
std::vector<unsigned char> ReadWhole(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!in) {
        return {};
    }
    std::vector<unsigned char> bytes;
    unsigned char block[16384];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, in.get())) > 0;) {
        bytes.insert(bytes.end(), block, block + got);
    }
    if (std::ferror(in.get()) != 0) {
        return {};
    }
    return bytes;
}

// Windows sizes a font by its cell, usWinAscent + usWinDescent of the OpenType OS/2
// table; a face without one falls back to the ascender and descender of its header.
FontFace FaceOf(const FreeTypeLibrary& ft, FT_Face face) {
    FontFace result;
    result.family = kSymbolFamily;
    const double unitsPerEm = face->units_per_EM;
    if (unitsPerEm <= 0) {
        return result;
    }
    const auto* os2 = static_cast<const TT_OS2*>(ft.getSfntTable(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xffff &&
        double(os2->usWinAscent) + os2->usWinDescent > 0) {
        result.ascentPerEm = os2->usWinAscent / unitsPerEm;
        result.cellPerEm = (double(os2->usWinAscent) + os2->usWinDescent) / unitsPerEm;
        return result;
    }
    const double ascent = face->ascender, descent = -double(face->descender);
    if (ascent + descent > 0) {
        result.ascentPerEm = ascent / unitsPerEm;
        result.cellPerEm = (ascent + descent) / unitsPerEm;
    }
    return result;
}

// Collects an outline's steps, scaled from font units into drawing units and turned y
// downward, each at the place it is given.
struct OutlineCollector {
    std::vector<OutlineStep>* steps;
    double scale, x, y;
    double lastX = 0, lastY = 0;

    double X(const FT_Vector* v) const { return x + v->x * scale; }
    double Y(const FT_Vector* v) const { return y - v->y * scale; }

    static int MoveTo(const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Move, c.lastX, c.lastY});
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Line, c.lastX, c.lastY});
        return 0;
    }
    // A quadratic curve is the cubic whose control points lie two thirds of the way from
    // each end point to the quadratic's one.
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        const double cx = c.X(control), cy = c.Y(control), ex = c.X(to), ey = c.Y(to);
        c.steps->push_back({OutlineStep::Curve, c.lastX + 2 * (cx - c.lastX) / 3,
                            c.lastY + 2 * (cy - c.lastY) / 3, ex + 2 * (cx - ex) / 3,
                            ey + 2 * (cy - ey) / 3, ex, ey});
        c.lastX = ex, c.lastY = ey;
        return 0;
    }
    static int CubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
                       void* self) {
        auto& c = *static_cast<OutlineCollector*>(self);
        c.lastX = c.X(to), c.lastY = c.Y(to);
        c.steps->push_back({OutlineStep::Curve, c.X(control1), c.Y(control1), c.X(control2),
                            c.Y(control2), c.lastX, c.lastY});
        return 0;
    }
};

}  // namespace

// A FreeType library and face of the thread's own, on the font's bytes: FreeType's
// objects are not shared between threads.
class SymbolFont::ThreadFace {
  public:
    explicit ThreadFace(const SymbolFont& font) : ft_(FreeType()) {
        if (ft_ == nullptr || ft_->initFreeType(&library_) != 0) {
            library_ = nullptr;
            return;
        }
        const std::vector<unsigned char>& bytes = font.Bytes();
        if (!bytes.empty() && ft_->newMemoryFace(library_, bytes.data(), FT_Long(bytes.size()),
                                                 font.file_.faceIndex, &face_) != 0) {
            face_ = nullptr;
        }
    }
    ~ThreadFace() {
        if (face_ != nullptr)
            ft_->doneFace(face_);
        if (library_ != nullptr)
            ft_->doneFreeType(library_);
    }
    ThreadFace(const ThreadFace&) = delete;
    ThreadFace& operator=(const ThreadFace&) = delete;

    // The face, or nullptr when FreeType or the font cannot be loaded; with it, the
    // library's functions.
    FT_Face face() const { return face_; }
    const FreeTypeLibrary& ft() const { return *ft_; }
    std::uint64_t owner = 0;

  private:
    const FreeTypeLibrary* ft_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

namespace {

std::uint64_t NextFontSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

SymbolFont::SymbolFont(const FontFile& file, const std::string& metricsCacheFile)
    : serial_(NextFontSerial()), file_(file) {
    face_.family = kSymbolFamily;
    const std::string stamp = metricsCacheFile.empty() ? std::string() : FontFileStamp(file);
    if (!stamp.empty() && TakeRememberedMetrics(metricsCacheFile, stamp)) {
        return;
    }
    if (ReadMetricsFromFace() && !stamp.empty()) {
        RememberMetrics(metricsCacheFile, stamp);
    }
}

bool SymbolFont::ReadMetricsFromFace() {
    // Read through the face this thread keeps: the thread that loads the font draws next.
    const ThreadFace& reader = FaceOfThisThread();
    FT_Face face = reader.face();
    if (face == nullptr) {
        return false;
    }
    const FreeTypeLibrary& ft = reader.ft();
    unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    face_ = FaceOf(ft, face);
    // The design advances, in font units, of the characters the pictures may hold.
    for (std::size_t c = 0; c < advances_.size(); ++c) {
        const FT_UInt glyph = ft.getCharIndex(face, FT_ULong(c));
        FT_Fixed advance = 0;
        if (glyph != 0 && ft.getAdvance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0) {
            advances_[c] = double(advance);
        }
    }
    return true;
}

// The remembered metrics: a heading line, the font file's path and stamp, then the units
// per em, the ascent and cell per em in C's hexadecimal floating form (which gives back
// exactly the double written), and the 256 advances in whole font units.
namespace {

constexpr std::string_view kMetricsHeading = "zelba symbol font metrics 1";

std::string MetricsHeader(const std::string& path, const std::string& stamp) {
    std::string header;
    header.append(kMetricsHeading).append(1, '\n');
    header.append(path).append(1, '\n');
    header.append(stamp).append(1, '\n');
    return header;
}

void AppendHex(std::string& text, double value, char after) {
    char number[40];
    std::snprintf(number, sizeof number, "%a", value);
    text.append(number).append(1, after);
}

}  // namespace

bool SymbolFont::TakeRememberedMetrics(const std::string& cacheFile, const std::string& stamp) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(cacheFile.c_str(), "r"),
                                                       std::fclose);
    if (!in) {
        return false;
    }
    std::string text(16384, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), in.get()));
    const std::string header = MetricsHeader(file_.path, stamp);
    if (text.compare(0, header.size(), header) != 0) {
        return false;
    }
    const char* at = text.c_str() + header.size();
    const char* const end = text.c_str() + text.size();
    std::array<double, 3> proportions{};
    for (double& number : proportions) {
        char* after = nullptr;
        number = std::strtod(at, &after);
        if (after == at) {
            return false;
        }
        at = after;
    }
    std::array<double, 256> advances{};
    for (double& advance : advances) {
        while (at != end && (*at == ' ' || *at == '\n')) {
            ++at;
        }
        long long units = 0;
        const auto [after, error] = std::from_chars(at, end, units);
        if (error != std::errc()) {
            return false;
        }
        advance = double(units);
        at = after;
    }
    if (!(proportions[0] > 0) || !(proportions[2] > 0)) {
        return false;
    }
    unitsPerEm_ = proportions[0];
    face_.ascentPerEm = proportions[1];
    face_.cellPerEm = proportions[2];
    advances_ = advances;
    return true;
}

// Only advances of whole font units, as FreeType gives them unscaled, are remembered.
void SymbolFont::RememberMetrics(const std::string& cacheFile, const std::string& stamp) const {
    const bool whole = std::all_of(advances_.begin(), advances_.end(),
                                   [](double advance) { return advance == std::floor(advance); });
    if (!whole || file_.path.find('\n') != std::string::npos) {
        return;
    }
    std::string text = MetricsHeader(file_.path, stamp);
    AppendHex(text, unitsPerEm_, ' ');
    AppendHex(text, face_.ascentPerEm, ' ');
    AppendHex(text, face_.cellPerEm, '\n');
    for (std::size_t c = 0; c < advances_.size(); ++c) {
        text.append(std::to_string(std::llround(advances_[c])))
            .append(1, c % 16 == 15 ? '\n' : ' ');
    }
    WriteCacheFile(cacheFile, text);
}

const std::vector<unsigned char>& SymbolFont::Bytes() const {
    std::call_once(bytesRead_, [this] { bytes_ = ReadWhole(file_.path); });
    return bytes_;
}

bool SymbolFont::HasGlyphs() const {
    return FaceOfThisThread().face() != nullptr;
}

SymbolFont::~SymbolFont() = default;

std::vector<int> SymbolFont::Advances(std::string_view text, int emHeight) const {
    std::vector<int> result;
    result.reserve(text.size());
    for (char c : text) {
        // Bounded before it is made whole: a font's advance at a huge em height is no int.
        const double advance = advances_[static_cast<unsigned char>(c)] * emHeight / unitsPerEm_;
        result.push_back(std::isfinite(advance) ? int(std::lround(std::clamp(
                                                      advance, double(INT_MIN), double(INT_MAX))))
                                                : 0);
    }
    return result;
}

SymbolFont::ThreadFace& SymbolFont::FaceOfThisThread() const {
    // One font in a process as a rule; a test that makes another gets a face of its own.
    thread_local std::unique_ptr<ThreadFace> face;
    if (face == nullptr || face->owner != serial_) {
        face.reset();
        face = std::make_unique<ThreadFace>(*this);
        face->owner = serial_;
    }
    return *face;
}

GlyphCoverage SymbolFont::Coverage(char character, int em, double sx, double sy, int fx,
                                   int fy) const {
    GlyphCoverage coverage;
    const ThreadFace& thread = FaceOfThisThread();
    FT_Face face = thread.face();
    if (face == nullptr || em <= 0 || sx <= 0 || sy <= 0) {
        return coverage;
    }
    const FreeTypeLibrary& ft = thread.ft();
    const FT_UInt glyph = ft.getCharIndex(face, FT_ULong(static_cast<unsigned char>(character)));
    if (glyph == 0 || ft.setCharSize(face, 0, FT_F26Dot6(em) * 64, 72, 72) != 0) {
        return coverage;
    }
    // Scaled with the rest of the picture, never hinted to the pixel grid: the text keeps
    // its place and shape at every magnification. FreeType's y points up.
    FT_Matrix scale{FT_Fixed(std::lround(sx * kOne16Dot16)), 0, 0,
                    FT_Fixed(std::lround(sy * kOne16Dot16))};
    FT_Vector offset{fx, -fy};
    ft.setTransform(face, &scale, &offset);
    const FT_Error error =
        ft.loadGlyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER);
    ft.setTransform(face, nullptr, nullptr);
    if (error != 0 || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return coverage;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    coverage.left = face->glyph->bitmap_left;
    coverage.top = -face->glyph->bitmap_top;
    coverage.width = int(bitmap.width);
    coverage.height = int(bitmap.rows);
    coverage.levels.resize(std::size_t(coverage.width) * std::size_t(coverage.height));
    for (int y = 0; y < coverage.height; ++y) {
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        std::copy_n(row, coverage.width,
                    coverage.levels.begin() + std::ptrdiff_t(y) * coverage.width);
    }
    return coverage;
}

std::vector<OutlineStep> SymbolFont::TextOutline(std::string_view text, const int* advances, int em,
                                                 double x, double baseline) const {
    std::vector<OutlineStep> steps;
    const ThreadFace& thread = FaceOfThisThread();
    FT_Face face = thread.face();
    if (face == nullptr) {
        return steps;
    }
    const FreeTypeLibrary& ft = thread.ft();
    static const FT_Outline_Funcs kFuncs{&OutlineCollector::MoveTo,
                                         &OutlineCollector::LineTo,
                                         &OutlineCollector::ConicTo,
                                         &OutlineCollector::CubicTo,
                                         0,
                                         0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FT_UInt glyph = ft.getCharIndex(face, FT_ULong(static_cast<unsigned char>(text[i])));
        if (glyph != 0 && ft.loadGlyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineCollector collector{&steps, em / unitsPerEm_, x, baseline};
            ft.outlineDecompose(&face->glyph->outline, &kFuncs, &collector);
        }
        x += advances[i];
    }
    return steps;
}

const SymbolFont& SymbolTextFont() {
    // Made once, by whichever thread asks first; the others wait for it.
    static const SymbolFont font(FindSymbolFontFile(SymbolFontCacheFile()),
                                 SymbolFontMetricsCacheFile());
    return font;
}

const TextMetrics& SymbolTextMetrics() {
    return SymbolTextFont();
}

}  // namespace zelba
