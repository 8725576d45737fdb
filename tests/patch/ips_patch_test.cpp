/*
 * Tests the IPS encoder and decoder against hand-built patches and against each other. Helpers
 * build byte vectors from text or from a seeded generator, assemble a patch from raw records, and
 * walk a finished patch to list where each record starts. Decoder tests give hand-written records
 * to applyIpsPatch and check either the resulting file or the refusal. Encoder tests compare
 * makeIpsPatch's exact output, round-trip edge cases through both functions, and check two limits:
 * no record lands at the offset whose bytes spell the end marker, and none lies beyond the 3-byte
 * offset range.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "patch/ips_apply.h"
#include "patch/ips_make.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& characters)
{
    return Bytes(characters.begin(), characters.end());
}

std::string asText(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

Bytes randomBytes(size_t count, uint32_t seed)
{
    // A fixed seed gives every run of the test the same bytes; each 32-bit draw keeps only its low
    // 8 bits.
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(generator());
    return bytes;
}

// "PATCH", the given records, "EOF", then anything after it, as the format describes.
Bytes ipsPatch(std::initializer_list<Bytes> records, const Bytes& afterEnd = {})
{
    Bytes patch = text("PATCH");
    for (const Bytes& record : records)
        patch.insert(patch.end(), record.begin(), record.end());
    const Bytes end = text("EOF");
    patch.insert(patch.end(), end.begin(), end.end());
    // The bytes after "EOF" are the optional 3-byte size that the decoder cuts its result to.
    patch.insert(patch.end(), afterEnd.begin(), afterEnd.end());
    return patch;
}

// Where each record of a well-formed patch starts.
std::vector<uint32_t> recordStarts(const Bytes& patch)
{
    std::vector<uint32_t> starts;
    // Records begin right after the 5-byte "PATCH" signature.
    size_t at = 5;
    // Each pass reads a 3-byte big-endian offset and a 2-byte size; the loop stops at the end
    // marker or when fewer than 3 bytes remain.
    while (at + 3 <= patch.size()) {
        const uint32_t offset = uint32_t(patch[at]) << 16 | uint32_t(patch[at + 1]) << 8 | patch[at + 2];
        if (offset == 0x454F46)
            break;
        starts.push_back(offset);
        const size_t size = size_t(patch[at + 3]) << 8 | patch[at + 4];
        // A size of 0 marks a run record, which holds a 2-byte count and a 1-byte value, so 3
        // bytes are skipped instead of data. For {0,0,8,0,0,0,4,'z'}, at advances by 5 + 3 = 8.
        at += 5 + (size == 0 ? 3 : size);
    }
    return starts;
}

// Traced for the first case: "abc" lands at offset 2, giving "01abc56789". A run of 4 'z' at
// offset 8 then overwrites "89" and extends the file to 12 bytes. In the second case, offset 12
// lies two bytes past the 10-byte source, so bytes 10 and 11 become zero.
TEST(IpsApply, FollowsHandWrittenRecords)
{
    const Bytes source = text("0123456789");
    const struct {
        const char* name;
        Bytes patch;
        std::string expected;
    } cases[] = {
        {"a record and a run that lengthens the file",
         ipsPatch({{0, 0, 2, 0, 3, 'a', 'b', 'c'}, {0, 0, 8, 0, 0, 0, 4, 'z'}}), "01abc567zzzz"},
        {"a record past the end, the gap zeros", ipsPatch({{0, 0, 12, 0, 1, '!'}}), std::string("0123456789\0\0!", 13)},
        {"the size after the end marker cuts the file", ipsPatch({{0, 0, 1, 0, 1, '#'}}, {0, 0, 4}), "0#23"},
        {"a later record overwrites an earlier one", ipsPatch({{0, 0, 0, 0, 2, 'a', 'b'}, {0, 0, 1, 0, 1, 'X'}}),
         "aX23456789"},
        {"no records", ipsPatch({}), "0123456789"},
    };
    for (const auto& c : cases) {
        const PatchOutcome applied = applyIpsPatch(c.patch, source);
        // ASSERT ends the test at the first refused case, because a refusal's bytes would make the
        // comparison meaningless.
        ASSERT_TRUE(applied.ok()) << c.name << ": " << applied.message;
        EXPECT_EQ(asText(applied.bytes), c.expected) << c.name;
    }
}

TEST(IpsMake, WritesTheRecordsTheFormatDescribes)
{
    const Bytes source = text("0123456789abcdefghij");
    Bytes longRun = randomBytes(4096, 1);
    // Bytes 99 to 1100 get values below 0x40, so none of them equals 0x77: every source byte under
    // the run changes, and the unchanged neighbours at 99 and 1100 cannot extend it.
    for (size_t i = 99; i <= 1100; ++i)
        longRun[i] = uint8_t(i & 0x3F); // never the run's value, so every byte of it changes
    Bytes withRun = longRun;
    std::fill(withRun.begin() + 100, withRun.begin() + 1100, 0x77);
    // The expected run record holds offset 100, size 0, a count of 0x03E8 = 1000 (bytes 100 to
    // 1099) and the value 0x77. A shorter target is encoded as no records plus the 3-byte size 4
    // after the marker.
    const struct {
        const char* name;
        Bytes source;
        Bytes target;
        Bytes expected;
    } cases[] = {
        {"identical", source, source, ipsPatch({})},
        {"one stretch", source, text("01xyz56789abcdefghij"), ipsPatch({{0, 0, 2, 0, 3, 'x', 'y', 'z'}})},
        // A gap of up to four unchanged bytes costs less inside the record than a
        // second record header; five start a new record.
        {"gap folded in", source, text("0X2345Y789abcdefghij"), ipsPatch({{0, 0, 1, 0, 6, 'X', '2', '3', '4', '5', 'Y'}})},
        {"gap too long", source, text("0X23456Y89abcdefghij"),
         ipsPatch({{0, 0, 1, 0, 1, 'X'}, {0, 0, 7, 0, 1, 'Y'}})},
        {"target longer", source, text("0123456789abcdefghijKL"), ipsPatch({{0, 0, 20, 0, 2, 'K', 'L'}})},
        {"target shorter", source, text("0123"), ipsPatch({}, {0, 0, 4})},
        {"a long run", longRun, withRun, ipsPatch({{0, 0, 100, 0, 0, 0x03, 0xE8, 0x77}})},
    };
    for (const auto& c : cases) {
        // Each case is compared byte for byte, so any change in how the encoder splits or merges
        // records shows up here.
        const PatchOutcome made = makeIpsPatch(c.source, c.target);
        ASSERT_TRUE(made.ok()) << c.name << ": " << made.message;
        EXPECT_EQ(made.bytes, c.expected) << c.name;
    }
}

struct EncoderEdge {
    const char* name;
    Bytes source;
    Bytes target;
};

TEST(IpsMake, RoundTripsEveryEdge)
{
    // A 200000-byte source is large enough for the zero-run case to need more than one run record.
    const Bytes rom = randomBytes(200000, 2);
    Bytes inverted = rom;
    for (uint8_t& byte : inverted)
        byte ^= 0xA5;
    Bytes firstChanged = rom;
    firstChanged.front() ^= 1;
    Bytes lastChanged = rom;
    lastChanged[lastChanged.size() - 1] ^= 1;
    Bytes longerWithZeros = rom;
    longerWithZeros.resize(rom.size() + 100000, 0);
    Bytes runs = rom;
    std::fill(runs.begin() + 1000, runs.begin() + 140000, 0x00); // longer than one run record
    const EncoderEdge edges[] = {
        {"identical", rom, rom},
        {"everything changed", rom, inverted},
        {"first byte changed", rom, firstChanged},
        {"last byte changed", rom, lastChanged},
        {"target longer, new bytes zero", rom, longerWithZeros},
        {"target shorter", rom, Bytes(rom.begin(), rom.begin() + 150000)},
        {"empty source", {}, rom},
        {"empty target", rom, {}},
        {"runs over 65535 bytes", rom, runs},
    };
    // Each edge is made, applied to its own source and compared with its target; the two ASSERTs
    // keep a refused patch from being compared.
    for (const EncoderEdge& edge : edges) {
        const PatchOutcome made = makeIpsPatch(edge.source, edge.target);
        ASSERT_TRUE(made.ok()) << edge.name << ": " << made.message;
        const PatchOutcome applied = applyIpsPatch(made.bytes, edge.source);
        ASSERT_TRUE(applied.ok()) << edge.name << ": " << applied.message;
        EXPECT_EQ(applied.bytes, edge.target) << edge.name;
    }
}

// A record at 0x454F46 would begin with the bytes "EOF" and end the patch there.
TEST(IpsMake, NoRecordStartsWhereItWouldReadAsTheEndMarker)
{
    constexpr size_t eof = 0x454F46;
    // The source reaches 200000 bytes past 0x454F46, so records can start before, at and after
    // that offset.
    Bytes rom = randomBytes(eof + 200000, 3);
    for (uint8_t& byte : rom)
        byte = byte == 0xEE ? 0xED : byte; // so every byte of a run of 0xEE changes
    // With oneValue set, changed writes a run of 0xEE; otherwise it writes the bitwise inverse of
    // each source byte. Both differ from every source byte, so every byte in the range must be
    // patched.
    const auto changed = [&rom](size_t start, size_t count, bool oneValue) {
        Bytes target = rom;
        for (size_t i = start; i < start + count; ++i)
            target[i] = oneValue ? 0xEE : uint8_t(~rom[i]);
        return target;
    };
    // The third and fourth cases begin 65535 bytes before the marker offset, so a record of the
    // largest size would make the next one start exactly on it. The last case's new bytes begin at
    // that offset.
    const struct {
        const char* name;
        Bytes source;
        Bytes target;
    } cases[] = {
        {"stretch starting there", rom, changed(eof, 5, false)},
        {"run starting there", rom, changed(eof, 100, true)},
        {"stretch whose second record would start there", rom, changed(eof - 65535, 65540, false)},
        {"run whose second record would start there", rom, changed(eof - 65535, 70000, true)},
        {"new bytes from there on", Bytes(rom.begin(), rom.begin() + eof), rom},
    };
    for (const auto& c : cases) {
        const PatchOutcome made = makeIpsPatch(c.source, c.target);
        ASSERT_TRUE(made.ok()) << c.name << ": " << made.message;
        const std::vector<uint32_t> starts = recordStarts(made.bytes);
        // A patch with no records would pass the count check trivially, so at least one record
        // must be found.
        EXPECT_FALSE(starts.empty()) << c.name;
        EXPECT_EQ(std::count(starts.begin(), starts.end(), uint32_t(eof)), 0) << c.name;
        const PatchOutcome applied = applyIpsPatch(made.bytes, c.source);
        ASSERT_TRUE(applied.ok()) << c.name << ": " << applied.message;
        // Using == instead of EXPECT_EQ keeps a failure from printing two vectors of over 16
        // million bytes.
        EXPECT_TRUE(applied.bytes == c.target) << c.name;
    }
}

TEST(IpsMake, RefusesTargetsBeyondSixteenMebibytes)
{
    // 16 MiB is 16777216 bytes; its last index, 16777215, is 0xFFFFFF, the largest 3-byte offset.
    constexpr size_t limit = size_t(16) << 20;
    Bytes source(limit, 0);
    Bytes target(limit, 0);
    target.back() = 1; // the last byte an IPS record can reach
    const PatchOutcome atLimit = makeIpsPatch(source, target);
    ASSERT_TRUE(atLimit.ok()) << atLimit.message;
    // Only that last byte differs, so exactly one record, at 0xFFFFFF, is expected.
    EXPECT_EQ(recordStarts(atLimit.bytes), std::vector<uint32_t>{0xFFFFFF});

    // One more byte puts index 0x1000000 in the target, which no 3-byte offset can reach, so the
    // whole target is refused.
    target.push_back(0);
    const PatchOutcome beyond = makeIpsPatch(source, target);
    EXPECT_EQ(beyond.status, PatchStatus::TooLarge);
    EXPECT_NE(beyond.message.find("16 MiB"), std::string::npos) << beyond.message;
    EXPECT_TRUE(beyond.bytes.empty());
}

TEST(IpsApply, RefusesDamagedPatches)
{
    const Bytes source = text("0123456789");
    // valid writes "abc" at offset 2; the "end marker cut" case drops its last byte.
    const Bytes valid = ipsPatch({{0, 0, 2, 0, 3, 'a', 'b', 'c'}});
    // "record past the end of the patch" declares 9 data bytes while only 5 follow its header.
    // "run record cut" has a size of 0 followed by only 2 of the 3 run bytes. The last case starts
    // at 0xFFFFFF with 2 bytes, so its second byte would land at 0x1000000.
    const struct {
        const char* name;
        Bytes patch;
        PatchStatus status;
        std::string says;
    } cases[] = {
        {"not a patch", text("PATCK"), PatchStatus::NotAPatch, "not an IPS patch"},
        {"a BPS patch", text("BPS1...."), PatchStatus::NotAPatch, "not an IPS patch"},
        {"signature only", text("PATCH"), PatchStatus::Truncated, "before its end marker"},
        {"end marker cut", Bytes(valid.begin(), valid.end() - 1), PatchStatus::Truncated, "before its end marker"},
        {"record header cut", {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0}, PatchStatus::Truncated, "ends inside its header"},
        {"record past the end of the patch", {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 9, 'a', 'b', 'E', 'O', 'F'},
         PatchStatus::Truncated, "past the end of the patch"},
        {"run record cut", {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 0, 0}, PatchStatus::Truncated, "past the end"},
        {"run of no bytes", ipsPatch({{0, 0, 2, 0, 0, 0, 0, 'z'}}), PatchStatus::Damaged, "0 times"},
        {"bytes after the end marker", ipsPatch({}, {1, 2}), PatchStatus::Damaged, "follow its end marker"},
        {"cut to a size larger than the file", ipsPatch({}, {0, 0, 11}), PatchStatus::Damaged, "larger than"},
        {"record reaching past 16 MiB", ipsPatch({{0xFF, 0xFF, 0xFF, 0, 2, 'a', 'b'}}), PatchStatus::OutOfBounds,
         "past 16 MiB"},
    };
    for (const auto& c : cases) {
        const PatchOutcome applied = applyIpsPatch(c.patch, source);
        EXPECT_EQ(applied.status, c.status) << c.name << ": " << applied.message;
        // find checks only that the phrase appears somewhere in the message.
        EXPECT_NE(applied.message.find(c.says), std::string::npos) << c.name << ": " << applied.message;
        // A refused patch yields no bytes at all, never a partly patched file.
        EXPECT_TRUE(applied.bytes.empty()) << c.name;
    }
}

} // namespace
