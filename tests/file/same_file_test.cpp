/*
 * Tests namesSameFile, which tells whether two paths lead to the same existing file. The same
 * path, another spelling, a hard link and a symbolic link count as the same file. A different file
 * with the same bytes, a missing file and a dangling link do not. Each case is checked both ways
 * round, and a missing path does not even match itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file/same_file.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(NamesSameFile, FollowsLinksAndSpellingsButNeedsBothToExist)
{
    TempDir dir;
    const std::string a = dir.file("a.smc");
    ASSERT_TRUE(writeFileBytes(a, {1, 2, 3}));
    // Equal bytes, so a match here would mean content was compared instead of identity.
    ASSERT_TRUE(writeFileBytes(dir.file("twin.smc"), {1, 2, 3}));
    // A hard link is the same file under another name.
    fs::create_hard_link(a, dir.file("hard.smc"));
    struct Case {
        const char* name;
        fs::path second;
        bool same;
    };
    std::vector<Case> cases = {
        {"itself", a, true},
        {"another spelling", dir.path() / "." / "a.smc", true},
        {"a hard link", dir.file("hard.smc"), true},
        {"a file with the same bytes", dir.file("twin.smc"), false},
        {"a missing file", dir.file("gone.smc"), false},
    };
#ifndef _WIN32 // symbolic links need a privilege there
    fs::create_symlink(a, dir.file("soft.smc"));
    fs::create_symlink(dir.file("gone.smc"), dir.file("dangling.smc"));
    cases.push_back({"a symbolic link", dir.file("soft.smc"), true});
    cases.push_back({"a link that leads nowhere", dir.file("dangling.smc"), false});
#endif
    for (const auto& c : cases) {
        EXPECT_EQ(namesSameFile(a, c.second), c.same) << c.name;
        EXPECT_EQ(namesSameFile(c.second, a), c.same) << c.name << ", the other way round";
    }
    EXPECT_FALSE(namesSameFile(dir.file("gone.smc"), dir.file("gone.smc"))) << "a missing file names no file";
}

} // namespace
