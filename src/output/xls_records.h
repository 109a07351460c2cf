#pragma once

#include <cstddef>
#include <cstdint>

// The BIFF records of the sheets the program writes (TXLSWriter) and reads
// back as order lists: each record is its number and the length of its body,
// two bytes each, low byte first, then the body.
namespace torvix::output::xls_records {

inline constexpr std::uint16_t kBof = 0x0809;
inline constexpr std::uint16_t kCodePage = 0x0042;
inline constexpr std::uint16_t kDimensions = 0x0000;
inline constexpr std::uint16_t kFont = 0x0031;
inline constexpr std::uint16_t kColWidth = 0x0024;
inline constexpr std::uint16_t kLabel = 0x0004;
inline constexpr std::uint16_t kNumber = 0x0003;
inline constexpr std::uint16_t kEof = 0x000A;

// A cell's body begins with its row, its column and three attribute bytes.
inline constexpr std::size_t kCellHeadLength = 7;

}  // namespace torvix::output::xls_records
