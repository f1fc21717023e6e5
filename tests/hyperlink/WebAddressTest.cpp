#include "hyperlink/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace tvt {
namespace {

TEST(WebAddressTest, OnlyAbsoluteHttpAndHttpsAddressesWithAHostCount)
{
    struct Case {
        std::u16string_view address;
        bool web;
    };
    const Case cases[] = {
        {u"https://www.example.com/", true},
        {u"HTTP://example.com", true},
        {u"https://example.com/a?b=c#d", true},
        {u"https://", false},
        {u"https:///path", false},
        {u"http:example.com", false},
        {u"ftp://example.com/", false},
        {u"file:///C:/Windows/notepad.exe", false},
        {u"C:\\Windows\\notepad.exe", false},
        {u"notepad.exe", false},
        {u"https://example.com/a b", false},
        {u"https://example.com/\r\ncalc", false},
        {u"https://example.com\\..\\x", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isWebAddress(c.address), c.web)
            << std::string(c.address.begin(), c.address.end());
}

} // namespace
} // namespace tvt
