#pragma once

namespace zelba {

// The language a message is written in. The windows always speak Japanese; zelba-cli
// chooses one per run from the locale.
enum class Language { Japanese, English };

}  // namespace zelba
