#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelba {

// A sheet of labels as its maker sells it, in the form glabels' template files give it
// (<Template brand part size>, one <Label-rectangle> with its <Layout>s and <Markup>s).
// Every length is in millimetres, measured from the paper's top-left corner.
struct LabelLayout {
    int across = 0, down = 0;         // nx, ny
    double left = 0, top = 0;         // x0, y0: the first label's top-left corner
    double stepAcross = 0, stepDown = 0;  // dx, dy: from one label's corner to the next's
};

struct LabelTemplate {
    std::string brand;        // "Hisago", "A-ONE"
    std::string part;         // "ELM022", "28315"
    std::string description;  // the template's own words, as its file gives them
    std::string paper;        // "A4", or "Other" with the size below
    double paperWidth = 0, paperHeight = 0;
    double labelWidth = 0, labelHeight = 0;
    double round = 0;   // the corners' radius
    double waste = 0;   // how far printing may run over the label's edge
    double margin = 0;  // the label's safe area: its edges less this (<Markup-margin>)
    std::vector<LabelLayout> layouts;
    std::string source;  // where the geometry comes from (a <Meta> product page), or ""
    std::string file;    // the template file it was read from

    // Labels on one sheet, over every layout.
    int LabelCount() const;
};

// One label's place on the sheet: its top-left corner, in the order the layouts give.
struct LabelPlace {
    double left = 0, top = 0;
};

}  // namespace zelba
