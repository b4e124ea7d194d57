#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_qt_shared {

// How a request fared at the endpoint.
enum class HandoffDelivery {
  // The application took the request.
  taken,
  // It answered and declined it.
  declined,
  // No application of the user's listens: no runtime folder, no endpoint, nothing answering there
  // in time, or another user's program answering there (which is sent nothing).
  noEndpoint,
  // It took the connection but gave no answer in time.
  noReply,
  // The request cannot be written (text that is not UTF-8, too large).
  unsendable,
};

// The endpoint's answer: how the request fared and, when the application declined it, why (as
// `handoffReasonLine` gives it; empty when it said nothing).
struct HandoffReply {
  HandoffDelivery delivery = HandoffDelivery::noEndpoint;
  std::string reason;

  bool operator==(const HandoffReply&) const = default;
};

struct HandoffTimeouts {
  std::chrono::milliseconds connect{1000};
  // From the connection to the reply, the writing included.
  std::chrono::milliseconds reply{10000};
};

// Sends one request to the endpoint at `endpoint` (`handoffEndpointPath()` when none is given)
// and waits for the answer; blocks the calling thread up to both timeouts. Only to a listener of
// the same user (its credentials on the socket): another's gets nothing, as if none listened.
HandoffReply sendHandoffRequest(const UserActivity& activity, const std::optional<std::filesystem::path>& endpoint,
                                   HandoffTimeouts timeouts = {});

// Tests only: the user the sender takes itself for, so that a listener of the test's own user
// stands for another user's. None: the process's.
void setHandoffSenderUserForTesting(std::optional<uid_t> user);

}  // namespace plexa_qt_shared
