// Both patch readers on arbitrary bytes, and the encoders on arbitrary ROM pairs. The
// first input byte picks the case:
//   0: the rest is a patch, given to the BPS and the IPS reader with a fixed ROM;
//   1: the rest follows a real BPS header (signature and the ROM's size) and gets
//      correct checksums, so the actions are read instead of being stopped by the CRC;
//   2: the rest is two ROMs (the second byte says where they split); every encoder's
//      patch must apply and give the second ROM back exactly.
// Nothing may read or write outside the patch or the ROMs, and no reader may accept
// what it did not check.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "patch/bps_apply.h"
#include "patch/bps_make.h"
#include "patch/crc32.h"
#include "patch/ips_apply.h"
#include "patch/ips_make.h"

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes& fixedRom()
{
    static const Bytes rom = [] {
        Bytes bytes(4096);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = uint8_t((i * 31) ^ (i >> 3));
        return bytes;
    }();
    return rom;
}

void appendNumber(Bytes& bytes, uint64_t value)
{
    for (;;) {
        const uint8_t low = uint8_t(value & 0x7F);
        value >>= 7;
        if (value == 0) {
            bytes.push_back(uint8_t(0x80 | low));
            return;
        }
        bytes.push_back(low);
        --value;
    }
}

void appendLittleEndian32(Bytes& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

void applyBoth(std::span<const uint8_t> patch)
{
    const PatchOutcome bps = applyBpsPatch(patch, fixedRom());
    const PatchOutcome ips = applyIpsPatch(patch, fixedRom());
    if ((!bps.ok() && !bps.bytes.empty()) || (!ips.ok() && !ips.bytes.empty()))
        __builtin_trap(); // a refusal hands out nothing
}

void applyFramedBps(std::span<const uint8_t> body)
{
    Bytes patch = {'B', 'P', 'S', '1'};
    appendNumber(patch, fixedRom().size());
    patch.insert(patch.end(), body.begin(), body.end());
    appendLittleEndian32(patch, crc32Of(fixedRom()));
    appendLittleEndian32(patch, 0);
    appendLittleEndian32(patch, crc32Of(patch));
    const PatchOutcome applied = applyBpsPatch(patch, fixedRom());
    if (applied.ok() && crc32Of(applied.bytes) != 0)
        __builtin_trap(); // accepted a target whose CRC it was not given
}

void roundTrip(std::span<const uint8_t> roms)
{
    if (roms.empty())
        return;
    const size_t split = std::min<size_t>(roms.size() - 1, size_t(roms[0]) * 8);
    const std::span<const uint8_t> source = roms.subspan(1, split);
    const std::span<const uint8_t> target = roms.subspan(1 + split);
    const Bytes expected(target.begin(), target.end());
    for (const Bytes& patch : {makeBpsPatch(source, target), makeLinearBpsPatch(source, target)}) {
        const PatchOutcome applied = applyBpsPatch(patch, source);
        if (!applied.ok() || applied.bytes != expected)
            __builtin_trap();
    }
    const PatchOutcome ips = makeIpsPatch(source, target);
    const PatchOutcome applied = applyIpsPatch(ips.bytes, source);
    if (!ips.ok() || !applied.ok() || applied.bytes != expected)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    switch (data[0] % 3) {
    case 0: applyBoth(rest); break;
    case 1: applyFramedBps(rest); break;
    case 2: roundTrip(rest); break;
    }
    return 0;
}
