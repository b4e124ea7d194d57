#include "records/values/PropertyListXml.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "records/values/Record.h"

namespace records {
namespace {

PropertyListValue xmlRoundTrip(const PropertyListValue& value) {
  auto text = encodePropertyListXml(value);
  EXPECT_TRUE(text.has_value()) << (text ? "" : text.error().message);
  auto decoded = decodePropertyListXml(text.value());
  EXPECT_TRUE(decoded.has_value()) << (decoded ? "" : decoded.error().message) << "\n" << *text;
  return decoded.value();
}

std::string xmlDocument(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

TEST(PropertyListXmlTests, EveryKindComesBackAsWritten) {
  PropertyListValue::Dictionary nested{{"documentSaveCount", PropertyListNumber::signedInteger(3)},
                                       {"documentExportCount", PropertyListNumber::signedInteger(-2)}};
  const std::vector<PropertyListValue> values = {
      PropertyListNumber::boolean(true),
      PropertyListNumber::boolean(false),
      PropertyListNumber::signedInteger(0),
      PropertyListNumber::signedInteger(std::numeric_limits<std::int64_t>::min()),
      PropertyListNumber::signedInteger(std::numeric_limits<std::int64_t>::max()),
      PropertyListNumber::real(0.1),
      PropertyListNumber::real(-1e300),
      PropertyListNumber::real(2.0),
      std::string(""),
      std::string("1.12.0"),
      std::string("<&> \"quoted\" 'single' äöü ✓"),
      PropertyListValue::Array{},
      PropertyListValue::Array{PropertyListNumber::signedInteger(1), std::string("two"), PropertyListNumber::real(3.5)},
      PropertyListValue::Dictionary{},
      PropertyListValue::Dictionary{{"triggerCount", PropertyListNumber::signedInteger(1)}, {"eventCounts", nested}},
      PropertyListValue::Data{0, 1, 2, 255},
      PropertyListDate{-86400},
  };
  for (const PropertyListValue& value : values) EXPECT_EQ(xmlRoundTrip(value), value) << value.debugDescription();
}

TEST(PropertyListXmlTests, ReadBackNumbersCarryTheCodesThatMakeTheirRecords) {
  EXPECT_EQ(Record::fromPropertyList(xmlRoundTrip(PropertyListNumber::boolean(true, 'B'))), Record::bool_(true));
  EXPECT_EQ(Record::fromPropertyList(xmlRoundTrip(PropertyListNumber::signedInteger(7, 'i'))), Record::int_(7));
  EXPECT_EQ(Record::fromPropertyList(xmlRoundTrip(PropertyListNumber::unsignedInteger(9))), Record::int_(9));
  EXPECT_EQ(Record::fromPropertyList(xmlRoundTrip(PropertyListNumber::real(1.5, 'f'))), Record::double_(1.5));
}

TEST(PropertyListXmlTests, DatesKeepWholeSeconds) {
  EXPECT_EQ(xmlRoundTrip(PropertyListDate{1234.75}), PropertyListValue(PropertyListDate{1234}));
  EXPECT_FALSE(encodePropertyListXml(PropertyListDate{1e12}).has_value());
}

TEST(PropertyListXmlTests, AbsentDictionaryEntriesAreLeftOut) {
  PropertyListValue value(PropertyListValue::Dictionary{{"kept", std::string("x")}, {"gone", std::nullopt}});
  EXPECT_EQ(xmlRoundTrip(value), PropertyListValue(PropertyListValue::Dictionary{{"kept", std::string("x")}}));
}

TEST(PropertyListXmlTests, ValuesThatCannotComeBackAreNotWritten) {
  const std::vector<PropertyListValue> values = {
      PropertyListValue::Array{std::nullopt},
      PropertyListNumber::unsignedInteger(std::numeric_limits<std::uint64_t>::max()),
      PropertyListNumber::real(std::numeric_limits<double>::infinity()),
      std::string("bad \xff text"),
      std::string("nul \0 inside", 13),
      PropertyListValue::Dictionary{{"\xc3", PropertyListNumber::boolean(true)}},
  };
  for (const PropertyListValue& value : values)
    EXPECT_FALSE(encodePropertyListXml(value).has_value()) << value.debugDescription();
}

TEST(PropertyListXmlTests, HandWrittenDocumentsRead) {
  struct Case {
    std::string body;
    PropertyListValue expected;
  };
  const std::vector<Case> cases = {
      {"<true/>", PropertyListNumber::boolean(true)},
      {"<integer>42</integer>", PropertyListNumber::signedInteger(42)},
      {"<integer>-42</integer>", PropertyListNumber::signedInteger(-42)},
      {"<real>0.5</real>", PropertyListNumber::real(0.5)},
      {"<string>1.2.3</string>", std::string("1.2.3")},
      {"<dict><key>showGrid</key><false/></dict>",
       PropertyListValue::Dictionary{{"showGrid", PropertyListNumber::boolean(false)}}},
      {"<array><integer>1</integer><true/></array>",
       PropertyListValue::Array{PropertyListNumber::signedInteger(1), PropertyListNumber::boolean(true)}},
  };
  for (const Case& testCase : cases) {
    auto decoded = decodePropertyListXml(xmlDocument(testCase.body));
    ASSERT_TRUE(decoded.has_value()) << testCase.body << ": " << decoded.error().message;
    EXPECT_EQ(*decoded, testCase.expected) << testCase.body;
  }
}

TEST(PropertyListXmlTests, MalformedTextIsRefused) {
  const std::vector<std::string> texts = {
      "",
      "abc",
      "true",
      xmlDocument("<integer>99999999999999999999</integer>"),
      xmlDocument("<dict><key>a</key><true/><key>a</key><false/></dict>"),
      "<!DOCTYPE plist [<!ENTITY a \"b\">]><plist version=\"1.0\"><string>&a;</string></plist>",
      xmlDocument("<dict><key>a</key>"),
  };
  for (const std::string& text : texts) EXPECT_FALSE(decodePropertyListXml(text).has_value()) << text;
}

TEST(PropertyListXmlTests, DescriptionsNameEveryKind) {
  PropertyListValue value(PropertyListValue::Dictionary{
      {"a", PropertyListValue::Array{PropertyListNumber::boolean(true), PropertyListNumber::signedInteger(-3),
                                     PropertyListNumber::real(1.5), std::nullopt}},
      {"b", std::string("x")},
      {"c", PropertyListValue::Data{1, 2}}});
  EXPECT_EQ(value.debugDescription(), "{a: [true, -3, 1.5, nothing], b: \"x\", c: <2 bytes>}");
}

}  // namespace
}  // namespace records
