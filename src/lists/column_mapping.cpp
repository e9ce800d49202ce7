/*
 * Reads the column choices of the command line and turns them into indexes into a row.
 * ParseColumnMapping splits the text into ROLE=COLUMN items and checks them without knowing the
 * list; MapColumns then settles them against the list's header. What passes between them is a
 * ColumnChoice, where number 0 means that the name counts. Either step raises a PlatformError in
 * the user's language when it cannot go on.
 */
#include "lists/column_mapping.h"

#include <algorithm>

#include "base/platform_error.h"
#include "base/whole_number.h"
#include "lists/list_text.h"

namespace zelba {
namespace {

ColumnChoice ParseChoice(std::string_view text) {
    const std::string_view trimmed = TrimSpaces(text);
    const WholeNumberForm form{.minimum = 0, .maximum = 1 << 20};
    // "3" gives number 3 and no name, "JAN" gives number 0 and the name JAN. A plain "0" is kept
    // as a name too, by which ParseColumnMapping knows it and refuses it.
    if (const auto number = ParseWholeNumber(trimmed, form); number && *number > 0)
        return {std::size_t(*number), {}};
    return {0, std::string(trimmed)};
}

bool SameName(std::string_view a, std::string_view b) {
    return EqualIgnoringAsciiCase(TrimSpaces(a), TrimSpaces(b));
}

}  // namespace

// True when at least one choice can be settled only by a header.
bool ColumnMapping::byName() const {
    const auto named = [](const ColumnChoice& choice) { return choice.number == 0; };
    return (code && named(*code)) || (copies && named(*copies)) ||
           std::ranges::any_of(texts, named);
}

ColumnMapping ParseColumnMapping(std::string_view text, Language language) {
    // Always throws; the return type just lets the callers write it as a return.
    const auto refuse = [&](std::string_view english, std::string_view japanese,
                            std::string_view what) -> ColumnMapping {
        throw PlatformError(Say(language, "--columns: ", "--columns: ") +
                            FormatMessage(Say(language, english, japanese), what));
    };
    ColumnMapping mapping;
    std::size_t start = 0;
    // The end counts as a start too, so an empty text or a trailing comma yields an empty item,
    // which is refused. In "code=1,text=3" (13 characters) the comma at 6 moves start to 7, and
    // the last item moves it to 14, which ends the loop.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view item = text.substr(start, comma - start);
        start = comma + 1;
        // Only the first equals sign splits, so a header's name may hold one: "code=a=b" asks for
        // the column a=b.
        const std::size_t equals = item.find('=');
        const std::string_view role = TrimSpaces(item.substr(0, equals));
        if (equals == std::string_view::npos || TrimSpaces(item.substr(equals + 1)).empty())
            return refuse("'%s' is no ROLE=COLUMN", "'%s' は 役割=列 ではありません", item);
        const ColumnChoice choice = ParseChoice(item.substr(equals + 1));
        if (choice.number == 0 && choice.name == "0")
            return refuse("columns are numbered from 1 ('%s')", "列の番号は 1 からです（'%s'）",
                          item);
        if (EqualIgnoringAsciiCase(role, "code")) {
            if (mapping.code)
                return refuse("the code column is named twice ('%s')",
                              "コードの列が二度あります（'%s'）", item);
            mapping.code = choice;
        } else if (EqualIgnoringAsciiCase(role, "text")) {
            if (mapping.texts.size() == kMostTextColumns)
                return refuse("more than four text columns ('%s')",
                              "文字の列は四つまでです（'%s'）", item);
            mapping.texts.push_back(choice);
        } else if (EqualIgnoringAsciiCase(role, "copies")) {
            if (mapping.copies)
                return refuse("the copies column is named twice ('%s')",
                              "枚数の列が二度あります（'%s'）", item);
            mapping.copies = choice;
        } else {
            return refuse("unknown role '%s' (use code, text or copies)",
                          "役割 '%s' はありません（code、text、copies のどれかです）", role);
        }
    }
    if (!mapping.code)
        return refuse("no code column (code=…) in '%s'", "'%s' にコードの列 (code=…) がありません",
                      text);
    return mapping;
}

MappedColumns MapColumns(const ColumnMapping& mapping, const std::vector<std::string>& header,
                         Language language) {
    MappedColumns columns;
    if (!mapping.code) {
        // Index 0 stays the code. A header of seven columns gives texts 1 to 4, and the last two
        // are left out.
        for (std::size_t column = 1; column < header.size() && column <= kMostTextColumns; ++column)
            columns.texts.push_back(column);
        columns.textsOfEachRow = header.empty();
        return columns;
    }
    const auto find = [&](const ColumnChoice& choice) -> std::size_t {
        // A number needs no header: 3 becomes index 2 even when the list has none.
        if (choice.number != 0)
            return choice.number - 1;
        // Of columns with the same name, the first is taken.
        for (std::size_t column = 0; column < header.size(); ++column) {
            if (SameName(header[column], choice.name))
                return column;
        }
        std::string names;
        for (const std::string& name : header)
            names += (names.empty() ? "" : Say(language, ", ", "、")) + name;
        throw PlatformError(FormatMessage(Say(language, "the list has no column '%s'",
                                              "リストに列 '%s' がありません"),
                                          choice.name) +
                            Say(language, " (its columns: ", "（列: ") +
                            EscapeControlCharacters(names) + Say(language, ")", "）"));
    };
    columns.code = find(*mapping.code);
    for (const ColumnChoice& text : mapping.texts)
        columns.texts.push_back(find(text));
    if (mapping.copies)
        columns.copies = find(*mapping.copies);
    return columns;
}

}  // namespace zelba
