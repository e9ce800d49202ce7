#include "windows/enabling_rules.h"

#include <QCheckBox>
#include <QRadioButton>

#include "widgets/controls.h"

namespace zelba {

namespace form1_rules {

void StandardChosen(const OptionHandles& c) {
    // The standard layout draws the text as the standard has it: no choice of text size,
    // no "文字なし", no head mark; the head mark keeps its tick for the aligned layout.
    c.check1->setChecked(false);
    c.check1->setEnabled(false);
    c.check2->setEnabled(false);
    SetGreyed(c.textSize, true);
    SetGreyed(c.gap, false);
}

void AlignedChosen(const OptionHandles& c) {
    c.check1->setEnabled(true);
    if (c.check1->isChecked()) {
        c.check2->setEnabled(false);
    } else {
        c.check2->setEnabled(true);
        SetGreyed(c.textSize, false);
    }
}

void JanNoTextChanged(const OptionHandles& c) {
    // Without text there is no text size, head mark or gap to choose.
    const bool noText = c.check1->isChecked();
    SetGreyed(c.textSize, noText);
    c.check2->setEnabled(!noText);
    SetGreyed(c.gap, noText);
}

void JanLoaded(const OptionHandles& c) {
    if (c.radio1->isChecked()) {
        c.check1->setEnabled(false);
        c.check2->setEnabled(false);
        SetGreyed(c.textSize, true);
        return;
    }
    c.check1->setEnabled(true);
    if (c.check1->isChecked()) {
        c.check2->setEnabled(false);
        SetGreyed(c.textSize, true);
        SetGreyed(c.gap, true);
    }
}

void ItfLoaded(const OptionHandles& c) {
    if (!c.check1->isChecked()) {
        SetGreyed(c.frameWidth, true);
    }
    if (c.check2->isChecked()) {
        SetGreyed(c.textSize, true);
        SetGreyed(c.gap, true);
    }
}

}  // namespace form1_rules

namespace form2_rules {

void StandardChosen(const OptionHandles& c) {
    c.check1->setChecked(false);
    c.check1->setEnabled(false);
    c.check2->setEnabled(false);
    SetGreyed(c.textSize, true);
    SetGreyed(c.gap, true);
}

void AlignedChosen(const OptionHandles& c) {
    c.check1->setEnabled(true);
    c.check2->setEnabled(true);
    SetGreyed(c.textSize, false);
    SetGreyed(c.gap, false);
}

void JanNoTextChanged(const OptionHandles& c) {
    const bool noText = c.check1->isChecked();
    c.check2->setEnabled(!noText);
    SetGreyed(c.textSize, noText);
    SetGreyed(c.gap, noText);
}

}  // namespace form2_rules

void FrameChanged(const OptionHandles& c) {
    // The frame width means something only with a frame.
    SetGreyed(c.frameWidth, !c.check1->isChecked());
}

void ItfNoTextChanged(const OptionHandles& c) {
    const bool noText = c.check2->isChecked();
    SetGreyed(c.textSize, noText);
    SetGreyed(c.gap, noText);
}

}  // namespace zelba
