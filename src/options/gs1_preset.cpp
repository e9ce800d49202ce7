#include "options/gs1_preset.h"

#include <algorithm>
#include <cstdint>

#include "options/gs1_size.h"

namespace zelba {

namespace {

// GS1 General Specifications: the bars of an ITF-14 are at least 31.75 mm high, and its
// bearer bars 4.83 mm wide (nominally) and at least twice a narrow bar.
constexpr std::int64_t kItfBarHeightNanometres = 31'750'000;
constexpr std::int64_t kItfBearerNanometres = 4'830'000;
constexpr int kLeastBearerModules = 2;
constexpr int kMostBearerModules = 15;  // the frame width's spinner
constexpr int kItfQuietZoneModules = 10;

// The JAN kinds: the modules of the bars and the quiet zones, and the digits' cell in
// drawing units, laid out above.
struct JanNominal {
    std::uint8_t bars, left, right;
};
constexpr JanNominal kJan13{70, 11, 7};
constexpr JanNominal kJan8{56, 7, 7};
constexpr std::uint8_t kDigitCell = 17;

std::uint8_t ModulesCovering(std::int64_t nanometres, std::int32_t module, int least, int most) {
    const std::int64_t modules = (nanometres + module - 1) / module;
    return std::uint8_t(std::clamp<std::int64_t>(modules, least, most));
}

}  // namespace

SymbolOptions Gs1Preset(SymbolKind kind, const SymbolOptions& options) {
    SymbolOptions o = options;
    if (o.Gs1Module == kGs1NotSet) {
        o.Gs1Module = Gs1SizeRangeOf(kind).nominal;
    }
    o.TMg = 0;
    o.BMg = 0;
    o.Char = false;
    if (Kind(kind).isJan()) {
        const JanNominal& nominal = kind == SymbolKind::J ? kJan13 : kJan8;
        o.Bh = nominal.bars;
        o.LMg = nominal.left;
        o.RMg = nominal.right;
        o.RBtn = false;
        o.Head = false;
        o.Fh = kDigitCell;
        o.Gp = 0;
        return o;
    }
    const SymbolOptions factory = FactoryOptions(kind);
    o.Bh = ModulesCovering(kItfBarHeightNanometres, o.Gs1Module, 10, 100);
    o.Fr = true;
    // The nearest whole modules to the nominal bearer, at least GS1's two.
    const std::int64_t bearer = (2 * kItfBearerNanometres + o.Gs1Module) / (2 * o.Gs1Module);
    o.FrW = std::uint8_t(std::clamp<std::int64_t>(bearer, kLeastBearerModules, kMostBearerModules));
    o.Mg = kItfQuietZoneModules;
    o.LMg = 0;
    o.RMg = 0;
    o.Fh = factory.Fh;
    o.Gp = factory.Gp;
    return o;
}

PublicationOptions Gs1Preset(PublicationPage page, const PublicationOptions& options) {
    PublicationOptions o = options;
    o.symbol = Gs1Preset(SymbolKind::J, options.symbol);
    if (page == PublicationPage::Magazine) {
        o.symbol.RMg = 5;  // after the add-on: its own quiet zone
        o.gap = kMinAddOnGap;
    }
    return o;
}

}  // namespace zelba
