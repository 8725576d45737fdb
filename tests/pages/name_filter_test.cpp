/*
 * Checks that matchingNames returns, in order, the indices of every name that contains the typed
 * text in any letter case: all of them for empty text, none when nothing contains it.
 */
#include <gtest/gtest.h>

#include "pages/name_filter.h"

namespace {

TEST(NameFilter, MatchesTypedTextAnywhereInAnyCase)
{
    const std::vector<std::string> names = {"Guard", "Mosshound", "Vaporite", "Image 12 - Guard", ""};
    EXPECT_EQ(matchingNames(names, ""), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(matchingNames(names, "guard"), (std::vector<int>{0, 3}));
    EXPECT_EQ(matchingNames(names, "HOUND"), (std::vector<int>{1}));
    EXPECT_EQ(matchingNames(names, "12"), (std::vector<int>{3}));
    EXPECT_TRUE(matchingNames(names, "zz").empty());
}

} // namespace
