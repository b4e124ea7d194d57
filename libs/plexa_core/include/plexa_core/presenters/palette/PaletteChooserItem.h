#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "plexa_model/types/Palette.h"

namespace plexa_core {

// The palette chooser's sections, in the order shown.
enum class PaletteChooserSection { newDocument, presets };

// One item of the palette chooser: a built-in preset, the empty palette, or the palette of a
// document the user picks.
class PaletteChooserItem {
 public:
  enum class Case { preset, empty, loadFromDocument };

  static constexpr PaletteChooserItem preset(plexa_model::PalettePreset preset) { return {Case::preset, preset}; }
  static constexpr PaletteChooserItem empty() { return {Case::empty, std::nullopt}; }
  static constexpr PaletteChooserItem loadFromDocument() { return {Case::loadFromDocument, std::nullopt}; }

  constexpr Case caseValue() const { return case_; }
  // The preset of a `preset` item; absent for the others.
  constexpr std::optional<plexa_model::PalettePreset> presetValue() const { return preset_; }

  constexpr bool operator==(const PaletteChooserItem&) const = default;

 private:
  constexpr PaletteChooserItem(Case c, std::optional<plexa_model::PalettePreset> preset) : case_(c), preset_(preset) {}

  Case case_;
  std::optional<plexa_model::PalettePreset> preset_;
};

}  // namespace plexa_core

template <>
struct std::hash<plexa_core::PaletteChooserItem> {
  std::size_t operator()(const plexa_core::PaletteChooserItem& item) const noexcept {
    std::size_t preset = item.presetValue() ? static_cast<std::size_t>(*item.presetValue()) + 1 : 0;
    return static_cast<std::size_t>(item.caseValue()) * 31 + preset;
  }
};
