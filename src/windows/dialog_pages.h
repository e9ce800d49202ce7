#pragma once

#include "encoding/symbol_kind.h"
#include "windows/option_builder.h"

namespace zelba {

// Where the option controls stand on the settings dialog's page of a kind, in tab order.
// JAN-13 and JAN-8 share one layout, ITF-14 and ITF-16 the other.
const OptionPageLayout& DialogPageLayout(SymbolKind kind);

}  // namespace zelba
