#include "ui/page_descriptions.h"

#include <vector>

namespace zelba {

namespace {

using enum SymbolKind;
using enum OptionControl;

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

// JAN-13 (first) and JAN-8 (second) option controls, in tab order.
const std::vector<OptionRow> kJanRows{
    {Radio, "%Radio1", "標準", {}, {8, 56, 49, 17}, 0},
    {Radio, "%Radio2", "バーを揃える", {}, {8, 72, 97, 17}, 0},
    {Check, "%Check1", "文字なし", {}, {16, 90, 73, 17}, 24},
    {Value, "%Edit4", "左", {}, {312, 80}, 0, false, {296, 84}, "LMg", "%UpDown1", 11, 7, 30},
    {Value, "%Edit5", "右", {}, {376, 80}, 0, false, {360, 84}, "RMg", "%UpDown2", 7, 7, 30},
    {Value,
     "%Edit6",
     "バーの高さ",
     {},
     {240, 56},
     0,
     true,
     {176, 60},
     "Bh",
     "%UpDown3",
     10,
     10,
     100},
    {Value,
     "Copy%Edit",
     "倍率",
     {},
     {360, 8},
     0,
     false,
     {332, 12},
     "CopyRate",
     "%UpDown4",
     10,
     10,
     500},
    {Value,
     "%Edit7",
     "文字サイズ",
     {},
     {248, 104},
     0,
     false,
     {184, 108},
     "Fh",
     "%UpDown5",
     10,
     10,
     28},
    {Check, "%Check2", "頭に\"T\"をつける", "頭に\"F\"をつける", {16, 108, 113, 17}, 24},
    {Value,
     "%Edit8",
     "バーとテキストの間隔",
     {},
     {248, 80},
     0,
     false,
     {120, 84},
     "Gp",
     "%UpDown6",
     0,
     0,
     20,
     true},
    {Value, "%Edit9", "上", {}, {344, 56}, 0, false, {328, 60}, "TMg", "%UpDown7", 0, 0, 20},
    {Value, "%Edit10", "下", {}, {344, 104}, 0, false, {328, 108}, "BMg", "%UpDown8", 0, 0, 20},
};

// ITF-14 (first) and ITF-16 (second) option controls, in the tab order of ITF-14.
const std::vector<OptionRow> kItfRows{
    {Check, "%Check1", "枠あり", {}, {8, 58, 57, 17}, 0},
    {Value, "%Edit4", "枠幅", {}, {104, 56}, 0, false, {72, 60}, "FrW", "%UpDown1", 2, 2, 15},
    {Check, "%Check2", "文字なし", {}, {8, 76, 73, 17}, 0},
    {Value,
     "%Edit6",
     "バーの高さ",
     {},
     {168, 80},
     0,
     true,
     {104, 84},
     "Bh",
     "%UpDown3",
     10,
     10,
     100},
    {Value, "%Edit5", "内", {}, {320, 80}, 0, false, {304, 84}, "Mg", "%UpDown2", 10, 10, 100},
    {Value,
     "Copy%Edit",
     "倍率",
     {},
     {360, 8},
     0,
     false,
     {332, 12},
     "CopyRate",
     "%UpDown4",
     10,
     10,
     500},
    {Value,
     "%Edit7",
     "文字サイズ",
     {},
     {216, 56},
     0,
     false,
     {152, 60},
     "Fh",
     "%UpDown5",
     10,
     10,
     28},
    {Value,
     "%Edit8",
     "バーとテキストの間隔",
     {},
     {176, 104},
     0,
     false,
     {48, 108},
     "Gp",
     "%UpDown6",
     0,
     0,
     20,
     true},
    {Value, "%Edit9", "上", {}, {320, 56}, 0, false, {304, 60}, "TMg", "%UpDown7", 0, 0, 20},
    {Value, "%Edit10", "下", {}, {320, 104}, 0, false, {304, 108}, "BMg", "%UpDown8", 0, 0, 20},
    {Value, "%Edit11", "左", {}, {256, 80}, 0, false, {240, 84}, "LMg", "%UpDown9", 0, 0, 20},
    {Value, "%Edit12", "右", {}, {384, 80}, 0, false, {368, 84}, "RMg", "%UpDown10", 0, 0, 20},
};

constexpr std::array<std::string_view, 4> kItf16MarginOrder{"EEdit9", "EEdit11", "EEdit12",
                                                            "EEdit10"};

bool IsSecondOfFamily(SymbolKind kind) {
    return kind == S || kind == E;
}

}  // namespace

const EntryRow& EntryRowOf(SymbolKind kind) {
    return kEntryRows[static_cast<std::size_t>(kind)];
}

std::span<const OptionRow> OptionRowsOf(SymbolKind kind) {
    return Kind(kind).isJan() ? std::span<const OptionRow>(kJanRows)
                              : std::span<const OptionRow>(kItfRows);
}

Place MarginHeadingOf(SymbolKind kind) {
    return Kind(kind).isJan() ? Place{340, 40} : Place{316, 40};
}

std::span<const std::string_view> TabOrderOverrideOf(SymbolKind kind) {
    if (kind == E) {
        return kItf16MarginOrder;
    }
    return {};
}

std::string ControlName(std::string_view pattern, SymbolKind kind) {
    std::string name(pattern);
    if (const auto at = name.find('%'); at != std::string::npos) {
        name[at] = Kind(kind).letter;
    }
    return name;
}

int RowX(const OptionRow& row, SymbolKind kind) {
    return IsSecondOfFamily(kind) && row.xSecond != 0 ? row.xSecond : row.place.x;
}

int RowMinimum(const OptionRow& row, SymbolKind kind) {
    return IsSecondOfFamily(kind) ? row.minimumSecond : row.minimum;
}

std::string_view RowCaption(const OptionRow& row, SymbolKind kind) {
    return IsSecondOfFamily(kind) && !row.captionSecond.empty() ? row.captionSecond : row.caption;
}

}  // namespace zelba
