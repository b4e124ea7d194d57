#include "plexa_qt_shared/handoff/HandoffSender.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QString>

#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_qt_shared {

HandoffDelivery sendHandoffRequest(const UserActivity& activity, const std::optional<std::filesystem::path>& endpoint,
                                   HandoffTimeouts timeouts) {
  auto message = encodeHandoffRequest(activity);
  if (!message) return HandoffDelivery::unsendable;
  if (!endpoint) return HandoffDelivery::noEndpoint;

  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(endpoint->string()));
  // A missing socket or a stale one (refused) fails at once; a full backlog waits.
  if (!socket.waitForConnected(static_cast<int>(timeouts.connect.count()))) return HandoffDelivery::noEndpoint;

  QDeadlineTimer deadline(timeouts.reply);
  socket.write(reinterpret_cast<const char*>(message->data()), static_cast<qint64>(message->size()));
  while (socket.bytesToWrite() > 0) {
    if (deadline.hasExpired() || !socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime())))
      return HandoffDelivery::noReply;
  }
  while (socket.bytesAvailable() < 1) {
    if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
      return HandoffDelivery::noReply;
  }
  char reply = 0;
  if (socket.read(&reply, 1) != 1) return HandoffDelivery::noReply;
  socket.disconnectFromServer();
  return static_cast<std::uint8_t>(reply) == handoffReplyTaken ? HandoffDelivery::taken : HandoffDelivery::declined;
}

}  // namespace plexa_qt_shared
