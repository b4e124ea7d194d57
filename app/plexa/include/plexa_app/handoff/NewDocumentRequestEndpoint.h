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

class DocumentController;
class NewDocumentActivityContinuation;

// The application's answer to a request, decided before it is written.
struct HandoffAnswer {
  bool taken = false;
  // Why it was declined, for the sender; empty for a request the application cannot read.
  std::string reason;
  // What the request does, on a later turn of the event loop than its answer (it may open
  // dialogs of its own): a taken request's work, or the alert of one declined. May be empty.
  std::function<void()> perform;
};

// The application's end of the hand-off: a local socket, reachable by the user's own processes
// only, that takes one request (a new document, files to open) per connection (the shared wire
// format) and answers whether it was taken, and if not why. The answer is written before the
// request runs, so a sender never waits for a window. Main thread only.
class NewDocumentRequestEndpoint final : public QObject {
 public:
  // The answer to a complete request.
  using Answering = std::function<HandoffAnswer(const plexa_qt_shared::UserActivity&)>;

  // A sender that has not completed its request this long after connecting is dropped.
  static constexpr std::chrono::milliseconds defaultIdleTimeout{10000};

  explicit NewDocumentRequestEndpoint(Answering answering, std::chrono::milliseconds idleTimeout = defaultIdleTimeout);
  ~NewDocumentRequestEndpoint() override;

  // Listens at `path`, making its folder (0700) when missing. Refuses a folder that is not the
  // user's own or that others may enter, and an endpoint at which another application answers;
  // a socket left behind by an application that ended is replaced. The reason on failure.
  std::expected<void, std::string> listen(const std::filesystem::path& path);

  bool isListening() const;

 private:
  void takeConnections();

  Answering answering_;
  std::chrono::milliseconds idleTimeout_;
  QLocalServer* server_ = nullptr;
  std::filesystem::path path_;
};

// How the application answers a request. Files to open (`filesOfOpenFilesActivity`, from a
// second launch) are taken and opened by `documentController`. A new document
// (`newDocumentActivitySource`) has its palette made first: taken when it could be, else
// declined with the alert's text, and the alert shows all the same (the launcher of a request
// may have no terminal). Anything else is declined with no reason and nothing shown.
HandoffAnswer answerHandedOverRequest(const plexa_qt_shared::UserActivity& request,
                                      NewDocumentActivityContinuation& continuation,
                                      DocumentController& documentController);

// The endpoint for the application's requests, answered by `answering` (the application
// controller's `answerHandedOverRequest`).
std::unique_ptr<NewDocumentRequestEndpoint> makeNewDocumentRequestEndpoint(NewDocumentRequestEndpoint::Answering answering);

}  // namespace plexa_app
