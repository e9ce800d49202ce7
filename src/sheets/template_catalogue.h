#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/language.h"
#include "sheets/label_template.h"
#include "sheets/template_file.h"

namespace zelba {

// A label's size asked for as "40x20" (also "40×20", "40X20", "40*20"), in millimetres.
struct LabelSize {
    double width = 0, height = 0;
};
std::optional<LabelSize> ParseLabelSize(std::string_view text);

// How close a label's size must be to the one asked for (the makers round to 0.1 mm, the
// inch sheets to a point).
inline constexpr double kLabelSizeTolerance = 0.5;

// The templates known: read from files, found by "brand:part" in any case
// ("hisago:ELM022", "A-ONE:28315"), by brand, by label size or by a filter.
class TemplateCatalogue {
  public:
    explicit TemplateCatalogue(Language language) : language_(language) {}

    // The standard sources in order: glabels' templates, our own Japanese sheets, the
    // user's folder. A later template of the same brand and part replaces an earlier one,
    // so that the user's own take the place of the shipped ones.
    static TemplateCatalogue Standard(Language language);

    // A file's templates; a refused file or template leaves a message and the rest loads.
    void AddFile(const std::string& path);
    // Every *-templates.xml (glabels' names), *.xml and *.template file of a folder, in the
    // order of their names; a missing folder adds nothing.
    void AddFolder(const std::string& folder);
    // Gives each equivalent part the sheet of the part it names, once every file is read.
    void ResolveEquivalents();

    const std::vector<LabelTemplate>& Templates() const { return templates_; }
    // One line for each file or template refused.
    const std::vector<std::string>& Faults() const { return faults_; }
    // The templates of shapes not laid out ("Brand Part (Label-round)").
    const std::vector<std::string>& Unsupported() const { return unsupported_; }

    const LabelTemplate* Find(std::string_view id) const;
    std::vector<const LabelTemplate*> OfBrand(std::string_view brand) const;
    std::vector<const LabelTemplate*> OfSize(LabelSize size,
                                             double tolerance = kLabelSizeTolerance) const;
    // The templates a listing's filter asks for, sorted by brand and part: all for "", the
    // one of a "brand:part", those of a label size ("40x20"), else those whose brand, part
    // or description holds the filter in any case.
    std::vector<const LabelTemplate*> Matching(std::string_view filter) const;

  private:
    void Add(LabelTemplate sheet);
    void Unsupported(const std::string& brand, const std::string& part, const std::string& shape);

    Language language_;
    std::vector<LabelTemplate> templates_;
    std::unordered_map<std::string, std::size_t> byId_;
    std::vector<EquivalentTemplate> equivalents_;
    std::vector<std::string> faults_, unsupported_;
    // The folded "brand:part" of the templates of other shapes and of those refused, which
    // an equivalent may name.
    std::unordered_map<std::string, std::string> unsupportedShape_;
    std::unordered_set<std::string> refused_;
};

// A template's id as lookups take it: "Hisago:ELM022".
std::string TemplateId(const LabelTemplate& sheet);

// The listing of `sheet --templates [FILTER]`: a line for each template the filter matches,
// with its id, label size, labels to a sheet, paper and description; or one line saying
// that none matches.
std::string TemplateListing(const TemplateCatalogue& catalogue, std::string_view filter,
                            Language language);

}  // namespace zelba
