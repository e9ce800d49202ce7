#pragma once

#include <array>

namespace zelba::testing {

// The 52 value names the program keeps in its section: 46 options, the page
// shown at start, the start-up flags and the window position.
inline constexpr std::array<const char*, 52> kStoreValueNames = {
    "JBh",       "JLMg",      "JRMg",      "JTMg",  "JBMg",  "JFh",       "JGp",  "JCopyRate",
    "JRBtn",     "JChar",     "JHead",     "SBh",   "SLMg",  "SRMg",      "STMg", "SBMg",
    "SFh",       "SGp",       "SCopyRate", "SRBtn", "SChar", "SHead",     "IBh",  "ILMg",
    "IRMg",      "ITMg",      "IBMg",      "IFh",   "IGp",   "ICopyRate", "IFr",  "IFrW",
    "IMg",       "IChar",     "EBh",       "ELMg",  "ERMg",  "ETMg",      "EBMg", "EFh",
    "EGp",       "ECopyRate", "EFr",       "EFrW",  "EMg",   "EChar",     "Mode", "RegWrite",
    "LastWrite", "PosWrite",  "F1Left",    "F1Top",
};

// The text a test writes for the value at `index` in generation `generation`:
// distinct for every value and every generation.
inline int GenerationValue(int generation, int index) {
    return generation * 100 + index;
}

}  // namespace zelba::testing
