#pragma once

#include <string>

#include "labels/label_check.h"
#include "labels/sheet_layout.h"
#include "labels/spooled_file.h"

namespace zelba {

// The run's report, one CSV row per label printed and per row refused:
// sheet,row,column,label,line,code,read_back,grade,letter,message. read_back is what the
// label's symbol read back as, "failed" when nothing, "unchecked" when the reader could
// not be loaded, "refused" for a row not printed (whose place fields are empty).
class SheetReport {
  public:
    explicit SheetReport(SpooledFile& out);
    void Label(int sheet, const NumberedPlace& place, std::size_t line, const std::string& code,
               const LabelReading& reading, const std::string& message);
    void Refused(std::size_t line, const std::string& code, const std::string& message);

  private:
    SpooledFile& out_;
};

// A CSV field, quoted when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text);

}  // namespace zelba
