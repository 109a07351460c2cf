/*
 * Computes the CRC-16/MODBUS checksum described in the header, bit by bit with no lookup table.
 */
#include "storage/crc16.h"

namespace torvix::storage {

std::uint16_t crc16Modbus(const unsigned char* bytes, std::size_t count) {
    // With a count of zero the loop does not run and the result is the initial 0xFFFF.
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Shifts right and XORs the reflected polynomial whenever the bit shifted out was 1,
            // for eight shifts per input byte.
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

}  // namespace torvix::storage
