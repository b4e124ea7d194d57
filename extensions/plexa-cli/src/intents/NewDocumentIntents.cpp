#include "plexa_cli/intents/NewDocumentIntents.h"

#include "plexa_cli/intents/ExportDocumentIntentHandler.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_cli {

namespace {

std::string palettePresetDisplayString(plexa_model::PalettePreset preset) {
  using plexa_model::PalettePreset;
  using plexa_qt_shared::localizedString;
  switch (preset) {
    case PalettePreset::universal:
      return localizedString("intents.type.palettePreset.value.universal.displayName", "Universal");
    case PalettePreset::grayscale:
      return localizedString("intents.type.palettePreset.value.grayscale.displayName", "Grayscale");
    case PalettePreset::flowchart:
      return localizedString("intents.type.palettePreset.value.flowchart.displayName", "Flowchart");
  }
  return {};
}

}  // namespace

std::optional<NewDocumentWithPalettePresetIntentResponseCode> newDocumentWithPalettePresetIntentResponseCode(
    std::int64_t rawValue) {
  if (isIntentResponseCode(rawValue, 101))
    return static_cast<NewDocumentWithPalettePresetIntentResponseCode>(rawValue);
  return std::nullopt;
}

std::optional<NewDocumentWithExistingPaletteIntentResponseCode> newDocumentWithExistingPaletteIntentResponseCode(
    std::int64_t rawValue) {
  if (isIntentResponseCode(rawValue, 101))
    return static_cast<NewDocumentWithExistingPaletteIntentResponseCode>(rawValue);
  return std::nullopt;
}

std::vector<IntentsPalettePreset> NewDocumentWithPalettePresetIntentHandler::providePresetOptions() const {
  std::vector<IntentsPalettePreset> options;
  for (plexa_model::PalettePreset preset : plexa_model::allPalettePresets)
    options.push_back({std::string(plexa_model::rawValue(preset)), palettePresetDisplayString(preset)});
  return options;
}

NewDocumentWithPalettePresetIntentResponse NewDocumentWithPalettePresetIntentHandler::handle(
    const NewDocumentWithPalettePresetIntent& intent) const {
  using Code = NewDocumentWithPalettePresetIntentResponseCode;
  if (!intent.preset) return {Code::noPreset, std::nullopt};
  const std::optional<std::string>& identifier = intent.preset->identifier;
  if (!identifier || !plexa_model::palettePresetFromRawValue(*identifier)) return {Code::unknownPreset, std::nullopt};
  return {Code::continueInApp, plexa_qt_shared::newDocumentWithPalettePresetActivity(*identifier)};
}

NewDocumentWithExistingPaletteIntentResponse NewDocumentWithExistingPaletteIntentHandler::handle(
    const NewDocumentWithExistingPaletteIntent& intent) const {
  using Code = NewDocumentWithExistingPaletteIntentResponseCode;
  if (!intent.templateFile) return {Code::noTemplateFile, std::nullopt};
  // Exactly the document type: a type merely derived from it is not ours to open.
  if (intent.templateFile->typeIdentifier != documentTypeIdentifier) return {Code::notADocument, std::nullopt};
  return {Code::continueInApp, plexa_qt_shared::newDocumentWithExistingPaletteActivity(intent.templateFile->data)};
}

}  // namespace plexa_cli
