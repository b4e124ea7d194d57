#include "plexa_core/preferences/PreferenceKeys.h"

namespace plexa_core::preference_keys {

const PreferenceKey<ReviewDialogTriggerData>& reviewDialogTriggerData() {
  static const PreferenceKey<ReviewDialogTriggerData> key("PlexaReviewDialogTriggerData", ReviewDialogTriggerData{});
  return key;
}

const PreferenceKey<std::optional<std::int64_t>>& paletteEditorSelectedTabIndex() {
  static const PreferenceKey<std::optional<std::int64_t>> key("PlexaPaletteEditorSelectedTabIndex");
  return key;
}

const PreferenceKey<std::optional<toolwerk::Version>>& productNewsLastRecordedVersion() {
  static const PreferenceKey<std::optional<toolwerk::Version>> key("PlexaProductNewsLastRecordedVersion");
  return key;
}

const PreferenceKey<std::optional<bool>>& onboardingCompleted() {
  static const PreferenceKey<std::optional<bool>> key("PlexaOnboardingCompleted");
  return key;
}

const PreferenceKey<std::int64_t>& exportSheetSelectedPaneIndex() {
  static const PreferenceKey<std::int64_t> key("PlexaExportSheetSelectedPaneIndex", 0);
  return key;
}

const PreferenceKey<ExportSheetPDFPaneState>& exportSheetPDFPaneState() {
  static const PreferenceKey<ExportSheetPDFPaneState> key("PlexaExportSheetPDFPaneState", ExportSheetPDFPaneState{});
  return key;
}

const PreferenceKey<ExportSheetImagePaneState>& exportSheetImagePaneState() {
  static const PreferenceKey<ExportSheetImagePaneState> key("PlexaExportSheetImagePaneState",
                                                            ExportSheetImagePaneState{});
  return key;
}

}  // namespace plexa_core::preference_keys
