/*
 * Tests writeFileAllOrNothing, which writes the new bytes to a hidden work file beside the target
 * and then renames that file over the target. The target therefore holds either its old bytes or
 * all of the new ones. FaultyFileSystem wraps the real SaveFileSystem so that one chosen step
 * fails, or so that a chosen writability problem is reported. It also records each path the save
 * writes to. FileWrite reports the failed step and the reason text. Further tests cover permission
 * bits, symbolic links under both LinkAtTarget modes, pipes, read-only files, non-ASCII paths and,
 * on Windows, files held open elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "file/file_read.h"
#include "file/file_write.h"
#include "file/system_error.h"
#include "file/utf8_path.h"
#include "support/file_bytes.h"
#include "support/system_user.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// None fails nothing; each other value names the SaveFileSystem call to fail.
enum class Step { None, Write, SyncFile, Rename, SyncFolder };

// The real file system with one step made to fail, recording where the bytes went.
// A failing write first writes, so the work file really holds bytes to clean away.
class FaultyFileSystem : public SaveFileSystem {
public:
    // An empty problem means the real file system's writability answer is used.
    explicit FaultyFileSystem(Step failing = Step::None, std::string problem = {})
        : failing_(failing), problem_(std::move(problem))
    {
    }

    std::string writeProblem(const fs::path& path) override
    {
        // A non-empty problem is returned in place of the real check's answer, so the save sees
        // the path as not writable.
        return problem_.empty() ? real_.writeProblem(path) : problem_;
    }
    bool writeFile(const fs::path& target, std::span<const uint8_t> bytes, const fs::path& permissionsFrom) override
    {
        // The path is recorded before the write, so even a failing write's path is seen.
        written.push_back(target);
        const bool ok = real_.writeFile(target, bytes, permissionsFrom);
        return ok && failing_ != Step::Write;
    }
    // The failing step returns false without calling the real sync, so no sync happens at all.
    bool syncFile(const fs::path& path) override { return failing_ != Step::SyncFile && real_.syncFile(path); }
    bool renameFile(const fs::path& source, const fs::path& target) override
    {
        // When Rename fails the real rename is never called, so the target keeps its old bytes.
        return failing_ != Step::Rename && real_.renameFile(source, target);
    }
    bool syncFolder(const fs::path& folder) override
    {
        return failing_ != Step::SyncFolder && real_.syncFolder(folder);
    }
    // Removal is never made to fail, so a folder left clean shows the save really removed its work
    // file.
    void removeFile(const fs::path& path) override { real_.removeFile(path); }

    std::vector<fs::path> written;

private:
    Step failing_;
    std::string problem_;
    // The shared real file system that every call not made to fail goes through.
    SaveFileSystem& real_ = realSaveFileSystem();
};

class WriteAllOrNothing : public testing::Test {
protected:
    // Sorted, because directory_iterator's order is unspecified and the tests compare exact lists.
    std::vector<std::string> folderContent(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    const std::string target = dir.file("game.smc");
    const Bytes before{'o', 'l', 'd'};
    const Bytes after{'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};
};

#ifndef _WIN32 // permission bits
TEST_F(WriteAllOrNothing, ANewFileGetsTheBytesAndTheUsualPermissions)
{
    // The umask can only be read by setting it, so it is set to 0 and restored at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const FileWrite written = writeFileAllOrNothing(target, after);
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(readFileBytes(target), after);
    // A new file gets 0666 less the umask, so under umask 022 it gets 0644.
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0666 & ~mask));
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"game.smc"});
}
#endif

TEST_F(WriteAllOrNothing, TheBytesGoToAHiddenFileBesideTheTargetFirst)
{
    ASSERT_TRUE(writeFileBytes(target, before));
    FaultyFileSystem files;
    ASSERT_TRUE(writeFileAllOrNothing(target, after, files).ok());
    // Exactly one write call, to the work file; the target is never written directly.
    ASSERT_EQ(files.written.size(), 1u);
    EXPECT_EQ(files.written[0].parent_path(), dir.path());
    // The work file's name is a dot, the target's name, ".quillfern-" and six letters or digits,
    // which hides it on systems that hide dot files.
    EXPECT_TRUE(std::regex_match(files.written[0].filename().string(),
                                 std::regex(R"(\.game\.smc\.quillfern-[A-Za-z0-9]{6})")))
        << files.written[0];
    EXPECT_EQ(readFileBytes(target), after);
}

#ifndef _WIN32 // permission bits
TEST_F(WriteAllOrNothing, AReplacedFileKeepsItsPermissionBits)
{
    // The modes include unusual ones such as 0604, so only copying the old bits can pass.
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664), fs::perms(0604)}) {
        ASSERT_TRUE(writeFileBytes(target, before));
        fs::permissions(target, mode);
        ASSERT_TRUE(writeFileAllOrNothing(target, after).ok());
        EXPECT_EQ(fs::status(target).permissions(), mode) << std::oct << int(mode);
        // A known mode for the next round's plain write.
        fs::permissions(target, fs::perms(0644));
    }
}
#endif

// Each fault with the step FileWrite must report; a failed sync of the work file is reported as
// the Write step.
struct StepFault {
    const char* name;
    Step failing;
    FileWrite::Step reported;
    bool replaced; // only the folder's sync comes after the rename
};

class WriteFault : public WriteAllOrNothing, public testing::WithParamInterface<StepFault> {};

TEST_P(WriteFault, LeavesTheFileAsItWasAndNoWorkFile)
{
    const StepFault& fault = GetParam();
    // Each fault is tried over an existing target and over no file at all.
    for (const bool existing : {true, false}) {
        fs::remove(target);
        if (existing) {
            ASSERT_TRUE(writeFileBytes(target, before));
        }
        FaultyFileSystem files(fault.failing);
        const FileWrite written = writeFileAllOrNothing(target, after, files);
        EXPECT_EQ(written.failed, fault.reported) << existing;
        EXPECT_FALSE(written.reason.empty()) << existing;
        // The folder's sync fails after the rename, so the new bytes are in place even though the
        // save reports a failure.
        if (fault.replaced) {
            EXPECT_EQ(readFileBytes(target), after) << existing;
        } else if (existing) {
            EXPECT_EQ(readFileBytes(target), before);
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a failed write makes no file";
        }
        // One entry if a target exists, none otherwise: a work file is never left behind.
        EXPECT_EQ(folderContent(dir.path()).size(), existing || fault.replaced ? 1u : 0u) << existing;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, WriteFault,
    testing::Values(StepFault{"Write", Step::Write, FileWrite::Step::Write, false},
                    StepFault{"SyncFile", Step::SyncFile, FileWrite::Step::Write, false},
                    StepFault{"Rename", Step::Rename, FileWrite::Step::Rename, false},
                    StepFault{"SyncFolder", Step::SyncFolder, FileWrite::Step::SyncFolder, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A path reported as not writable is refused before any write, so no work file is even recorded.
TEST_F(WriteAllOrNothing, AProtectedFileIsRefusedBeforeAnythingIsWritten)
{
    ASSERT_TRUE(writeFileBytes(target, before));
    FaultyFileSystem files(Step::None, "Read-only file system");
    const FileWrite written = writeFileAllOrNothing(target, after, files);
    EXPECT_EQ(written.failed, FileWrite::Step::NotWritable);
    EXPECT_EQ(written.reason, "Read-only file system");
    EXPECT_TRUE(files.written.empty());
    EXPECT_EQ(readFileBytes(target), before);
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"game.smc"});
}

TEST_F(WriteAllOrNothing, APlaceNoFileCanGoIsRefusedWithTheSystemsReason)
{
    // A folder at the target path is refused as not writable; a missing parent folder fails when
    // the work file is made, with the system's own text.
    fs::create_directory(dir.file("folder.smc"));
    const std::string noSuchFolder = noSuchFolderText();
    const struct {
        std::string path;
        FileWrite::Step failed;
        std::string reason;
    } cases[] = {
        {dir.file("folder.smc"), FileWrite::Step::NotWritable, "Is a directory"},
        {dir.file("no-such-folder/game.smc"), FileWrite::Step::WorkFile, noSuchFolder},
    };
    for (const auto& c : cases) {
        const FileWrite written = writeFileAllOrNothing(c.path, after);
        EXPECT_EQ(written.failed, c.failed) << c.path;
        EXPECT_EQ(written.reason, c.reason) << c.path;
    }
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"folder.smc"});
    // Neither refusal may put anything inside the folder that sits at the target path.
    EXPECT_TRUE(fs::is_empty(dir.file("folder.smc")));
}

#ifndef _WIN32 // symbolic links need a privilege
TEST_F(WriteAllOrNothing, WritingThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink)
{
    fs::create_directory(dir.file("real"));
    const fs::path real = dir.path() / "real" / "game.smc";
    ASSERT_TRUE(writeFileBytes(real.string(), before));
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink(real, target);
    FaultyFileSystem files;
    // WriteThrough keeps the link and replaces the file it leads to, keeping that file's 0640
    // bits.
    ASSERT_TRUE(writeFileAllOrNothing(target, after, files, LinkAtTarget::WriteThrough).ok());
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), real);
    EXPECT_EQ(readFileBytes(real.string()), after);
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    ASSERT_EQ(files.written.size(), 1u);
    EXPECT_EQ(files.written[0].parent_path(), real.parent_path()) << "the work file goes beside the real file";
    EXPECT_EQ(folderContent(real.parent_path()), std::vector<std::string>{"game.smc"});
}
#endif

#ifndef _WIN32 // symbolic links need a privilege
// A link planted where an export goes (to the ROM, or to a file elsewhere) must never
// make the export overwrite what it leads to: the link itself is replaced.
TEST_F(WriteAllOrNothing, ByDefaultALinkAtThePathIsReplacedAndWhatItLeadsToStays)
{
    fs::create_directory(dir.file("elsewhere"));
    const std::string victim = dir.file("elsewhere/victim.smc");
    ASSERT_TRUE(writeFileBytes(victim, before));
    const struct {
        const char* name;
        fs::path leadsTo;
    } cases[] = {
        {"a file", fs::path("elsewhere/victim.smc")},
        {"nowhere", fs::path("elsewhere/gone.smc")},
        {"a folder", fs::path("elsewhere")},
    };
    for (const auto& c : cases) {
        // A relative link, resolved from the folder the link is in.
        fs::create_symlink(c.leadsTo, target);
        const FileWrite written = writeFileAllOrNothing(target, after);
        ASSERT_TRUE(written.ok()) << c.name << ": " << written.reason;
        // By default the link itself is replaced by a regular file.
        EXPECT_FALSE(fs::is_symlink(target)) << c.name;
        EXPECT_EQ(readFileBytes(target), after) << c.name;
        EXPECT_EQ(readFileBytes(victim), before) << c.name;
        // A link that leads nowhere must not make the file it names appear.
        EXPECT_FALSE(fs::exists(dir.file("elsewhere/gone.smc"))) << c.name;
        // The next case's create_symlink would fail on an existing path.
        fs::remove(target);
    }
    EXPECT_EQ(folderContent(dir.file("elsewhere")), std::vector<std::string>{"victim.smc"});
}
#endif

#ifndef _WIN32 // no pipes in the file system
// Opening a pipe for writing waits for a reader: with none, the write fails at once.
TEST_F(WriteAllOrNothing, APipeNothingReadsFromIsRefusedWithoutWaiting)
{
    const std::string pipe = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Both link modes refuse the pipe in the same way.
    for (const LinkAtTarget link : {LinkAtTarget::Replace, LinkAtTarget::WriteThrough}) {
        const FileWrite written = writeFileAllOrNothing(pipe, after, realSaveFileSystem(), link);
        EXPECT_EQ(written.failed, FileWrite::Step::Write);
        EXPECT_EQ(written.reason, "nothing reads from the pipe");
    }
    // The pipe is not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"pipe.png"});
}
#endif

#ifndef _WIN32 // no pipes in the file system
TEST_F(WriteAllOrNothing, APipeIsWrittenIntoAndStaysAPipe)
{
    const std::string pipe = dir.file("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A reader that is there before the write, so the write's open does not wait.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // A pipe is written into directly: no work file and no rename, as the folder listing shows.
    const FileWrite written = writeFileAllOrNothing(pipe, after);
    Bytes got(64);
    // The non-blocking read returns what is buffered; nine bytes fit in the 64 read for.
    const ssize_t count = ::read(reader, got.data(), got.size());
    ::close(reader);
    ASSERT_TRUE(written.ok()) << written.reason;
    ASSERT_GE(count, 0);
    got.resize(size_t(count));
    EXPECT_EQ(got, after);
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"pipe"});
}
#endif

TEST_F(WriteAllOrNothing, AReadOnlyFileIsRefusedWithTheSystemsReason)
{
    // Root can write a 0444 file, so the refusal could not happen.
    if (!filePermissionsApply())
        GTEST_SKIP() << "root may write any file";
    ASSERT_TRUE(writeFileBytes(target, before));
    fs::permissions(target, fs::perms(0444));
    const FileWrite written = writeFileAllOrNothing(target, after);
    fs::permissions(target, fs::perms(0644));
    EXPECT_EQ(written.failed, FileWrite::Step::NotWritable);
    // The reason is the system's own text for a denied write.
    EXPECT_EQ(written.reason, writeRefusedText());
    EXPECT_EQ(readFileBytes(target), before);
    EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"game.smc"});
}

// Paths come as UTF-8 text: a folder and a file named in other scripts are written,
// read and found again under those names.
TEST_F(WriteAllOrNothing, AFolderAndFileNamedInAnyScriptAreWrittenAndReadBack)
{
    const std::string folder = dir.file("\xd0\x9f\xd1\x91\xd1\x82\xd1\x80 \xe7\x94\xbb\xe5\x83\x8f"); // "Пётр 画像"
    const std::string file = folder + "/\xce\xb8\xce\xb7\xcf\x81\xce\xaf\xce\xbf.smc";  // "θηρίο.smc"
    // Made through pathFromUtf8, so the name reaches the system in its native path form;
    // utf8FromPath converts the listed name back for comparison.
    ASSERT_TRUE(fs::create_directory(pathFromUtf8(folder)));
    const FileWrite written = writeFileAllOrNothing(file, after);
    ASSERT_TRUE(written.ok()) << written.reason;
    EXPECT_EQ(readWholeFile(file, FileRead::noLimit).bytes, after);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(pathFromUtf8(folder)))
        names.push_back(utf8FromPath(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"\xce\xb8\xce\xb7\xcf\x81\xce\xaf\xce\xbf.smc"});
}

#ifdef _WIN32
// A file another program holds open cannot always be replaced on Windows: the save is
// refused with the reason, and the file and its folder stay as they were.
TEST_F(WriteAllOrNothing, AFileHeldOpenElsewhereIsReportedAndKept)
{
    // Both sharing modes are refused; only the sharing differs between them.
    const struct {
        const char* name;
        DWORD share;
    } holders[] = {
        {"shares nothing", 0},
        {"shares reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& holder : holders) {
        ASSERT_TRUE(writeFileBytes(target, before));
        const HANDLE held = ::CreateFileW(pathFromUtf8(target).c_str(), GENERIC_READ, holder.share, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE) << holder.name;
        const FileWrite written = writeFileAllOrNothing(target, after);
        ::CloseHandle(held);
        EXPECT_FALSE(written.ok()) << holder.name;
        EXPECT_FALSE(written.reason.empty()) << holder.name;
        EXPECT_EQ(readFileBytes(target), before) << holder.name;
        EXPECT_EQ(folderContent(dir.path()), std::vector<std::string>{"game.smc"}) << holder.name;
        // Once the handle is closed the same save succeeds, so the refusal came from the open
        // handle.
        EXPECT_TRUE(writeFileAllOrNothing(target, after).ok()) << holder.name << ": once it is closed";
    }
}
#endif

} // namespace
