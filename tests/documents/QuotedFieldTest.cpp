#include "documents/QuotedField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvt {
namespace {

// Every message quotes a field of the input the same way: whole when short, control characters
// as \xHH (a NUL byte among them), and a long field cut at about 80 bytes, never inside a
// character, with the mark that it was cut and how long it was.
TEST(QuotedField, QuotesShortFieldsWholeAndCutsLongOnesSayingSo)
{
    struct Case {
        std::string field;
        std::string quoted;
    };
    const std::string eighty(80, '9');
    const std::vector<Case> cases = {
        {"", "\"\""},
        {"npc/common/guard.mdl", "\"npc/common/guard.mdl\""},
        {std::string("a\0b", 3), "\"a\\x00b\""},
        {"tab\there\x1b[2J\x7f", "\"tab\\x09here\\x1b[2J\\x7f\""},
        {eighty, "\"" + eighty + "\""},
        {eighty + "1", "\"" + eighty + "\"... (81 bytes in all)"},
        {std::string(1000000, '9'), "\"" + eighty + "\"... (1,000,000 bytes in all)"},
        // An a-umlaut (two bytes) would straddle byte 80: the cut comes before it.
        {std::string(79, 'x') + "\xc3\xa4" + "yz",
         "\"" + std::string(79, 'x') + "\"... (83 bytes in all)"},
        {std::string(78, 'x') + "\xc3\xa4" + "yz",
         "\"" + std::string(78, 'x') + "\xc3\xa4\"... (82 bytes in all)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quotedField(c.field), c.quoted) << c.field.substr(0, 100);
}

} // namespace
} // namespace tvt
