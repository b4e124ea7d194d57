#include "plexa_core/preferences/ReviewDialogTriggerer.h"

#include <limits>
#include <utility>

#include "plexa_core/preferences/PreferenceKeys.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

// Counts come from a file the user may edit: they saturate instead of overflowing.
std::int64_t saturatingReviewCountSum(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

ReviewDialogTriggerThresholdChecker::ReviewDialogTriggerThresholdChecker(
    const std::vector<std::int64_t>& combinedEventCounts) {
  closures_.reserve(combinedEventCounts.size());
  for (std::int64_t threshold : combinedEventCounts)
    closures_.push_back([threshold](const ReviewDialogTriggerEventCounts& counts) {
      return saturatingReviewCountSum(counts.documentSaveCount, counts.documentExportCount) >= threshold;
    });
}

auto ReviewDialogTriggerThresholdChecker::closureForTriggerCount(std::int64_t triggerCount) const -> Closure {
  if (closures_.empty()) return [](const ReviewDialogTriggerEventCounts&) { return false; };
  if (triggerCount >= 0 && static_cast<std::uint64_t>(triggerCount) < closures_.size())
    return closures_[static_cast<std::size_t>(triggerCount)];
  return closures_.back();
}

void ReviewDialogRequest::operator()() const {
  if (std::shared_ptr<ReviewDialogTriggerer> triggerer = triggerer_.lock())
    triggerer->incrementTriggerCount(triggerCount_);
}

ReviewDialogTriggerer::ReviewDialogTriggerer(ReviewDialogTriggerThresholdChecker thresholdChecker,
                                             std::shared_ptr<PreferencesRepository> preferencesRepository)
    : thresholdChecker_(std::move(thresholdChecker)), preferencesRepository_(std::move(preferencesRepository)) {}

void ReviewDialogTriggerer::recordDocumentSaveEvent() { recordEvent(Event::save); }

void ReviewDialogTriggerer::recordDocumentExportEvent() { recordEvent(Event::export_); }

reactive::Signal<ReviewDialogRequest> ReviewDialogTriggerer::wantsTriggerReviewDialogSignal() {
  if (!wantsTriggerReviewDialogSignalPipe_) wantsTriggerReviewDialogSignalPipe_ = reactive::Signal<ReviewDialogRequest>::pipe();
  return wantsTriggerReviewDialogSignalPipe_->output;
}

void ReviewDialogTriggerer::recordEvent(Event event) {
  const auto& key = preference_keys::reviewDialogTriggerData();
  ReviewDialogTriggerData data = preferencesRepository_->value(key);
  std::int64_t& count =
      event == Event::save ? data.eventCounts.documentSaveCount : data.eventCounts.documentExportCount;
  count = saturatingReviewCountSum(count, 1);
  preferencesRepository_->setValue(key, data);
  if (thresholdChecker_.closureForTriggerCount(data.triggerCount)(data.eventCounts)) trigger(data.triggerCount);
}

void ReviewDialogTriggerer::trigger(std::int64_t triggerCount) {
  std::weak_ptr<ReviewDialogTriggerer> self = weak_from_this();
  toolwerk::precondition(!self.expired(), "A review dialog triggerer is owned by a shared pointer");
  wantsTriggerReviewDialogSignal();
  wantsTriggerReviewDialogSignalPipe_->input.send(ReviewDialogRequest(std::move(self), triggerCount));
}

void ReviewDialogTriggerer::incrementTriggerCount(std::int64_t requestTriggerCount) {
  const auto& key = preference_keys::reviewDialogTriggerData();
  ReviewDialogTriggerData data = preferencesRepository_->value(key);
  // Another request of the same cycle was confirmed already: this prompt opens no new cycle.
  if (data.triggerCount != requestTriggerCount) return;
  preferencesRepository_->setValue(
      key, ReviewDialogTriggerData{saturatingReviewCountSum(data.triggerCount, 1), ReviewDialogTriggerEventCounts{}});
}

}  // namespace plexa_core
