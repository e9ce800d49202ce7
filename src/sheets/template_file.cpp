// glabels' template format read with expat, as glabels 3 writes it:
//   <Template brand part size [width height] _description>   (or equiv="PART" alone)
//     <Meta category product_url/>
//     <Label-rectangle id width height round x_waste y_waste | waste>
//       <Markup-margin size/>  <Layout nx ny x0 y0 dx dy/>...
// Only rectangular labels are taken; the first Label-rectangle of a template is its label.
#include "sheets/template_file.h"

#include <expat.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "files/native_files.h"
#include "sheets/template_checks.h"
#include "sheets/template_lengths.h"

namespace zelba {

namespace {

using Attributes = const XML_Char**;

std::string_view Attribute(Attributes attributes, std::string_view name) {
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (name == attributes[i])
            return attributes[i + 1];
    }
    return {};
}

bool HasAttribute(Attributes attributes, std::string_view name) {
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (name == attributes[i])
            return true;
    }
    return false;
}

class Reader {
  public:
    Reader(XML_Parser parser, const std::string& fileName, Language language)
        : parser_(parser), fileName_(fileName), language_(language) {}

    TemplateFile& result() { return result_; }
    const std::string& stopped() const { return stopped_; }

    void Start(std::string_view name, Attributes attributes) {
        if (++depth_ > kDeepestTemplateElement)
            return Stop(
                Say(language_, "elements nested deeper than 32", "要素の入れ子が 32 段を超えます"));
        if (name == "Template")
            return StartTemplate(attributes);
        if (!current_)
            return;
        if (name == "Meta") {
            if (std::string_view url = Attribute(attributes, "product_url"); !url.empty())
                current_->source = std::string(url);
        } else if (name == "Label-rectangle") {
            StartLabel(attributes);
        } else if (name.starts_with("Label-")) {
            if (shape_.empty())
                shape_ = std::string(name);
        } else if (inLabel_ && name == "Layout") {
            AddLayout(attributes);
        } else if (inLabel_ && name == "Markup-margin") {
            current_->margin = Length(attributes, "size", 0);
        }
    }

    void End(std::string_view name) {
        --depth_;
        if (name == "Label-rectangle")
            inLabel_ = false;
        else if (name == "Template" && current_)
            EndTemplate();
    }

    // A document type declaration is where entities are declared: none is taken, so that no
    // entity can be expanded, whether internal (billion laughs) or external (a file's text).
    void RefuseDoctype() {
        Stop(Say(language_, "a document type declaration (DOCTYPE)",
                 "文書型宣言（DOCTYPE）があります"));
    }

    void Stop(const std::string& why) {
        if (stopped_.empty())
            stopped_ = why;
        XML_StopParser(parser_, XML_FALSE);
    }

  private:
    void StartTemplate(Attributes attributes) {
        current_.emplace();
        shape_.clear();
        labels_ = 0;
        fault_.clear();
        line_ = XML_GetCurrentLineNumber(parser_);
        current_->brand = std::string(Attribute(attributes, "brand"));
        current_->part = std::string(Attribute(attributes, "part"));
        current_->description = std::string(HasAttribute(attributes, "_description")
                                                ? Attribute(attributes, "_description")
                                                : Attribute(attributes, "description"));
        current_->file = fileName_;
        if (HasAttribute(attributes, "equiv")) {
            equivalent_ = std::string(Attribute(attributes, "equiv"));
            return;
        }
        equivalent_.reset();
        current_->paper = std::string(Attribute(attributes, "size"));
        if (current_->paper == "Other") {
            current_->paperWidth = Length(attributes, "width", -1);
            current_->paperHeight = Length(attributes, "height", -1);
        } else if (const auto paper = NamedPaperSize(current_->paper)) {
            current_->paperWidth = paper->width;
            current_->paperHeight = paper->height;
        } else {
            Fault(Say(language_, "unknown paper size '", "用紙サイズ「") + current_->paper +
                  Say(language_, "'", "」は不明です"));
        }
    }

    void StartLabel(Attributes attributes) {
        if (++labels_ > 1)
            return;  // a second frame of one sheet is not laid out
        inLabel_ = true;
        current_->labelWidth = Length(attributes, "width", -1);
        current_->labelHeight = Length(attributes, "height", -1);
        current_->round = Length(attributes, "round", 0);
        current_->waste =
            HasAttribute(attributes, "waste")
                ? Length(attributes, "waste", 0)
                : std::max(Length(attributes, "x_waste", 0), Length(attributes, "y_waste", 0));
    }

    void AddLayout(Attributes attributes) {
        LabelLayout layout;
        layout.across = Count(attributes, "nx");
        layout.down = Count(attributes, "ny");
        layout.left = Length(attributes, "x0", 0);
        layout.top = Length(attributes, "y0", 0);
        layout.stepAcross = Length(attributes, "dx", 0);
        layout.stepDown = Length(attributes, "dy", 0);
        current_->layouts.push_back(layout);
    }

    void EndTemplate() {
        const std::string named = fileName_ + Say(language_, ": line ", ": ") +
                                  std::to_string(line_) + Say(language_, ": ", " 行: ") +
                                  current_->brand + ' ' + current_->part + ": ";
        const std::size_t faults = result_.faults.size();
        if (current_->brand.empty() || current_->part.empty()) {
            result_.faults.push_back(
                named + Say(language_, "no brand or part", "ブランドか品番がありません"));
        } else if (equivalent_) {
            result_.equivalents.push_back(
                {current_->brand, current_->part, *equivalent_, current_->description, fileName_});
        } else if (labels_ == 0 && !shape_.empty()) {
            result_.unsupported.push_back({current_->brand, current_->part, shape_});
        } else if (labels_ == 0) {
            result_.faults.push_back(named + Say(language_, "no label", "ラベルがありません"));
        } else if (!fault_.empty()) {
            result_.faults.push_back(named + fault_);
        } else if (std::string fault = TemplateGeometryFault(*current_, language_);
                   !fault.empty()) {
            result_.faults.push_back(named + fault);
        } else {
            result_.templates.push_back(std::move(*current_));
        }
        if (result_.faults.size() > faults)
            result_.refused.push_back(current_->brand + ':' + current_->part);
        current_.reset();
    }

    void Fault(const std::string& why) {
        if (fault_.empty())
            fault_ = why;
    }

    double Length(Attributes attributes, std::string_view name, double absent) {
        if (!HasAttribute(attributes, name))
            return absent;
        const std::string_view text = Attribute(attributes, name);
        if (const auto length = TemplateLength(text))
            return *length;
        Fault(std::string(name) + "=\"" + std::string(text) +
              Say(language_, "\" is no length", "\" は長さではありません"));
        return absent;
    }

    int Count(Attributes attributes, std::string_view name) {
        const std::string_view text = Attribute(attributes, name);
        if (const auto count = TemplateCount(text))
            return *count;
        Fault(std::string(name) + "=\"" + std::string(text) +
              Say(language_, "\" is no whole number", "\" は整数ではありません"));
        return 0;
    }

    XML_Parser parser_;
    const std::string& fileName_;
    Language language_;
    TemplateFile result_;
    std::string stopped_;
    int depth_ = 0;
    std::optional<LabelTemplate> current_;
    std::optional<std::string> equivalent_;
    std::string shape_, fault_;
    int labels_ = 0;
    bool inLabel_ = false;
    unsigned long line_ = 0;
};

void XMLCALL OnStart(void* data, const XML_Char* name, Attributes attributes) {
    static_cast<Reader*>(data)->Start(name, attributes);
}

void XMLCALL OnEnd(void* data, const XML_Char* name) {
    static_cast<Reader*>(data)->End(name);
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<Reader*>(data)->RefuseDoctype();
}

TemplateFile RefusedFile(const std::string& fileName, const std::string& why, Language language) {
    TemplateFile file;
    file.faults.push_back(fileName + ": " + Say(language, "refused: ", "読み込みません: ") + why);
    return file;
}

}  // namespace

TemplateFile ReadTemplateText(std::string_view text, const std::string& fileName,
                              Language language) {
    if (text.size() > kLargestTemplateFile)
        return RefusedFile(fileName, Say(language, "larger than 8 MiB", "8 MiB を超えます"),
                           language);
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr)
        return RefusedFile(fileName, Say(language, "out of memory", "メモリが足りません"),
                           language);
    Reader reader(parser, fileName, language);
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, OnStart, OnEnd);
    XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    const XML_Status status = XML_Parse(parser, text.data(), int(text.size()), XML_TRUE);
    std::string why;
    if (!reader.stopped().empty()) {
        why = reader.stopped();
    } else if (status != XML_STATUS_OK) {
        why = Say(language, "line ", "") + std::to_string(XML_GetCurrentLineNumber(parser)) +
              Say(language, ": ", " 行: ") + XML_ErrorString(XML_GetErrorCode(parser));
    }
    TemplateFile result = std::move(reader.result());
    XML_ParserFree(parser);
    if (!why.empty())
        return RefusedFile(fileName, why, language);
    return result;
}

TemplateFile ReadTemplateFile(const std::string& path, Language language) {
    // Opened without waiting, so that a FIFO in the folder cannot block the reading.
    const int fd = OpenToReadAtOnce(path);
    if (fd < 0)
        return RefusedFile(path, std::strerror(errno), language);
    struct stat status {};
    std::string why;
    std::string text;
    if (fstat(fd, &status) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = Say(language, "not a regular file", "通常のファイルではありません");
    } else if (std::size_t(status.st_size) > kLargestTemplateFile) {
        why = Say(language, "larger than 8 MiB", "8 MiB を超えます");
    } else {
        // One byte more than the limit tells a file that grew meanwhile.
        text.resize(kLargestTemplateFile + 1);
        std::size_t have = 0;
        while (have < text.size()) {
            const ssize_t got = read(fd, text.data() + have, text.size() - have);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                why = std::strerror(errno);
            if (got <= 0)
                break;
            have += std::size_t(got);
        }
        text.resize(have);
    }
    close(fd);
    if (!why.empty())
        return RefusedFile(path, why, language);
    return ReadTemplateText(text, path, language);
}

}  // namespace zelba
