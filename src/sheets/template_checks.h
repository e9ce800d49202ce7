#pragma once

#include <string>

#include "base/language.h"
#include "sheets/label_template.h"

namespace zelba {

// What makes a template's numbers unusable, or "" when they are sound: a size that is not
// positive, a count of labels beyond any sheet's, labels that run off the paper (by more
// than a rounding of the file's numbers), a safe area that leaves nothing of the label.
std::string TemplateGeometryFault(const LabelTemplate& sheet, Language language);

// The most labels one sheet may hold; glabels' largest sheets hold a few hundred.
inline constexpr int kMostLabelsOnASheet = 10000;

}  // namespace zelba
