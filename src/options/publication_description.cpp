#include "options/publication_description.h"

#include "options/option_description.h"

namespace zelba {

namespace {

using F = PublicationOptionField;

// An option of the JAN-13 page, with its range there.
F Jan13(std::string_view name) {
    const OptionDescription& option = OptionOf(SymbolKind::J, name);
    const std::int32_t least = option.minimumOf(SymbolKind::J);
    const OptionField& field = option.field;
    return {name,           least, option.maximum, nullptr, field.int32Field, field.byteField,
            field.boolField};
}

F WithLeast(F field, std::int32_t least) {
    field.minimum = least;
    return field;
}

F Gap(std::string_view name, int least, int most) {
    return {name, least, most, &PublicationOptions::gap, nullptr, nullptr, nullptr};
}

std::array<F, 7> Fields(PublicationPage page) {
    if (page == PublicationPage::Magazine) {
        // The right margin follows the add-on, whose own quiet zone is 5 modules (GS1
        // General Specifications 5.2.3.4), not the JAN-13's 7.
        return {Jan13("CopyRate"),
                Jan13("LMg"),
                WithLeast(Jan13("RMg"), 5),
                Jan13("TMg"),
                Jan13("BMg"),
                Jan13("Char"),
                Gap("AddOnGap", kMinAddOnGap, kMaxAddOnGap)};
    }
    return {Jan13("CopyRate"),
            Jan13("LMg"),
            Jan13("RMg"),
            Jan13("TMg"),
            Jan13("BMg"),
            Jan13("Char"),
            Gap("TierGap", kMinTierGap, kMaxTierGap)};
}

}  // namespace

std::string RangeText(std::int32_t least, std::int32_t most) {
    return std::to_string(least) + "〜" + std::to_string(most);
}

PageSymbols SymbolsOf(PublicationPage page) {
    if (page == PublicationPage::Magazine) {
        return {SymbolKind::J, 1, AddOnUse::Five};
    }
    return {SymbolKind::J, 2, AddOnUse::None};
}

char PageLetter(PublicationPage page) {
    return page == PublicationPage::Magazine ? 'M' : 'B';
}

PublicationOptions FactoryPublicationOptions(PublicationPage page) {
    return {FactoryOptions(SymbolKind::J),
            page == PublicationPage::Magazine ? kDefaultAddOnGap : kDefaultTierGap};
}

std::int32_t PublicationOptionField::get(const PublicationOptions& o) const {
    if (gapField != nullptr) {
        return o.*gapField;
    }
    if (int32Field != nullptr) {
        return o.symbol.*int32Field;
    }
    if (byteField != nullptr) {
        return o.symbol.*byteField;
    }
    return o.symbol.*boolField ? 1 : 0;
}

void PublicationOptionField::set(PublicationOptions& o, std::int32_t value) const {
    if (gapField != nullptr) {
        o.*gapField = value;
    } else if (int32Field != nullptr) {
        o.symbol.*int32Field = value;
    } else if (byteField != nullptr) {
        o.symbol.*byteField = static_cast<std::uint8_t>(value);
    } else {
        o.symbol.*boolField = value != 0;
    }
}

std::span<const PublicationOptionField> PublicationOptionFields(PublicationPage page) {
    static const std::array<F, 7> magazine = Fields(PublicationPage::Magazine);
    static const std::array<F, 7> book = Fields(PublicationPage::Book);
    return page == PublicationPage::Magazine ? magazine : book;
}

const PublicationOptionField* FindPublicationOption(PublicationPage page, std::string_view name) {
    for (const PublicationOptionField& field : PublicationOptionFields(page)) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

std::string Gs1ValueName(PublicationPage page) {
    return PageLetter(page) + std::string(kGs1SizeName);
}

std::string PublicationValueName(PublicationPage page, const PublicationOptionField& field) {
    return PageLetter(page) + std::string(field.name);
}

}  // namespace zelba
