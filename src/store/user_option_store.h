#pragma once

#include <memory>

#include "store/option_store.h"

namespace zelba {

// Opens the user's settings store (section "Zelba") for one handler.
std::unique_ptr<OptionStore> OpenUserStore();

}  // namespace zelba
