#pragma once

#include <cstdint>
#include <optional>

#include "plexa_core/preferences/PreferenceKey.h"
#include "plexa_core/preferences/ReviewDialogTriggerData.h"
#include "plexa_core/presenters/ExportSheetPaneState.h"
#include "toolwerk/Version.h"

// The keys of the core's preferences, each made on first use and shared for the process. The
// application adds its own keys to this namespace the same way.
namespace plexa_core::preference_keys {

// "PlexaReviewDialogTriggerData": trigger count 0, both event counts 0.
const PreferenceKey<ReviewDialogTriggerData>& reviewDialogTriggerData();
// "PlexaPaletteEditorSelectedTabIndex": nothing.
const PreferenceKey<std::optional<std::int64_t>>& paletteEditorSelectedTabIndex();
// "PlexaProductNewsLastRecordedVersion": nothing.
const PreferenceKey<std::optional<toolwerk::Version>>& productNewsLastRecordedVersion();
// "PlexaOnboardingCompleted": nothing; only read and removed.
const PreferenceKey<std::optional<bool>>& onboardingCompleted();
// "PlexaExportSheetSelectedPaneIndex": 0 (panes in the order PDF, image).
const PreferenceKey<std::int64_t>& exportSheetSelectedPaneIndex();
// "PlexaExportSheetPDFPaneState": grid off.
const PreferenceKey<ExportSheetPDFPaneState>& exportSheetPDFPaneState();
// "PlexaExportSheetImagePaneState": grid off, transparent background on.
const PreferenceKey<ExportSheetImagePaneState>& exportSheetImagePaneState();

}  // namespace plexa_core::preference_keys
