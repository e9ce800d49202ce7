/*
 * With a preset, StartingOptions first looks for a GS1 size among the settings, because the preset
 * has to be built at that size. BuildKindOptions then applies every setting, sizes included, over
 * those starting options in the order given. ApplySizeSetting is the one place here that checks
 * and stores a size. RefuseSizeConflicts looks only at which settings are present and at the
 * preset's word, and changes no options.
 */
#include "cli/size_settings.h"

#include <algorithm>
#include <string>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "options/gs1_preset.h"
#include "options/gs1_size.h"
#include "options/option_description.h"

namespace zelba::cli {

namespace {

constexpr std::string_view kGs1 = "--gs1", kModule = "--module", kPreset = "--preset";

bool Has(const OptionSettings& settings, std::string_view name) {
    return std::any_of(settings.begin(), settings.end(),
                       [name](const auto& setting) { return setting.first == name; });
}

}  // namespace

bool IsSizeSetting(std::string_view name) {
    return name == kGs1 || name == kModule;
}

bool IsPresetSetting(std::string_view name) {
    return name == kPreset;
}

void ApplySizeSetting(SymbolKind kind, SymbolOptions& options, std::string_view name,
                      std::string_view value) {
    const bool percent = name == kGs1;
    std::optional<std::int32_t> module;
    if (percent) {
        if (const auto tenths = ParseGs1Tenths(value))
            module = ModuleOfGs1Tenths(kind, *tenths);
    } else {
        module = ParseModuleNanometres(value);
    }
    if (!module)
        throw Gs1SizeNotANumber(name, value);
    if (!InGs1Range(kind, *module)) {
        throw Gs1SizeOutOfRange(
            name, value, Kind(kind).commandName,
            percent ? Gs1PercentRangeText(kind, "-") : Gs1ModuleRangeText(kind, "-"));
    }
    // Stored only after both checks, so a refused value leaves the options untouched;
    // StartingOptions counts on this when it swallows the refusal.
    options.Gs1Module = *module;
}

void RefuseSizeConflicts(const OptionSettings& settings) {
    for (const auto& [name, value] : settings) {
        if (name == kPreset && value != "gs1")
            throw UnknownPreset(value);
    }
    // Only two different words clash: --gs1 given twice passes here, and in StartingOptions the
    // later value overwrites the earlier.
    if (Has(settings, kGs1) && Has(settings, kModule))
        throw SizeGivenTwice(kGs1, kModule);
    if (!Has(settings, "CopyRate"))
        return;
    for (const std::string_view size : {kGs1, kModule, kPreset}) {
        if (Has(settings, size))
            throw RateWithGs1Size(size);
    }
}

SymbolOptions StartingOptions(SymbolKind kind, const OptionSettings& settings,
                              std::optional<PublicationPage> page) {
    SymbolOptions options = FactoryOptions(kind);
    if (!Has(settings, kPreset))
        return options;
    for (const auto& [name, value] : settings) {
        if (!IsSizeSetting(name))
            continue;
        try {
            ApplySizeSetting(kind, options, name, value);
        } catch (const UsageError&) {
            // Refused when the settings are applied, in their order.
        }
    }
    if (page)
        return Gs1Preset(*page, PublicationOptions{options, 0}).symbol;
    return Gs1Preset(kind, options);
}

void BuildKindOptions(std::optional<SymbolKind> named, const OptionSettings& settings,
                      std::array<SymbolOptions, 4>& kinds, std::array<SymbolOptions, 2>* pages) {
    for (const SymbolKind kind : kAllKinds)
        kinds[std::size_t(kind)] = StartingOptions(kind, settings);
    if (pages != nullptr) {
        for (const PublicationPage page : kPublicationPages)
            (*pages)[std::size_t(page)] = StartingOptions(SymbolKind::J, settings, page);
    }
    for (const auto& [name, value] : settings) {
        if (named) {
            ApplyOptionSetting(*named, kinds[std::size_t(*named)], name, value);
            continue;
        }
        // Without a named kind, one acceptance is enough. An LMg of 0 is below the JAN range but
        // within the ITF one, so applied becomes true and the stored refusal is dropped.
        bool applied = false;
        std::optional<UsageError> refusal;
        const auto apply = [&](SymbolKind kind, SymbolOptions& options,
                               std::optional<PublicationPage> page) {
            if (!IsSizeSetting(name) && FindOptionField(kind, name) == nullptr)
                return;
            try {
                ApplyOptionSetting(kind, options, name, value, page);
                applied = true;
            } catch (const UsageError& e) {
                // Keeps the first refusal, in the order of kAllKinds and then the pages, so later
                // kinds do not change the message.
                refusal = refusal.value_or(e);
            }
        };
        for (const SymbolKind kind : kAllKinds)
            apply(kind, kinds[std::size_t(kind)], std::nullopt);
        if (pages != nullptr) {
            for (const PublicationPage page : kPublicationPages)
                apply(SymbolKind::J, (*pages)[std::size_t(page)], page);
        }
        if (!applied && refusal)
            throw *refusal;
        // With no refusal stored either, no kind or page has the field.
        if (!applied)
            ApplyOptionSetting(SymbolKind::J, kinds[0], name, value);  // raises its refusal
    }
    // Runs after the loop, so the pages copy kind J's finished options in place of their own
    // starting ones.
    if (named && pages != nullptr)
        pages->fill(kinds[std::size_t(SymbolKind::J)]);
}

}  // namespace zelba::cli
