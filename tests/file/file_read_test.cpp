/*
 * Tests readWholeFile, which returns a FileRead holding either every byte of a path or a problem
 * kind. A refusal also carries the system error number and, for size refusals, the size found. The
 * cases cover sizes around the reader's chunk, missing paths, folders, devices, pipes and a size
 * limit. FileRead::Kinds chooses whether devices are accepted. Every refusal carries empty bytes.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "file/file_read.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

#ifdef _WIN32
// A device that reads as empty and exists on each platform.
const std::string nullDevice = "NUL";
constexpr int belowAFileError = ENOENT; // Windows finds no such path
#else
const std::string nullDevice = "/dev/null";
// Treating a regular file as a folder in a path fails with ENOTDIR here.
constexpr int belowAFileError = ENOTDIR;
#endif

// Longer than the reader's 64 KiB chunk, so reading on past the first one counts.
Bytes patterned(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 31 + i / 251);
    return bytes;
}

TEST(ReadWholeFile, GivesEveryByteOfAFileOfAnySize)
{
    TempDir dir;
    // Empty, one byte, exactly one chunk, one byte past it, and several chunks.
    for (const size_t size : {size_t(0), size_t(1), size_t(65536), size_t(65537), size_t(200000)}) {
        const std::string path = dir.file("data.bin");
        const Bytes bytes = patterned(size);
        ASSERT_TRUE(writeFileBytes(path, bytes));
        const FileRead read = readWholeFile(path, FileRead::noLimit);
        ASSERT_TRUE(read.ok()) << size;
        EXPECT_TRUE(read.bytes == bytes) << size;
    }
}

TEST(ReadWholeFile, RefusesWithTheProblemAndNoBytes)
{
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir.file("ten.bin"), Bytes(10, 7)));
    fs::create_directory(dir.file("folder"));
    struct Case {
        const char* name;
        std::string path;
        uint64_t largest;
        FileRead::Kinds kinds;
        FileRead::Problem problem;
        int error;
        uint64_t size;
    };
    // Problems that are not system errors carry error 0. A folder is reported as Folder whichever
    // kinds are allowed. A 10-byte file against a limit of 9 is refused with its size, 10.
    std::vector<Case> cases = {
        {"missing", dir.file("missing.bin"), FileRead::noLimit, FileRead::Kinds::Any, FileRead::Problem::Unreadable,
         ENOENT, 0},
        {"below a file", dir.file("ten.bin/x"), FileRead::noLimit, FileRead::Kinds::Any,
         FileRead::Problem::Unreadable, belowAFileError, 0},
        {"folder", dir.file("folder"), FileRead::noLimit, FileRead::Kinds::Any, FileRead::Problem::Folder, 0, 0},
        {"folder, regular only", dir.file("folder"), FileRead::noLimit, FileRead::Kinds::RegularOnly,
         FileRead::Problem::Folder, 0, 0},
        {"one byte too many", dir.file("ten.bin"), 9, FileRead::Kinds::Any, FileRead::Problem::TooLarge, 0, 10},
        {"a device where only files go", nullDevice, FileRead::noLimit, FileRead::Kinds::RegularOnly,
         FileRead::Problem::NotRegular, 0, 0},
    };
#ifndef _WIN32
    // /dev/zero gives no size up front and never ends, so the limit can only be caught while
    // reading; the size then reported is past the limit.
    cases.push_back(
        {"an endless device", "/dev/zero", 100000, FileRead::Kinds::Any, FileRead::Problem::GrewTooLarge, 0, 0});
#endif
    for (const auto& c : cases) {
        const FileRead read = readWholeFile(c.path, c.largest, c.kinds);
        EXPECT_FALSE(read.ok()) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
        EXPECT_TRUE(read.bytes.empty()) << c.name;
        EXPECT_EQ(read.error, c.error) << c.name;
        // The size is checked only for the two size problems.
        if (c.problem == FileRead::Problem::TooLarge) {
            EXPECT_EQ(read.size, c.size) << c.name;
        }
        if (c.problem == FileRead::Problem::GrewTooLarge) {
            EXPECT_GT(read.size, c.largest) << c.name;
        }
    }
}

// A file read whole is held once: the buffer is made at the file's size, never grown
// past it (growing a vector copies it, twice the file in memory at the peak).
TEST(ReadWholeFile, HoldsTheBytesInABufferOfTheFilesSize)
{
    TempDir dir;
    for (const size_t size : {size_t(1), size_t(65536), size_t(3 << 20)}) {
        ASSERT_TRUE(writeFileBytes(dir.file("data.bin"), patterned(size)));
        const FileRead read = readWholeFile(dir.file("data.bin"), FileRead::noLimit);
        ASSERT_TRUE(read.ok()) << size;
        // Capacity equal to the size shows the buffer was allocated once and never grown.
        EXPECT_EQ(read.bytes.capacity(), size) << size;
    }
}

#ifndef _WIN32 // no pipes in the file system
// A pipe's open waits for a writer, for ever if none comes: it is refused before that.
TEST(ReadWholeFile, APipeIsRefusedWithoutWaitingForAWriter)
{
    TempDir dir;
    const std::string pipe = dir.file("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A fresh pipe with no writer: a reader that opened it would hang here instead of failing.
    const FileRead read = readWholeFile(pipe, FileRead::noLimit);
    EXPECT_EQ(read.problem, FileRead::Problem::NotRegular);
    EXPECT_TRUE(read.bytes.empty());
}
#endif

TEST(ReadWholeFile, TakesAFileOfExactlyTheLimitAndADeviceWhenAnyKindWillDo)
{
    TempDir dir;
    ASSERT_TRUE(writeFileBytes(dir.file("ten.bin"), Bytes(10, 7)));
    // The limit is inclusive: 10 bytes under a limit of 10 are read.
    EXPECT_EQ(readWholeFile(dir.file("ten.bin"), 10, FileRead::Kinds::RegularOnly).bytes, Bytes(10, 7));
    // With Any, the null device is accepted and reads as no bytes.
    const FileRead empty = readWholeFile(nullDevice, FileRead::noLimit, FileRead::Kinds::Any);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());
}

} // namespace
