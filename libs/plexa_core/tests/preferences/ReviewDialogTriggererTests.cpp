#include "plexa_core/preferences/ReviewDialogTriggerer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"

namespace plexa_core {
namespace {

// A triggerer over an empty store in memory, keeping every request it sends.
struct ReviewTriggererFixture {
  explicit ReviewTriggererFixture(std::vector<std::int64_t> thresholds = {5, 25, 50})
      : triggerer(std::make_shared<ReviewDialogTriggerer>(ReviewDialogTriggerThresholdChecker(thresholds),
                                                          repository)) {
    observation = triggerer->wantsTriggerReviewDialogSignal().observe(
        [this](const ReviewDialogRequest& request) { requests.push_back(request); });
  }
  ~ReviewTriggererFixture() { observation.dispose(); }

  void recordEvents(int count) {
    for (int i = 0; i < count; ++i) triggerer->recordDocumentSaveEvent();
  }
  ReviewDialogTriggerData stored() const { return repository->value(preference_keys::reviewDialogTriggerData()); }

  std::shared_ptr<PreferencesRepository> repository =
      std::make_shared<PreferencesRepository>(std::make_shared<DictionaryPreferencesStore>());
  std::shared_ptr<ReviewDialogTriggerer> triggerer;
  std::vector<ReviewDialogRequest> requests;
  reactive::Disposable observation;
};

TEST(ReviewDialogTriggerThresholdCheckerTests, EachCycleHasItsThresholdAndTheLastServesTheRest) {
  ReviewDialogTriggerThresholdChecker checker({5, 25, 50});
  struct Case {
    std::int64_t triggerCount;
    std::int64_t notDue;
    std::int64_t due;
  };
  for (const Case& testCase : std::vector<Case>{{0, 4, 5}, {1, 24, 25}, {2, 49, 50}, {3, 49, 50}, {7, 49, 50}, {-1, 49, 50}}) {
    auto closure = checker.closureForTriggerCount(testCase.triggerCount);
    EXPECT_FALSE(closure({testCase.notDue, 0})) << testCase.triggerCount;
    EXPECT_TRUE(closure({testCase.due, 0})) << testCase.triggerCount;
  }
  // Saves and exports count together.
  EXPECT_TRUE(checker.closureForTriggerCount(0)({3, 2}));
  // Counts from a hand-edited file do not overflow.
  EXPECT_TRUE(checker.closureForTriggerCount(0)({INT64_MAX, 1}));
  EXPECT_FALSE(ReviewDialogTriggerThresholdChecker({}).closureForTriggerCount(0)({INT64_MAX, INT64_MAX}));
}

TEST(ReviewDialogTriggererTests, TheFifthEventSendsAndEveryLaterOneUntilConfirmed) {
  ReviewTriggererFixture fixture;
  fixture.recordEvents(4);
  EXPECT_TRUE(fixture.requests.empty());
  fixture.triggerer->recordDocumentExportEvent();
  EXPECT_EQ(fixture.requests.size(), 1u);
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{0, {4, 1}}));
  fixture.recordEvents(1);
  EXPECT_EQ(fixture.requests.size(), 2u);
  fixture.requests[0]();
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{1, {0, 0}}));
  // The cycle's other request was confirmed by the first: it opens no second cycle.
  fixture.requests[1]();
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{1, {0, 0}}));
  fixture.recordEvents(24);
  EXPECT_EQ(fixture.requests.size(), 2u);
  fixture.recordEvents(1);
  ASSERT_EQ(fixture.requests.size(), 3u);
  EXPECT_EQ(fixture.requests[2].triggerCount(), 1);
  fixture.requests[2]();
  fixture.requests[2]();
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{2, {0, 0}}));
}

TEST(ReviewDialogTriggererTests, WithoutThresholdsNothingIsSentWhileTheCountsGrow) {
  ReviewTriggererFixture fixture(std::vector<std::int64_t>{});
  fixture.recordEvents(60);
  fixture.triggerer->recordDocumentExportEvent();
  EXPECT_TRUE(fixture.requests.empty());
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{0, {60, 1}}));
}

TEST(ReviewDialogTriggererTests, CountingGoesOnFromWhatIsStored) {
  ReviewTriggererFixture fixture;
  fixture.repository->setValue(preference_keys::reviewDialogTriggerData(), ReviewDialogTriggerData{3, {49, 0}});
  fixture.triggerer->recordDocumentExportEvent();
  ASSERT_EQ(fixture.requests.size(), 1u);
  fixture.requests[0]();
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{4, {0, 0}}));
  // An unreadable record restarts from zero.
  fixture.repository->store()->setObject(records::PropertyListValue(std::string("junk")), "PlexaReviewDialogTriggerData");
  fixture.recordEvents(1);
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{0, {1, 0}}));
}

TEST(ReviewDialogTriggererTests, ARequestCalledAfterItsTriggererIsGoneChangesNothing) {
  ReviewTriggererFixture fixture;
  fixture.recordEvents(5);
  ASSERT_EQ(fixture.requests.size(), 1u);
  fixture.observation.dispose();
  fixture.triggerer.reset();
  fixture.requests[0]();
  EXPECT_EQ(fixture.stored(), (ReviewDialogTriggerData{0, {5, 0}}));
}

}  // namespace
}  // namespace plexa_core
