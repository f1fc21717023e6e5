#include "hyperlink/PropertyBag.h"

#include "hyperlink/PropertyTypeError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace tvt {
namespace {

using ::testing::HasSubstr;

TEST(PropertyBagTest, NamesMatchWithoutRegardToCase)
{
    const PropertyBag bag{{u"usertext", std::u16string(u"Shown")}};
    EXPECT_EQ(bag.read(u"UserText", std::u16string(u"default")), PropertyValue(u"Shown"));
    EXPECT_EQ(bag.read(u"USERTEXT", std::u16string(u"default")), PropertyValue(u"Shown"));
    EXPECT_EQ(bag.read(u"URL", std::u16string(u"default")), PropertyValue(u"default"));
}

TEST(PropertyBagTest, WriteKeepsOnlyValuesThatDifferFromTheirDefault)
{
    PropertyBag bag;
    bag.write(u"HoverHighlight", std::int32_t{1}, std::int16_t{1});
    bag.write(u"Enabled", true, true);
    bag.write(u"URL", std::u16string(u"a"), std::u16string(u"a"));
    EXPECT_TRUE(bag.entries().empty()) << "a 32-bit value equal to a 16-bit default is a default";

    bag.write(u"HoverHighlight", std::int32_t{2}, std::int16_t{1});
    EXPECT_TRUE(bag.contains(u"hoverhighlight"));
    bag.write(u"hoverHIGHLIGHT", std::int32_t{3}, std::int16_t{1});
    ASSERT_EQ(bag.entries().size(), 1u) << "a second write replaces the first";
    EXPECT_EQ(bag.entries()[0].second, PropertyValue(std::int32_t{3}));

    bag.write(u"HoverHighlight", std::int32_t{1}, std::int16_t{1});
    EXPECT_FALSE(bag.contains(u"HoverHighlight")) << "writing the default again removes it";
}

TEST(PropertyBagTest, ValuesOfTheWrongKindFailWithTheNameOfTheProperty)
{
    EXPECT_EQ(toInt16(PropertyValue{std::int32_t{-32768}}, u"BorderStyle"), -32768);
    EXPECT_EQ(toColour(PropertyValue{std::int32_t{-2147483633}}, u"BackColor"), 0x8000000Fu);
    EXPECT_EQ(toInt32(PropertyValue{std::int16_t{7}}, u"TextFormat"), 7);

    try {
        (void)toInt16(PropertyValue{std::int32_t{32768}}, u"BorderStyle");
        FAIL() << "expected an overflow";
    } catch (const std::overflow_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("\"BorderStyle\": 32768 is outside -32768 to 32767"));
    }
    try {
        (void)toFont(PropertyValue{std::u16string(u"Arial")}, u"Font");
        FAIL() << "expected a type error";
    } catch (const PropertyTypeError& error) {
        EXPECT_THAT(error.what(), HasSubstr("property \"Font\": expected a font, found text"));
    }
    EXPECT_THROW((void)toBool(PropertyValue{std::int16_t{1}}, u"Enabled"), PropertyTypeError);
    EXPECT_THROW((void)toColour(PropertyValue{true}, u"ForeColor"), PropertyTypeError);
    EXPECT_THROW((void)toPicture(PropertyValue{std::int32_t{0}}, u"Picture"), PropertyTypeError);
}

} // namespace
} // namespace tvt
