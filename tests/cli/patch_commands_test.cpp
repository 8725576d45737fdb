/*
 * Tests the command-line tool's make-patch and apply-patch commands on a synthetic headered ROM
 * and on a copy of it edited by the tool's own portrait import. The fixture builds both ROMs in a
 * fresh temporary folder before each test and keeps their bytes. That lets every test check
 * afterwards that a refused command left both ROMs untouched. Each command's result gives its exit
 * code, standard output and standard error. In these tests 0 means success, 1 a refusal and 2 a
 * usage error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "support/banded_picture.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A synthetic headered ROM and a copy in which the tool itself imported a portrait.
class PatchCommands : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SampleRom().writeTo(original, true));
        fs::copy_file(original, modified);
        ASSERT_TRUE(writeBandedPicture(dir.file("face.png"), 40, 40, 6));
        // The edit is made by the tool itself, so the modified ROM holds what a real import
        // produces; on failure the tool's error text becomes the assertion message.
        const CliRun imported = run({"import", modified, "portrait", "6", dir.file("face.png")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
        originalBytes = readFileBytes(original);
        modifiedBytes = readFileBytes(modified);
        // Every later test relies on this: if the import changed nothing, a patch would be empty
        // and the round trip would prove nothing.
        ASSERT_NE(originalBytes, modifiedBytes);
    }

    // Every command gets the temporary folder's path as runCli's second argument, so no test
    // repeats it.
    CliRun run(const std::vector<std::string>& arguments) { return runCli(arguments, dir.path().string()); }

    TempDir dir;
    std::string original = dir.file("game.smc");
    std::string modified = dir.file("hack.smc");
    std::vector<uint8_t> originalBytes;
    std::vector<uint8_t> modifiedBytes;
};

TEST_F(PatchCommands, MakeAndApplyBothFormats)
{
    // This count of differing positions is what make-patch must report; if the import changed 300
    // bytes, the message ends "300 bytes of the ROM changed."
    size_t changed = 0;
    for (size_t i = 0; i < originalBytes.size(); ++i)
        changed += originalBytes[i] != modifiedBytes[i];
    // The file name's extension picks the format; the upper-case .IPS passing shows the choice
    // ignores case.
    for (const char* name : {"hack.bps", "hack.IPS"}) {
        const std::string patch = dir.file(name);
        const CliRun made = run({"make-patch", original, modified, patch});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        // The reported patch size must equal the size of the file actually on disk.
        EXPECT_EQ(made.out, "Patch written: " + std::to_string(fs::file_size(patch)) + " bytes; " +
                                std::to_string(changed) + " bytes of the ROM changed.\n");
        EXPECT_EQ(made.err, "");

        const std::string output = dir.file("patched.smc");
        const CliRun applied = run({"apply-patch", patch, original, output});
        ASSERT_EQ(applied.exitCode, 0) << applied.err;
        EXPECT_EQ(applied.out, "Patched ROM written: " + std::to_string(modifiedBytes.size()) + " bytes.\n");
        // The round trip must rebuild the modified ROM byte for byte from the original and the
        // patch.
        EXPECT_TRUE(readFileBytes(output) == modifiedBytes) << name;
        // Removed so the next format's apply-patch does not meet an existing OUTPUT, which is
        // refused without --force.
        fs::remove(output);
    }
}

TEST_F(PatchCommands, RefusalsAndUsageErrors)
{
    ASSERT_EQ(run({"make-patch", original, modified, dir.file("hack.bps")}).exitCode, 0);
    // errStart is a prefix of standard error, and an empty one matches any usage text. The third
    // case applies the patch to the wrong ROM, the fourth passes a ROM as the patch, and the last
    // leaves out PATCH.
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string errStart;
    } cases[] = {
        {{"make-patch", original, modified, dir.file("hack.txt")},
         2,
         "PATCH: the file name must end in .bps or .ips, which chooses the format\n"},
        {{"apply-patch", dir.file("hack.bps"), original, original},
         1,
         "The patched ROM must go to a new file, not over the original ROM.\n"},
        {{"apply-patch", dir.file("hack.bps"), modified, dir.file("out.smc")}, 1, "This patch is for a different ROM"},
        {{"apply-patch", original, modified, dir.file("out.smc")}, 1, "This file is neither a BPS nor an IPS patch.\n"},
        {{"make-patch", original, modified}, 2, ""},
    };
    for (const auto& c : cases) {
        const CliRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.errStart;
        // rfind with position 0 returns 0 only when err starts with errStart.
        EXPECT_EQ(result.err.rfind(c.errStart, 0), 0u) << result.err;
        // No refusal may leave an output ROM or a wrongly named patch behind.
        EXPECT_FALSE(fs::exists(dir.file("out.smc"))) << c.errStart;
        EXPECT_FALSE(fs::exists(dir.file("hack.txt"))) << c.errStart;
    }
    EXPECT_TRUE(readFileBytes(original) == originalBytes);
    EXPECT_TRUE(readFileBytes(modified) == modifiedBytes);
}

TEST_F(PatchCommands, AnExistingOutputIsKeptUnlessForced)
{
    const std::string patch = dir.file("hack.bps");
    ASSERT_EQ(run({"make-patch", original, modified, patch}).exitCode, 0);
    // An edited ROM given as OUTPUT by mistake must survive the patched original.
    const std::string edited = dir.file("edited.smc");
    fs::copy_file(modified, edited);
    std::vector<uint8_t> editedBytes = modifiedBytes;
    // Flipping every bit of one byte makes the edited file differ from anything the patch would
    // produce, so an overwrite would show.
    editedBytes[100] ^= 0xFF;
    ASSERT_TRUE(writeFileBytes(edited, editedBytes));

    CliRun result = run({"apply-patch", patch, original, edited});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, edited + " already exists; it was left as it is. Nothing was written; --force replaces it.\n");
    EXPECT_TRUE(readFileBytes(edited) == editedBytes);

    // With --force the same command succeeds and the file then holds the patched original.
    result = run({"apply-patch", patch, original, edited, "--force"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(readFileBytes(edited) == modifiedBytes);
}

TEST_F(PatchCommands, APatchThatChangesNothingIsSaidSo)
{
    // One path given twice is refused with exit 1 and no patch file.
    CliRun result = run({"make-patch", modified, modified, dir.file("none.bps")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "The original and the modified ROM are the same file (" + modified +
                              "): a patch between them would change nothing. Nothing was written.\n");
    EXPECT_FALSE(fs::exists(dir.file("none.bps")));

    const std::string copy = dir.file("copy.smc");
    fs::copy_file(modified, copy);
    // Two distinct files with equal bytes are allowed: the patch is written, and the output says
    // it changes nothing.
    result = run({"make-patch", modified, copy, dir.file("none.ips")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("it changes nothing: the two ROMs hold the same bytes."), std::string::npos)
        << result.out;
}

} // namespace
