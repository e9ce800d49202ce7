// Where `sheet` takes its templates and its rows from: glabels' template library, our own
// Japanese sheets and the user's folder (src/sheets), and a product list in CSV, TSV or
// .xlsx (src/lists).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "base/platform_error.h"
#include "cli/cli_language.h"
#include "cli/cli_words.h"
#include "cli/sheet_command.h"
#include "lists/product_list.h"
#include "sheets/template_catalogue.h"
#include "sheets/template_folders.h"

namespace zelba::cli {

namespace {

// Glabels' own faults (a few of its templates put labels off the paper) would be said on
// every run; the faults of our file and of the user's are theirs to mend, and are said.
// A fault names its file first.
bool IsOwnFault(const std::string& fault) {
    const std::string glabels = GlabelsTemplateFolder();
    return glabels.empty() || !fault.starts_with(glabels);
}

}  // namespace

const TemplateCatalogue& SheetTemplates() {
    static const TemplateCatalogue catalogue = [] {
        TemplateCatalogue standard = TemplateCatalogue::Standard(RunLanguage());
        for (const std::string& fault : standard.Faults()) {
            if (IsOwnFault(fault))
                WriteErrorLine("zelba-cli: " + fault);
        }
        return standard;
    }();
    return catalogue;
}

std::optional<LabelTemplate> FindSheetTemplate(std::string_view id) {
    const TemplateCatalogue& catalogue = SheetTemplates();
    if (const LabelTemplate* found = catalogue.Find(id))
        return *found;
    // A part number alone names the one maker's sheet that has it.
    if (id.find(':') != std::string_view::npos)
        return std::nullopt;
    const LabelTemplate* only = nullptr;
    for (const LabelTemplate& sheet : catalogue.Templates()) {
        if (sheet.part.size() == id.size() &&
            std::equal(id.begin(), id.end(), sheet.part.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            })) {
            if (only != nullptr)
                return std::nullopt;
            only = &sheet;
        }
    }
    if (only == nullptr)
        return std::nullopt;
    return *only;
}

ProductRowSource OpenProductRows(const SheetRequest& request) {
    if (request.inputPath == "-")
        throw UsageError(
            Say("sheet reads its list from a file (-i FILE), not standard input",
                "sheet は一覧をファイルから読みます（-i ファイル）。標準入力は読めません"));
    ProductListOptions options;
    options.language = RunLanguage();
    if (!request.encoding.empty()) {
        options.encoding = ParseListEncoding(request.encoding);
        if (!options.encoding)
            throw UsageError(Say(
                "--encoding takes utf-8 or cp932, not '" + request.encoding + "'",
                "--encoding は utf-8 か cp932 です（'" + request.encoding + "' は使えません）"));
    }
    if (!request.columns.empty()) {
        try {
            options.columns = ParseColumnMapping(request.columns, RunLanguage());
        } catch (const PlatformError& e) {
            throw UsageError(e.what());
        }
    }
    std::shared_ptr<ProductList> list;
    try {
        list = std::make_shared<ProductList>(request.inputPath, options);
    } catch (const PlatformError& e) {
        throw UsageError(e.what());
    }
    return [list](std::variant<ProductRow, ProductRowError>& next) {
        ProductList::Entry entry;
        if (!list->Next(entry))
            return false;
        next = std::move(entry);
        return true;
    };
}

bool RowsBringTexts(const SheetRequest& request) {
    if (request.columns.empty())
        return true;
    try {
        return !ParseColumnMapping(request.columns, RunLanguage()).texts.empty();
    } catch (const PlatformError& e) {
        throw UsageError(e.what());
    }
}

}  // namespace zelba::cli
