/*
 * Builds a BIFF worksheet in memory and writes it to the file in one go at close. The constructor
 * checks at once that the file can be created. Each Write method appends one record (number, body
 * length, body) to bytes_, and the caller issues them in sheet order, BOF first and EOF last. Cell
 * records share a head of row, column and three attribute bytes taken from the flags and the
 * current FontIndex. close writes the bytes once and then empties the buffer.
 */
#include "output/xls_writer.h"

#include <bit>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "output/output_error.h"
#include "output/xls_records.h"
#include "storage/byte_coding.h"
#include "storage/file_io.h"
#include "storage/store_error.h"

namespace torvix::output {
namespace {

using namespace xls_records;
namespace coding = storage::coding;

constexpr std::uint16_t kWorksheet = 0x0010;
// The code page record marks label and font name bytes as Windows-1251 text.
constexpr std::uint16_t kWindows1251 = 1251;
// A width is stored in 1/256 of a character in 16 bits.
constexpr int kMaxColumnWidth = 255;
// The height is stored in twentieths of a point in 16 bits.
constexpr int kMaxPointSize = 0xFFFF / 20;

// Creating and removing a file beside the target tells at once whether the
// folder takes new files, before any work goes into the sheet.
void checkCreatable(const std::string& fileName) {
    const std::filesystem::path target = storage::files::toPath(fileName);
    std::error_code ec;
    // A directory at the name counts as not creatable. The error_code overloads keep is_directory
    // and remove from throwing.
    const bool isDirectory = std::filesystem::is_directory(target, ec);
    const std::filesystem::path probe = storage::files::temporaryBeside(target);
    const bool created = !isDirectory && std::ofstream(probe, std::ios::binary).good();
    // The probe is removed whether it was created or not, and a failed removal is passed over
    // through ec.
    std::filesystem::remove(probe, ec);
    if (!created) throw OutputError("Cannot create file " + fileName);
}

// Attribute bytes of a cell from its flags and the current font.
void attributeBytes(unsigned flags, std::uint8_t fontIndex, unsigned char out[3]) {
    out[0] = 0;
    if (flags & xlsHidden) out[0] |= 0x80;
    if (flags & xlsLocked) out[0] |= 0x40;
    // Font index 1 to 3 goes into the top two bits of the second byte; any other index gives 0.
    // For example, index 2 gives 0x80.
    out[1] = fontIndex >= 1 && fontIndex <= 3 ? static_cast<unsigned char>(fontIndex << 6) : 0;
    out[2] = 0;
    if (flags & xlsShaded) out[2] |= 0x80;
    if (flags & xlsBottomBorder) out[2] |= 0x40;
    if (flags & xlsTopBorder) out[2] |= 0x20;
    if (flags & xlsRightBorder) out[2] |= 0x10;
    if (flags & xlsLeftBorder) out[2] |= 0x08;
    // Only one alignment is kept: left before centre, right and fill.
    if (flags & xlsAlignLeft)
        out[2] |= 1;
    else if (flags & xlsAlignCentre)
        out[2] |= 2;
    else if (flags & xlsAlignRight)
        out[2] |= 3;
    else if (flags & xlsAlignFill)
        out[2] |= 4;
}

}  // namespace

TXLSWriter::TXLSWriter(std::string fileName) : fileName_(std::move(fileName)) {
    // Throws OutputError before any record is built if the folder takes no new file.
    checkCreatable(fileName_);
}

TXLSWriter::~TXLSWriter() = default;

void TXLSWriter::beginRecord(std::uint16_t number, std::size_t length) {
    coding::putFixed16(bytes_, number);
    // The length is cut to 16 bits. The length checks in WriteFont and WriteLabel keep the text
    // bodies within kXlsMaxTextLength.
    coding::putFixed16(bytes_, static_cast<std::uint16_t>(length));
}

void TXLSWriter::checkCell(int row, int column) const {
    // Both ranges are inclusive: 0 to kXlsMaxRow and 0 to kXlsMaxColumn.
    if (row < 0 || row > kXlsMaxRow) {
        throw OutputError("Row " + std::to_string(row) + " is outside the sheet (0 to " +
                          std::to_string(kXlsMaxRow) + ")");
    }
    if (column < 0 || column > kXlsMaxColumn) {
        throw OutputError("Column " + std::to_string(column) + " is outside the sheet (0 to " +
                          std::to_string(kXlsMaxColumn) + ")");
    }
}

void TXLSWriter::putCellHead(std::uint16_t number, std::size_t length, int row, int column, unsigned flags) {
    beginRecord(number, length);
    coding::putFixed16(bytes_, static_cast<std::uint16_t>(row));
    coding::putFixed16(bytes_, static_cast<std::uint16_t>(column));
    unsigned char attributes[3];
    // FontIndex is read as it is at the time of the call, so it sets the font of the cells written
    // after it changes.
    attributeBytes(flags, FontIndex, attributes);
    bytes_.append(reinterpret_cast<const char*>(attributes), 3);
}

void TXLSWriter::WriteBOF() {
    // The body is three words: 0, the worksheet type, and 0 again.
    beginRecord(kBof, 6);
    coding::putFixed16(bytes_, 0);
    coding::putFixed16(bytes_, kWorksheet);
    coding::putFixed16(bytes_, 0);
}

void TXLSWriter::WriteCodePage() {
    beginRecord(kCodePage, 2);
    coding::putFixed16(bytes_, kWindows1251);
}

void TXLSWriter::WriteDimensions() {
    beginRecord(kDimensions, 8);
    coding::putFixed16(bytes_, 0);
    coding::putFixed16(bytes_, MaxRows);
    coding::putFixed16(bytes_, 0);
    coding::putFixed16(bytes_, MaxCols);
}

void TXLSWriter::WriteFont(std::string_view name, int pointSize, unsigned style) {
    // fontCount_ only grows, so the limit counts every font written to this sheet.
    if (fontCount_ >= kXlsMaxFonts) {
        throw OutputError("A sheet holds at most " + std::to_string(kXlsMaxFonts) + " fonts");
    }
    if (name.size() > kXlsMaxTextLength) {
        throw OutputError("Font name of " + std::to_string(name.size()) + " bytes is too long (at most " +
                          std::to_string(kXlsMaxTextLength) + ")");
    }
    if (pointSize < 0 || pointSize > kMaxPointSize) {
        throw OutputError("Font size " + std::to_string(pointSize) + " is outside 0 to " +
                          std::to_string(kMaxPointSize));
    }
    beginRecord(kFont, 5 + name.size());
    // Twentieths of a point: 10 pt gives 200. kMaxPointSize keeps 3276 * 20 = 65520 within 16
    // bits.
    coding::putFixed16(bytes_, static_cast<std::uint16_t>(pointSize * 20));
    coding::putFixed16(
        bytes_, static_cast<std::uint16_t>(style & (xlsBold | xlsItalic | xlsUnderline | xlsStrikeOut)));
    coding::putFixed8(bytes_, static_cast<std::uint8_t>(name.size()));
    bytes_ += name;
    ++fontCount_;
}

void TXLSWriter::WriteColWidth(int firstColumn, int lastColumn, int width) {
    const int columns = kXlsMaxColumn + 1;
    // Columns come in 1-based and are stored 0-based: columns 1 to 3 are written as 0 and 2.
    if (firstColumn < 1 || lastColumn > columns || firstColumn > lastColumn) {
        throw OutputError("Columns " + std::to_string(firstColumn) + " to " + std::to_string(lastColumn) +
                          " are not a range of 1 to " + std::to_string(columns));
    }
    if (width < 0 || width > kMaxColumnWidth) {
        throw OutputError("Column width " + std::to_string(width) + " is outside 0 to " +
                          std::to_string(kMaxColumnWidth));
    }
    beginRecord(kColWidth, 4);
    coding::putFixed8(bytes_, static_cast<std::uint8_t>(firstColumn - 1));
    coding::putFixed8(bytes_, static_cast<std::uint8_t>(lastColumn - 1));
    // Whole characters times 256. The largest width, 255, gives 65280, which fits 16 bits.
    coding::putFixed16(bytes_, static_cast<std::uint16_t>(width * 256));
}

void TXLSWriter::WriteLabel(int row, int column, unsigned flags, std::string_view text) {
    checkCell(row, column);
    // An empty text becomes one blank, so every label has at least one character.
    if (text.empty()) text = " ";
    // Cut rather than refused: one long text should not fail a whole price list.
    if (text.size() > kXlsMaxTextLength) text = text.substr(0, kXlsMaxTextLength);
    // The body is the 7-byte head, one length byte and the text. For example, "abc" gives 11.
    putCellHead(kLabel, kCellHeadLength + 1 + text.size(), row, column, flags);
    coding::putFixed8(bytes_, static_cast<std::uint8_t>(text.size()));
    bytes_ += text;
}

void TXLSWriter::WriteNumber(int row, int column, double value) {
    checkCell(row, column);
    putCellHead(kNumber, kCellHeadLength + 8, row, column, 0);
    // The double's bits go in unchanged, in the byte order putFixed64 writes.
    coding::putFixed64(bytes_, std::bit_cast<std::uint64_t>(value));
}

void TXLSWriter::WriteEOF() {
    beginRecord(kEof, 0);
}

void TXLSWriter::close() {
    // A second close writes nothing.
    if (closed_) return;
    try {
        storage::files::writeAtomically(fileName_, bytes_);
    } catch (const storage::StoreError&) {
        // The file system's StoreError reaches the caller as an OutputError naming the file.
        throw OutputError("Error writing file " + fileName_);
    }
    // closed_ is set only after a successful write. After a failure the bytes are still held, and
    // close can be tried again.
    closed_ = true;
    bytes_.clear();
    // Frees the buffer's memory, not just its contents.
    bytes_.shrink_to_fit();
}

}  // namespace torvix::output
