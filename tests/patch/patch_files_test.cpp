/*
 * Tests the file-level patch commands: making a BPS or IPS patch from two ROM files, and applying
 * one, with or without 512-byte copier headers. The fixture builds a synthetic ROM image and
 * redraws two portraits to get a modified image. It writes files into a temporary folder,
 * optionally prefixed by a header filled with a chosen byte, so a test can tell whose header
 * reaches the output. The tests check the exact status messages, that refused or failed operations
 * leave the folder and any existing output untouched, that no output may overwrite an input, and
 * how a patch format is chosen from a file name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "patch/bps_make.h"
#include "support/system_user.h"
#include "patch/patch_files.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Size of the copier header that fileOf puts before an image.
constexpr size_t headerSize = 512;

// A synthetic ROM and an edited copy of it (two portraits redrawn), written to a
// folder of their own with or without copier headers. The headers hold a fill byte
// of the test's choosing, so a test sees whose header ends up where.
class PatchFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The original image is captured before the edit below, since build() reflects the
        // sample's current pictures.
        originalImage = sample.build().bytes();
        for (int portrait : {3, 11})
            for (size_t i = 0; i < sample.portraits.pictures[size_t(portrait)].size(); ++i)
                sample.portraits.pictures[size_t(portrait)][i] = uint8_t((i * 7 + size_t(portrait)) % 16);
        modifiedImage = sample.build().bytes();
        // Guards the round-trip tests, which would pass trivially if the edit changed no byte.
        ASSERT_NE(originalImage, modifiedImage);
    }

    static Bytes fileOf(const Bytes& image, bool header, uint8_t headerFill)
    {
        // The whole file starts filled with headerFill, then the image is copied over its tail.
        // With a header, only the first 512 bytes keep the fill; without one, the image covers
        // everything.
        Bytes file(image.size() + (header ? headerSize : 0), headerFill);
        std::copy(image.begin(), image.end(), file.end() - ptrdiff_t(image.size()));
        return file;
    }

    std::string write(const std::string& name, const Bytes& bytes)
    {
        const std::string path = dir.file(name);
        // EXPECT rather than ASSERT: a failed write is reported, and the path is still returned to
        // the caller.
        EXPECT_TRUE(writeFileBytes(path, bytes));
        return path;
    }

    std::vector<std::string> folderContent() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        // Sorted so that comparisons don't depend on the order in which the directory is listed.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    SampleRom sample;
    Bytes originalImage;
    Bytes modifiedImage;
};

// Counts the positions in a where b holds a different byte; the callers pass images of equal size.
size_t differingBytes(const Bytes& a, const Bytes& b)
{
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return count;
}

TEST_F(PatchFiles, RoundTripWithAndWithoutHeader)
{
    // Both files carry the same header fill, so the number of changed image bytes is the number
    // the message reports for headered and unheadered files alike.
    const size_t changed = differingBytes(originalImage, modifiedImage);
    for (const PatchFormat format : {PatchFormat::Bps, PatchFormat::Ips}) {
        for (const bool header : {true, false}) {
            const std::string name = std::string(format == PatchFormat::Bps ? "bps" : "ips") +
                                     (header ? " headered" : " unheadered");
            const std::string original = write("original.smc", fileOf(originalImage, header, 0x11));
            const Bytes modifiedFile = fileOf(modifiedImage, header, 0x11);
            const std::string modified = write("modified.smc", modifiedFile);
            const std::string patch = dir.file(format == PatchFormat::Bps ? "hack.bps" : "hack.ips");

            const PatchFileResult made = makePatchFile(original, modified, patch, format);
            ASSERT_TRUE(made.ok()) << name << ": " << made.message;
            // The message and writtenSize are checked against the patch file's actual size on
            // disk.
            const size_t patchSize = readFileBytes(patch).size();
            EXPECT_EQ(made.message, "Patch written: " + std::to_string(patchSize) + " bytes; " +
                                        std::to_string(changed) + " bytes of the ROM changed.")
                << name;
            EXPECT_EQ(made.writtenSize, patchSize) << name;

            const std::string output = dir.file("patched.smc");
            const PatchFileResult applied = applyPatchFile(patch, original, output);
            ASSERT_TRUE(applied.ok()) << name << ": " << applied.message;
            EXPECT_EQ(applied.message, "Patched ROM written: " + std::to_string(modifiedFile.size()) + " bytes.");
            EXPECT_TRUE(readFileBytes(output) == modifiedFile) << name;
            // Output and patch are removed so that the next format and header combination starts
            // without them; the two ROM files are rewritten on each pass.
            fs::remove(output);
            fs::remove(patch);
        }
    }
}

TEST_F(PatchFiles, SaysOneByteWhenOneByteChanged)
{
    Bytes edited = originalImage;
    // Flipping every bit guarantees that the byte differs.
    edited[0x1234] ^= 0xFF;
    const PatchFileResult made = makePatchFile(write("a.smc", originalImage), write("b.smc", edited),
                                               dir.file("one.ips"), PatchFormat::Ips);
    // An IPS patch for a single byte is 14 bytes: 5 for "PATCH", a 5-byte record header, 1 data
    // byte and 3 for "EOF". The message uses the singular "byte".
    EXPECT_EQ(made.message, "Patch written: 14 bytes; 1 byte of the ROM changed.");
}

// BPS describes the images without headers: the same patch comes from headered and
// unheadered files, and the ROM it is applied to keeps its own header.
TEST_F(PatchFiles, BpsIgnoresHeadersAndKeepsTheOneOfTheRomPatched)
{
    ASSERT_TRUE(makePatchFile(write("o.smc", fileOf(originalImage, false, 0)),
                              write("m.smc", fileOf(modifiedImage, false, 0)), dir.file("plain.bps"), PatchFormat::Bps)
                    .ok());
    ASSERT_TRUE(makePatchFile(write("oh.smc", fileOf(originalImage, true, 0x11)),
                              write("mh.smc", fileOf(modifiedImage, true, 0x22)), dir.file("headered.bps"),
                              PatchFormat::Bps)
                    .ok());
    // The headered pair uses different fills, 0x11 and 0x22, yet yields the same patch as the
    // unheadered pair.
    EXPECT_TRUE(readFileBytes(dir.file("plain.bps")) == readFileBytes(dir.file("headered.bps")));

    const std::string headeredOriginal = write("user.smc", fileOf(originalImage, true, 0x33));
    const PatchFileResult applied = applyPatchFile(dir.file("plain.bps"), headeredOriginal, dir.file("out.smc"));
    ASSERT_TRUE(applied.ok()) << applied.message;
    // The output keeps the 0x33 header of the ROM the patch was applied to, not either header the
    // patch was made from.
    EXPECT_TRUE(readFileBytes(dir.file("out.smc")) == fileOf(modifiedImage, true, 0x33));
}

TEST_F(PatchFiles, BpsMadeOnAWholeHeaderedFileStillApplies)
{
    const Bytes originalFile = fileOf(originalImage, true, 0x44);
    const Bytes modifiedFile = fileOf(modifiedImage, true, 0x44);
    // makeBpsPatch is given the whole files, headers included; applying that patch must still
    // reproduce the headered modified file.
    const std::string patch = write("other-tool.bps", makeBpsPatch(originalFile, modifiedFile));
    const PatchFileResult applied = applyPatchFile(patch, write("o.smc", originalFile), dir.file("out.smc"));
    ASSERT_TRUE(applied.ok()) << applied.message;
    EXPECT_TRUE(readFileBytes(dir.file("out.smc")) == modifiedFile);
}

TEST_F(PatchFiles, IpsRefusesRomsThatDifferInTheirHeader)
{
    const struct {
        bool originalHeadered;
        const char* says;
    } cases[] = {
        {true, "The original ROM has a 512-byte copier header and the modified ROM has none."},
        {false, "The modified ROM has a 512-byte copier header and the original ROM has none."},
    };
    // Each case gives the header to exactly one of the two files.
    for (const auto& c : cases) {
        const std::string original = write("o.smc", fileOf(originalImage, c.originalHeadered, 0));
        const std::string modified = write("m.smc", fileOf(modifiedImage, !c.originalHeadered, 0));
        const PatchFileResult made = makePatchFile(original, modified, dir.file("hack.ips"), PatchFormat::Ips);
        EXPECT_EQ(made.status, PatchStatus::HeaderMismatch);
        // rfind with position 0 succeeds only if the message starts with the expected sentence.
        EXPECT_EQ(made.message.rfind(c.says, 0), 0u) << made.message;
        // No patch file appears beside the two ROMs after the refusal.
        EXPECT_EQ(folderContent(), (std::vector<std::string>{"m.smc", "o.smc"}));
    }
}

// However an apply is refused, no output file appears, and one already there stays
// as it was; nothing is left behind in the folder.
TEST_F(PatchFiles, ARefusedApplyWritesNothing)
{
    const std::string original = write("original.smc", fileOf(originalImage, true, 0));
    const std::string modified = write("modified.smc", fileOf(modifiedImage, true, 0));
    ASSERT_TRUE(makePatchFile(original, modified, dir.file("good.bps"), PatchFormat::Bps).ok());
    const Bytes good = readFileBytes(dir.file("good.bps"));
    Bytes flipped = good;
    // Flipping one bit in the middle damages the BPS data without changing its length.
    flipped[good.size() / 2] ^= 0x10;
    Bytes otherImage = originalImage;
    // One changed byte makes otherImage a different ROM from the one the patch was made for.
    otherImage[0x100] ^= 1;
    write("other.smc", fileOf(otherImage, true, 0));
    write("damaged.bps", flipped);
    write("truncated.bps", Bytes(good.begin(), good.end() - 5));
    write("past-the-end.ips", {'P', 'A', 'T', 'C', 'H', 0, 0, 2, 0, 9, 'a', 'b', 'E', 'O', 'F'});
    write("picture.png", {0x89, 'P', 'N', 'G'});
    // The last three cases name a patch that doesn't exist, a ROM that doesn't exist, and the
    // folder itself as the ROM, since dir.file("") names the directory.
    const struct {
        std::string patch;
        std::string rom;
        std::string says;
    } cases[] = {
        {"good.bps", "other.smc", "This patch is for a different ROM"},
        {"damaged.bps", "original.smc", "The patch is damaged or incomplete"},
        {"truncated.bps", "original.smc", "The patch is damaged or incomplete"},
        {"past-the-end.ips", "original.smc", "The patch is incomplete: the record at 0x000002 runs past the end"},
        {"picture.png", "original.smc", "This file is neither a BPS nor an IPS patch."},
        {"missing.bps", "original.smc", "Cannot read the patch \"" + dir.file("missing.bps") + "\": No such file"},
        {"good.bps", "missing.smc", "Cannot read the original ROM \"" + dir.file("missing.smc") + "\": No such file"},
        {"good.bps", "", "Cannot read the original ROM \"" + dir.file("") + "\": Is a directory"},
    };
    // Taken after every input is written, so any file an apply leaves behind shows up as a
    // difference.
    const std::vector<std::string> before = folderContent();
    for (const auto& c : cases) {
        const std::string output = dir.file("out.smc");
        PatchFileResult applied = applyPatchFile(dir.file(c.patch), dir.file(c.rom), output);
        EXPECT_FALSE(applied.ok()) << c.patch;
        EXPECT_EQ(applied.message.rfind(c.says, 0), 0u) << applied.message;
        EXPECT_EQ(folderContent(), before) << c.patch;

        // The second pass puts an existing output in place and checks that a refusal leaves its
        // bytes as they were.
        write("out.smc", {'o', 'l', 'd'});
        applied = applyPatchFile(dir.file(c.patch), dir.file(c.rom), output);
        EXPECT_FALSE(applied.ok()) << c.patch;
        EXPECT_EQ(readFileBytes(output), (Bytes{'o', 'l', 'd'})) << c.patch;
        // Removed so that the first pass of the next case again starts without out.smc.
        fs::remove(output);
    }
}

#ifndef _WIN32 // symbolic links need a privilege
TEST_F(PatchFiles, NoOutputReplacesAnInput)
{
    const Bytes originalFile = fileOf(originalImage, true, 0);
    const Bytes modifiedFile = fileOf(modifiedImage, true, 0);
    const std::string original = write("original.smc", originalFile);
    const std::string modified = write("modified.smc", modifiedFile);
    const std::string patch = dir.file("hack.bps");
    ASSERT_TRUE(makePatchFile(original, modified, patch, PatchFormat::Bps).ok());
    const Bytes patchBytes = readFileBytes(patch);
    // A hard link and a path containing "/./" name the original through other spellings; both are
    // refused too, so paths that differ as text but reach the same file count as the same.
    fs::create_hard_link(original, dir.file("same-original.smc"));
    // A symbolic link with a patch extension leads to the modified ROM.
    fs::create_symlink(modified, dir.file("link-to-modified.bps"));

    const std::string overTheOriginal = "The patched ROM must go to a new file, not over the original ROM.";
    const std::string overAROM = "The patch must go to a file of its own, not over one of the ROMs.";
    const struct {
        std::function<PatchFileResult()> run;
        std::string message;
    } cases[] = {
        {[&] { return applyPatchFile(patch, original, original); }, overTheOriginal},
        {[&] { return applyPatchFile(patch, original, dir.path().string() + "/./original.smc"); }, overTheOriginal},
        {[&] { return applyPatchFile(patch, original, dir.file("same-original.smc")); }, overTheOriginal},
        {[&] { return applyPatchFile(patch, original, patch); },
         "The patched ROM must go to a new file, not over the patch."},
        {[&] { return makePatchFile(original, modified, original, PatchFormat::Bps); }, overAROM},
        {[&] { return makePatchFile(original, modified, modified, PatchFormat::Ips); }, overAROM},
        {[&] { return makePatchFile(original, modified, dir.file("link-to-modified.bps"), PatchFormat::Bps); },
         overAROM},
    };
    for (const auto& c : cases) {
        const PatchFileResult result = c.run();
        EXPECT_EQ(result.status, PatchStatus::SameFile) << c.message;
        EXPECT_EQ(result.message, c.message);
    }
    // After every refusal, the three inputs still hold their original bytes.
    EXPECT_TRUE(readFileBytes(original) == originalFile);
    EXPECT_TRUE(readFileBytes(modified) == modifiedFile);
    EXPECT_TRUE(readFileBytes(patch) == patchBytes);
}
#endif

TEST_F(PatchFiles, AnOutputThatCannotBeWrittenLeavesNothingBehind)
{
    const std::string original = write("original.smc", originalImage);
    const std::string modified = write("modified.smc", modifiedImage);
    // A directory where the patch should go makes the write fail.
    fs::create_directory(dir.file("folder.bps"));
    const struct {
        std::string patch;
        std::string says;
    } cases[] = {
        {dir.file("no-such-folder/hack.bps"), noSuchFolderText()},
        {dir.file("folder.bps"), "Is a directory"},
    };
    for (const auto& c : cases) {
        const PatchFileResult made = makePatchFile(original, modified, c.patch, PatchFormat::Bps);
        EXPECT_EQ(made.status, PatchStatus::FileError);
        // The message quotes the path and ends with the system's reason and a full stop;
        // noSuchFolderText supplies the platform's wording for a missing folder.
        EXPECT_EQ(made.message, "Cannot write the patch \"" + c.patch + "\": " + c.says + ".");
        // Only the two ROMs and the empty directory remain: no partial patch or other file is
        // left.
        EXPECT_EQ(folderContent(), (std::vector<std::string>{"folder.bps", "modified.smc", "original.smc"}));
        // Nothing was written inside the directory that stood where the patch should go.
        EXPECT_TRUE(fs::is_empty(dir.file("folder.bps")));
    }
}

#ifndef _WIN32 // symbolic links need a privilege
// A link where the patch goes (planted in a folder someone sent, say) is replaced by
// the patch; the file it leads to stays as it was.
TEST_F(PatchFiles, AnOutputThatIsALinkIsReplacedAndTheFileItNamesStays)
{
    const std::string original = write("original.smc", originalImage);
    const std::string modified = write("modified.smc", modifiedImage);
    const std::string real = write("real.ips", {'o', 'l', 'd'});
    fs::create_symlink(real, dir.file("link.ips"));
    ASSERT_TRUE(makePatchFile(original, modified, dir.file("link.ips"), PatchFormat::Ips).ok());
    // The link itself was replaced by a regular file that starts with the IPS signature letter
    // 'P'.
    EXPECT_FALSE(fs::is_symlink(dir.file("link.ips")));
    EXPECT_EQ(readFileBytes(dir.file("link.ips"))[0], 'P');
    EXPECT_EQ(readFileBytes(real), (std::vector<uint8_t>{'o', 'l', 'd'}));

    // apply-patch with --force: the same for its output.
    fs::create_symlink(real, dir.file("out.smc"));
    // ExistingOutput::Replace lets the apply overwrite an existing output, here a link.
    const PatchFileResult applied =
        applyPatchFile(dir.file("link.ips"), original, dir.file("out.smc"), ExistingOutput::Replace);
    ASSERT_TRUE(applied.ok()) << applied.message;
    EXPECT_FALSE(fs::is_symlink(dir.file("out.smc")));
    // Both ROMs were written without a header, so the output equals the modified file.
    EXPECT_EQ(readFileBytes(dir.file("out.smc")), readFileBytes(modified));
    EXPECT_EQ(readFileBytes(real), (std::vector<uint8_t>{'o', 'l', 'd'}));
}
#endif

TEST(PatchFormatForFileName, FollowsTheExtension)
{
    const struct {
        const char* path;
        std::optional<PatchFormat> format;
    } cases[] = {
        {"hack.bps", PatchFormat::Bps}, {"dir/HACK.BPS", PatchFormat::Bps}, {"hack.Ips", PatchFormat::Ips},
        {"hack.ups", std::nullopt},     {"hack", std::nullopt},             {"my.bps/hack", std::nullopt},
        {".bps", PatchFormat::Bps},
    };
    // Extension matching ignores case and looks only at the last path component, so "my.bps/hack"
    // has no format while a bare ".bps" counts as BPS.
    for (const auto& c : cases)
        EXPECT_EQ(patchFormatForFileName(c.path), c.format) << c.path;
}

} // namespace
