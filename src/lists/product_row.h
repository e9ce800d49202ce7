#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelba {

// One row of a product list as the label sheets take it: the code in any form batch takes
// (a kind's digits, or a magazine or book line), up to four text lines, and how many labels
// it fills. Text is UTF-8 whatever the file's encoding was.
struct ProductRow {
    std::size_t line = 0;  // the row's line in the file (its row in a workbook), from 1
    std::string code;
    std::vector<std::string> texts;
    int copies = 1;
};

// A row that could not be read, with its line and one message in the run's language.
struct ProductRowError {
    std::size_t line = 0;
    std::string message;
    // The labels the row would have filled, so that the labels skipped can be counted:
    // its copies count where that could be read, else 1.
    int copies = 1;
};

}  // namespace zelba
