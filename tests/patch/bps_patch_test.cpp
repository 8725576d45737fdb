#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "patch/bps_apply.h"
#include "patch/bps_make.h"
#include "patch/crc32.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes text(const std::string& characters)
{
    return Bytes(characters.begin(), characters.end());
}

Bytes randomBytes(size_t count, uint32_t seed)
{
    std::mt19937 generator(seed);
    Bytes bytes(count);
    for (uint8_t& byte : bytes)
        byte = uint8_t(generator());
    return bytes;
}

Bytes joined(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes slice(const Bytes& bytes, size_t start, size_t end)
{
    return Bytes(bytes.begin() + ptrdiff_t(start), bytes.begin() + ptrdiff_t(end));
}

void appendLittleEndian32(Bytes& bytes, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(uint8_t(value >> shift));
}

// A whole patch from a hand-written body: the source and target CRC-32s, then the
// patch's own over everything before it, as the format describes.
Bytes withFooter(Bytes body, const Bytes& source, const Bytes& target)
{
    appendLittleEndian32(body, crc32Of(source));
    appendLittleEndian32(body, crc32Of(target));
    appendLittleEndian32(body, crc32Of(body));
    return body;
}

TEST(Crc32, GivesTheStandardCheckValue)
{
    EXPECT_EQ(crc32Of(text("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32Of({}), 0u);
}

// Written from the format description, byte by byte. Numbers are 7 bits a byte with
// the top bit ending them; an action is ((length - 1) << 2) | kind (0 SourceRead,
// 1 TargetRead, 2 SourceCopy, 3 TargetCopy); a copy's offset change is the distance
// shifted left once with the sign in bit 0.
const Bytes handSource = text("ABCDEFGH");
const Bytes handTarget = text("ABCDxyzEFGHxyzEFFFFFBC");
Bytes handBody()
{
    return {'B', 'P', 'S', '1',
            0x88,                // source size 8
            0x96,                // target size 22
            0x83, 'x', 'm', 'l', // three bytes of metadata, skipped
            0x8C,                // SourceRead 4: "ABCD"
            0x89, 'x', 'y', 'z', // TargetRead 3
            0x8E, 0x88,          // SourceCopy 4 from +4: "EFGH"
            0x93, 0x88,          // TargetCopy 5 from +4 (target 4): "xyzEF"
            0x8F, 0x8C,          // TargetCopy 4 from +6 (target 15, one byte back): "FFFF"
            0x86, 0x8F};         // SourceCopy 2 from -7 (source 1): "BC"
}

TEST(BpsApply, FollowsAHandWrittenPatchWithEveryAction)
{
    const PatchOutcome applied = applyBpsPatch(withFooter(handBody(), handSource, handTarget), handSource);
    ASSERT_TRUE(applied.ok()) << applied.message;
    EXPECT_EQ(std::string(applied.bytes.begin(), applied.bytes.end()), "ABCDxyzEFGHxyzEFFFFFBC");
}

TEST(BpsMake, WritesNumbersOfSeveralBytesAsTheFormatDoes)
{
    // 200 is 0x48 and then 0x80: the first byte's 72 plus one unit (128) of the next.
    // One SourceRead of 200 bytes codes (199 << 2) = 796 as 0x1C, 0x85.
    Bytes source(200);
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = uint8_t(i);
    const Bytes expected = withFooter({'B', 'P', 'S', '1', 0x48, 0x80, 0x48, 0x80, 0x80, 0x1C, 0x85}, source, source);
    EXPECT_EQ(makeLinearBpsPatch(source, source), expected);
    EXPECT_EQ(makeBpsPatch(source, source), expected);
    const PatchOutcome applied = applyBpsPatch(expected, source);
    ASSERT_TRUE(applied.ok()) << applied.message;
    EXPECT_EQ(applied.bytes, source);
}

struct EncoderEdge {
    const char* name;
    Bytes source;
    Bytes target;
};

std::vector<EncoderEdge> encoderEdges()
{
    const Bytes rom = randomBytes(65536, 1);
    Bytes inverted = rom;
    for (uint8_t& byte : inverted)
        byte ^= 0x5A;
    Bytes firstChanged = rom;
    firstChanged.front() ^= 1;
    Bytes lastChanged = rom;
    lastChanged[lastChanged.size() - 1] ^= 1;
    const Bytes added = randomBytes(1000, 2);
    return {
        {"identical", rom, rom},
        {"everything changed", rom, inverted},
        {"first byte changed", rom, firstChanged},
        {"last byte changed", rom, lastChanged},
        {"target longer", rom, joined({rom, added})},
        {"target shorter", rom, slice(rom, 0, rom.size() - 1000)},
        {"empty source", {}, rom},
        {"empty target", rom, {}},
        {"both empty", {}, {}},
        {"one byte each", {7}, {9}},
        {"data moved", rom, joined({added, slice(rom, 0, rom.size() - added.size())})},
        {"zero runs", Bytes(70000, 0), joined({Bytes(300, 0), Bytes(5, 1), Bytes(80000, 0)})},
    };
}

TEST(BpsMake, BothEncodersRoundTripEveryEdge)
{
    const std::pair<const char*, std::function<Bytes(const Bytes&, const Bytes&)>> encoders[] = {
        {"delta", [](const Bytes& s, const Bytes& t) { return makeBpsPatch(s, t); }},
        {"linear", [](const Bytes& s, const Bytes& t) { return makeLinearBpsPatch(s, t); }},
    };
    for (const EncoderEdge& edge : encoderEdges()) {
        for (const auto& [encoderName, encode] : encoders) {
            const Bytes patch = encode(edge.source, edge.target);
            const PatchOutcome applied = applyBpsPatch(patch, edge.source);
            ASSERT_TRUE(applied.ok()) << edge.name << ", " << encoderName << ": " << applied.message;
            EXPECT_EQ(applied.bytes, edge.target) << edge.name << ", " << encoderName;
        }
    }
}

TEST(BpsMake, IdenticalFilesGiveTheSmallestPatch)
{
    const Bytes rom = randomBytes(4096, 3);
    // Signature, the two sizes (4096 takes two bytes), no metadata, one SourceRead of
    // two bytes, the footer.
    EXPECT_EQ(makeBpsPatch(rom, rom).size(), 4u + 2 + 2 + 1 + 2 + 12);
}

// The reason for the delta encoder: data that moves, repeats or swaps places costs a
// few bytes of copy actions, where the linear patch carries all of it again.
TEST(BpsMake, MovedAndRepeatedDataCostsAFewBytes)
{
    const Bytes rom = randomBytes(65536, 4);
    const Bytes fresh = randomBytes(3000, 5);
    const struct {
        const char* name;
        Bytes target;
        size_t deltaAtMost;
    } cases[] = {
        {"shifted behind new data", joined({fresh, slice(rom, 0, rom.size() - fresh.size())}), fresh.size() + 40},
        {"halves swapped", joined({slice(rom, 32768, 65536), slice(rom, 0, 32768)}), 40},
        {"a block deleted", joined({slice(rom, 0, 1000), slice(rom, 9000, 65536)}), 40},
        {"new data twice", joined({slice(rom, 0, 20000), fresh, fresh, slice(rom, 26000, 65536)}),
         fresh.size() + 40},
        {"a run of one value", joined({slice(rom, 0, 100), Bytes(5000, 0xEE), slice(rom, 5100, 65536)}), 40},
        // After this much new data the encoder searches only every 64th position; the
        // old stretch must still be copied from its first byte.
        {"old data behind much new data", joined({randomBytes(100000, 6), slice(rom, 5000, 40000)}), 100000 + 40},
    };
    for (const auto& c : cases) {
        const Bytes delta = makeBpsPatch(rom, c.target);
        EXPECT_LE(delta.size(), c.deltaAtMost) << c.name;
        EXPECT_LT(delta.size(), makeLinearBpsPatch(rom, c.target).size()) << c.name;
        const PatchOutcome applied = applyBpsPatch(delta, rom);
        ASSERT_TRUE(applied.ok()) << c.name << ": " << applied.message;
        EXPECT_EQ(applied.bytes, c.target) << c.name;
    }
}

TEST(BpsApply, RefusesAPatchForAnotherRom)
{
    const Bytes patch = withFooter(handBody(), handSource, handTarget);
    for (const Bytes& other : {text("ABCDEFGX"), text("ABCDEFG"), text("ABCDEFGHI"), Bytes{}}) {
        const PatchOutcome applied = applyBpsPatch(patch, other);
        EXPECT_EQ(applied.status, PatchStatus::WrongSource);
        EXPECT_EQ(applied.message.rfind("This patch is for a different ROM: it expects 8 bytes with CRC-32 ", 0), 0u)
            << applied.message;
        EXPECT_TRUE(applied.bytes.empty());
    }
}

TEST(BpsApply, RefusesADamagedOrCutPatch)
{
    const Bytes patch = withFooter(handBody(), handSource, handTarget);
    Bytes flipped = patch;
    flipped[12] ^= 0x01; // inside the TargetRead's bytes
    Bytes footerFlipped = patch;
    footerFlipped[patch.size() - 1] ^= 0x80;
    const struct {
        const char* name;
        Bytes patch;
        PatchStatus status;
    } cases[] = {
        {"one action byte changed", flipped, PatchStatus::Damaged},
        {"its own checksum changed", footerFlipped, PatchStatus::Damaged},
        {"last byte cut", slice(patch, 0, patch.size() - 1), PatchStatus::Damaged},
        {"footer cut", slice(patch, 0, patch.size() - 12), PatchStatus::Damaged},
        {"cut inside the header", slice(patch, 0, 10), PatchStatus::Truncated},
        {"signature only", text("BPS1"), PatchStatus::Truncated},
        {"part of the signature", text("BPS"), PatchStatus::NotAPatch},
        {"an IPS patch", text("PATCHEOF"), PatchStatus::NotAPatch},
        {"empty", {}, PatchStatus::NotAPatch},
    };
    for (const auto& c : cases) {
        const PatchOutcome applied = applyBpsPatch(c.patch, handSource);
        EXPECT_EQ(applied.status, c.status) << c.name << ": " << applied.message;
        EXPECT_FALSE(applied.message.empty()) << c.name;
        EXPECT_TRUE(applied.bytes.empty()) << c.name;
    }
}

// Patches whose checksums are all right but whose actions are not: only the bounds
// checks stand between them and reading or writing outside the ROMs.
TEST(BpsApply, RefusesActionsOutsideTheRoms)
{
    const Bytes source = handSource;
    const Bytes target = text("ABCDEFGHABCD");
    const Bytes head = {'B', 'P', 'S', '1', 0x88, 0x8C, 0x80}; // 8 bytes to 12, no metadata
    const struct {
        const char* name;
        Bytes actions;
        PatchStatus status;
        std::string says;
    } cases[] = {
        {"SourceRead past the source", {0x80 | (9 << 2)}, PatchStatus::OutOfBounds, "past the end of the original"},
        {"action past the target", {0x80 | (12 << 2)}, PatchStatus::OutOfBounds, "past the end of the ROM it makes"},
        {"SourceCopy before the source", {0x8E, 0x83}, PatchStatus::OutOfBounds, "outside the original ROM"},
        {"SourceCopy past the source", {0x8E, 0x8A}, PatchStatus::OutOfBounds, "outside the original ROM"},
        {"TargetCopy of bytes not written", {0x8F, 0x80}, PatchStatus::OutOfBounds, "not written yet"},
        {"TargetCopy reaching ahead", {0x81, 'A', 0x8B, 0x82}, PatchStatus::OutOfBounds, "not written yet"},
        {"TargetRead missing its bytes", {0x8D, 'A', 'B'}, PatchStatus::Damaged, "ends inside an action"},
        {"copy missing its offset", {0x8E}, PatchStatus::Damaged, "ends inside an action"},
        {"number without an end", Bytes(10, 0x00), PatchStatus::Damaged, "ends inside an action"},
        {"too few bytes made", {0x84}, PatchStatus::Damaged, "make 2 of the 12 bytes"},
    };
    for (const auto& c : cases) {
        Bytes body = head;
        body.insert(body.end(), c.actions.begin(), c.actions.end());
        const PatchOutcome applied = applyBpsPatch(withFooter(body, source, target), source);
        EXPECT_EQ(applied.status, c.status) << c.name << ": " << applied.message;
        EXPECT_NE(applied.message.find(c.says), std::string::npos) << c.name << ": " << applied.message;
        EXPECT_TRUE(applied.bytes.empty()) << c.name;
    }
}

TEST(BpsApply, RefusesAResultThatMissesItsChecksumAndImpossibleSizes)
{
    // Everything in order but the target CRC names other bytes.
    const PatchOutcome wrongTarget = applyBpsPatch(withFooter(handBody(), handSource, text("something else")), handSource);
    EXPECT_EQ(wrongTarget.status, PatchStatus::Damaged);
    EXPECT_NE(wrongTarget.message.find("does not match the checksum"), std::string::npos) << wrongTarget.message;
    EXPECT_TRUE(wrongTarget.bytes.empty());

    // A target of 2^40 bytes is refused before anything is allocated.
    const Bytes huge = {'B', 'P', 'S', '1', 0x88, 0x00, 0x7F, 0x7E, 0x7E, 0x7E, 0x9E, 0x80, 0x8C};
    const PatchOutcome tooLarge = applyBpsPatch(withFooter(huge, handSource, {}), handSource);
    EXPECT_EQ(tooLarge.status, PatchStatus::TooLarge) << tooLarge.message;

    // Metadata said to run past the actions into the checksums.
    const Bytes longMetadata = {'B', 'P', 'S', '1', 0x88, 0x84, 0xFF};
    EXPECT_EQ(applyBpsPatch(withFooter(longMetadata, handSource, {}), handSource).status, PatchStatus::Damaged);
}

} // namespace
