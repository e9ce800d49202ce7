// batch's report: one CSV row per line of the list.
#include "cli/batch_report.h"

#include <cstdio>

#include "check/publication_reads.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "encoding/code_digits.h"

namespace zelba::cli {

namespace {

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

}  // namespace

std::string ReportRow(const Entry& entry, std::string_view outputDirectory) {
    const bool written = entry.message.empty();
    const std::string name =
        written ? entry.fileName.substr(0, entry.fileName.rfind('.')) : std::string();
    // A publication's symbols as its reader gives them, an add-on after a space, the
    // book's two symbols joined by "; ".
    std::string digits;
    if (written && entry.publication) {
        for (const std::string& read : PublicationReads(*entry.publication))
            digits.append(digits.empty() ? "" : "; ").append(read);
    } else if (written) {
        digits = SymbolDigits(entry.kind, entry.codeDigits);
    }
    std::string readBack = "refused";
    std::string grade;
    std::string letter;
    if (written && entry.quality) {
        readBack = entry.quality->readsBack     ? "ok"
                   : entry.quality->readChecked ? "failed"
                                                : "unchecked";
        if (entry.quality->graded) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", entry.quality->grade);
            grade = text;
            letter = std::string(1, entry.quality->letter);
        }
    }
    const std::string file =
        written ? std::string(outputDirectory) + '/' + entry.fileName : std::string();
    // The column's name says what the warning's prefix says on stderr.
    std::string_view rules = entry.ruleWarning;
    const std::string prefix = UseRulesHeading();
    if (rules.starts_with(prefix))
        rules.remove_prefix(prefix.size());
    return std::to_string(entry.line) + ',' + CsvField(name) + ',' + CsvField(digits) + ',' +
           CsvField(file) + ',' + readBack + ',' + grade + ',' + letter + ',' + CsvField(rules) +
           ',' + CsvField(entry.message) + '\n';
}

}  // namespace zelba::cli
