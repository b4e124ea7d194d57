#pragma once

#include <memory>
#include <optional>

#include "plexa_core/preferences/PreferenceMutableProperty.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/ExportSheetPaneState.h"

namespace plexa_core {

// The PDF pane's model: its options live in the preferences, so the next sheet opens with them.
class ExportSheetPDFPanePresenter {
 public:
  explicit ExportSheetPDFPanePresenter(std::shared_ptr<PreferencesRepository> preferencesRepository)
      : preferencesRepository_(std::move(preferencesRepository)) {}

  // The stored options, or the defaults.
  ExportSheetPDFPaneState state() const;
  // Bound to the stored options' grid switch; made on first read.
  PreferenceMutableProperty<bool>& showGridProperty();

 private:
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  std::optional<PreferenceMutableProperty<bool>> showGridProperty_;
};

// The image pane's model, over its own stored options.
class ExportSheetImagePanePresenter {
 public:
  explicit ExportSheetImagePanePresenter(std::shared_ptr<PreferencesRepository> preferencesRepository)
      : preferencesRepository_(std::move(preferencesRepository)) {}

  ExportSheetImagePaneState state() const;
  // Each bound to one field of the stored options; made on first read.
  PreferenceMutableProperty<bool>& showGridProperty();
  PreferenceMutableProperty<bool>& transparentBackgroundProperty();

 private:
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  std::optional<PreferenceMutableProperty<bool>> showGridProperty_;
  std::optional<PreferenceMutableProperty<bool>> transparentBackgroundProperty_;
};

}  // namespace plexa_core
