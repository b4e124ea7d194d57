#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_core/presenters/NewDocumentActivityFlowPresenter.h"
#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_app {

class DocumentController;

// The requests for a new document that other programs hand to the running application; the
// values and their wire format are shared with the programs that send them.
using plexa_qt_shared::newDocumentWithExistingPaletteActivityType;
using plexa_qt_shared::newDocumentWithPalettePresetActivityType;
using plexa_qt_shared::UserActivityInfo;
using plexa_qt_shared::UserActivityValue;

// The palette source a request asks for: the text under "presetString" of a preset request, the
// bytes under "templateDocumentData" of a template request. None for any other type, no user
// info, a missing entry or one of another kind: such a request is declined and nothing is shown.
// The preset name and the bytes themselves are judged later, by the flow.
std::optional<plexa_core::NewDocumentActivityPaletteSource> newDocumentActivitySource(
    std::string_view activityType, const std::optional<UserActivityInfo>& userInfo);

// A new-document request that failed, as the user is told.
class NewDocumentActivityUserError {
 public:
  explicit NewDocumentActivityUserError(plexa_core::NewDocumentActivityError error) : error_(std::move(error)) {}

  const plexa_core::NewDocumentActivityError& error() const { return error_; }
  // The alert's message and informative text, from the process's string table.
  std::string errorDescription() const;
  std::string recoverySuggestion() const;

 private:
  plexa_core::NewDocumentActivityError error_;
};

// Shows the error in an application-modal alert: its description, then its recovery suggestion.
void presentNewDocumentActivityError(const NewDocumentActivityUserError& error);

class NewDocumentActivityContinuation;

// A taken request whose palette is already made or refused, so that its sender can be told the
// outcome before it runs. Valid while the continuation that prepared it lives.
class PreparedNewDocumentActivity {
 public:
  PreparedNewDocumentActivity(NewDocumentActivityContinuation& continuation,
                              plexa_core::NewDocumentActivityFlowPresenter::Outcome outcome)
      : continuation_(&continuation), outcome_(std::move(outcome)) {}

  // Whether running it opens a document (else it shows the error).
  bool opensDocument() const;
  // The error as the alert tells it, message then informative text; empty when it opens one.
  std::string failureReason() const;
  // Closes the Open dialog, then opens the document or shows the error.
  void run() const;

 private:
  NewDocumentActivityContinuation* continuation_;
  plexa_core::NewDocumentActivityFlowPresenter::Outcome outcome_;
};

// Continues new-document requests for the application controller, which owns it: one flow
// presenter, made on first use, serves every request of the process. `documentController` must
// outlive it. Main thread only.
class NewDocumentActivityContinuation {
 public:
  using ErrorPresenter = std::function<void(const NewDocumentActivityUserError&)>;

  // By default errors show with `presentNewDocumentActivityError`.
  explicit NewDocumentActivityContinuation(DocumentController& documentController, ErrorPresenter presentError = {});
  ~NewDocumentActivityContinuation();
  NewDocumentActivityContinuation(const NewDocumentActivityContinuation&) = delete;
  NewDocumentActivityContinuation& operator=(const NewDocumentActivityContinuation&) = delete;

  // Whether the request was taken. A taken request runs the flow at once: the Open dialog is
  // closed, then a new document opens with the palette, or the error shows.
  bool continueUserActivity(std::string_view activityType, const std::optional<UserActivityInfo>& userInfo);
  // The same in two steps: none for a request that is not taken; else the request with its
  // palette made, to be run later.
  std::optional<PreparedNewDocumentActivity> prepareUserActivity(std::string_view activityType,
                                                                 const std::optional<UserActivityInfo>& userInfo);

  plexa_core::NewDocumentActivityFlowPresenter& flowPresenter();

 private:
  DocumentController& documentController_;
  ErrorPresenter presentError_;
  std::unique_ptr<plexa_core::NewDocumentActivityFlowPresenter> flowPresenter_;
};

}  // namespace plexa_app
