#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvix::output {

// Attribute flags of a cell, as WriteLabel takes them.
enum XlsCellFlag : unsigned {
    xlsHidden = 0x0001,
    xlsLocked = 0x0002,
    xlsShaded = 0x0004,
    xlsBottomBorder = 0x0008,
    xlsTopBorder = 0x0010,
    xlsRightBorder = 0x0020,
    xlsLeftBorder = 0x0040,
    xlsAlignLeft = 0x0080,
    xlsAlignCentre = 0x0100,
    xlsAlignRight = 0x0200,
    xlsAlignFill = 0x0400,
};

// Style bits of a font record.
enum XlsFontStyle : unsigned { xlsBold = 1, xlsItalic = 2, xlsUnderline = 4, xlsStrikeOut = 8 };

// Largest row and 0-based column a cell record can address.
inline constexpr int kXlsMaxRow = 65535;
inline constexpr int kXlsMaxColumn = 255;
// Longest text of a cell and of a font name: their length is one byte.
inline constexpr std::size_t kXlsMaxTextLength = 255;
// Fonts a cell can name: FontIndex is two bits wide.
inline constexpr int kXlsMaxFonts = 4;

// Writes a one-sheet spreadsheet in the BIFF records of Excel 2.x: text and
// number cells, fonts, column widths and the code page (1251). Texts are
// Windows-1251 bytes.
//
// The records are collected in memory and the file is written by close(),
// through a temporary file renamed over the target: an export that fails
// half-way, or a crash, leaves the old file as it was. A writer destroyed
// without close() writes nothing.
//
// No call writes a malformed record. A text longer than 255 bytes is cut at
// 255 bytes (a cell shows what fits rather than failing the whole export);
// a row, column, width, font size or font name the record cannot hold, and a
// fifth font, throw OutputError and write nothing.
class TXLSWriter {
public:
    // Checks that the file can be created (throws OutputError naming it
    // otherwise); an existing file is replaced at close().
    explicit TXLSWriter(std::string fileName);
    ~TXLSWriter();
    TXLSWriter(const TXLSWriter&) = delete;
    TXLSWriter& operator=(const TXLSWriter&) = delete;

    void WriteBOF();
    void WriteCodePage();
    void WriteDimensions();
    // Fonts are numbered 0 to 3 in the order written. Style: XlsFontStyle bits.
    void WriteFont(std::string_view name, int pointSize, unsigned style);
    // Columns 1-based (1 to 256); width in characters, below 256.
    void WriteColWidth(int firstColumn, int lastColumn, int width);
    // Row and column 0-based; flags: XlsCellFlag bits. An empty text is written
    // as one blank.
    void WriteLabel(int row, int column, unsigned flags, std::string_view text);
    void WriteNumber(int row, int column, double value);
    void WriteEOF();

    // Writes the file; throws OutputError naming it when that fails.
    void close();

    const std::string& fileName() const { return fileName_; }

    std::uint16_t MaxCols = 100;
    std::uint16_t MaxRows = 0xFFFF;
    // The font (0 to 3) of every cell written afterwards.
    std::uint8_t FontIndex = 0;

private:
    void beginRecord(std::uint16_t number, std::size_t length);
    void putCellHead(std::uint16_t number, std::size_t length, int row, int column, unsigned flags);
    void checkCell(int row, int column) const;

    std::string fileName_;
    std::string bytes_;
    int fontCount_ = 0;
    bool closed_ = false;
};

}  // namespace torvix::output
