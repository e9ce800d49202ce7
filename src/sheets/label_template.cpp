/*
 * Adds up columns times rows over the layouts; no layouts give 0.
 */
#include "sheets/label_template.h"

namespace zelba {

int LabelTemplate::LabelCount() const {
    int count = 0;
    for (const LabelLayout& layout : layouts)
        count += layout.across * layout.down;
    return count;
}

}  // namespace zelba
