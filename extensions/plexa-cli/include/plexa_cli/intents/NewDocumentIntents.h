#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_cli/intents/ExportDocumentIntent.h"
#include "plexa_qt_shared/handoff/UserActivity.h"

namespace plexa_cli {

// A palette preset as the new-document intent offers it: the preset's raw value and its
// localized name.
struct IntentsPalettePreset {
  std::optional<std::string> identifier;
  std::string displayString;

  bool operator==(const IntentsPalettePreset&) const = default;
};

// Opens a new document with a built-in palette.
struct NewDocumentWithPalettePresetIntent {
  std::optional<IntentsPalettePreset> preset;
  bool operator==(const NewDocumentWithPalettePresetIntent&) const = default;
};

// Opens a new document with the palette of an existing document; the template is not changed.
struct NewDocumentWithExistingPaletteIntent {
  std::optional<IntentFile> templateFile;
  bool operator==(const NewDocumentWithExistingPaletteIntent&) const = default;
};

// The standard intent-response codes 0 to 6 and each intent's own 100 and 101.
enum class NewDocumentWithPalettePresetIntentResponseCode : std::int64_t {
  unspecified = 0,
  ready = 1,
  continueInApp = 2,
  inProgress = 3,
  success = 4,
  failure = 5,
  failureRequiringAppLaunch = 6,
  // No preset was given.
  noPreset = 100,
  // The preset's identifier names no built-in preset.
  unknownPreset = 101,
};

enum class NewDocumentWithExistingPaletteIntentResponseCode : std::int64_t {
  unspecified = 0,
  ready = 1,
  continueInApp = 2,
  inProgress = 3,
  success = 4,
  failure = 5,
  failureRequiringAppLaunch = 6,
  // No template file was given.
  noTemplateFile = 100,
  // The template file is not of the document type.
  notADocument = 101,
};

// Exactly 0 to 6, 100 and 101.
std::optional<NewDocumentWithPalettePresetIntentResponseCode> newDocumentWithPalettePresetIntentResponseCode(
    std::int64_t rawValue);
std::optional<NewDocumentWithExistingPaletteIntentResponseCode> newDocumentWithExistingPaletteIntentResponseCode(
    std::int64_t rawValue);

// The answer to a new-document intent: its code and, to continue in the application, the request
// for it.
struct NewDocumentWithPalettePresetIntentResponse {
  NewDocumentWithPalettePresetIntentResponseCode code = NewDocumentWithPalettePresetIntentResponseCode::unspecified;
  std::optional<plexa_qt_shared::UserActivity> userActivity;
  bool operator==(const NewDocumentWithPalettePresetIntentResponse&) const = default;
};

struct NewDocumentWithExistingPaletteIntentResponse {
  NewDocumentWithExistingPaletteIntentResponseCode code = NewDocumentWithExistingPaletteIntentResponseCode::unspecified;
  std::optional<plexa_qt_shared::UserActivity> userActivity;
  bool operator==(const NewDocumentWithExistingPaletteIntentResponse&) const = default;
};

// Checks the preset and makes the request for the application. Keeps no state.
class NewDocumentWithPalettePresetIntentHandler {
 public:
  // The built-in presets in their order (universal, grayscale, flowchart), with localized names.
  std::vector<IntentsPalettePreset> providePresetOptions() const;
  // 100 without a preset; 101 without an identifier or with one that is not exactly a preset's
  // raw value; otherwise 2 with the request {"presetString": identifier}.
  NewDocumentWithPalettePresetIntentResponse handle(const NewDocumentWithPalettePresetIntent& intent) const;
};

// Checks the template's type and makes the request for the application; the template's bytes
// go as they are, undecoded. Keeps no state.
class NewDocumentWithExistingPaletteIntentHandler {
 public:
  // 100 without a file; 101 when its type is not exactly the document type (no subtypes);
  // otherwise 2 with the request {"templateDocumentData": the file's bytes}.
  NewDocumentWithExistingPaletteIntentResponse handle(const NewDocumentWithExistingPaletteIntent& intent) const;
};

}  // namespace plexa_cli
