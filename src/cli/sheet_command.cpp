// zelba-cli sheet: a list's rows on a template's labels, as one PDF, every label read back.
#include "cli/sheet_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/error_messages.h"
#include "files/atomic_file.h"
#include "labels/sheet_layout.h"
#include "labels/text_face_check.h"

namespace zelba::cli {

namespace {

// "1 label", "2 labels".
std::string Count(std::size_t count, const std::string& noun) {
    // Zero takes the plural too: "0 labels", "1 label". The noun must be one that forms its plural
    // with a plain s.
    return std::to_string(count) + ' ' + noun + (count == 1 ? "" : "s");
}

}  // namespace

// A listing is a success whatever the filter matches, and its text is added to what out already
// holds.
int ListSheetTemplates(const TemplateCatalogue& templates, std::string_view filter,
                       std::string& out) {
    out += TemplateListing(templates, filter, RunLanguage());
    return kExitOk;
}

int RunSheet(const SheetRequest& request, const LabelTemplate& sheet, const ProductRowSource& rows,
             std::string& out) {
    // This check and the face check below throw before RunSheets is called, so wrong arguments
    // produce no file.
    CheckStart(request.plan, sheet.LabelCount());
    SheetRunRequest run;
    run.sheet = sheet;
    run.design = request.design;
    // Lines the rows never fill are no lines: a list of codes alone prints without the face.
    if (!RowsBringTexts(request))
        run.design.lines.clear();
    // Has to come after the lines are cleared, since it judges run.design as it will be printed.
    if (const std::optional<std::string> refusal =
            TextFaceRefusal(run.design, RunLanguage(), SystemReason))
        throw UsageError(*refusal);
    run.plan = request.plan;
    run.outputPath = request.outputPath;
    run.reportPath = request.reportPath;
    run.language = RunLanguage();
    const std::string list = request.inputPath;
    SheetRunResult result;
    try {
        result = RunSheets(run, rows, [&](std::size_t line, const std::string& message) {
            WriteErrorLine(list + ":" + std::to_string(line) + ": " + message);
        });
    } catch (const FileWriteError& e) {
        // A failed write becomes a message and an exit status here, with no summary on out; other
        // errors pass on to the caller.
        WriteErrorLine("zelba-cli: " + ErrorMessage(e));
        return kExitFailure;
    }
    std::string summary =
        result.labels == 0
            ? Say("no label printed, nothing written", "印刷できるラベルがなく、何も書きません")
            : Say(Count(result.labels, "label") + " of " + Count(result.rowsPrinted, "row") +
                      " on " + std::to_string(result.sheets) +
                      (result.sheets == 1 ? " sheet" : " sheets") + " written to " +
                      request.outputPath,
                  std::to_string(result.rowsPrinted) + " 行のラベル " +
                      std::to_string(result.labels) + " 枚を " + std::to_string(result.sheets) +
                      " シートで " + request.outputPath + " に書きました");
    // These clauses follow either summary, so a run that printed nothing still tells how many rows
    // it refused: "no label printed, nothing written; 2 rows refused".
    if (result.rowsRefused > 0)
        summary += Say("; " + Count(result.rowsRefused, "row") + " refused",
                       "。拒否した行 " + std::to_string(result.rowsRefused));
    if (result.labelsNotRead > 0)
        summary += Say("; " + Count(result.labelsNotRead, "label") + " not reading back",
                       "。読み取れないラベル " + std::to_string(result.labelsNotRead));
    out += summary + '\n';
    // A failure status does not mean there is no PDF: one refused row among ten gives kExitFailure
    // although the other labels were written.
    return result.rowsRefused > 0 || result.labels == 0 || result.labelsNotRead > 0 ? kExitFailure
                                                                                    : kExitOk;
}

int RunSheetCommand(const SheetRequest& request, std::string& out) {
    // Answered before the template lookup, because a listing request may have an empty templateId.
    if (request.listTemplates)
        return ListSheetTemplates(SheetTemplates(), request.filter, out);
    const std::optional<LabelTemplate> sheet = FindSheetTemplate(request.templateId);
    if (!sheet)
        throw UsageError(Say(
            "no template '" + request.templateId + "' (sheet --templates lists them)",
            "テンプレート '" + request.templateId + "' はありません（sheet --templates で一覧）"));
    // The list is opened only once the template is found, so an unknown template is reported ahead
    // of a list that cannot be opened.
    return RunSheet(request, *sheet, OpenProductRows(request), out);
}

}  // namespace zelba::cli
