#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_qt_shared {

// The hand-off endpoint's wire format, one request per connection:
//   request: 4-byte big-endian length N, then N bytes of a binary property list
//            {"activityType": text, "userInfo": {key: text | data | integer | real | Boolean}}
//            ("userInfo" absent when the request has none);
//   reply:   one byte, `handoffReplyTaken` or `handoffReplyDeclined`; after a decline, why, as
//            UTF-8 text of at most `maximumHandoffReasonSize` bytes (possibly none), until the
//            endpoint hangs up. A sender that reads only the byte still reads the answer.
inline constexpr std::uint8_t handoffReplyDeclined = 0;
inline constexpr std::uint8_t handoffReplyTaken = 1;
inline constexpr std::size_t handoffLengthPrefixSize = 4;
inline constexpr std::size_t maximumHandoffReasonSize = 1024;

// The reply to write: the answer's byte and, for a decline, its reason cut to the limit (at a
// character's start, so the text stays whole UTF-8).
std::vector<std::uint8_t> encodeHandoffReply(bool taken, std::string_view reason = {});

// A decline's reason as received, fit for one line of a message: cut to the limit, every control
// character (line breaks among them) a space, the ends trimmed.
std::string handoffReasonLine(std::span<const std::uint8_t> received);

// The largest template document a request carries, and the largest request body: the template
// and room for the rest.
inline constexpr std::size_t maximumTemplateDocumentSize = std::size_t{64} * 1024 * 1024;
inline constexpr std::size_t maximumHandoffRequestSize = maximumTemplateDocumentSize + 64 * 1024;

// Whether `folder` may serve as the user's runtime folder: absolute, the user's own, of mode
// 0700, and every folder above it one nobody else can change (basewerk::openOwnFolder's rule);
// else why not, in a sentence. Nothing is made.
std::expected<void, std::string> checkRuntimeFolder(const std::filesystem::path& folder);

// The endpoint of the user's running application: "$XDG_RUNTIME_DIR/plexa/handoff"; none where
// XDG_RUNTIME_DIR is not absolute or checkRuntimeFolder refuses it, and then `whyNone`, when
// given, says why.
std::optional<std::filesystem::path> handoffEndpointPath(std::string* whyNone = nullptr);

// Takes a relative XDG_RUNTIME_DIR out of the environment before Qt starts, which would make that
// folder in the working folder: the base-directory rules ignore it, and so does Plexa.
// handoffEndpointPath still says why there is no endpoint.
void withholdRelativeRuntimeFolder();

// The whole request as sent: length prefix and body. Fails for text that is not UTF-8 and for a
// request over the size limit.
std::expected<std::vector<std::uint8_t>, std::string> encodeHandoffRequest(const UserActivity& activity);

// A request body (without its prefix). Fails unless it is a dictionary with a text
// "activityType" and, when present, a dictionary "userInfo" of plain values.
std::expected<UserActivity, std::string> decodeHandoffRequestBody(std::span<const std::uint8_t> body);

// Collects one request from the bytes as they arrive.
class HandoffRequestReader {
 public:
  enum class State { incomplete, complete, failed };

  // Takes what arrived; bytes past the request are an error (one request per connection).
  State append(std::span<const std::uint8_t> bytes);
  State state() const { return state_; }
  // The request, once complete; the reason, once failed.
  const UserActivity& activity() const { return *activity_; }
  const std::string& failure() const { return failure_; }

 private:
  State fail(std::string reason);

  State state_ = State::incomplete;
  std::vector<std::uint8_t> buffer_;
  std::optional<std::size_t> bodySize_;
  std::optional<UserActivity> activity_;
  std::string failure_;
};

}  // namespace plexa_qt_shared
