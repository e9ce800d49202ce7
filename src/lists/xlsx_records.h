#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/language.h"
#include "lists/list_record.h"
#include "lists/xml_pieces.h"
#include "lists/zip_member.h"

namespace zelba {

// The bounds of a workbook's parts as they inflate: the small parts that say where the
// first sheet is, the shared strings (held while the sheet is read), the sheet itself
// (streamed, bounded only so that a run ends).
inline constexpr std::uint64_t kLargestWorkbookPart = 4u << 20;
inline constexpr std::uint64_t kLargestSharedStrings = 64u << 20;
inline constexpr std::uint64_t kLargestWorksheet = 1u << 30;

// The rows of an Excel workbook's (.xlsx, Office Open XML) first sheet in the workbook's
// order, a row at a time as the sheet inflates: each cell's text where its reference puts
// it, the cells between empty; a shared string, an inline string (without its phonetic
// reading), a number in plain digits. The line of a row is its row number.
class XlsxRecords : public RecordSource {
  public:
    // Raises a PlatformError naming the file and the part at fault.
    XlsxRecords(const std::string& path, Language language);
    ~XlsxRecords() override;

    bool Next(ListRecord& record) override;

  private:
    // "workbook 'FILE' (PART)", as every refusal names a part.
    std::string PartName(const std::string& part) const;
    std::string FirstSheetPart();
    void ReadSharedStrings();
    std::string_view SharedString(std::string_view index) const;
    void StartCell(const char** attributes);
    void EndCell();
    void EndRow();

    std::string path_;
    Language language_;
    ZipArchive zip_;
    // The shared strings, end to end, each cut at one byte past a cell's bound.
    std::string pool_;
    std::vector<std::uint32_t> starts_;

    std::unique_ptr<XmlPieces> sheet_;
    bool sheetEnded_ = false;
    std::deque<ListRecord> ready_;
    ListRecord row_;
    std::size_t rowBytes_ = 0, lastLine_ = 0;
    std::size_t nextColumn_ = 1, cellColumn_ = 0;
    std::string cellType_, cellText_;
    bool inValue_ = false, inPhonetic_ = false;
};

}  // namespace zelba
