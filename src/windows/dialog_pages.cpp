#include "windows/dialog_pages.h"

#include <array>

namespace zelba {

namespace {

// The JAN pages, in tab order.
constexpr std::array<OptionPlace, 12> kJanPlaces{{
    {"%Radio1", {8, 8, 49, 17}},
    {"%Radio2", {8, 24, 97, 17}},
    {"%Check1", {16, 42, 73, 17}},
    {"%Check2", {16, 60, 113, 17}},
    {"Copy%Edit", {224, 4}, {194, 8}},
    {"%Edit9", {200, 32}, {184, 36}},
    {"%Edit4", {168, 56}, {152, 60}},
    {"%Edit5", {232, 56}, {216, 60}},
    {"%Edit10", {200, 80}, {184, 84}},
    {"%Edit6", {72, 80}, {8, 84}},
    {"%Edit7", {72, 104}, {8, 108}},
    {"%Edit8", {248, 104}, {120, 108}},
}};

// The ITF pages, in tab order.
constexpr std::array<OptionPlace, 12> kItfPlaces{{
    {"%Check1", {8, 10, 57, 17}},
    {"%Edit4", {112, 8}, {80, 12}},
    {"%Check2", {8, 28, 73, 17}},
    {"Copy%Edit", {224, 4}, {194, 8}},
    {"%Edit9", {208, 40}, {194, 44}},
    {"%Edit11", {151, 64}, {137, 68}},
    {"%Edit5", {208, 64}, {194, 68}},
    {"%Edit12", {266, 64}, {252, 68}},
    {"%Edit10", {208, 88}, {194, 92}},
    {"%Edit6", {72, 48}, {8, 52}},
    {"%Edit7", {72, 72}, {8, 76}},
    {"%Edit8", {136, 96}, {8, 100}},
}};

// The unit after the magnification stands at the same place on every page.
constexpr Place kPercentLabel{266, 12};

// The print options' button stands under the magnification, right of the top margin.
constexpr Place kPrintButton{262, 32, 57, 17};

const OptionPageLayout kJanPage{kJanPlaces, kPercentLabel, {128, 32}, kPrintButton};
const OptionPageLayout kItfPage{kItfPlaces, kPercentLabel, {128, 40}, kPrintButton};

}  // namespace

const OptionPageLayout& DialogPageLayout(SymbolKind kind) {
    return Kind(kind).isJan() ? kJanPage : kItfPage;
}

}  // namespace zelba
