#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "plexa_core/preferences/PreferencesRepository.h"
#include "toolwerk/Version.h"

namespace plexa_core {

// What opened the product-news window.
enum class ProductNewsTrigger {
  launchAfterUpdate,
  command,
};

std::string_view toString(ProductNewsTrigger trigger);

// Decides once, at launch, whether the news of the current version is due, and records the
// version it decided for (under "PlexaProductNewsLastRecordedVersion"). Made for one decision.
//
// The news shows once after each update to a newer version, never on the first launch of a fresh
// installation, and once when no version is recorded but an onboarding flag is stored (an
// installation from before versions were recorded). A recorded version newer than the current
// one (a downgrade) is treated like none, so the next upgrade shows the news again.
class ProductNewsLaunchChecker {
 public:
  explicit ProductNewsLaunchChecker(std::shared_ptr<PreferencesRepository> preferencesRepository);

  // Answers whether to show the news and records `currentVersion`, except when it is the version
  // already recorded (then nothing is written). A stored onboarding flag is removed when it is
  // read.
  bool shouldShowProductNewsOnLaunch(const toolwerk::Version& currentVersion);

  const std::shared_ptr<PreferencesRepository>& preferencesRepository() const { return preferencesRepository_; }

 private:
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
};

// The product-news window's presenter: which trigger opened it and the three things the window can
// ask the application for. Each request calls its callback when the application set one and does
// nothing otherwise; the links themselves belong to the application.
class ProductNewsPresenter {
 public:
  explicit ProductNewsPresenter(ProductNewsTrigger trigger) : trigger_(trigger) {}

  // A presenter for the launch after an update, or none when the news is not due. Records the
  // current version (see `ProductNewsLaunchChecker`).
  static std::unique_ptr<ProductNewsPresenter> makeForLaunchIfNeeded(
      const toolwerk::Version& currentVersion, std::shared_ptr<PreferencesRepository> preferencesRepository);
  // A presenter for the Help menu's command.
  static std::unique_ptr<ProductNewsPresenter> makeForCommand();

  ProductNewsTrigger trigger() const { return trigger_; }
  // Only the window shown after an update offers the examples library.
  bool showsOpenExamplesLibraryButton() const { return trigger_ == ProductNewsTrigger::launchAfterUpdate; }

  void close() const;
  void openExamplesLibrary() const;
  void openDetails() const;

  // Set by the application after making the presenter.
  std::function<void()> wantsCloseCallback;
  std::function<void()> wantsOpenExamplesLibraryCallback;
  std::function<void()> wantsOpenDetailsCallback;

 private:
  ProductNewsTrigger trigger_;
};

}  // namespace plexa_core
