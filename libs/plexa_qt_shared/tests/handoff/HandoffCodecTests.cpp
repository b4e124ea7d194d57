#include "plexa_qt_shared/handoff/HandoffCodec.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include "records/values/PropertyListBinary.h"

namespace plexa_qt_shared {
namespace {

std::vector<std::uint8_t> handoffBody(const std::vector<std::uint8_t>& message) {
  return {message.begin() + handoffLengthPrefixSize, message.end()};
}

TEST(HandoffCodecTests, RequestsComeBackAsSent) {
  const std::vector<UserActivity> activities = {
      newDocumentWithPalettePresetActivity("grayscale"),
      newDocumentWithExistingPaletteActivity({0x62, 0x70, 0, 255}),
      newDocumentWithExistingPaletteActivity({}),
      UserActivity{"SomeOtherIntent", std::nullopt},
      UserActivity{"Typed", UserActivityInfo{{"n", std::int64_t{-5}}, {"r", 2.5}, {"b", true}, {"t", std::string("ä")}}},
  };
  for (const UserActivity& activity : activities) {
    auto message = encodeHandoffRequest(activity);
    ASSERT_TRUE(message.has_value()) << activity.activityType;
    const std::vector<std::uint8_t> body = handoffBody(*message);
    // The prefix is the body's length, big-endian.
    const std::size_t length = (std::size_t{(*message)[0]} << 24) | (std::size_t{(*message)[1]} << 16) |
                               (std::size_t{(*message)[2]} << 8) | (*message)[3];
    EXPECT_EQ(length, body.size());
    auto decoded = decodeHandoffRequestBody(body);
    ASSERT_TRUE(decoded.has_value()) << decoded.error();
    EXPECT_EQ(*decoded, activity);
  }
}

TEST(HandoffCodecTests, OpenFilesRequestsCarryAbsolutePathsOfAnyBytes) {
  // Names that are not UTF-8, and a newline: only NUL separates.
  const std::vector<std::filesystem::path> files{"/a/b.plexa", "/x/\xff\xfe name\n.plexa"};
  const UserActivity request = openFilesActivity(files);
  auto message = encodeHandoffRequest(request);
  ASSERT_TRUE(message.has_value());
  auto decoded = decodeHandoffRequestBody(handoffBody(*message));
  ASSERT_TRUE(decoded.has_value()) << decoded.error();
  EXPECT_EQ(filesOfOpenFilesActivity(*decoded), files);
  // A relative path is sent from where the launch was made.
  EXPECT_EQ(filesOfOpenFilesActivity(openFilesActivity({"rel.plexa"})),
            std::vector<std::filesystem::path>{std::filesystem::current_path() / "rel.plexa"});
  // No file: a request to come forward.
  EXPECT_EQ(filesOfOpenFilesActivity(openFilesActivity({})), std::vector<std::filesystem::path>{});

  const auto withList = [](UserActivityValue value) {
    return UserActivity{std::string(openFilesActivityType), UserActivityInfo{{"files", std::move(value)}}};
  };
  const std::vector<std::pair<const char*, UserActivity>> refused{
      {"another kind", newDocumentWithPalettePresetActivity("grayscale")},
      {"no user info", UserActivity{std::string(openFilesActivityType), std::nullopt}},
      {"text instead of bytes", withList(std::string("/a.plexa"))},
      {"no final NUL", withList(std::vector<std::uint8_t>{'/', 'a', 0, '/', 'b'})},
      {"a relative path", withList(std::vector<std::uint8_t>{'a', 0})},
      {"an empty path", withList(std::vector<std::uint8_t>{0})},
  };
  for (const auto& [name, activity] : refused) EXPECT_EQ(filesOfOpenFilesActivity(activity), std::nullopt) << name;
}

TEST(HandoffCodecTests, TheBodyIsTheDocumentedDictionary) {
  auto message = encodeHandoffRequest(newDocumentWithPalettePresetActivity("flowchart"));
  ASSERT_TRUE(message.has_value());
  auto value = records::decodePropertyListBinary(handoffBody(*message));
  ASSERT_TRUE(value.has_value());
  const records::PropertyListValue expected = records::PropertyListValue::Dictionary{
      {"activityType", std::string("NewDocumentWithPalettePresetIntent")},
      {"userInfo", records::PropertyListValue::Dictionary{{"presetString", std::string("flowchart")}}}};
  EXPECT_EQ(*value, expected);
}

TEST(HandoffCodecTests, MalformedBodiesAreRefused) {
  using records::PropertyListValue;
  const std::vector<PropertyListValue> bodies = {
      std::string("not a dictionary"),
      PropertyListValue::Dictionary{},
      PropertyListValue::Dictionary{{"activityType", records::PropertyListNumber::signedInteger(3)}},
      PropertyListValue::Dictionary{{"activityType", std::string("A")}, {"userInfo", std::string("x")}},
      PropertyListValue::Dictionary{{"activityType", std::string("A")},
                                    {"userInfo", PropertyListValue::Dictionary{{"k", PropertyListValue::Array{}}}}},
  };
  for (const PropertyListValue& body : bodies) {
    auto bytes = records::encodePropertyListBinary(body);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(decodeHandoffRequestBody(*bytes).has_value()) << body.debugDescription();
  }
  const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
  EXPECT_FALSE(decodeHandoffRequestBody(text).has_value());
}

TEST(HandoffCodecTests, RequestsOverTheLimitAreNotWritten) {
  std::vector<std::uint8_t> atLimit(maximumTemplateDocumentSize, 7);
  EXPECT_TRUE(encodeHandoffRequest(newDocumentWithExistingPaletteActivity(atLimit)).has_value());
  atLimit.resize(maximumHandoffRequestSize);
  EXPECT_FALSE(encodeHandoffRequest(newDocumentWithExistingPaletteActivity(std::move(atLimit))).has_value());
  EXPECT_FALSE(encodeHandoffRequest(newDocumentWithPalettePresetActivity("\xff")).has_value());
}

TEST(HandoffCodecTests, TheReaderCollectsARequestInPieces) {
  auto message = encodeHandoffRequest(newDocumentWithExistingPaletteActivity({1, 2, 3}));
  ASSERT_TRUE(message.has_value());
  HandoffRequestReader reader;
  for (std::size_t i = 0; i + 1 < message->size(); ++i)
    ASSERT_EQ(reader.append(std::span(message->data() + i, 1)), HandoffRequestReader::State::incomplete) << i;
  ASSERT_EQ(reader.append(std::span(message->data() + message->size() - 1, 1)), HandoffRequestReader::State::complete);
  EXPECT_EQ(reader.activity(), newDocumentWithExistingPaletteActivity({1, 2, 3}));
  const std::uint8_t extra = 0;
  EXPECT_EQ(reader.append(std::span(&extra, 1)), HandoffRequestReader::State::failed);
}

TEST(HandoffCodecTests, TheReaderRefusesBadLengthsBeforeKeepingTheBody) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* what;
  };
  auto message = encodeHandoffRequest(newDocumentWithPalettePresetActivity("universal"));
  ASSERT_TRUE(message.has_value());
  std::vector<std::uint8_t> trailing = *message;
  trailing.push_back(0);
  std::vector<std::uint8_t> garbage = {0, 0, 0, 3, 'a', 'b', 'c'};
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, "empty body"},
      {{0xFF, 0xFF, 0xFF, 0xFF}, "over the limit"},
      {{0x04, 0x01, 0x00, 0x01}, "just over the limit"},
      {trailing, "a byte after the request"},
      {garbage, "no property list"},
  };
  for (const Case& c : cases) {
    HandoffRequestReader reader;
    EXPECT_EQ(reader.append(c.bytes), HandoffRequestReader::State::failed) << c.what;
    EXPECT_FALSE(reader.failure().empty()) << c.what;
  }
}

// Only an absolute runtime folder of the user's own, of mode 0700, holds the endpoint.
TEST(HandoffCodecTests, TheEndpointLivesInTheUsersOwnRuntimeFolder) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  std::string pattern = (std::filesystem::temp_directory_path() / "plexa-runtime-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path runtime = pattern;
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::string whyNone;
  EXPECT_EQ(handoffEndpointPath(&whyNone), runtime / "plexa" / "handoff");
  EXPECT_EQ(whyNone, "");
  EXPECT_FALSE(std::filesystem::exists(runtime / "plexa"));
  ::chmod(runtime.c_str(), 0710);
  EXPECT_EQ(handoffEndpointPath(&whyNone), std::nullopt);
  EXPECT_EQ(whyNone, "The folder “" + runtime.string() + "” is open to others.");
  ::chmod(runtime.c_str(), 0500);
  EXPECT_EQ(handoffEndpointPath(&whyNone), std::nullopt);
  EXPECT_EQ(whyNone, "The folder “" + runtime.string() + "” is not of mode 0700.");
  std::filesystem::remove(runtime);
  ::setenv("XDG_RUNTIME_DIR", "relative/folder", 1);
  EXPECT_EQ(handoffEndpointPath(&whyNone), std::nullopt);
  EXPECT_EQ(whyNone, "XDG_RUNTIME_DIR names no absolute folder.");
  ::setenv("XDG_RUNTIME_DIR", "", 1);
  EXPECT_EQ(handoffEndpointPath(), std::nullopt);
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(handoffEndpointPath(&whyNone), std::nullopt);
  EXPECT_EQ(whyNone, "XDG_RUNTIME_DIR is not set.");
  if (saved) ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

// A relative runtime folder is kept from Qt, which would make it in the working folder; the
// endpoint's absence still says why. An absolute one stays for Qt.
TEST(HandoffCodecTests, ARelativeRuntimeFolderIsWithheldFromQt) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  ::setenv("XDG_RUNTIME_DIR", "/run/user/4242", 1);
  withholdRelativeRuntimeFolder();
  EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4242");
  ::setenv("XDG_RUNTIME_DIR", "rt", 1);
  withholdRelativeRuntimeFolder();
  EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
  std::string whyNone;
  EXPECT_EQ(handoffEndpointPath(&whyNone), std::nullopt);
  EXPECT_EQ(whyNone, "XDG_RUNTIME_DIR names no absolute folder.");
  if (saved) ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace plexa_qt_shared
