#include "font/symbol_font.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/native_files.h"
#include "font/freetype_library.h"
#include "font/outline_collector.h"

namespace zelba {

namespace {

constexpr char kSymbolFamily[] = "OCRB";

// FreeType's fixed-point numbers: 26.6 for positions, 16.16 for the transformation.
constexpr double kOne16Dot16 = 65536.0;

// The font file's bytes, read in blocks ("" when it cannot be read): a stream read it a
// character at a time, a tenth of a draw call's own work.
std::vector<unsigned char> ReadWhole(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(OpenFileStream(path, "rb"), std::fclose);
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

SymbolFont::SymbolFont(const FontFile& file, const PrivateFolder* cache)
    : serial_(NextFontSerial()), file_(file) {
    face_.family = kSymbolFamily;
    const std::string stamp = cache == nullptr ? std::string() : FontFileStamp(file);
    const bool remembered =
        (!stamp.empty() && TakeRememberedMetrics(*cache, stamp)) ||
        (ReadMetricsFromFace() && !stamp.empty() && RememberMetrics(*cache, stamp));
    // The glyph rasters beside the metrics, where those are remembered: a folder that
    // takes no metrics (a link where their file would be) takes no glyphs either.
    if (remembered && !LinkedFreeType().empty()) {
        glyphCache_ = cache;
        glyphsHeading_ = GlyphRastersHeading(file.path, stamp, LinkedFreeType());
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
// per em, the ascent and cell per em in hexadecimal floating form (std::to_chars, which
// gives back exactly the double written, in every locale), and the 256 advances in whole
// font units, sixteen a line.
namespace {

constexpr std::string_view kMetricsHeading = "zelba symbol font metrics 2";

// The longest such file: the heading and the stamp (some 70 bytes), a path of PATH_MAX
// (4096), three numbers of at most 24 characters and 256 advances of at most five digits
// and a separator. A larger file is no cache of ours and is not read further.
constexpr std::size_t kMetricsLimit = 8192;

// What a font can give, and a text face has; remembered metrics outside it are measured
// again. A font whose own metrics lie outside is measured on every call (no slower than
// without the cache) and draws as it always did.
// - units per em, a whole number in the range the TrueType 'head' table allows;
constexpr double kFewestUnitsPerEm = 16, kMostUnitsPerEm = 16384;
// - the cell from a sixteenth of an em to four ems (OCR-B's is 1.27 em), the ascent
//   within it: an em is then at most sixteen times the text's cell;
constexpr double kSmallestCellPerEm = 1.0 / 16, kLargestCellPerEm = 4;
// - an advance in whole font units as the 'hmtx' table holds them (16 bits);
constexpr int kLargestAdvance = 65535;
// - and a digit, which every picture prints, at least a sixteenth of an em wide: no text
//   face's digits are narrower.
constexpr double kNarrowestDigitPerEm = 1.0 / 16;

bool Within(double value, double low, double high) {
    return value >= low && value <= high;  // false for NaN
}

bool Plausible(double unitsPerEm, const FontFace& face, const std::array<double, 256>& advances) {
    if (!Within(unitsPerEm, kFewestUnitsPerEm, kMostUnitsPerEm) ||
        unitsPerEm != std::floor(unitsPerEm) ||
        !Within(face.cellPerEm, kSmallestCellPerEm, kLargestCellPerEm) ||
        !(face.ascentPerEm > 0 && face.ascentPerEm <= face.cellPerEm)) {
        return false;
    }
    for (std::size_t c = 0; c < advances.size(); ++c) {
        const double low = c >= '0' && c <= '9' ? kNarrowestDigitPerEm * unitsPerEm : 0;
        if (!Within(advances[c], low, kLargestAdvance) || advances[c] != std::floor(advances[c])) {
            return false;
        }
    }
    return true;
}

std::string MetricsHeader(const std::string& path, const std::string& stamp) {
    std::string header;
    header.append(kMetricsHeading).append(1, '\n');
    header.append(path).append(1, '\n');
    header.append(stamp).append(1, '\n');
    return header;
}

void AppendHex(std::string& text, double value, char after) {
    char number[40];
    const auto [end, error] =
        std::to_chars(number, number + sizeof number, value, std::chars_format::hex);
    text.append(number, error == std::errc() ? end : number).append(1, after);
}

// The remembered numbers read one by one, each followed by the one separator written
// after it.
class MetricsReader {
  public:
    explicit MetricsReader(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    bool Hex(double& value, char after) {
        const auto [next, error] = std::from_chars(at_, end_, value, std::chars_format::hex);
        return Followed(next, error, after);
    }
    bool Whole(double& value, char after) {
        int units = 0;
        const auto [next, error] = std::from_chars(at_, end_, units);
        value = units;
        return Followed(next, error, after);
    }
    bool AtEnd() const { return at_ == end_; }

  private:
    bool Followed(const char* next, std::errc error, char after) {
        if (error != std::errc() || next == end_ || *next != after) {
            return false;
        }
        at_ = next + 1;
        return true;
    }

    const char* at_;
    const char* end_;
};

}  // namespace

bool SymbolFont::TakeRememberedMetrics(const PrivateFolder& cache, const std::string& stamp) {
    const std::optional<std::string> text = cache.Read(kSymbolFontMetricsCache, kMetricsLimit);
    const std::string header = MetricsHeader(file_.path, stamp);
    if (!text || !text->starts_with(header)) {
        return false;
    }
    MetricsReader reader(std::string_view(*text).substr(header.size()));
    double unitsPerEm = 0;
    FontFace face = face_;
    std::array<double, 256> advances{};
    if (!reader.Hex(unitsPerEm, ' ') || !reader.Hex(face.ascentPerEm, ' ') ||
        !reader.Hex(face.cellPerEm, '\n')) {
        return false;
    }
    for (std::size_t c = 0; c < advances.size(); ++c) {
        if (!reader.Whole(advances[c], c % 16 == 15 ? '\n' : ' ')) {
            return false;
        }
    }
    if (!reader.AtEnd() || !Plausible(unitsPerEm, face, advances)) {
        return false;
    }
    unitsPerEm_ = unitsPerEm;
    face_ = face;
    advances_ = advances;
    return true;
}

// Only metrics that would be taken back are remembered: whole advances, as FreeType gives
// them unscaled, within what a font gives.
bool SymbolFont::RememberMetrics(const PrivateFolder& cache, const std::string& stamp) const {
    if (!Plausible(unitsPerEm_, face_, advances_) || file_.path.find('\n') != std::string::npos) {
        return false;
    }
    std::string text = MetricsHeader(file_.path, stamp);
    AppendHex(text, unitsPerEm_, ' ');
    AppendHex(text, face_.ascentPerEm, ' ');
    AppendHex(text, face_.cellPerEm, '\n');
    for (std::size_t c = 0; c < advances_.size(); ++c) {
        text.append(std::to_string(std::llround(advances_[c])))
            .append(1, c % 16 == 15 ? '\n' : ' ');
    }
    return WriteCacheFile(cache, kSymbolFontMetricsCache, text);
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
    if (em <= 0 || sx <= 0 || sy <= 0) {
        return {};
    }
    const GlyphKey key{character, em, sx, sy, fx, fy};
    if (const GlyphRasters* remembered = RememberedGlyphs()) {
        if (std::optional<GlyphCoverage> kept = remembered->Find(key)) {
            return std::move(*kept);
        }
    }
    std::optional<GlyphCoverage> rendered = RenderCoverage(key);
    if (!rendered) {
        return {};
    }
    if (glyphCache_ != nullptr) {
        const std::lock_guard lock(renderedLock_);
        rendered_.emplace_back(key, *rendered);
    }
    return std::move(*rendered);
}

// FreeType's coverage of the glyph, or nothing when FreeType or the font could not be
// loaded, which a later call may find otherwise.
std::optional<GlyphCoverage> SymbolFont::RenderCoverage(const GlyphKey& key) const {
    GlyphCoverage coverage;
    const ThreadFace& thread = FaceOfThisThread();
    FT_Face face = thread.face();
    if (face == nullptr) {
        return std::nullopt;
    }
    const FreeTypeLibrary& ft = thread.ft();
    const FT_UInt glyph =
        ft.getCharIndex(face, FT_ULong(static_cast<unsigned char>(key.character)));
    if (glyph == 0 || ft.setCharSize(face, 0, FT_F26Dot6(key.em) * 64, 72, 72) != 0) {
        return coverage;
    }
    // Scaled with the rest of the picture, never hinted to the pixel grid: the text keeps
    // its place and shape at every magnification. FreeType's y points up.
    FT_Matrix scale{FT_Fixed(std::lround(key.sx * kOne16Dot16)), 0, 0,
                    FT_Fixed(std::lround(key.sy * kOne16Dot16))};
    FT_Vector offset{key.fx, -key.fy};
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

const GlyphRasters* SymbolFont::RememberedGlyphs() const {
    if (glyphCache_ == nullptr) {
        return nullptr;
    }
    std::call_once(glyphsRead_, [this] {
        if (std::optional<std::string> text =
                glyphCache_->Read(kSymbolFontGlyphsCache, kGlyphRastersLimit)) {
            remembered_ = GlyphRasters::Read(std::move(*text), glyphsHeading_);
        }
    });
    return remembered_ ? &*remembered_ : nullptr;
}

void SymbolFont::RememberRenderedGlyphs() const {
    if (glyphCache_ == nullptr) {
        return;
    }
    std::vector<std::pair<GlyphKey, GlyphCoverage>> fresh;
    {
        const std::lock_guard lock(renderedLock_);
        fresh.swap(rendered_);
    }
    if (fresh.empty()) {
        return;
    }
    // Glyphs too large to be kept are rendered at every call; the file is then left as
    // it is rather than written again unchanged.
    const GlyphRasters* kept = RememberedGlyphs();
    const std::string text = GlyphRasters::Text(glyphsHeading_, fresh, kept);
    if (kept == nullptr || text != kept->text()) {
        WriteCacheFile(*glyphCache_, kSymbolFontGlyphsCache, text);
    }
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
    for (std::size_t i = 0; i < text.size(); ++i) {
        const FT_UInt glyph = ft.getCharIndex(face, FT_ULong(static_cast<unsigned char>(text[i])));
        if (glyph != 0 && ft.loadGlyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            OutlineCollector collector{&steps, em / unitsPerEm_, x, baseline};
            ft.outlineDecompose(&face->glyph->outline, &OutlineCollector::kFunctions, &collector);
        }
        x += advances[i];
    }
    return steps;
}

namespace {

std::atomic<const SymbolFont*> madeSymbolTextFont{nullptr};

}  // namespace

const SymbolFont& SymbolTextFont() {
    // Made once, by whichever thread asks first; the others wait for it. The cache folder
    // stays open beside it for the glyph rasters.
    struct Made {
        std::optional<PrivateFolder> cache = OpenSymbolFontCacheFolder();
        SymbolFont font{FindSymbolFontFile(cache ? &*cache : nullptr), cache ? &*cache : nullptr};
    };
    static const std::unique_ptr<const Made> made = [] {
        auto font = std::make_unique<const Made>();
        madeSymbolTextFont.store(&font->font);
        return font;
    }();
    return made->font;
}

void RememberSymbolTextGlyphs() {
    if (const SymbolFont* font = madeSymbolTextFont.load()) {
        font->RememberRenderedGlyphs();
    }
}

const TextMetrics& SymbolTextMetrics() {
    return SymbolTextFont();
}

}  // namespace zelba
