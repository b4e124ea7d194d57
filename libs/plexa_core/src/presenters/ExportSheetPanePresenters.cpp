#include "plexa_core/presenters/ExportSheetPanePresenters.h"

#include "plexa_core/preferences/PreferenceKeys.h"

namespace plexa_core {

ExportSheetPDFPaneState ExportSheetPDFPanePresenter::state() const {
  return preferencesRepository_->value(preference_keys::exportSheetPDFPaneState());
}

PreferenceMutableProperty<bool>& ExportSheetPDFPanePresenter::showGridProperty() {
  if (!showGridProperty_)
    showGridProperty_.emplace(preferencesRepository_->mutableProperty(preference_keys::exportSheetPDFPaneState(),
                                                                      &ExportSheetPDFPaneState::showGrid));
  return *showGridProperty_;
}

ExportSheetImagePaneState ExportSheetImagePanePresenter::state() const {
  return preferencesRepository_->value(preference_keys::exportSheetImagePaneState());
}

PreferenceMutableProperty<bool>& ExportSheetImagePanePresenter::showGridProperty() {
  if (!showGridProperty_)
    showGridProperty_.emplace(preferencesRepository_->mutableProperty(preference_keys::exportSheetImagePaneState(),
                                                                      &ExportSheetImagePaneState::showGrid));
  return *showGridProperty_;
}

PreferenceMutableProperty<bool>& ExportSheetImagePanePresenter::transparentBackgroundProperty() {
  if (!transparentBackgroundProperty_)
    transparentBackgroundProperty_.emplace(preferencesRepository_->mutableProperty(
        preference_keys::exportSheetImagePaneState(), &ExportSheetImagePaneState::transparentBackground));
  return *transparentBackgroundProperty_;
}

}  // namespace plexa_core
