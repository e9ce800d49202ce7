/*
 * Writes the run's report as CSV, with the heading first and then one line for each call of Label
 * or Refused, in the order called. Both give ten fields to match the heading, and texts that may
 * hold a comma go through CsvField.
 */
#include "sheet_report.h"

#include <cstdio>

namespace zelba {

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled, so a"b becomes "a""b".
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

SheetReport::SheetReport(SpooledFile& out) : out_(out) {
    out_.Append("sheet,row,column,label,line,code,read_back,grade,letter,message\n");
}

void SheetReport::Label(int sheet, const NumberedPlace& place, std::size_t line,
                        const std::string& code, const LabelReading& reading,
                        const std::string& message) {
    // Stays empty for an ungraded label, which keeps the field but leaves it blank.
    char grade[16] = "";
    if (reading.graded)
        std::snprintf(grade, sizeof grade, "%.1f", reading.grade);
    // Whether the reader ran is asked first, so that an empty result counts as failed only after a
    // real attempt.
    const std::string readBack = !reading.checked          ? "unchecked"
                                 : reading.decoded.empty() ? "failed"
                                                           : reading.decoded;
    out_.Append(std::to_string(sheet) + ',' + std::to_string(place.row) + ',' +
                std::to_string(place.column) + ',' + std::to_string(place.number) + ',' +
                std::to_string(line) + ',' + CsvField(code) + ',' + CsvField(readBack) + ',' +
                grade + ',' + (reading.graded ? std::string(1, reading.letter) : "") + ',' +
                CsvField(message) + '\n');
}

// The four leading commas leave sheet, row, column and label empty, and the three after refused
// leave grade and letter empty.
void SheetReport::Refused(std::size_t line, const std::string& code, const std::string& message) {
    out_.Append(",,,," + std::to_string(line) + ',' + CsvField(code) + ",refused,,," +
                CsvField(message) + '\n');
}

}  // namespace zelba
