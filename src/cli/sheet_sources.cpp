// Where `sheet` takes its templates and rows from until the template library (src/sheets)
// and the list library (src/lists) are wired in: one sheet typed in from glabels-data's
// Hisago file, and lists in UTF-8 CSV or TSV with the code first and the text lines after.
#include <cstdio>
#include <memory>

#include "cli/batch_input.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/sheet_command.h"
#include "labels/label_design.h"

namespace zelba::cli {

namespace {

// Hisago ELM022 as /usr/share/libglabels-3.0/templates/hisago-templates.xml gives it; the
// file names no margin, and 1 mm keeps a symbol off the die-cut.
LabelTemplate HisagoElm022() {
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

// The fields of a CSV line (quoted as RFC 4180 quotes them) or of a TSV line.
std::vector<std::string> SplitRow(const std::string& line) {
    const char separator = line.find('\t') != std::string::npos ? '\t' : ',';
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"' && fields.back().empty()) {
            quoted = true;
        } else if (c == separator) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

}  // namespace

std::vector<LabelTemplate> SheetTemplates() {
    return {HisagoElm022()};
}

ProductRowSource OpenProductRows(const SheetRequest& request) {
    if (request.encoding == "cp932")
        throw UsageError(
            Say("--encoding cp932 is not read yet", "--encoding cp932 はまだ読めません"));
    if (!request.columns.empty())
        throw UsageError(Say("--columns is not read yet", "--columns はまだ読めません"));
    std::FILE* file = request.inputPath == "-" ? stdin : OpenList(request.inputPath);
    struct State {
        explicit State(std::FILE* f) : file(f), reader(f) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        std::FILE* file;
        LineReader reader;
        std::size_t line = 0;
        ~State() {
            if (file != stdin)
                std::fclose(file);
        }
    };
    auto state = std::make_shared<State>(file);
    const std::optional<SymbolKind> kind = request.design.kind;
    return [state, kind](std::variant<ProductRow, ProductRowError>& next) {
        std::string text;
        bool tooLong = false;
        while (state->reader.Next(text, tooLong)) {
            ++state->line;
            if (IsSkippedLine(text))
                continue;
            if (tooLong) {
                next = ProductRowError{state->line, Say("the row is too long", "行が長すぎます")};
                return true;
            }
            std::vector<std::string> fields = SplitRow(text);
            // A first row whose first field is no code is the header.
            if (state->line == 1) {
                std::string ignored;
                if (!ReadLabelCode(fields[0], kind, ignored, RunLanguage()) &&
                    fields[0].find_first_of("0123456789") == std::string::npos)
                    continue;
            }
            ProductRow row;
            row.line = state->line;
            row.code = fields[0];
            row.texts.assign(fields.begin() + 1, fields.end());
            next = row;
            return true;
        }
        return false;
    };
}

}  // namespace zelba::cli
