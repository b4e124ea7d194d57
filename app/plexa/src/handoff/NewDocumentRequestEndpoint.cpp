// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/handoff/NewDocumentActivity.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_app/handoff/NewDocumentRequestEndpoint.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include "basewerk/UserStateFolder.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"

namespace plexa_app {

namespace {

using plexa_qt_shared::HandoffRequestReader;

// The endpoint's folder, "plexa" in the user's runtime folder: that folder the user's own of
// mode 0700 (checkRuntimeFolder), "plexa" made in it by the rule of Plexa's other folders, never
// through a path, and closed to everyone else.
std::expected<void, std::string> prepareEndpointFolder(const std::filesystem::path& folder) {
  if (auto runtime = plexa_qt_shared::checkRuntimeFolder(folder.parent_path()); !runtime) return runtime;
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openOwnFolder(folder, true, 077);
  if (!own) return std::unexpected(own.error().sentence());
  return {};
}

// Whether the peer of a connection is this user.
bool isPeerOfThisUser(const QLocalSocket& connection) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const auto descriptor = static_cast<int>(connection.socketDescriptor());
  if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) return false;
  return credentials.uid == ::getuid();
}

}  // namespace

NewDocumentRequestEndpoint::NewDocumentRequestEndpoint(Answering answering, std::chrono::milliseconds idleTimeout)
    : answering_(std::move(answering)), idleTimeout_(idleTimeout) {}

NewDocumentRequestEndpoint::~NewDocumentRequestEndpoint() {
  if (server_ != nullptr) server_->close();  // removes the socket file
}

bool NewDocumentRequestEndpoint::isListening() const { return server_ != nullptr && server_->isListening(); }

std::expected<void, std::string> NewDocumentRequestEndpoint::listen(const std::filesystem::path& path) {
  if (isListening()) return std::unexpected(std::string("already listening"));
  if (auto folder = prepareEndpointFolder(path.parent_path()); !folder) return folder;

  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (!S_ISSOCK(status.st_mode)) return std::unexpected(path.string() + ": not a socket.");
    // Another application answering keeps its endpoint; one that is gone left its socket behind.
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(path.string()));
    if (probe.waitForConnected(1000)) return std::unexpected(path.string() + ": another application answers there.");
    std::error_code error;
    std::filesystem::remove(path, error);
  }

  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(QString::fromStdString(path.string()))) {
    std::string reason = server->errorString().toStdString();
    delete server;
    return std::unexpected(path.string() + ": " + reason + ".");
  }
  server_ = server;
  path_ = path;
  connect(server_, &QLocalServer::newConnection, this, [this] { takeConnections(); });
  return {};
}

void NewDocumentRequestEndpoint::takeConnections() {
  while (QLocalSocket* connection = server_->nextPendingConnection()) {
    connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
    if (!isPeerOfThisUser(*connection)) {
      connection->abort();
      connection->deleteLater();
      continue;
    }
    auto reader = std::make_shared<HandoffRequestReader>();
    auto* idle = new QTimer(connection);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, connection, [connection] {
      connection->abort();
      connection->deleteLater();
    });
    idle->start(idleTimeout_);
    connect(connection, &QLocalSocket::readyRead, this, [this, connection, reader, idle] {
      if (reader->state() != HandoffRequestReader::State::incomplete) {
        connection->readAll();  // one request per connection
        return;
      }
      const QByteArray bytes = connection->readAll();
      reader->append(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
      if (reader->state() == HandoffRequestReader::State::incomplete) return;
      idle->stop();
      HandoffAnswer answer;
      if (reader->state() == HandoffRequestReader::State::complete && answering_) answer = answering_(reader->activity());
      const std::vector<std::uint8_t> reply = plexa_qt_shared::encodeHandoffReply(answer.taken, answer.reason);
      connection->write(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()));
      connection->flush();
      connection->disconnectFromServer();
      // After the answer has gone out: the request may open dialogs of its own.
      if (answer.perform) QTimer::singleShot(0, this, std::move(answer.perform));
    });
  }
}

HandoffAnswer answerHandedOverRequest(const plexa_qt_shared::UserActivity& request,
                                      NewDocumentActivityContinuation& continuation,
                                      DocumentController& documentController) {
  if (auto files = plexa_qt_shared::filesOfOpenFilesActivity(request))
    return {true, {}, [&documentController, files = std::move(*files)] { documentController.openHandedOverFiles(files); }};
  std::optional<PreparedNewDocumentActivity> prepared = continuation.prepareUserActivity(request.activityType, request.userInfo);
  if (!prepared) return {};
  return {prepared->opensDocument(), prepared->failureReason(), [prepared = std::move(*prepared)] { prepared.run(); }};
}

std::unique_ptr<NewDocumentRequestEndpoint> makeNewDocumentRequestEndpoint(NewDocumentRequestEndpoint::Answering answering) {
  return std::make_unique<NewDocumentRequestEndpoint>(std::move(answering));
}

}  // namespace plexa_app
