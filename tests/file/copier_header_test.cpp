/*
 * Checks hasCopierHeaderBySize; every case fits a size whose remainder modulo 1024 is 512, so
 * 4194304 + 512 qualifies but + 511 and + 513 do not.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "file/copier_header.h"

namespace {

TEST(CopierHeaderBySize, OnlyFilesHalfAKilobytePastWholeKilobytesHaveOne)
{
    const struct {
        uint64_t size;
        bool header;
    } cases[] = {
        {0, false},          {512, true},           {1024, false},          {1536, true},
        {4194304, false},    {4194304 + 512, true}, {4194304 + 511, false}, {4194304 + 513, false},
        {16777216 + 512, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hasCopierHeaderBySize(c.size), c.header) << c.size;
}

} // namespace
