#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerData.h"
#include "reactive/Signal.h"

namespace plexa_core {

// Decides, for each cycle of the review prompt, whether the events counted so far make a prompt
// due: one threshold per cycle, saves and exports counted together; the last threshold serves
// every later cycle, and with no thresholds nothing is ever due.
class ReviewDialogTriggerThresholdChecker {
 public:
  using Closure = std::function<bool(const ReviewDialogTriggerEventCounts&)>;

  explicit ReviewDialogTriggerThresholdChecker(const std::vector<std::int64_t>& combinedEventCounts);

  // The predicate of the cycle after `triggerCount` confirmed prompts (a negative count, as a
  // hand-edited file could hold, takes the last threshold).
  Closure closureForTriggerCount(std::int64_t triggerCount) const;

 private:
  std::vector<Closure> closures_;
};

class ReviewDialogTriggerer;

// Asks the application to show the review prompt; calling it once the prompt was requested counts
// the prompt as shown and starts the next cycle. It confirms only the cycle it was sent in: once
// any request of that cycle has been confirmed, the others change nothing, as does a request
// whose triggerer is gone. Copies share one request.
class ReviewDialogRequest {
 public:
  void operator()() const;

  // How many prompts had been confirmed when this one was sent.
  std::int64_t triggerCount() const { return triggerCount_; }

 private:
  friend class ReviewDialogTriggerer;
  ReviewDialogRequest(std::weak_ptr<ReviewDialogTriggerer> triggerer, std::int64_t triggerCount)
      : triggerer_(std::move(triggerer)), triggerCount_(triggerCount) {}

  std::weak_ptr<ReviewDialogTriggerer> triggerer_;
  std::int64_t triggerCount_;
};

// Counts saves and exports across launches (under "PlexaReviewDialogTriggerData") and sends a
// request for the review prompt with each event once the cycle's threshold is reached, until one
// of the cycle's requests is confirmed. One per process, owned by a shared pointer (its requests
// refer to it weakly); main thread only.
class ReviewDialogTriggerer : public std::enable_shared_from_this<ReviewDialogTriggerer> {
 public:
  ReviewDialogTriggerer(ReviewDialogTriggerThresholdChecker thresholdChecker,
                        std::shared_ptr<PreferencesRepository> preferencesRepository);
  ReviewDialogTriggerer(const ReviewDialogTriggerer&) = delete;
  ReviewDialogTriggerer& operator=(const ReviewDialogTriggerer&) = delete;

  // A save made through the save panel succeeded.
  void recordDocumentSaveEvent();
  // An export made through the export panel was written.
  void recordDocumentExportEvent();

  // Sent synchronously inside the recording of an event, after the counts were stored.
  reactive::Signal<ReviewDialogRequest> wantsTriggerReviewDialogSignal();

 private:
  friend class ReviewDialogRequest;
  enum class Event { save, export_ };

  void recordEvent(Event event);
  void trigger(std::int64_t triggerCount);
  void incrementTriggerCount(std::int64_t requestTriggerCount);

  ReviewDialogTriggerThresholdChecker thresholdChecker_;
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  std::optional<reactive::Pipe<ReviewDialogRequest>> wantsTriggerReviewDialogSignalPipe_;
};

}  // namespace plexa_core
