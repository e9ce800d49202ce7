/*
 * Builds .xlsx files for tests, honest ones and ones that lie about a member's size.
 * WorkbookEntries returns the parts in a fixed order, a test may replace or append some, and
 * WriteZip packs them into an archive. A member with a declared size passes through RawDeflate
 * first, because minizip takes a size from its caller only for bytes that are already compressed.
 */
#pragma once

#include <minizip/zip.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace zelba::testing {

// One member of a zip archive. With a declared size, its bytes are deflated here and the
// archive states that size instead of theirs, as a hostile archive would.
struct ZipEntry {
    std::string name;
    std::string bytes;
    std::optional<unsigned long> declaredSize;
};

// Window bits of -15 make a bare deflate stream without zlib's header and checksum, the form a zip
// member holds.
inline std::string RawDeflate(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    // deflateBound gives the most the output can take, so a single deflate call with Z_FINISH has
    // room to end the stream; total_out then trims the rest.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    const zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const ZipEntry& entry : entries) {
        const zip_fileinfo info{};
        // Raw tells minizip to store the bytes as they come. Size and checksum must then be given
        // when the member is closed.
        const bool raw = entry.declaredSize.has_value();
        zipOpenNewFileInZip2(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                             Z_DEFLATED, Z_DEFAULT_COMPRESSION, raw ? 1 : 0);
        const std::string bytes = raw ? RawDeflate(entry.bytes) : entry.bytes;
        zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size()));
        if (raw) {
            // The checksum is taken over the bytes before compression, as zip defines it, so the
            // size is the only statement that can be untrue.
            const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(entry.bytes.data()),
                                    uInt(entry.bytes.size()));
            zipCloseFileInZipRaw(zip, *entry.declaredSize, crc);
        } else {
            zipCloseFileInZip(zip);
        }
    }
    // Closing writes the central directory, without which a reader finds no members.
    zipClose(zip, nullptr);
}

constexpr const char* kMainNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A workbook's parts around one first sheet, as Excel lays them out.
inline std::vector<ZipEntry> WorkbookEntries(const std::string& sheetData,
                                             const std::string& sharedStrings = {}) {
    // Tests replace parts by index, so the order must hold: 0 the workbook, 1 its relationships, 2
    // the sheet, 3 the shared strings. The id rId1 ties the sheet named in part 0 to its target in
    // part 1.
    std::vector<ZipEntry> entries{
        {"xl/workbook.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"") +
             kMainNamespace +
             "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships\"><sheets><sheet name=\"品目\" sheetId=\"1\" r:id=\"rId1\"/>"
             "</sheets></workbook>",
         {}},
        {"xl/_rels/workbook.xml.rels",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://"
         "schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>",
         {}},
        {"xl/worksheets/sheet1.xml",
         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") +
             kMainNamespace + "\"><sheetData>" + sheetData + "</sheetData></worksheet>",
         {}},
    };
    // Without shared strings the part is left out altogether, and index 3 does not exist.
    if (!sharedStrings.empty()) {
        entries.push_back({"xl/sharedStrings.xml",
                           std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"") +
                               kMainNamespace + "\">" + sharedStrings + "</sst>",
                           {}});
    }
    return entries;
}

}  // namespace zelba::testing
