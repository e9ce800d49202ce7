#pragma once

namespace zelba {

class TForm1;

// "ラベル印刷(&L)...": opens the label-sheet dialog over the main window with its options;
// a JAN-13 or JAN-8 page with a code drawn offers that code as a one-row list.
void OpenLabelSheetDialog(TForm1& form);

}  // namespace zelba
