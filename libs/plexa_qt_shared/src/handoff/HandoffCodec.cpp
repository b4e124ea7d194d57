#include "plexa_qt_shared/handoff/HandoffCodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "basewerk/UserStateFolder.h"

#include "records/values/PropertyListBinary.h"

namespace plexa_qt_shared {

namespace {

constexpr const char* activityTypeKey = "activityType";
constexpr const char* userInfoKey = "userInfo";

records::PropertyListValue propertyListOfUserActivityValue(const UserActivityValue& value) {
  return std::visit(
      [](const auto& content) -> records::PropertyListValue {
        using V = std::decay_t<decltype(content)>;
        if constexpr (std::same_as<V, std::string>) return content;
        else if constexpr (std::same_as<V, std::vector<std::uint8_t>>) return records::PropertyListValue::Data(content);
        else if constexpr (std::same_as<V, std::int64_t>) return records::PropertyListNumber::signedInteger(content);
        else if constexpr (std::same_as<V, double>) return records::PropertyListNumber::real(content);
        else return records::PropertyListNumber::boolean(content);
      },
      value);
}

std::optional<UserActivityValue> userActivityValueOfPropertyList(const records::PropertyListValue& value) {
  return std::visit(
      [](const auto& content) -> std::optional<UserActivityValue> {
        using V = std::decay_t<decltype(content)>;
        if constexpr (std::same_as<V, std::string>) {
          return content;
        } else if constexpr (std::same_as<V, records::PropertyListValue::Data>) {
          return content;
        } else if constexpr (std::same_as<V, records::PropertyListNumber>) {
          return std::visit(
              [](auto number) -> std::optional<UserActivityValue> {
                using N = decltype(number);
                if constexpr (std::same_as<N, std::uint64_t>) return std::nullopt;  // never read back
                else return UserActivityValue(number);
              },
              content.value());
        } else {
          return std::nullopt;  // nested containers and dates have no place in a request
        }
      },
      value.value());
}

}  // namespace

std::expected<void, std::string> checkRuntimeFolder(const std::filesystem::path& folder) {
  // The base-directory rules ignore a relative runtime folder.
  if (!folder.is_absolute()) return std::unexpected(std::string("XDG_RUNTIME_DIR names no absolute folder."));
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openOwnFolder(folder, false, 0);
  if (!own) return std::unexpected(own.error().sentence());
  struct stat status {};
  if (::fstat(own->descriptor(), &status) != 0)
    return std::unexpected(basewerk::OwnFolderRefusal{errno, folder, std::string("cannot be used: ") + std::strerror(errno)}.sentence());
  if ((status.st_mode & 077) != 0) return std::unexpected(basewerk::OwnFolderRefusal{EPERM, folder, "is open to others"}.sentence());
  if ((status.st_mode & 0700) != 0700)
    return std::unexpected(basewerk::OwnFolderRefusal{EACCES, folder, "is not of mode 0700"}.sentence());
  return {};
}

namespace {

// The relative XDG_RUNTIME_DIR taken out of the environment, if one was.
std::optional<std::string>& withheldRuntimeFolder() {
  static std::optional<std::string> withheld;
  return withheld;
}

}  // namespace

void withholdRelativeRuntimeFolder() {
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeFolder == nullptr || *runtimeFolder == '\0' || std::filesystem::path(runtimeFolder).is_absolute()) return;
  withheldRuntimeFolder() = runtimeFolder;
  ::unsetenv("XDG_RUNTIME_DIR");
}

std::optional<std::filesystem::path> handoffEndpointPath(std::string* whyNone) {
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  if (runtimeFolder == nullptr && withheldRuntimeFolder()) runtimeFolder = withheldRuntimeFolder()->c_str();
  std::expected<void, std::string> checked =
      runtimeFolder == nullptr || *runtimeFolder == '\0'
          ? std::unexpected(std::string("XDG_RUNTIME_DIR is not set."))
          : checkRuntimeFolder(runtimeFolder);
  if (!checked) {
    if (whyNone) *whyNone = std::move(checked.error());
    return std::nullopt;
  }
  return std::filesystem::path(runtimeFolder) / "plexa" / "handoff";
}

std::vector<std::uint8_t> encodeHandoffReply(bool taken, std::string_view reason) {
  if (taken) return {handoffReplyTaken};
  std::size_t length = std::min(reason.size(), maximumHandoffReasonSize);
  // Back to the start of the character the limit falls in: continuation bytes are 10xxxxxx.
  if (length < reason.size())
    while (length > 0 && (static_cast<std::uint8_t>(reason[length]) & 0xc0) == 0x80) --length;
  // Made at its whole size at once (GCC 12 warns, wrongly, of an insert into the one-byte vector).
  std::vector<std::uint8_t> reply(1 + length);
  reply[0] = handoffReplyDeclined;
  std::copy_n(reason.begin(), length, reply.begin() + 1);
  return reply;
}

std::string handoffReasonLine(std::span<const std::uint8_t> received) {
  std::string line;
  for (std::uint8_t byte : received.first(std::min(received.size(), maximumHandoffReasonSize)))
    line.push_back(byte < 0x20 || byte == 0x7f ? ' ' : static_cast<char>(byte));
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

std::expected<std::vector<std::uint8_t>, std::string> encodeHandoffRequest(const UserActivity& activity) {
  records::PropertyListValue::Dictionary top{{activityTypeKey, activity.activityType}};
  if (activity.userInfo) {
    records::PropertyListValue::Dictionary entries;
    for (const auto& [key, value] : *activity.userInfo) entries.emplace(key, propertyListOfUserActivityValue(value));
    top.emplace(userInfoKey, std::move(entries));
  }
  auto body = records::encodePropertyListBinary(top);
  if (!body) return std::unexpected(body.error().message);
  if (body->size() > maximumHandoffRequestSize) return std::unexpected(std::string("The request is too large"));
  std::vector<std::uint8_t> message;
  message.reserve(handoffLengthPrefixSize + body->size());
  const auto size = static_cast<std::uint32_t>(body->size());
  for (int shift = 24; shift >= 0; shift -= 8) message.push_back(static_cast<std::uint8_t>(size >> shift));
  message.insert(message.end(), body->begin(), body->end());
  return message;
}

std::expected<UserActivity, std::string> decodeHandoffRequestBody(std::span<const std::uint8_t> body) {
  auto value = records::decodePropertyListBinary(body);
  if (!value) return std::unexpected(value.error().message);
  const auto* top = std::get_if<records::PropertyListValue::Dictionary>(&value->value());
  if (top == nullptr) return std::unexpected(std::string("The request is not a dictionary"));
  UserActivity activity;
  auto type = top->find(activityTypeKey);
  const std::string* typeText =
      type != top->end() && type->second ? std::get_if<std::string>(&type->second->value()) : nullptr;
  if (typeText == nullptr) return std::unexpected(std::string("The request names no activity type"));
  activity.activityType = *typeText;
  auto info = top->find(userInfoKey);
  if (info != top->end() && info->second) {
    const auto* entries = std::get_if<records::PropertyListValue::Dictionary>(&info->second->value());
    if (entries == nullptr) return std::unexpected(std::string("The request's user info is not a dictionary"));
    UserActivityInfo userInfo;
    for (const auto& [key, entry] : *entries) {
      std::optional<UserActivityValue> converted = entry ? userActivityValueOfPropertyList(*entry) : std::nullopt;
      if (!converted) return std::unexpected("The user info entry \"" + key + "\" is not a plain value");
      userInfo.emplace(key, std::move(*converted));
    }
    activity.userInfo = std::move(userInfo);
  }
  return activity;
}

HandoffRequestReader::State HandoffRequestReader::fail(std::string reason) {
  failure_ = std::move(reason);
  buffer_.clear();
  buffer_.shrink_to_fit();
  return state_ = State::failed;
}

HandoffRequestReader::State HandoffRequestReader::append(std::span<const std::uint8_t> bytes) {
  if (state_ == State::failed) return state_;
  if (state_ == State::complete) return bytes.empty() ? state_ : fail("Bytes after the request");
  buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
  if (!bodySize_) {
    if (buffer_.size() < handoffLengthPrefixSize) return state_;
    std::size_t size = 0;
    for (std::size_t i = 0; i < handoffLengthPrefixSize; ++i) size = (size << 8) | buffer_[i];
    // Checked before anything of the body is kept.
    if (size == 0 || size > maximumHandoffRequestSize) return fail("The request's length is out of range");
    bodySize_ = size;
    buffer_.erase(buffer_.begin(), buffer_.begin() + handoffLengthPrefixSize);
    buffer_.reserve(size);
  }
  if (buffer_.size() < *bodySize_) return state_;
  if (buffer_.size() > *bodySize_) return fail("Bytes after the request");
  auto activity = decodeHandoffRequestBody(buffer_);
  if (!activity) return fail(activity.error());
  activity_ = std::move(*activity);
  buffer_.clear();
  buffer_.shrink_to_fit();
  return state_ = State::complete;
}

}  // namespace plexa_qt_shared
