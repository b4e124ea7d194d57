#include "plexa_core/presenters/NewDocumentActivityFlowPresenter.h"

#include <expected>
#include <optional>
#include <span>
#include <string_view>

#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

std::optional<plexa_model::PalettePreset> newDocumentPresetNamed(std::string_view name) {
  if (name == "universal") return plexa_model::PalettePreset::universal;
  if (name == "grayscale") return plexa_model::PalettePreset::grayscale;
  if (name == "flowchart") return plexa_model::PalettePreset::flowchart;
  return std::nullopt;
}

}  // namespace

void NewDocumentActivityFlowPresenter::start(const NewDocumentActivityPaletteSource& paletteSource) {
  finish(makePalette(paletteSource));
}

void NewDocumentActivityFlowPresenter::finish(const Outcome& outcome) {
  if (wantsCloseOpenPanel) wantsCloseOpenPanel();
  if (const auto* error = std::get_if<NewDocumentActivityError>(&outcome)) {
    if (wantsPresentErrorCallback) wantsPresentErrorCallback(*error);
  } else if (wantsCreateDocumentCallback) {
    wantsCreateDocumentCallback(std::get<plexa_model::Palette>(outcome));
  }
}

NewDocumentActivityFlowPresenter::Outcome NewDocumentActivityFlowPresenter::makePalette(
    const NewDocumentActivityPaletteSource& paletteSource) {
  if (const auto* preset = paletteSource.getIf<NewDocumentActivityPaletteSource::Preset>()) {
    const std::optional<plexa_model::PalettePreset> known = newDocumentPresetNamed(preset->name);
    if (!known) return NewDocumentActivityError::invalidPalettePreset(preset->name);
    return plexa_model::Palette::forPreset(*known, typeTitles_);
  }
  const auto& bytes = paletteSource.getIf<NewDocumentActivityPaletteSource::TemplateDocument>()->bytes;
  auto content = documentSerializer().deserialize(std::span<const std::uint8_t>(bytes), true);
  if (!content) return NewDocumentActivityError::templateDocumentDeserializationFailed();
  return plexa_model::palette(content->diagram);
}

const plexa_model::DocumentSerializer& NewDocumentActivityFlowPresenter::documentSerializer() {
  if (!documentSerializer_) documentSerializer_ = std::make_unique<plexa_model::DocumentSerializer>();
  return *documentSerializer_;
}

}  // namespace plexa_core
