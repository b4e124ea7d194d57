#include "records/values/PropertyListBinary.h"

#include <gtest/gtest.h>

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace records {
namespace {

PropertyListValue binaryRoundTrip(const PropertyListValue& value) {
  auto bytes = encodePropertyListBinary(value);
  EXPECT_TRUE(bytes.has_value()) << (bytes ? "" : bytes.error().message);
  auto decoded = decodePropertyListBinary(bytes.value());
  EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error().message);
  return decoded.value();
}

TEST(PropertyListBinaryTests, EveryKindComesBackAsWritten) {
  std::vector<std::uint8_t> large(70'000);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<PropertyListValue> values = {
      PropertyListNumber::boolean(true),
      PropertyListNumber::signedInteger(std::numeric_limits<std::int64_t>::min()),
      PropertyListNumber::signedInteger(std::numeric_limits<std::int64_t>::max()),
      PropertyListNumber::signedInteger(300),
      PropertyListNumber::real(-0.1),
      std::string(""),
      std::string("grayscale"),
      std::string("äöü ✓ 🙂"),
      PropertyListValue::Data{},
      PropertyListValue::Data{0, 1, 2, 255},
      PropertyListValue::Data(large),
      PropertyListValue::Array{PropertyListNumber::signedInteger(1), std::string("two"), PropertyListValue::Data{9}},
      PropertyListValue::Dictionary{
          {"activityType", std::string("NewDocumentWithExistingPaletteIntent")},
          {"userInfo", PropertyListValue::Dictionary{{"templateDocumentData", PropertyListValue::Data{1, 2, 3}}}}},
  };
  for (const PropertyListValue& value : values) EXPECT_EQ(binaryRoundTrip(value), value) << value.debugDescription();
}

TEST(PropertyListBinaryTests, OtherReadersReadWhatIsWritten) {
  auto bytes = encodePropertyListBinary(PropertyListValue::Dictionary{
      {"presetString", std::string("flowchart")}, {"templateDocumentData", PropertyListValue::Data{7, 8}}});
  ASSERT_TRUE(bytes.has_value());
  plist_t parsed = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes->data()), static_cast<std::uint32_t>(bytes->size()), &parsed);
  ASSERT_NE(parsed, nullptr);
  char* text = nullptr;
  plist_get_string_val(plist_dict_get_item(parsed, "presetString"), &text);
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "flowchart");
  std::free(text);
  char* data = nullptr;
  std::uint64_t length = 0;
  plist_get_data_val(plist_dict_get_item(parsed, "templateDocumentData"), &data, &length);
  ASSERT_EQ(length, 2u);
  EXPECT_EQ(data[0], 7);
  EXPECT_EQ(data[1], 8);
  std::free(data);
  plist_free(parsed);
}

TEST(PropertyListBinaryTests, WhatCannotBeWrittenIsRefused) {
  EXPECT_FALSE(encodePropertyListBinary(PropertyListDate{0}).has_value());
  EXPECT_FALSE(encodePropertyListBinary(PropertyListValue::Array{std::nullopt}).has_value());
  EXPECT_FALSE(encodePropertyListBinary(PropertyListNumber::unsignedInteger(std::numeric_limits<std::uint64_t>::max())).has_value());
  EXPECT_FALSE(encodePropertyListBinary(PropertyListNumber::real(std::numeric_limits<double>::infinity())).has_value());
  EXPECT_FALSE(encodePropertyListBinary(std::string("a\0b", 3)).has_value());
  EXPECT_FALSE(encodePropertyListBinary(std::string("\xff")).has_value());
}

TEST(PropertyListBinaryTests, DamagedInputIsRefused) {
  auto bytes = encodePropertyListBinary(PropertyListValue::Dictionary{{"key", PropertyListValue::Data{1, 2, 3, 4}}});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_FALSE(decodePropertyListBinary({}).has_value());
  const std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>";
  EXPECT_FALSE(decodePropertyListBinary(std::span(reinterpret_cast<const std::uint8_t*>(xml.data()), xml.size())).has_value());
  // Every shortened copy, and a data length past the end.
  for (std::size_t length = 0; length < bytes->size(); ++length)
    EXPECT_FALSE(decodePropertyListBinary(std::span(bytes->data(), length)).has_value()) << length;
  std::vector<std::uint8_t> overlong = *bytes;
  for (std::size_t i = 8; i < overlong.size(); ++i)
    if (overlong[i] == 0x44) overlong[i] = 0x4E;
  EXPECT_FALSE(decodePropertyListBinary(overlong).has_value());
}

}  // namespace
}  // namespace records
