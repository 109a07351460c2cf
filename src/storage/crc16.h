#pragma once

#include <cstddef>
#include <cstdint>

namespace torvix::storage {

// CRC-16/MODBUS: reflected polynomial 0xA001, initial 0xFFFF, no final XOR.
std::uint16_t crc16Modbus(const unsigned char* bytes, std::size_t count);

}  // namespace torvix::storage
