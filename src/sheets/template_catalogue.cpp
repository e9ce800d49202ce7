/*
 * Gathers label templates from files into one list, with an index from the folded id to the
 * position in it, and answers searches by id, brand, size or text. Equivalents are set aside while
 * files are read, because the part they name may come later; ResolveEquivalents then turns them
 * into copies of its sheet. Searches return pointers into the list, and a later Add may overwrite
 * the template or move the list, so load everything before keeping a result.
 */
#include "sheets/template_catalogue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/native_files.h"
#include "sheets/template_folders.h"

namespace zelba {

namespace {

// Changes only the letters A to Z, whatever the locale. The bytes of multi-byte UTF-8 characters
// lie outside that range and pass through whole.
std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return folded;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Trims again after taking off the unit, so "40 mm" reads as 40. The rest must be a number to its
// last character, and the finite test is needed because from_chars also accepts "inf" and "nan".
std::optional<double> Millimetres(std::string_view text) {
    text = Trimmed(text);
    if (text.ends_with("mm"))
        text = Trimmed(text.substr(0, text.size() - 2));
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
        value <= 0)
        return std::nullopt;
    return value;
}

bool TemplateFileName(const std::string& name) {
    return name.ends_with(".xml") || name.ends_with(".template");
}

// A length as a listing shows it: at most two decimals, no trailing zeros ("48.3", "40").
std::string Shown(double millimetres) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", millimetres);
    std::string shown = text;
    // Stops at the decimal point, so "40.00" becomes "40." and then "40" without losing the zero
    // of the forty.
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown;
}

}  // namespace

std::optional<LabelSize> ParseLabelSize(std::string_view text) {
    // Each sign is tried at its first occurrence, and one without a valid length on both sides
    // gives way to the next. The sign's own size is skipped, as "×" takes two bytes in UTF-8.
    for (std::string_view times : {"×", "x", "X", "*"}) {
        const std::size_t at = text.find(times);
        if (at == std::string_view::npos)
            continue;
        const auto width = Millimetres(text.substr(0, at));
        const auto height = Millimetres(text.substr(at + times.size()));
        if (width && height)
            return LabelSize{*width, *height};
    }
    return std::nullopt;
}

std::string TemplateId(const LabelTemplate& sheet) {
    return sheet.brand + ':' + sheet.part;
}

TemplateCatalogue TemplateCatalogue::Standard(Language language) {
    TemplateCatalogue catalogue(language);
    catalogue.AddFolder(GlabelsTemplateFolder());
    catalogue.AddFile(OwnTemplateFile());
    catalogue.AddFolder(UserTemplateFolder());
    // Runs after the user's folder, so an equivalent copies the user's version of a part where
    // there is one.
    catalogue.ResolveEquivalents();
    return catalogue;
}

void TemplateCatalogue::AddFile(const std::string& path) {
    TemplateFile file = ReadTemplateFile(path, language_);
    for (LabelTemplate& sheet : file.templates)
        Add(std::move(sheet));
    for (EquivalentTemplate& equivalent : file.equivalents)
        equivalents_.push_back(std::move(equivalent));
    for (std::string& fault : file.faults)
        faults_.push_back(std::move(fault));
    // Folded like the lookups in ResolveEquivalents, which would otherwise miss an id written in
    // another case.
    for (const std::string& id : file.refused)
        refused_.insert(Folded(id));
    for (const UnsupportedTemplate& other : file.unsupported)
        Unsupported(other.brand, other.part, other.shape);
}

void TemplateCatalogue::AddFolder(const std::string& folder) {
    std::error_code error;
    std::vector<std::string> names;
    if (folder.empty())
        return;
    // With the error code passed, a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), error)) {
        const std::string name = Utf8Name(entry.path().filename());
        // glabels' folder also holds its paper sizes, categories and vendors.
        if (TemplateFileName(name) &&
            (folder != GlabelsTemplateFolder() || name.ends_with("-templates.xml")))
            names.push_back(Utf8Name(entry.path()));
    }
    // Directory order is unspecified. Sorting fixes which file is read last, and so which of two
    // templates with the same id stays.
    std::sort(names.begin(), names.end());
    for (const std::string& path : names)
        AddFile(path);
}

void TemplateCatalogue::ResolveEquivalents() {
    // An equivalent may name another equivalent: resolve until a pass finds nothing more.
    for (bool progress = true; progress && !equivalents_.empty();) {
        progress = false;
        // If C names B, B names A and C comes first, the first pass adds B and keeps C waiting,
        // and the second adds C. Two parts that name each other make no progress, which ends the
        // loop.
        std::vector<EquivalentTemplate> waiting;
        for (EquivalentTemplate& equivalent : equivalents_) {
            const LabelTemplate* same = Find(equivalent.brand + ':' + equivalent.sameAs);
            if (same == nullptr) {
                waiting.push_back(std::move(equivalent));
                continue;
            }
            // A copy, taken before Add, because adding to the list may move the template that the
            // pointer refers to.
            LabelTemplate sheet = *same;
            sheet.part = equivalent.part;
            if (!equivalent.description.empty())
                sheet.description = equivalent.description;
            sheet.file = equivalent.file;
            Add(std::move(sheet));
            progress = true;
        }
        equivalents_ = std::move(waiting);
    }
    // What is left named a part found in no pass, so a template that did load from another file
    // wins over a refusal or an unsupported shape of the same id.
    for (const EquivalentTemplate& equivalent : equivalents_) {
        const std::string same = Folded(equivalent.brand + ':' + equivalent.sameAs);
        if (const auto shape = unsupportedShape_.find(same); shape != unsupportedShape_.end()) {
            // Records this part under the shape too, so an equivalent later in the list that names
            // it is reported as unsupported rather than unknown.
            Unsupported(equivalent.brand, equivalent.part, shape->second);
            continue;
        }
        if (refused_.contains(same)) {
            faults_.push_back(equivalent.file + ": " + equivalent.brand + ' ' + equivalent.part +
                              Say(language_, ": the same as the refused ", ": 読み込まなかった ") +
                              equivalent.sameAs + Say(language_, "", " と同じです"));
            continue;
        }
        faults_.push_back(equivalent.file + ": " + equivalent.brand + ' ' + equivalent.part +
                          Say(language_, ": the equivalent part ", ": 同等品の ") +
                          equivalent.sameAs + Say(language_, " is not known", " が見つかりません"));
    }
    equivalents_.clear();
}

void TemplateCatalogue::Unsupported(const std::string& brand, const std::string& part,
                                    const std::string& shape) {
    // The first shape recorded for an id stays, while the list below gets a line at every call.
    unsupportedShape_.emplace(Folded(brand + ':' + part), shape);
    unsupported_.push_back(brand + ' ' + part + " (" + shape + ')');
}

void TemplateCatalogue::Add(LabelTemplate sheet) {
    const std::string id = Folded(TemplateId(sheet));
    if (const auto known = byId_.find(id); known != byId_.end()) {
        // Replaces in place, so the positions held in the index stay right and the template keeps
        // its turn in the list.
        templates_[known->second] = std::move(sheet);
        return;
    }
    // The size before the push is the position the new template will have.
    byId_.emplace(id, templates_.size());
    templates_.push_back(std::move(sheet));
}

const LabelTemplate* TemplateCatalogue::Find(std::string_view id) const {
    const auto known = byId_.find(Folded(id));
    return known == byId_.end() ? nullptr : &templates_[known->second];
}

std::vector<const LabelTemplate*> TemplateCatalogue::OfBrand(std::string_view brand) const {
    const std::string folded = Folded(brand);
    std::vector<const LabelTemplate*> found;
    for (const LabelTemplate& sheet : templates_) {
        if (Folded(sheet.brand) == folded)
            found.push_back(&sheet);
    }
    return found;
}

// Width and height are compared in the order given, so 40 by 20 does not find 20 by 40. The limit
// is included: with a tolerance of 0.5, a width of 40.5 matches 40 and 40.6 does not.
std::vector<const LabelTemplate*> TemplateCatalogue::OfSize(LabelSize size,
                                                            double tolerance) const {
    std::vector<const LabelTemplate*> found;
    for (const LabelTemplate& sheet : templates_) {
        if (std::abs(sheet.labelWidth - size.width) <= tolerance &&
            std::abs(sheet.labelHeight - size.height) <= tolerance)
            found.push_back(&sheet);
    }
    return found;
}

// The first reading that applies decides. A full id gives that one template even if longer ids
// contain it, and a filter that reads as a size is not tried as text when no label has that size.
std::vector<const LabelTemplate*> TemplateCatalogue::Matching(std::string_view filter) const {
    std::vector<const LabelTemplate*> found;
    if (const LabelTemplate* one = Find(filter); one != nullptr) {
        found.push_back(one);
    } else if (const auto size = ParseLabelSize(filter)) {
        found = OfSize(*size);
    } else {
        const std::string folded = Folded(filter);
        for (const LabelTemplate& sheet : templates_) {
            if (Folded(TemplateId(sheet)).find(folded) != std::string::npos ||
                Folded(sheet.description).find(folded) != std::string::npos)
                found.push_back(&sheet);
        }
    }
    // Size and text matches arrive in loading order. Folded ids are unique in the catalogue, so
    // this order has no ties.
    std::sort(found.begin(), found.end(), [](const LabelTemplate* a, const LabelTemplate* b) {
        return Folded(TemplateId(*a)) < Folded(TemplateId(*b));
    });
    return found;
}

std::string TemplateListing(const TemplateCatalogue& catalogue, std::string_view filter,
                            Language language) {
    const std::vector<const LabelTemplate*> found = catalogue.Matching(filter);
    if (found.empty()) {
        return Say(language, "No template matches '", "「") + std::string(filter) +
               Say(language, "'.\n", "」に合うテンプレートはありません。\n");
    }
    std::string listing;
    for (const LabelTemplate* sheet : found) {
        char count[48];
        std::snprintf(count, sizeof count, language == Language::Japanese ? "%4d 面" : "%4d labels",
                      sheet->LabelCount());
        std::string size = Shown(sheet->labelWidth) + "×" + Shown(sheet->labelHeight) + " mm";
        std::string id = TemplateId(*sheet);
        // Taking the larger length means resize only pads: a longer id is kept whole and pushes
        // its line to the right.
        id.resize(std::max<std::size_t>(id.size(), 24), ' ');
        // 16 columns for the size; its "×" is two bytes in one column.
        size.resize(std::max<std::size_t>(size.size(), 17), ' ');
        listing +=
            id + ' ' + size + ' ' + count + "  " + sheet->paper + "  " + sheet->description + '\n';
    }
    return listing;
}

}  // namespace zelba
