#include "plexa_core/presenters/ProductNewsPresenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferenceKeys.h"
#include "records/values/PropertyListValue.h"

namespace plexa_core {
namespace product_news_tests {

using toolwerk::Version;

// A repository over an empty store in memory, with every key announced by a write.
struct NewsFixture {
  NewsFixture() {
    observation = repository->didUpdateValueForKeySignal().observe(
        [this](const std::string& key) { announced.push_back(key); });
  }
  ~NewsFixture() { observation.dispose(); }

  std::optional<Version> recorded() const {
    return repository->value(preference_keys::productNewsLastRecordedVersion());
  }
  std::optional<bool> onboarding() const { return repository->value(preference_keys::onboardingCompleted()); }

  std::shared_ptr<DictionaryPreferencesStore> store = std::make_shared<DictionaryPreferencesStore>();
  std::shared_ptr<PreferencesRepository> repository = std::make_shared<PreferencesRepository>(store);
  std::vector<std::string> announced;
  reactive::Disposable observation;
};

constexpr Version currentNewsVersion{2, 2, 0};

TEST(ProductNewsLaunchChecker, ShowsOnceAfterEachUpdateAndRecordsTheVersion) {
  struct Case {
    const char* name;
    std::optional<records::PropertyListValue> storedVersion;
    std::optional<bool> storedOnboarding;
    bool shows;
    std::optional<bool> onboardingAfter;
  };
  const auto text = [](const char* value) { return records::PropertyListValue(std::string(value)); };
  const std::vector<Case> cases{
      {"fresh installation", std::nullopt, std::nullopt, false, std::nullopt},
      {"update", text("2.1.3"), std::nullopt, true, std::nullopt},
      {"update of the patch", text("2.1.9"), std::nullopt, true, std::nullopt},
      // The flag is not even read on this path, so it stays.
      {"update with the flag stored", text("1.0.0"), true, true, true},
      {"downgrade", text("2.3.0"), std::nullopt, false, std::nullopt},
      {"downgrade with the flag stored", text("2.3.0"), true, true, std::nullopt},
      {"nothing recorded, flag false", std::nullopt, false, true, std::nullopt},
      {"nothing recorded, flag true", std::nullopt, true, true, std::nullopt},
      // An unreadable version reads as none; recording replaces it.
      {"unreadable version", text("abc"), std::nullopt, false, std::nullopt},
      {"unreadable version with the flag stored", text("2.x"), false, true, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewsFixture fixture;
    if (c.storedVersion) fixture.store->setObject(*c.storedVersion, "PlexaProductNewsLastRecordedVersion");
    if (c.storedOnboarding) fixture.repository->setValue(preference_keys::onboardingCompleted(), *c.storedOnboarding);
    fixture.announced.clear();

    ProductNewsLaunchChecker checker(fixture.repository);
    EXPECT_EQ(checker.shouldShowProductNewsOnLaunch(currentNewsVersion), c.shows);
    EXPECT_EQ(fixture.recorded(), currentNewsVersion);
    EXPECT_EQ(fixture.store->object("PlexaProductNewsLastRecordedVersion"),
              PreferencesStoredObject(records::PropertyListValue(std::string("2.2.0"))));
    EXPECT_EQ(fixture.onboarding(), c.onboardingAfter);
    // The version is recorded last, after the flag's removal.
    ASSERT_FALSE(fixture.announced.empty());
    EXPECT_EQ(fixture.announced.back(), "PlexaProductNewsLastRecordedVersion");
    const bool removedFlag = c.storedOnboarding.has_value() && !c.onboardingAfter.has_value();
    EXPECT_EQ(fixture.announced.size(), removedFlag ? 2u : 1u);
    if (removedFlag) {
      EXPECT_EQ(fixture.announced.front(), "PlexaOnboardingCompleted");
    }
  }
}

TEST(ProductNewsLaunchChecker, TheSameVersionAgainWritesNothing) {
  NewsFixture fixture;
  fixture.repository->setValue(preference_keys::productNewsLastRecordedVersion(), currentNewsVersion);
  fixture.repository->setValue(preference_keys::onboardingCompleted(), true);
  fixture.announced.clear();

  EXPECT_FALSE(ProductNewsLaunchChecker(fixture.repository).shouldShowProductNewsOnLaunch(currentNewsVersion));
  EXPECT_TRUE(fixture.announced.empty());
  EXPECT_EQ(fixture.onboarding(), true);
  EXPECT_EQ(fixture.recorded(), currentNewsVersion);
}

TEST(ProductNewsLaunchChecker, ADowngradeShowsTheNewsAgainAtTheNextUpgrade) {
  NewsFixture fixture;
  fixture.repository->setValue(preference_keys::productNewsLastRecordedVersion(), Version{2, 3, 0});
  EXPECT_FALSE(ProductNewsLaunchChecker(fixture.repository).shouldShowProductNewsOnLaunch(currentNewsVersion));
  EXPECT_TRUE(ProductNewsLaunchChecker(fixture.repository).shouldShowProductNewsOnLaunch(Version{2, 3, 0}));
  EXPECT_FALSE(ProductNewsLaunchChecker(fixture.repository).shouldShowProductNewsOnLaunch(Version{2, 3, 0}));
}

TEST(ProductNewsPresenter, OnlyTheLaunchAfterAnUpdateMakesAPresenterWithTheExamplesButton) {
  NewsFixture fixture;
  EXPECT_EQ(ProductNewsPresenter::makeForLaunchIfNeeded(Version{2, 1, 0}, fixture.repository), nullptr);
  EXPECT_EQ(ProductNewsPresenter::makeForLaunchIfNeeded(Version{2, 1, 0}, fixture.repository), nullptr);

  const std::unique_ptr<ProductNewsPresenter> launch =
      ProductNewsPresenter::makeForLaunchIfNeeded(currentNewsVersion, fixture.repository);
  ASSERT_NE(launch, nullptr);
  EXPECT_EQ(launch->trigger(), ProductNewsTrigger::launchAfterUpdate);
  EXPECT_TRUE(launch->showsOpenExamplesLibraryButton());
  EXPECT_EQ(fixture.recorded(), currentNewsVersion);

  const std::unique_ptr<ProductNewsPresenter> command = ProductNewsPresenter::makeForCommand();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->trigger(), ProductNewsTrigger::command);
  EXPECT_FALSE(command->showsOpenExamplesLibraryButton());
  EXPECT_EQ(toString(ProductNewsTrigger::command), "command");
}

TEST(ProductNewsPresenter, EachRequestCallsItsOwnCallbackOnlyWhenSet) {
  ProductNewsPresenter presenter(ProductNewsTrigger::command);
  // Nothing set: nothing happens.
  presenter.close();
  presenter.openExamplesLibrary();
  presenter.openDetails();

  std::vector<std::string> calls;
  presenter.wantsCloseCallback = [&] { calls.push_back("close"); };
  presenter.wantsOpenDetailsCallback = [&] { calls.push_back("details"); };
  presenter.openDetails();
  presenter.openExamplesLibrary();
  presenter.close();
  presenter.wantsOpenExamplesLibraryCallback = [&] { calls.push_back("examples"); };
  presenter.openExamplesLibrary();
  EXPECT_EQ(calls, (std::vector<std::string>{"details", "close", "examples"}));
}

}  // namespace product_news_tests
}  // namespace plexa_core
