#include "options/symbol_options.h"

#include <limits>
#include <vector>

#include "options/option_description.h"

namespace zelba {

SymbolOptions FactoryOptions(SymbolKind kind) {
    SymbolOptions options;
    for (const OptionDescription& option : OptionsOf(kind)) {
        option.field.set(options, option.factoryOf(kind));
    }
    return options;
}

bool OptionField::appliesTo(SymbolKind kind) const {
    return FindOption(kind, name) != nullptr;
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
            return value >= kByteMinimum && value <= kByteMaximum;
        case OptionFieldType::Int32:
            return value >= std::numeric_limits<std::int32_t>::min() &&
                   value <= std::numeric_limits<std::int32_t>::max();
        case OptionFieldType::Bool:
            break;
    }
    return value == 0 || value == 1;
}

std::span<const OptionField> OptionFields() {
    static const std::vector<OptionField> fields = [] {
        std::vector<OptionField> all;
        for (const SymbolKind kind : {SymbolKind::J, SymbolKind::I}) {
            for (const OptionDescription& option : OptionsOf(kind)) {
                if (kind == SymbolKind::J || !FindOption(SymbolKind::J, option.field.name)) {
                    all.push_back(option.field);
                }
            }
        }
        return all;
    }();
    return fields;
}

std::string OptionValueName(SymbolKind kind, const OptionField& field) {
    std::string name(1, Kind(kind).letter);
    name.append(field.name);
    return name;
}

const OptionField* FindOptionField(SymbolKind kind, std::string_view name) {
    const OptionDescription* option = FindOption(kind, name);
    return option != nullptr ? &option->field : nullptr;
}

}  // namespace zelba
