#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/draw_command.h"
#include "picture/publication_layout.h"

namespace zelba::cli {

// One line to draw, or a line the reader refused already (its message set).
struct Entry {
    std::uint64_t line = 0;
    SymbolKind kind = SymbolKind::J;
    // The raster of the first picture of each kind is read back: the options are the
    // same for every line of a kind, so one check tells whether they scan.
    bool checkScan = false;
    std::string codeDigits;
    std::optional<PublicationPicture> publication;  // drawn instead, with the JAN-13's options
    std::string fileName;                           // NAME.EXT
    std::string message;      // the refusal or the failure; empty when written
    std::string warning;      // the scan check's, when this line's picture was checked
    std::string ruleWarning;  // the rules of the kind's use it breaks, likewise
    std::optional<PictureFile::Quality> quality;  // for the report, when one is asked for
};

// The report's columns: the line's number, the file's name without its extension, the
// symbol's digits (a publication's every symbol and add-on), the file written, whether
// its raster reads back ("ok", "failed", "unchecked" without the reader, or "refused" for
// a line not written), its ISO/IEC 15416 grade and letter, the rules of its
// use it breaks, and the refusal or failure.
inline constexpr std::string_view kReportHeader =
    "line,name,digits,file,read_back,grade,letter,rules,message\n";

// The entry's row of the report, its file named within the output folder.
std::string ReportRow(const Entry& entry, std::string_view outputDirectory);

}  // namespace zelba::cli
