#pragma once

#include "windows/option_handles.h"

namespace zelba {

// Which option controls are enabled, for the main window (form1_rules) and the settings
// dialog (form2_rules), side by side. They differ on purpose: under "標準" the main window
// keeps the gap open (its handler opens it) while the dialog greys it with the text size;
// "バーを揃える" in the main window leaves the gap as it is and opens the text size only
// without "文字なし", where the dialog opens both. The ITF rules are the same in both.

namespace form1_rules {
// "標準" chosen: "文字なし" cleared and disabled, the head mark disabled (its tick kept),
// text size greyed, gap open.
void StandardChosen(const OptionHandles& c);
// "バーを揃える" chosen: "文字なし" enabled; the head mark and the text size follow it.
void AlignedChosen(const OptionHandles& c);
// "文字なし" changed: text size, head mark and gap follow it.
void JanNoTextChanged(const OptionHandles& c);
// After the start-up load of a JAN kind: the states that go with the loaded layout and
// "文字なし". The caller chooses "バーを揃える" first when "標準" is not chosen.
void JanLoaded(const OptionHandles& c);
// After the start-up load of an ITF kind.
void ItfLoaded(const OptionHandles& c);
}  // namespace form1_rules

namespace form2_rules {
// "標準" chosen: "文字なし" cleared and disabled, the head mark disabled, text size and gap
// greyed.
void StandardChosen(const OptionHandles& c);
// "バーを揃える" chosen: both check boxes enabled, text size and gap open.
void AlignedChosen(const OptionHandles& c);
// "文字なし" changed: head mark enabled, text size and gap open only without it.
void JanNoTextChanged(const OptionHandles& c);
}  // namespace form2_rules

// Both windows: "枠あり" changed (the frame width is open only with a frame) and ITF
// "文字なし" changed (text size and gap open only with text).
void FrameChanged(const OptionHandles& c);
void ItfNoTextChanged(const OptionHandles& c);

}  // namespace zelba
