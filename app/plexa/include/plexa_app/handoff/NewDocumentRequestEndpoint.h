#pragma once

#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QObject>

#include "plexa_qt_shared/handoff/UserActivity.h"

class QLocalServer;
class QLocalSocket;

namespace plexa_app {

// The application's end of the hand-off: a local socket, reachable by the user's own processes
// only, that takes one request (a new document, files to open) per connection (the shared wire
// format) and answers whether it was taken. The answer is written before the request runs, so a
// sender never waits for a window. Main thread only.
class NewDocumentRequestEndpoint final : public QObject {
 public:
  // Whether a request will be taken: checked before the answer.
  using Acceptance = std::function<bool(const plexa_qt_shared::UserActivity&)>;
  // Runs a taken request, on a later turn of the event loop than its answer.
  using Continuation = std::function<void(const plexa_qt_shared::UserActivity&)>;

  // A sender that has not completed its request this long after connecting is dropped.
  static constexpr std::chrono::milliseconds defaultIdleTimeout{10000};

  NewDocumentRequestEndpoint(Acceptance accepts, Continuation perform,
                             std::chrono::milliseconds idleTimeout = defaultIdleTimeout);
  ~NewDocumentRequestEndpoint() override;

  // Listens at `path`, making its folder (0700) when missing. Refuses a folder that is not the
  // user's own or that others may enter, and an endpoint at which another application answers;
  // a socket left behind by an application that ended is replaced. The reason on failure.
  std::expected<void, std::string> listen(const std::filesystem::path& path);

  bool isListening() const;

 private:
  void takeConnections();

  Acceptance accepts_;
  Continuation perform_;
  std::chrono::milliseconds idleTimeout_;
  QLocalServer* server_ = nullptr;
  std::filesystem::path path_;
};

// The endpoint for the application's requests: a request is taken when it names a palette
// source (`newDocumentActivitySource`) or files to open (`filesOfOpenFilesActivity`, from a
// second launch), and then continued by `continueUserActivity` (the application controller's
// `continueHandedOverRequest`).
std::unique_ptr<NewDocumentRequestEndpoint> makeNewDocumentRequestEndpoint(
    std::function<void(const plexa_qt_shared::UserActivity&)> continueUserActivity);

}  // namespace plexa_app
