/*
 * Runs a whole print job: takes rows one by one, lays each out, puts its copies at the cursor's
 * places in the PDF and keeps an entry for each label or refusal. When a sheet ends, its distinct
 * labels are read back on several threads, its entries go to the report, and its page is closed.
 * Warnings and refusals reach the message callback as each row is handled, but read-back failures
 * come with the end of their sheet. The files are committed after the last sheet, when the PDF has
 * been finished.
 */
#include "sheet_run.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "base/platform_error.h"
#include "labels/label_check.h"
#include "labels/sheet_pdf.h"
#include "labels/sheet_report.h"
#include "labels/text_face_check.h"

namespace zelba {

namespace {

// A label of the sheet under way, or a row refused meanwhile (no art), in the list's
// order: the report keeps that order.
struct SheetEntry {
    // 0 for a refused row, which has no place.
    int sheet = 0;
    // Points into the cursor's list, so the cursor must outlive the entries.
    const NumberedPlace* place = nullptr;
    std::size_t line = 0;
    std::string code;
    // Shared by all copies of a row, and null for a refused one.
    std::shared_ptr<const LabelArt> art;
    // The refusal, or the label's warnings joined into one text.
    std::string message;
};

std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : "; ") + text;
    return joined;
}

// Every distinct label of a sheet read back, on as many threads as help: the copies of a
// row share one reading.
std::map<const LabelArt*, LabelReading> ReadBackSheet(const std::vector<SheetEntry>& entries) {
    std::vector<const LabelArt*> arts;
    for (const SheetEntry& entry : entries) {
        // A row's copies stand next to each other in the entries, so comparing with the last one
        // kept is enough to drop repeats.
        if (entry.art && (arts.empty() || arts.back() != entry.art.get()))
            arts.push_back(entry.art.get());
    }
    // Sized before the threads start. Each index is handed out once, so each thread writes only to
    // its own slots and needs no lock.
    std::vector<LabelReading> readings(arts.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < arts.size();)
            readings[i] = ReadBackLabel(*arts[i]);
    };
    // hardware_concurrency may answer 0, which counts as one thread.
    const unsigned threads =
        std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8);
    std::vector<std::thread> workers;
    // Starts at 1 because the calling thread works too: three labels take at most two extra
    // threads.
    for (unsigned t = 1; t < threads && t < arts.size(); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    // The addresses serve as keys while the entries still hold the art.
    std::map<const LabelArt*, LabelReading> byArt;
    for (std::size_t i = 0; i < arts.size(); ++i)
        byArt.emplace(arts[i], readings[i]);
    return byArt;
}

std::string NotReadMessage(const LabelArt& art, const LabelReading& reading, Language language) {
    if (reading.decoded.empty())
        return Say(language, "the label of " + art.symbolDigits + " does not read back",
                   art.symbolDigits + " のラベルが読み取れません");
    return Say(language, "the label of " + art.symbolDigits + " reads back as " + reading.decoded,
               art.symbolDigits + " のラベルが " + reading.decoded + " と読み取られます");
}

}  // namespace

SheetRunResult RunSheets(const SheetRunRequest& request, const ProductRowSource& rows,
                         const RunMessage& message) {
    // Asked before any row is read, so a text face that will not do ends the run with nothing
    // printed.
    if (const std::optional<std::string> refusal =
            TextFaceRefusal(request.design, request.language))
        throw PlatformError(*refusal);
    SheetRunResult result;
    // Declared before pdf, which keeps a reference to it and must be destroyed first.
    SpooledFile pdfFile;
    SheetPdf pdf(pdfFile, request.sheet.paperWidth, request.sheet.paperHeight);
    std::optional<SpooledFile> reportFile;
    std::optional<SheetReport> report;
    if (!request.reportPath.empty()) {
        reportFile.emplace();
        report.emplace(*reportFile);
    }
    SheetCursor cursor(request.sheet, request.plan);
    std::vector<SheetEntry> entries;
    // 0 means no sheet is begun, as the cursor counts sheets from 1.
    int sheetUnderWay = 0;

    // The whole sheet is read back before any entry is reported, and the entries are then taken in
    // list order. Each copy that fails is counted and gets its own message, though copies share
    // one reading.
    const auto endSheet = [&] {
        const std::map<const LabelArt*, LabelReading> readings = ReadBackSheet(entries);
        for (const SheetEntry& entry : entries) {
            if (!entry.art) {
                if (report)
                    report->Refused(entry.line, entry.code, entry.message);
                continue;
            }
            const LabelReading& reading = readings.at(entry.art.get());
            std::string said = entry.message;
            if (reading.checked && !reading.readsBack) {
                ++result.labelsNotRead;
                const std::string notRead = NotReadMessage(*entry.art, reading, request.language);
                message(entry.line, notRead);
                said += (said.empty() ? "" : "; ") + notRead;
            }
            if (report)
                report->Label(entry.sheet, *entry.place, entry.line, entry.art->symbolDigits,
                              reading, said);
        }
        entries.clear();
        pdf.EndSheet();
    };

    std::variant<ProductRow, ProductRowError> next;
    while (rows(next)) {
        if (const auto* error = std::get_if<ProductRowError>(&next)) {
            ++result.rowsRefused;
            message(error->line, error->message);
            // A refusal waits with the labels of the sheet under way instead of going straight to
            // the report, which would put it ahead of rows listed before it.
            entries.push_back({0, nullptr, error->line, "", nullptr, error->message});
            continue;
        }
        const ProductRow& row = std::get<ProductRow>(next);
        LabelRefusal refusal;
        std::optional<LabelArt> laid =
            LayOutLabel(request.design, request.sheet, row, refusal, request.language);
        if (!laid) {
            ++result.rowsRefused;
            message(row.line, refusal.message);
            entries.push_back({0, nullptr, row.line, row.code, nullptr, refusal.message});
            continue;
        }
        for (const std::string& warning : laid->warnings)
            message(row.line, warning);
        ++result.rowsPrinted;
        // laid is moved from here, so the warnings are read from art below.
        const auto art = std::make_shared<const LabelArt>(std::move(*laid));
        const std::string said = Joined(art->warnings);
        // A count of zero or less is taken as one. A row asking for 3 in a run of 2 copies fills 6
        // labels.
        const int copies = std::max(1, row.copies) * std::max(1, request.plan.copies);
        for (int copy = 0; copy < copies; ++copy) {
            const SheetCursor::Position at = cursor.Next();
            // A template without places gives no position, so the row puts no label down.
            if (at.place == nullptr)
                break;
            // A sheet is ended when the first label of the next one comes, not when it fills. Rows
            // refused in between thus stay with the sheet before them, and no blank page is begun
            // at the end.
            if (at.sheet != sheetUnderWay) {
                if (sheetUnderWay != 0)
                    endSheet();
                pdf.BeginSheet();
                sheetUnderWay = at.sheet;
            }
            pdf.AddLabel(*art, at.place->place.left + request.plan.offsetX,
                         at.place->place.top + request.plan.offsetY);
            entries.push_back({at.sheet, at.place, row.line, row.code, art, said});
            ++result.labels;
        }
    }
    // The last sheet is still open, as the loop closes a sheet only to begin another. If none was
    // begun, endSheet still writes out the refusals, and the PDF's own EndSheet does nothing.
    if (sheetUnderWay != 0)
        endSheet();
    else if (report)
        endSheet();  // the refusals alone
    // Must come before the commit, since it writes the page tree and the table that make the
    // spooled pages a PDF.
    pdf.Finish();
    result.sheets = pdf.Sheets();
    // Without a label there is no PDF to commit, but a report asked for is committed all the same.
    if (result.labels > 0)
        pdfFile.Commit(request.outputPath);
    if (report)
        reportFile->Commit(request.reportPath);
    return result;
}

}  // namespace zelba
