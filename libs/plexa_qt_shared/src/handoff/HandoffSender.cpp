#include "plexa_qt_shared/handoff/HandoffSender.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "OwnedDescriptor.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_qt_shared {

namespace {

using Clock = std::chrono::steady_clock;

::timeval socketTimeout(std::chrono::milliseconds duration) {
  const auto milliseconds = std::max<std::chrono::milliseconds::rep>(duration.count(), 1);
  return {static_cast<time_t>(milliseconds / 1000), static_cast<suseconds_t>((milliseconds % 1000) * 1000)};
}

// Connects the socket to the endpoint at `path`. A missing endpoint, or a socket nobody accepts
// on (an application that ended leaves one), fails at once; an endpoint whose queue of
// connections is full is waited for up to `timeout`.
bool connectTo(const OwnedDescriptor& socket, const std::filesystem::path& path, std::chrono::milliseconds timeout) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string& text = path.native();
  if (text.empty() || text.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  // A blocking connection to a local socket waits for room in a full queue, up to the send timeout.
  const ::timeval wait = socketTimeout(timeout);
  if (::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) return false;
  int result = 0;
  do {
    result = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return false;
  const int flags = ::fcntl(socket.get(), F_GETFL);
  return flags >= 0 && ::fcntl(socket.get(), F_SETFL, flags | O_NONBLOCK) == 0;
}

// Waits until the socket is ready for `events` or the deadline passes; false on the deadline,
// an error or the other end hanging up before it is ready.
bool waitFor(const OwnedDescriptor& socket, short events, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd entry{socket.get(), events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), 60'000)));
    if (ready < 0 && errno != EINTR) return false;
    if (ready > 0) return (entry.revents & events) != 0;
  }
}

std::optional<uid_t>& testedSender() {
  static std::optional<uid_t> user;
  return user;
}

// Whether the program that listens at the other end is the user's: root's, or another user's,
// endpoint in the user's runtime folder is never handed the user's files.
bool listenerIsThisUser(const OwnedDescriptor& socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(socket.get(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
    return false;
  return credentials.uid == testedSender().value_or(::geteuid());
}

}  // namespace

void setHandoffSenderUserForTesting(std::optional<uid_t> user) { testedSender() = user; }

HandoffReply sendHandoffRequest(const UserActivity& activity, const std::optional<std::filesystem::path>& endpoint,
                                HandoffTimeouts timeouts) {
  auto message = encodeHandoffRequest(activity);
  if (!message) return {HandoffDelivery::unsendable, {}};
  if (!endpoint) return {HandoffDelivery::noEndpoint, {}};

  const OwnedDescriptor connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (connection.get() < 0 || !connectTo(connection, *endpoint, timeouts.connect)) return {HandoffDelivery::noEndpoint, {}};
  if (!listenerIsThisUser(connection)) return {HandoffDelivery::noEndpoint, {}};

  const Clock::time_point deadline = Clock::now() + timeouts.reply;
  std::size_t written = 0;
  while (written < message->size()) {
    // MSG_NOSIGNAL: an endpoint that hangs up mid-request is a failed delivery, not a signal.
    const ssize_t count = ::send(connection.get(), message->data() + written, message->size() - written, MSG_NOSIGNAL);
    if (count > 0) {
      written += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!waitFor(connection, POLLOUT, deadline)) return {HandoffDelivery::noReply, {}};
    } else {
      return {HandoffDelivery::noReply, {}};
    }
  }
  // The answer's byte, then, after a decline, its reason up to the hang-up.
  std::vector<std::uint8_t> reply;
  std::uint8_t buffer[256];
  for (;;) {
    const ssize_t count = ::recv(connection.get(), buffer, sizeof buffer, 0);
    if (count > 0) {
      reply.insert(reply.end(), buffer, buffer + count);
      if (reply.front() == handoffReplyTaken || reply.size() > 1 + maximumHandoffReasonSize) break;
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // Nothing yet: wait for more.
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(connection, POLLIN, deadline)) continue;
    // Hung up, failed or out of time: what came is the answer.
    break;
  }
  if (reply.empty()) return {HandoffDelivery::noReply, {}};
  if (reply.front() == handoffReplyTaken) return {HandoffDelivery::taken, {}};
  return {HandoffDelivery::declined, handoffReasonLine(std::span(reply).subspan(1))};
}

}  // namespace plexa_qt_shared
