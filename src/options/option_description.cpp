#include "options/option_description.h"

#include <stdexcept>

namespace zelba {

namespace {

constexpr OptionField Byte(std::string_view name, std::uint8_t SymbolOptions::*field) {
    return {.name = name, .type = OptionFieldType::Byte, .byteField = field};
}
constexpr OptionField Int32(std::string_view name, std::int32_t SymbolOptions::*field) {
    return {.name = name, .type = OptionFieldType::Int32, .int32Field = field};
}
constexpr OptionField Flag(std::string_view name, bool SymbolOptions::*field) {
    return {.name = name, .type = OptionFieldType::Bool, .boolField = field};
}

struct EditFacts {
    std::string_view edit;
    std::string_view spinner;
    std::string_view label;
    PerKind<std::int32_t> factory;
    PerKind<std::int32_t> minimum;
    std::int32_t maximum;
};

constexpr OptionDescription EditOption(OptionField field, EditFacts facts, bool wide = false,
                                       bool typingAllowed = false, std::string_view unit = {}) {
    return {.field = field,
            .control = OptionControl::Value,
            .controlName = facts.edit,
            .partnerName = facts.spinner,
            .caption = {facts.label, facts.label},
            .partnerCaption = {},
            .unit = unit,
            .factory = facts.factory,
            .minimum = facts.minimum,
            .maximum = facts.maximum,
            .wide = wide,
            .typingAllowed = typingAllowed};
}

constexpr OptionDescription CheckOption(OptionField field, std::string_view box,
                                        PerKind<std::string_view> caption,
                                        PerKind<std::int32_t> factory) {
    return {.field = field,
            .control = OptionControl::Check,
            .controlName = box,
            .partnerName = {},
            .caption = caption,
            .partnerCaption = {},
            .unit = {},
            .factory = factory,
            .minimum = {0, 0},
            .maximum = 1,
            .wide = false,
            .typingAllowed = false};
}

constexpr OptionDescription LayoutOption(OptionField field, std::string_view first,
                                         std::string_view firstCaption, std::string_view second,
                                         std::string_view secondCaption,
                                         PerKind<std::int32_t> factory) {
    return {.field = field,
            .control = OptionControl::Layout,
            .controlName = first,
            .partnerName = second,
            .caption = {firstCaption, firstCaption},
            .partnerCaption = secondCaption,
            .unit = {},
            .factory = factory,
            .minimum = {0, 0},
            .maximum = 1,
            .wide = false,
            .typingAllowed = false};
}

constexpr bool kWide = true;
constexpr bool kTyping = true;

// JAN-13 and JAN-8, in the order the start-up load reads and the close writes them. Factory
// values as a new user gets them; ranges are the spinners'.
// What print asks of every kind, after the options the kinds have always had: the bar width
// reduction in micrometres (the GS1 General Specifications' print guidance for EAN/UPC:
// 5-10 µm for offset, 20-40 µm for desktop printers; a reduction beyond half a module is
// refused when drawn) and the printer's resolution in dpi (0: none; thermal label printers
// have 203 or 300 dpi). Both are typed as well as stepped: a printer's 600 dpi is 600
// steps away.
constexpr OptionDescription kBwrOption =
    EditOption(Int32("Bwr", &SymbolOptions::Bwr),
               {"%Edit13", "%UpDown11", "BWR", {0, 0}, {0, 0}, 200}, false, kTyping, "µm");
constexpr OptionDescription kDpiOption =
    EditOption(Int32("Dpi", &SymbolOptions::Dpi),
               {"%Edit14", "%UpDown12", "解像度", {0, 0}, {0, 0}, 2400}, kWide, kTyping, "dpi");

constexpr std::array<OptionDescription, 14> kJan{{
    EditOption(Byte("Bh", &SymbolOptions::Bh),
               {"%Edit6", "%UpDown3", "バーの高さ", {72, 60}, {10, 10}, 100}, kWide),
    EditOption(Byte("LMg", &SymbolOptions::LMg),
               {"%Edit4", "%UpDown1", "左", {11, 7}, {11, 7}, 30}),
    EditOption(Byte("RMg", &SymbolOptions::RMg), {"%Edit5", "%UpDown2", "右", {7, 7}, {7, 7}, 30}),
    EditOption(Byte("Fh", &SymbolOptions::Fh),
               {"%Edit7", "%UpDown5", "文字サイズ", {18, 18}, {10, 10}, 28}),
    LayoutOption(Flag("RBtn", &SymbolOptions::RBtn), "%Radio1", "標準", "%Radio2", "バーを揃える",
                 {1, 1}),
    CheckOption(Flag("Char", &SymbolOptions::Char), "%Check1", {"文字なし", "文字なし"}, {0, 0}),
    EditOption(Int32("CopyRate", &SymbolOptions::CopyRate),
               {"Copy%Edit", "%UpDown4", "倍率", {100, 100}, {10, 10}, 500}, false, false, "％"),
    CheckOption(Flag("Head", &SymbolOptions::Head), "%Check2",
                {"頭に\"T\"をつける", "頭に\"F\"をつける"}, {0, 0}),
    EditOption(Byte("Gp", &SymbolOptions::Gp),
               {"%Edit8", "%UpDown6", "バーとテキストの間隔", {2, 2}, {0, 0}, 20}, false, kTyping),
    EditOption(Byte("TMg", &SymbolOptions::TMg), {"%Edit9", "%UpDown7", "上", {3, 3}, {0, 0}, 20}),
    EditOption(Byte("BMg", &SymbolOptions::BMg), {"%Edit10", "%UpDown8", "下", {3, 3}, {0, 0}, 20}),
    kBwrOption,
    kDpiOption,
    // The quiet zone indicators of the GS1 General Specifications: ">" after a JAN-13, "<"
    // and ">" around a JAN-8.
    CheckOption(Flag("Marks", &SymbolOptions::Marks), "%Check3",
                {"クワイエットゾーン記号 ＞", "クワイエットゾーン記号 ＜ ＞"}, {0, 0}),
}};

// ITF-14 and ITF-16, likewise.
constexpr std::array<OptionDescription, 14> kItf{{
    CheckOption(Flag("Fr", &SymbolOptions::Fr), "%Check1", {"枠あり", "枠あり"}, {1, 1}),
    CheckOption(Flag("Char", &SymbolOptions::Char), "%Check2", {"文字なし", "文字なし"}, {0, 0}),
    EditOption(Byte("Mg", &SymbolOptions::Mg),
               {"%Edit5", "%UpDown2", "内", {10, 10}, {10, 10}, 100}),
    EditOption(Byte("FrW", &SymbolOptions::FrW),
               {"%Edit4", "%UpDown1", "枠幅", {5, 5}, {2, 2}, 15}),
    EditOption(Byte("Fh", &SymbolOptions::Fh),
               {"%Edit7", "%UpDown5", "文字サイズ", {13, 13}, {10, 10}, 28}),
    EditOption(Byte("Bh", &SymbolOptions::Bh),
               {"%Edit6", "%UpDown3", "バーの高さ", {30, 30}, {10, 10}, 100}, kWide),
    EditOption(Int32("CopyRate", &SymbolOptions::CopyRate),
               {"Copy%Edit", "%UpDown4", "倍率", {100, 100}, {10, 10}, 500}, false, false, "％"),
    EditOption(Byte("Gp", &SymbolOptions::Gp),
               {"%Edit8", "%UpDown6", "バーとテキストの間隔", {2, 2}, {0, 0}, 20}, false, kTyping),
    EditOption(Byte("TMg", &SymbolOptions::TMg), {"%Edit9", "%UpDown7", "上", {3, 3}, {0, 0}, 20}),
    EditOption(Byte("BMg", &SymbolOptions::BMg), {"%Edit10", "%UpDown8", "下", {3, 3}, {0, 0}, 20}),
    EditOption(Byte("LMg", &SymbolOptions::LMg), {"%Edit11", "%UpDown9", "左", {3, 3}, {0, 0}, 20}),
    EditOption(Byte("RMg", &SymbolOptions::RMg),
               {"%Edit12", "%UpDown10", "右", {3, 3}, {0, 0}, 20}),
    kBwrOption,
    kDpiOption,
}};

static_assert(kJan.size() <= kMaxFamilyOptions && kItf.size() <= kMaxFamilyOptions);

}  // namespace

std::size_t FamilyIndex(SymbolKind kind) {
    return kind == SymbolKind::J || kind == SymbolKind::I ? 0 : 1;
}

std::span<const OptionDescription> OptionsOf(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        return kJan;
    }
    return kItf;
}

const OptionDescription* FindOption(SymbolKind kind, std::string_view fieldName) {
    for (const OptionDescription& option : OptionsOf(kind)) {
        if (option.field.name == fieldName) {
            return &option;
        }
    }
    return nullptr;
}

const OptionDescription& OptionOf(SymbolKind kind, std::string_view fieldName) {
    if (const OptionDescription* option = FindOption(kind, fieldName)) {
        return *option;
    }
    throw std::logic_error("no option " + std::string(fieldName));
}

std::size_t OptionIndex(SymbolKind kind, const OptionDescription& option) {
    return static_cast<std::size_t>(&option - OptionsOf(kind).data());
}

std::string ControlName(std::string_view pattern, SymbolKind kind) {
    std::string name(pattern);
    if (const auto at = name.find('%'); at != std::string::npos) {
        name[at] = Kind(kind).letter;
    }
    return name;
}

std::string Gs1ValueName(SymbolKind kind) {
    return Kind(kind).letter + std::string(kGs1SizeName);
}

RateRange MagnificationRange() {
    const OptionDescription& rate = OptionOf(SymbolKind::J, "CopyRate");
    return {rate.minimumOf(SymbolKind::J), rate.maximum};
}

PageSymbols SymbolsOf(SymbolKind kind) {
    return {kind, 1, kind == SymbolKind::J ? AddOnUse::Optional : AddOnUse::None};
}

}  // namespace zelba
