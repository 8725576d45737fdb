// Making and applying patches between a 4 MiB synthetic ROM and three edits of it, as
// the editor saves them: (a) one pixel of a monster painted, (b) a 128x128 picture
// imported over a small monster (the save repacks the graphics, so what follows it
// moves), (c) all 19 portraits imported. Each edit as Quillfern's delta BPS, as IPS,
// and as the plain linear BPS (SourceRead and TargetRead only), with the sizes as
// counters. The floor is what any patch maker must do: compare the two ROMs and take
// the CRC-32 of both. A fourth pair, two unrelated ROMs of random bytes, is the
// delta encoder's hardest case: nothing matches, yet every position could.
#include <benchmark/benchmark.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "patch/bps_apply.h"
#include "patch/bps_make.h"
#include "patch/crc32.h"
#include "patch/ips_apply.h"
#include "patch/ips_make.h"
#include "patch/patch_files.h"
#include "rom/monsters/monster_save_sequence.h"
#include "rom/monsters/monster_set.h"
#include "rom/portraits/portrait_set.h"
#include "rom/rom_image.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t headerSize = 512;

// One edit: the ROM files before and after (headered, as the editor saves them).
struct Edit {
    std::string name;
    Bytes original;
    Bytes modified;
};

IndexedImage patternPicture(int side, int seed)
{
    IndexedImage picture;
    picture.Create(side, side);
    for (int i = 1; i < 16; ++i)
        picture.SetPaletteEntry(uint8_t(i), RgbColor(uint8_t(i * 16), uint8_t(255 - i * 12), uint8_t(seed * 9 + i)));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixel(x, y, uint8_t((x * 3 + y * 5 + x * y / 7 + seed) % 16));
    return picture;
}

// Edits a copy of the sample ROM the way the editor does and saves it there.
struct Workspace {
    TempDir dir;
    std::string originalPath = dir.file("original.smc");
    std::vector<Edit> edits;

    Workspace()
    {
        SampleRom().writeTo(originalPath, true);
        const Bytes original = readFileBytes(originalPath);
        edits.push_back({"OnePixel", original, edited("pixel.smc", [](RomImage& rom) {
                             auto monsters = std::make_unique<MonsterSet>();
                             return monsters->load(rom) && paintOnePixel(monsters->graphic(0)) &&
                                    saveMonsterSetToRom(*monsters, rom).ok;
                         })});
        edits.push_back({"Monster128", original, edited("monster.smc", [](RomImage& rom) {
                             auto monsters = std::make_unique<MonsterSet>();
                             if (!monsters->load(rom))
                                 return false;
                             MonsterGraphic& entry = monsters->graphic(firstSmallEntry(*monsters));
                             if (!entry.importImage(patternPicture(128, 1)))
                                 return false;
                             entry.updateMold();
                             return saveMonsterSetToRom(*monsters, rom).ok;
                         })});
        edits.push_back({"AllPortraits", original, edited("portraits.smc", [](RomImage& rom) {
                             auto portraits = std::make_unique<PortraitSet>();
                             if (!portraits->load(rom))
                                 return false;
                             for (int i = 0; i < PortraitSet::portraitCount; ++i)
                                 if (!portraits->importImage(i, patternPicture(40, i)))
                                     return false;
                             return portraits->save(rom).ok;
                         })});
        edits.push_back({"Unrelated", randomFile(original.size(), 1), randomFile(original.size(), 2)});
    }

    // Gives the first visible pixel another visible colour, so the stored tiles keep
    // their number and nothing moves.
    static bool paintOnePixel(MonsterGraphic& entry)
    {
        for (int y = 0; y < entry.picture().height; ++y)
            for (int x = 0; x < entry.picture().width; ++x)
                if (const uint8_t index = entry.getPixel(x, y); index != 0) {
                    entry.setPixel(x, y, index == 1 ? 2 : uint8_t(index ^ 1));
                    return true;
                }
        return false;
    }

    static Bytes randomFile(size_t size, uint32_t seed)
    {
        std::mt19937 generator(seed);
        Bytes bytes(size);
        for (uint8_t& byte : bytes)
            byte = uint8_t(generator());
        return bytes;
    }

    static int firstSmallEntry(MonsterSet& monsters)
    {
        for (int i = 0; i < MonsterSet::entryCount; ++i)
            if (!monsters.graphic(i).isLarge())
                return i;
        return 0;
    }

    Bytes edited(const std::string&, const std::function<bool(RomImage&)>& edit)
    {
        RomImage rom(readFileBytes(originalPath), true);
        if (!edit(rom))
            return {};
        return rom.fileBytes();
    }
};

Workspace& workspace()
{
    static Workspace shared;
    return shared;
}

std::span<const uint8_t> image(const Bytes& file)
{
    return std::span<const uint8_t>(file).subspan(headerSize);
}

size_t changedBytes(const Edit& edit)
{
    size_t count = 0;
    for (size_t i = 0; i < edit.original.size(); ++i)
        count += edit.original[i] != edit.modified[i];
    return count;
}

enum class Format { Bps, Ips, LinearBps };

Bytes makePatch(const Edit& edit, Format format)
{
    switch (format) {
    case Format::Bps: return makeBpsPatch(image(edit.original), image(edit.modified));
    case Format::LinearBps: return makeLinearBpsPatch(image(edit.original), image(edit.modified));
    case Format::Ips: return makeIpsPatch(edit.original, edit.modified).bytes;
    }
    return {};
}

bool edited(benchmark::State& state, const Edit& edit)
{
    if (edit.modified.size() != edit.original.size()) {
        state.SkipWithError("the edit failed");
        return false;
    }
    return true;
}

void makeBench(benchmark::State& state, const Edit& edit, Format format)
{
    if (!edited(state, edit))
        return;
    size_t patchSize = 0;
    for (auto _ : state) {
        const Bytes patch = makePatch(edit, format);
        patchSize = patch.size();
        benchmark::DoNotOptimize(patch.data());
    }
    state.counters["patch_bytes"] = double(patchSize);
    state.counters["changed_bytes"] = double(changedBytes(edit));
    if (format == Format::Bps)
        state.counters["of_linear"] = double(patchSize) / double(makePatch(edit, Format::LinearBps).size());
}

void applyBench(benchmark::State& state, const Edit& edit, Format format)
{
    if (!edited(state, edit))
        return;
    const Bytes patch = makePatch(edit, format);
    for (auto _ : state) {
        const PatchOutcome applied = format == Format::Ips ? applyIpsPatch(patch, edit.original)
                                                           : applyBpsPatch(patch, image(edit.original));
        if (!applied.ok()) {
            state.SkipWithError(applied.message.c_str());
            break;
        }
        benchmark::DoNotOptimize(applied.bytes.data());
    }
}

// What every patch maker does at least: find the changed bytes and checksum both ROMs.
void compareAndCrcFloor(benchmark::State& state, const Edit& edit)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcmp(edit.original.data(), edit.modified.data(), edit.original.size()));
        benchmark::DoNotOptimize(crc32Of(image(edit.original)));
        benchmark::DoNotOptimize(crc32Of(image(edit.modified)));
    }
}

// The whole of what the editor's Create Patch runs: read both ROM files, make the
// patch, write it all or nothing (synced to the disk).
void makePatchFileBench(benchmark::State& state, const Edit& edit, PatchFormat format)
{
    if (!edited(state, edit))
        return;
    TempDir dir;
    const std::string original = dir.file("original.smc");
    const std::string modified = dir.file("modified.smc");
    writeFileBytes(original, edit.original);
    writeFileBytes(modified, edit.modified);
    const std::string patch = dir.file(format == PatchFormat::Bps ? "hack.bps" : "hack.ips");
    for (auto _ : state) {
        const PatchFileResult made = makePatchFile(original, modified, patch, format);
        if (!made.ok()) {
            state.SkipWithError(made.message.c_str());
            break;
        }
    }
}

void registerBenchmarks()
{
    const std::pair<const char*, Format> formats[] = {
        {"Bps", Format::Bps}, {"Ips", Format::Ips}, {"LinearBps", Format::LinearBps}};
    for (const Edit& edit : workspace().edits) {
        for (const auto& [formatName, format] : formats)
            benchmark::RegisterBenchmark(("BM_MakePatch/" + edit.name + "/" + formatName).c_str(), makeBench, edit,
                                         format)
                ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_CompareAndCrcFloor/" + edit.name).c_str(), compareAndCrcFloor, edit)
            ->Unit(benchmark::kMillisecond);
    }
    const Edit& monster = workspace().edits[1];
    for (const auto& [formatName, format] : formats)
        benchmark::RegisterBenchmark(("BM_ApplyPatch/" + monster.name + "/" + formatName).c_str(), applyBench, monster,
                                     format)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MakePatchFile/Monster128/Bps", makePatchFileBench, monster, PatchFormat::Bps)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_MakePatchFile/Monster128/Ips", makePatchFileBench, monster, PatchFormat::Ips)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
