#pragma once

// The sheets the label tests print on, typed in from their template files, and the design
// they print.

#include "labels/label_design.h"
#include "sheets/label_template.h"

namespace zelba::testing {

// Hisago ELM022, as glabels-data's hisago-templates.xml gives it: A4, 4 × 11 labels of
// 48.3 × 25.4 mm, the first at (8.4, 8.8) mm, one pitch apart. The file names no margin;
// the fixture takes 1 mm.
inline LabelTemplate HisagoElm022() {
    LabelTemplate sheet;
    sheet.brand = "Hisago";
    sheet.part = "ELM022";
    sheet.description = "Rectangular labels";
    sheet.paper = "A4";
    sheet.paperWidth = 210;
    sheet.paperHeight = 297;
    sheet.labelWidth = 48.3;
    sheet.labelHeight = 25.4;
    sheet.margin = 1;
    sheet.layouts = {{4, 11, 8.4, 8.8, 48.3, 25.4}};
    sheet.source = "https://www.hisago.co.jp/Search/detail.asp?id=ELM022";
    return sheet;
}

// The design the sheet tests use: a JAN-13 small enough for a 48.3 × 25.4 mm label with
// a name above it and a price below.
inline LabelDesign SmallJanDesign() {
    LabelDesign design;
    design.options[0].CopyRate = 50;
    design.options[0].Bh = 40;
    design.lines = {{7, TextAlignment::Centre, TextPlace::Above, false},
                    {7, TextAlignment::Right, TextPlace::Below, true}};
    design.priceForm = PriceForm::YenSign;
    return design;
}

}  // namespace zelba::testing
