// The window faces are looked up without a fontconfig fallback sort: a sort of every
// installed font for each face missing cost the window's start about a millisecond. The
// program's own FcFontSort stands before fontconfig's, counts the sorts Qt asks for and
// passes each on. A program of its own: the faces are looked up once per program.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFontInfo>

#include "base/window_fonts.h"
#include "widgets/controls.h"

namespace {

int sorts = 0;

}  // namespace

// fontconfig's FcFontSort, its types written as the pointers and integers they are.
extern "C" void* FcFontSort(void* config, void* pattern, int trim, void** charSet, int* result) {
    ++sorts;
    using Sort = void* (*)(void*, void*, int, void**, int*);
    static const auto sort = reinterpret_cast<Sort>(dlsym(RTLD_NEXT, "FcFontSort"));
    return sort(config, pattern, trim, charSet, result);
}

namespace zelba {
namespace {

TEST(WindowFaces, AreLookedUpWithoutAFallbackSort) {
    using namespace window_fonts;
    for (const char* face : {kGothic, kPGothic}) {
        SCOPED_TRACE(face);
        const int before = sorts;
        const QString family = WindowFaceFamily(face);
        EXPECT_EQ(sorts, before);
        // The check counts: a face missing that is asked for by its name sorts.
        if (family != QString::fromUtf8(face)) {
            QFont byName{QString::fromUtf8(face)};
            byName.setStyleStrategy(QFont::NoFontMerging);
            QFontInfo(byName).family();
            EXPECT_GT(sorts, before);
        }
    }
}

}  // namespace
}  // namespace zelba
