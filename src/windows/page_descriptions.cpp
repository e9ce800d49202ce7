#include "windows/page_descriptions.h"

#include <vector>

namespace zelba {

namespace {

using enum SymbolKind;

const std::array<EntryRow, 4> kEntryRows{{
    {J,
     {{{8, 6, 33, 27}, {40, 6, 65, 27}, {104, 6, 65, 27}}},
     {168, 6, kDrawButtonWidth, kDrawButtonHeight},
     {{Place{14, 36, 23, 17}, Place{52, 36, 41, 17}, Place{112, 36, 41, 17}}},
     {152, 36, 41, 17},
     std::nullopt,
     {I, E}},
    {S,
     {{{8, 6, 89, 27}, {}, {}}},
     {96, 6, kDrawButtonWidth, kDrawButtonHeight},
     {},  // one edit only: no "Ｃ" beside "ＡＣ"
     {32, 36, 41, 17},
     std::nullopt,
     {I, E}},
    {I,
     {{{8, 6, 25, 27}, {32, 6, 89, 27}, {120, 6, 65, 27}}},
     {184, 6, kDrawButtonWidth, kDrawButtonHeight},
     {{Place{10, 36, 23, 17}, Place{54, 36, 41, 17}, Place{120, 36, 41, 17}}},
     {160, 36, 41, 17},
     std::nullopt,
     {J, S}},
    {E,
     {{{32, 6, 33, 27}, {64, 6, 89, 27}, {152, 6, 65, 27}}},
     {216, 6, kDrawButtonWidth, kDrawButtonHeight},
     {{Place{38, 36, 23, 17}, Place{86, 36, 41, 17}, Place{152, 36, 41, 17}}},
     {192, 36, 41, 17},
     Place{8, 6, 25, 27},
     {J, S}},
}};

// The main window's JAN pages, in tab order (JAN-8 has its check boxes further right).
constexpr std::array<OptionPlace, 12> kJanPlaces{{
    {"%Radio1", {8, 56, 49, 17}},
    {"%Radio2", {8, 72, 97, 17}},
    {"%Check1", {16, 90, 73, 17}, {}, 24},
    {"%Edit4", {312, 80}, {296, 84}},
    {"%Edit5", {376, 80}, {360, 84}},
    {"%Edit6", {240, 56}, {176, 60}},
    {"Copy%Edit", {360, 8}, {332, 12}},
    {"%Edit7", {248, 104}, {184, 108}},
    {"%Check2", {16, 108, 113, 17}, {}, 24},
    {"%Edit8", {248, 80}, {120, 84}},
    {"%Edit9", {344, 56}, {328, 60}},
    {"%Edit10", {344, 104}, {328, 108}},
}};

// The main window's ITF pages, in the tab order of ITF-14.
constexpr std::array<OptionPlace, 12> kItfPlaces{{
    {"%Check1", {8, 58, 57, 17}},
    {"%Edit4", {104, 56}, {72, 60}},
    {"%Check2", {8, 76, 73, 17}},
    {"%Edit6", {168, 80}, {104, 84}},
    {"%Edit5", {320, 80}, {304, 84}},
    {"Copy%Edit", {360, 8}, {332, 12}},
    {"%Edit7", {216, 56}, {152, 60}},
    {"%Edit8", {176, 104}, {48, 108}},
    {"%Edit9", {320, 56}, {304, 60}},
    {"%Edit10", {320, 104}, {304, 108}},
    {"%Edit11", {256, 80}, {240, 84}},
    {"%Edit12", {384, 80}, {368, 84}},
}};

// The "％" behind the magnification edit stands at the same place on every page.
constexpr Place kPercentLabel{402, 16};

// The print options' button stands under the conversion buttons, clear of the JAN-13
// page's add-on caption before it: free on every page.
constexpr Place kPrintButton{254, 39, 57, 16};

const OptionPageLayout kJanPage{kJanPlaces, kPercentLabel, {340, 40}, kPrintButton};
const OptionPageLayout kItfPage{kItfPlaces, kPercentLabel, {316, 40}, kPrintButton};

constexpr std::array<std::string_view, 4> kItf16MarginOrder{"TMg", "LMg", "RMg", "BMg"};

}  // namespace

const EntryRow& EntryRowOf(SymbolKind kind) {
    return kEntryRows[static_cast<std::size_t>(kind)];
}

const OptionPageLayout& OptionPageOf(SymbolKind kind) {
    return Kind(kind).isJan() ? kJanPage : kItfPage;
}

std::span<const std::string_view> TabOrderOverrideOf(SymbolKind kind) {
    if (kind == E) {
        return kItf16MarginOrder;
    }
    return {};
}

}  // namespace zelba
