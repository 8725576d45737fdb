#pragma once

#include <cstddef>
#include <cstdint>

// The layout of an IPS patch: "PATCH", records, "EOF", and optionally three bytes
// giving the size to cut the file to. A record is a 3-byte offset and a 2-byte size,
// both big-endian, then that many bytes; a size of 0 makes it a run record, a 2-byte
// count and the one byte value repeated.
namespace ips {

constexpr uint8_t signature[] = {'P', 'A', 'T', 'C', 'H'};
constexpr uint8_t endMarker[] = {'E', 'O', 'F'};
// The offset whose three bytes read as "EOF": no record may start there.
constexpr uint32_t endMarkerOffset = 0x454F46;
constexpr size_t maxRecordSize = 0xFFFF;
constexpr size_t recordHeaderSize = 5;
constexpr size_t runRecordSize = recordHeaderSize + 3;
constexpr size_t truncationSize = 3;

} // namespace ips
