#include "settings/option_table.h"

#include <stdexcept>

namespace zelba {

namespace {

using enum SymbolKind;
using enum OptionType;

// Factory values of every option, and the control that shows each one; per kind in
// the order the start-up load reads them.
constexpr std::array<OptionEntry, 46> kOptions{{
    {J, "Bh", "JBh", Byte, 72, "JEdit6"},
    {J, "LMg", "JLMg", Byte, 11, "JEdit4"},
    {J, "RMg", "JRMg", Byte, 7, "JEdit5"},
    {J, "Fh", "JFh", Byte, 18, "JEdit7"},
    {J, "RBtn", "JRBtn", Bool, 1, "JRadio1"},
    {J, "Char", "JChar", Bool, 0, "JCheck1"},
    {J, "CopyRate", "JCopyRate", Int32, 100, "CopyJEdit"},
    {J, "Head", "JHead", Bool, 0, "JCheck2"},
    {J, "Gp", "JGp", Byte, 2, "JEdit8"},
    {J, "TMg", "JTMg", Byte, 3, "JEdit9"},
    {J, "BMg", "JBMg", Byte, 3, "JEdit10"},

    {S, "Bh", "SBh", Byte, 60, "SEdit6"},
    {S, "LMg", "SLMg", Byte, 7, "SEdit4"},
    {S, "RMg", "SRMg", Byte, 7, "SEdit5"},
    {S, "Fh", "SFh", Byte, 18, "SEdit7"},
    {S, "RBtn", "SRBtn", Bool, 1, "SRadio1"},
    {S, "Char", "SChar", Bool, 0, "SCheck1"},
    {S, "CopyRate", "SCopyRate", Int32, 100, "CopySEdit"},
    {S, "Head", "SHead", Bool, 0, "SCheck2"},
    {S, "Gp", "SGp", Byte, 2, "SEdit8"},
    {S, "TMg", "STMg", Byte, 3, "SEdit9"},
    {S, "BMg", "SBMg", Byte, 3, "SEdit10"},

    {I, "Fr", "IFr", Bool, 1, "ICheck1"},
    {I, "Char", "IChar", Bool, 0, "ICheck2"},
    {I, "Mg", "IMg", Byte, 10, "IEdit5"},
    {I, "FrW", "IFrW", Byte, 5, "IEdit4"},
    {I, "Fh", "IFh", Byte, 13, "IEdit7"},
    {I, "Bh", "IBh", Byte, 30, "IEdit6"},
    {I, "CopyRate", "ICopyRate", Int32, 100, "CopyIEdit"},
    {I, "Gp", "IGp", Byte, 2, "IEdit8"},
    {I, "TMg", "ITMg", Byte, 3, "IEdit9"},
    {I, "BMg", "IBMg", Byte, 3, "IEdit10"},
    {I, "LMg", "ILMg", Byte, 3, "IEdit11"},
    {I, "RMg", "IRMg", Byte, 3, "IEdit12"},

    {E, "Fr", "EFr", Bool, 1, "ECheck1"},
    {E, "Char", "EChar", Bool, 0, "ECheck2"},
    {E, "Mg", "EMg", Byte, 10, "EEdit5"},
    {E, "FrW", "EFrW", Byte, 5, "EEdit4"},
    {E, "Fh", "EFh", Byte, 13, "EEdit7"},
    {E, "Bh", "EBh", Byte, 30, "EEdit6"},
    {E, "CopyRate", "ECopyRate", Int32, 100, "CopyEEdit"},
    {E, "Gp", "EGp", Byte, 2, "EEdit8"},
    {E, "TMg", "ETMg", Byte, 3, "EEdit9"},
    {E, "BMg", "EBMg", Byte, 3, "EEdit10"},
    {E, "LMg", "ELMg", Byte, 3, "EEdit11"},
    {E, "RMg", "ERMg", Byte, 3, "EEdit12"},
}};

// The close writes each kind in the order its option record declares the fields.
constexpr std::array<std::string_view, 11> kJanCloseOrder{
    "Bh", "LMg", "RMg", "Fh", "RBtn", "Char", "CopyRate", "Head", "Gp", "TMg", "BMg"};
constexpr std::array<std::string_view, 12> kItfCloseOrder{
    "Fr", "Char", "Mg", "FrW", "Fh", "Bh", "CopyRate", "Gp", "TMg", "BMg", "LMg", "RMg"};

// The dialog's OK writes the flags first, then the edits in the order of its page.
constexpr std::array<std::string_view, 11> kJanDialogOrder{
    "RBtn", "Char", "Head", "LMg", "RMg", "Bh", "CopyRate", "Fh", "Gp", "TMg", "BMg"};
constexpr std::array<std::string_view, 12> kItfDialogOrder{
    "Fr", "Char", "FrW", "Mg", "Bh", "CopyRate", "Fh", "Gp", "TMg", "BMg", "LMg", "RMg"};

}  // namespace

std::span<const OptionEntry> OptionTable() {
    return kOptions;
}

std::span<const OptionEntry> OptionsOf(SymbolKind kind) {
    std::size_t first = 0;
    while (first < kOptions.size() && kOptions[first].kind != kind) {
        ++first;
    }
    std::size_t last = first;
    while (last < kOptions.size() && kOptions[last].kind == kind) {
        ++last;
    }
    return std::span<const OptionEntry>(kOptions).subspan(first, last - first);
}

std::span<const std::string_view> CloseWriteOrder(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        return kJanCloseOrder;
    }
    return kItfCloseOrder;
}

std::span<const std::string_view> DialogWriteOrder(SymbolKind kind) {
    if (Kind(kind).isJan()) {
        return kJanDialogOrder;
    }
    return kItfDialogOrder;
}

const OptionEntry& FindOption(SymbolKind kind, std::string_view field) {
    for (const auto& entry : OptionsOf(kind)) {
        if (entry.field == field) {
            return entry;
        }
    }
    throw std::out_of_range("no option " + std::string(field));
}

}  // namespace zelba
