#pragma once

#include <optional>
#include <vector>

#include "sheets/label_template.h"

namespace zelba {

// The order labels are filled in: along each row first ("across", the way one reads), or
// down each column first.
enum class LabelOrder { Across, Down };

// Every label's place on one sheet, in the order given, layout after layout: label N (from
// 1) is element N - 1.
std::vector<LabelPlace> LabelPlaces(const LabelTemplate& sheet, LabelOrder order);

// Label N's place (from 1), or nothing when the sheet has no label N.
std::optional<LabelPlace> LabelPlaceOf(const LabelTemplate& sheet, LabelOrder order, int number);

}  // namespace zelba
