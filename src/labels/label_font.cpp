/*
 * Reads a whole font file into memory, opens it through FreeType and answers for glyph indices,
 * advances and outlines, in ems or at 1000 units an em. The constructor does all the loading and
 * returns at the first fault, which leaves the face null. The glyph queries test for that null
 * face and then take the mutex around their FreeType calls. CodePoints turns UTF-8 text into the
 * characters that GlyphOf looks up one at a time.
 */
#include "labels/label_font.h"

#include <cerrno>
#include <cstdio>

#include "base/utf8.h"
#include "files/native_files.h"
#include "font/freetype_library.h"
#include "font/outline_collector.h"

namespace zelba {

namespace {

// Outlines are given at this many units an em, y downward.
constexpr double kOutlineUnitsPerEm = 1000;

}  // namespace

// FreeType reads a memory face straight from the caller's buffer, so bytes must stay unchanged and
// alive as long as face is open.
struct LabelFont::Face {
    const FreeTypeLibrary* ft = nullptr;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes;

    // The face is closed before its library, because closing a library destroys the faces it still
    // holds. The bytes go last, as members are destroyed after this body.
    ~Face() {
        if (face != nullptr)
            ft->doneFace(face);
        if (library != nullptr)
            ft->doneFreeType(library);
    }
};

LabelFont::LabelFont(const std::string& path) : face_(std::make_unique<Face>()), path_(path) {
    if (path.empty()) {
        fault_ = FaceFault::NotFound;
        return;
    }
    // Read through stdio: zelba-cli starts no C++ stream.
    std::FILE* file = OpenFileStream(path, "rb");
    if (file == nullptr) {
        fault_ = FaceFault::Unreadable;
        readError_ = errno;
        return;
    }
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        face_->bytes.insert(face_->bytes.end(), buffer, buffer + got);
    // A folder opens on POSIX, and its first read fails.
    const int readError = std::ferror(file) ? errno : 0;
    // The read's errno is taken before this call, which may set its own.
    std::fclose(file);
    if (readError != 0) {
        fault_ = FaceFault::Unreadable;
        readError_ = readError;
        return;
    }
    face_->ft = FreeType();
    if (face_->ft == nullptr || face_->ft->initFreeType(&face_->library) != 0) {
        // After a failed start the handle is nulled, so that the destructor does not close it.
        face_->library = nullptr;
        fault_ = FaceFault::NoFreeType;
        return;
    }
    if (face_->bytes.empty() ||
        face_->ft->newMemoryFace(face_->library, face_->bytes.data(), FT_Long(face_->bytes.size()),
                                 0, &face_->face) != 0) {
        face_->face = nullptr;
        fault_ = FaceFault::NotAFont;
        return;
    }
    const FT_Face face = face_->face;
    const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000.0;
    const auto* os2 = static_cast<const TT_OS2*>(face_->ft->getSfntTable(face, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xffff. With 2048 units an em, a
    // usWinAscent of 1802 gives 0.88. If neither this table nor the face's own heights are usable,
    // the header's 0.88 and 0.12 stand.
    if (os2 != nullptr && os2->version != 0xffff && os2->usWinAscent + os2->usWinDescent > 0) {
        ascent_ = os2->usWinAscent / unitsPerEm;
        descent_ = os2->usWinDescent / unitsPerEm;
    } else if (face->ascender - face->descender > 0) {
        ascent_ = face->ascender / unitsPerEm;
        // FreeType's descender is negative below the baseline, so the sign is turned.
        descent_ = -face->descender / unitsPerEm;
    }
}

LabelFont::~LabelFont() = default;

bool LabelFont::HasGlyphs() const {
    return face_->face != nullptr;
}

std::uint32_t LabelFont::GlyphOf(char32_t character) const {
    if (face_->face == nullptr)
        return 0;
    const std::lock_guard lock(mutex_);
    return face_->ft->getCharIndex(face_->face, FT_ULong(character));
}

double LabelFont::Advance(std::uint32_t glyph) const {
    if (face_->face == nullptr)
        return 0;
    const std::lock_guard lock(mutex_);
    FT_Fixed advance = 0;
    if (face_->ft->getAdvance(face_->face, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return 0;
    // Unscaled advances come in font units: 1024 in a face of 2048 units is 0.5 em.
    return double(advance) / face_->face->units_per_EM;
}

std::vector<OutlineStep> LabelFont::Outline(std::uint32_t glyph) const {
    std::vector<OutlineStep> steps;
    if (face_->face == nullptr)
        return steps;
    const std::lock_guard lock(mutex_);
    const FT_Face face = face_->face;
    // Loading overwrites the face's single glyph slot, so the lock is held until the outline has
    // been decomposed.
    if (face_->ft->loadGlyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return steps;
    }
    OutlineCollector collector{&steps, kOutlineUnitsPerEm / face->units_per_EM};
    face_->ft->outlineDecompose(&face->glyph->outline, &OutlineCollector::kFunctions, &collector);
    return steps;
}

const LabelFont& LabelTextFont() {
    static const LabelFont font(LabelFontPath());
    return font;
}

std::u32string CodePoints(const std::string& utf8) {
    std::u32string result;
    std::string_view rest(utf8);
    while (!rest.empty()) {
        const std::size_t length =
            static_cast<unsigned char>(rest[0]) < 0x80 ? 1 : WellFormedUtf8Length(rest);
        // Just one byte is dropped, so decoding resumes at the very next one, and two stray bytes
        // give two U+FFFD.
        if (length == 0) {
            result.push_back(U'\uFFFD');
            rest.remove_prefix(1);
            continue;
        }
        const auto byte = [&](std::size_t i) {
            return char32_t(static_cast<unsigned char>(rest[i]));
        };
        // The lead byte gives up its length bits and each later byte adds six: E3 81 82 goes 0x3,
        // 0xC1, 0x3042 (あ).
        char32_t c = length == 1   ? byte(0)
                     : length == 2 ? byte(0) & 0x1f
                     : length == 3 ? byte(0) & 0x0f
                                   : byte(0) & 0x07;
        for (std::size_t i = 1; i < length; ++i)
            c = (c << 6) | (byte(i) & 0x3f);
        result.push_back(c);
        rest.remove_prefix(length);
    }
    return result;
}

}  // namespace zelba
