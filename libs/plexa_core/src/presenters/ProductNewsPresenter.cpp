#include "plexa_core/presenters/ProductNewsPresenter.h"

#include <optional>
#include <utility>

#include "plexa_core/preferences/PreferenceKeys.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

std::string_view toString(ProductNewsTrigger trigger) {
  switch (trigger) {
    case ProductNewsTrigger::launchAfterUpdate: return "launchAfterUpdate";
    case ProductNewsTrigger::command: return "command";
  }
  toolwerk::fatalError__impossibleCase();
}

ProductNewsLaunchChecker::ProductNewsLaunchChecker(std::shared_ptr<PreferencesRepository> preferencesRepository)
    : preferencesRepository_(std::move(preferencesRepository)) {
  toolwerk::precondition(preferencesRepository_ != nullptr, "The product-news check needs a preferences repository");
}

bool ProductNewsLaunchChecker::shouldShowProductNewsOnLaunch(const toolwerk::Version& currentVersion) {
  PreferencesRepository& repository = *preferencesRepository_;
  const std::optional<toolwerk::Version> lastRecorded =
      repository.value(preference_keys::productNewsLastRecordedVersion());
  if (lastRecorded && *lastRecorded == currentVersion) return false;

  bool shows = false;
  if (lastRecorded && *lastRecorded < currentVersion) {
    shows = true;
  } else if (repository.value(preference_keys::onboardingCompleted()).has_value()) {
    repository.setValue(preference_keys::onboardingCompleted(), std::nullopt);
    shows = true;
  }
  repository.setValue(preference_keys::productNewsLastRecordedVersion(), currentVersion);
  return shows;
}

std::unique_ptr<ProductNewsPresenter> ProductNewsPresenter::makeForLaunchIfNeeded(
    const toolwerk::Version& currentVersion, std::shared_ptr<PreferencesRepository> preferencesRepository) {
  ProductNewsLaunchChecker checker(std::move(preferencesRepository));
  if (!checker.shouldShowProductNewsOnLaunch(currentVersion)) return nullptr;
  return std::make_unique<ProductNewsPresenter>(ProductNewsTrigger::launchAfterUpdate);
}

std::unique_ptr<ProductNewsPresenter> ProductNewsPresenter::makeForCommand() {
  return std::make_unique<ProductNewsPresenter>(ProductNewsTrigger::command);
}

void ProductNewsPresenter::close() const {
  if (wantsCloseCallback) wantsCloseCallback();
}

void ProductNewsPresenter::openExamplesLibrary() const {
  if (wantsOpenExamplesLibraryCallback) wantsOpenExamplesLibraryCallback();
}

void ProductNewsPresenter::openDetails() const {
  if (wantsOpenDetailsCallback) wantsOpenDetailsCallback();
}

}  // namespace plexa_core
