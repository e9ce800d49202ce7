#include "render/symbol_options.h"

#include <array>
#include <limits>

namespace zelba {

namespace {

constexpr OptionField Byte(std::string_view name, bool jan, bool itf,
                           std::uint8_t SymbolOptions::*field) {
    return {name, jan, itf, OptionFieldType::Byte, field, nullptr, nullptr};
}
constexpr OptionField Int32(std::string_view name, bool jan, bool itf,
                            std::int32_t SymbolOptions::*field) {
    return {name, jan, itf, OptionFieldType::Int32, nullptr, field, nullptr};
}
constexpr OptionField Flag(std::string_view name, bool jan, bool itf, bool SymbolOptions::*field) {
    return {name, jan, itf, OptionFieldType::Bool, nullptr, nullptr, field};
}

constexpr bool kJan = true, kNoJan = false, kItf = true, kNoItf = false;

// The option fields and the families that have them, in the order the JAN kinds
// declare them, followed by the fields only ITF kinds have.
constexpr std::array kFields{
    Byte("Bh", kJan, kItf, &SymbolOptions::Bh),
    Byte("LMg", kJan, kItf, &SymbolOptions::LMg),
    Byte("RMg", kJan, kItf, &SymbolOptions::RMg),
    Byte("Fh", kJan, kItf, &SymbolOptions::Fh),
    Flag("RBtn", kJan, kNoItf, &SymbolOptions::RBtn),
    Flag("Char", kJan, kItf, &SymbolOptions::Char),
    Int32("CopyRate", kJan, kItf, &SymbolOptions::CopyRate),
    Flag("Head", kJan, kNoItf, &SymbolOptions::Head),
    Byte("Gp", kJan, kItf, &SymbolOptions::Gp),
    Byte("TMg", kJan, kItf, &SymbolOptions::TMg),
    Byte("BMg", kJan, kItf, &SymbolOptions::BMg),
    Flag("Fr", kNoJan, kItf, &SymbolOptions::Fr),
    Byte("Mg", kNoJan, kItf, &SymbolOptions::Mg),
    Byte("FrW", kNoJan, kItf, &SymbolOptions::FrW),
};

// Factory values of each kind, as a new user gets them.
constexpr SymbolOptions kFactoryJan13{.Bh = 72,
                                      .LMg = 11,
                                      .RMg = 7,
                                      .TMg = 3,
                                      .BMg = 3,
                                      .Fh = 18,
                                      .Gp = 2,
                                      .CopyRate = 100,
                                      .RBtn = true};
constexpr SymbolOptions kFactoryJan8{.Bh = 60,
                                     .LMg = 7,
                                     .RMg = 7,
                                     .TMg = 3,
                                     .BMg = 3,
                                     .Fh = 18,
                                     .Gp = 2,
                                     .CopyRate = 100,
                                     .RBtn = true};
constexpr SymbolOptions kFactoryItf{.Bh = 30,
                                    .LMg = 3,
                                    .RMg = 3,
                                    .TMg = 3,
                                    .BMg = 3,
                                    .Fh = 13,
                                    .Gp = 2,
                                    .CopyRate = 100,
                                    .Fr = true,
                                    .FrW = 5,
                                    .Mg = 10};

}  // namespace

SymbolOptions FactoryOptions(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::J:
            return kFactoryJan13;
        case SymbolKind::S:
            return kFactoryJan8;
        case SymbolKind::I:
        case SymbolKind::E:
            break;
    }
    return kFactoryItf;
}

std::int32_t OptionField::get(const SymbolOptions& options) const {
    switch (type) {
        case OptionFieldType::Byte:
            return options.*byteField;
        case OptionFieldType::Int32:
            return options.*int32Field;
        case OptionFieldType::Bool:
            break;
    }
    return (options.*boolField) ? 1 : 0;
}

void OptionField::set(SymbolOptions& options, std::int32_t value) const {
    switch (type) {
        case OptionFieldType::Byte:
            options.*byteField = static_cast<std::uint8_t>(value);
            return;
        case OptionFieldType::Int32:
            options.*int32Field = value;
            return;
        case OptionFieldType::Bool:
            options.*boolField = value != 0;
            return;
    }
}

bool OptionField::fits(std::int64_t value) const {
    switch (type) {
        case OptionFieldType::Byte:
            return value >= 0 && value <= std::numeric_limits<std::uint8_t>::max();
        case OptionFieldType::Int32:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        case OptionFieldType::Bool:
            break;
    }
    return value == 0 || value == 1;
}

std::span<const OptionField> OptionFields() {
    return kFields;
}

std::string OptionValueName(SymbolKind kind, const OptionField& field) {
    std::string name(1, Kind(kind).letter);
    name.append(field.name);
    return name;
}

const OptionField* FindOptionField(SymbolKind kind, std::string_view name) {
    for (const auto& field : kFields) {
        if (field.name == name && field.appliesTo(kind)) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace zelba
