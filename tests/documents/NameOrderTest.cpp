/*
 * Pins down two rules the listings depend on: the order of names and the grouping of digits in
 * numbers. Names are compared in pairs first, then as a whole folder sorted through the comparison
 * object.
 */
#include "documents/NameOrder.h"
#include "documents/ListingNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvt {
namespace {

// Each pair is in listing order: the first name comes strictly before the second.
TEST(NameOrder, OrdersPairsAsTheListingsDo)
{
    // Plain byte order would fail several of these: it puts "a-b" before "a.b", and "a0" before
    // "a_b". Here punctuation comes before digits, and digits before letters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"bloody.ttz", "bloody_hazel.tth"},
        {"eyeball_vamp1.ttz", "eyeball2.tth"},
        {"female", "female2"},
        {"stripper_reduced", "stripper3"},
        {"asian_chanting1 distant.wav", "asian_chanting1.wav"},
        {"a b", "a.b"},
        {"a.b", "a_b"},
        {"a.b", "a-b"},
        {"a-b", "a0"},
        {"a_b", "a0"},
        {"a9", "aa"},
        {"Apple", "banana"},
        {"apple", "Banana"},
        {"tsimcreat2.tth", "tsimcreat2-1.tth"},
        {"ABC", "abc"}, // equal but for case: bytes decide, so sorting is deterministic
    };
    // Checking both directions catches a comparison that isn't antisymmetric, which std::sort
    // can't work with.
    for (const auto& [first, second] : cases) {
        EXPECT_LT(compareNames(first, second), 0) << first << " / " << second;
        EXPECT_GT(compareNames(second, first), 0) << second << " / " << first;
    }
    EXPECT_EQ(compareNames("same.vmt", "same.vmt"), 0);
}

TEST(NameOrder, SortsAFolderOfNames)
{
    std::vector<std::string> names = {"temp teeth.tth", "Teeth.vmt", "teeth_2.tth", "teeth.tth",
                                      "teeth1.tth",     "temp.tth",  "te-eth.tth"};
    std::sort(names.begin(), names.end(), NameOrder());
    // "teeth.tth" precedes "Teeth.vmt" because case is ignored until the extensions differ.
    EXPECT_EQ(names,
              (std::vector<std::string>{"te-eth.tth", "teeth.tth", "Teeth.vmt", "teeth_2.tth",
                                        "teeth1.tth", "temp teeth.tth", "temp.tth"}));
}

TEST(ListingNumber, GroupsDigitsByThreeFromTheRight)
{
    // Covers both sides of the first comma, 999 and 1000, and the largest 64-bit value.
    const std::vector<std::pair<std::uint64_t, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1614, "1,614"},
        {99999, "99,999"},
        {702932, "702,932"},
        {1000000, "1,000,000"},
        {420601262, "420,601,262"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatListingNumber(value), text);
}

} // namespace
} // namespace tvt
