#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"

namespace plexa_model {

// The built-in palettes a new document can start from. The raw strings are passed between
// processes (the shortcuts tool hands them to the application).
enum class PalettePreset : std::uint8_t { universal, grayscale, flowchart };

constexpr std::string_view rawValue(PalettePreset preset) {
  switch (preset) {
    case PalettePreset::universal: return "universal";
    case PalettePreset::grayscale: return "grayscale";
    case PalettePreset::flowchart: return "flowchart";
  }
  return "";
}
constexpr std::string_view toString(PalettePreset preset) { return rawValue(preset); }

inline constexpr std::array<PalettePreset, 3> allPalettePresets = {PalettePreset::universal, PalettePreset::grayscale,
                                                                   PalettePreset::flowchart};

// Exact and case-sensitive; none for any other string.
constexpr std::optional<PalettePreset> palettePresetFromRawValue(std::string_view raw) {
  for (PalettePreset preset : allPalettePresets)
    if (rawValue(preset) == raw) return preset;
  return std::nullopt;
}

// Titles of the flowchart preset's types; the application supplies them localized.
struct FlowchartElementTypeTitles {
  std::string start;
  std::string end;
  std::string process;
  std::string decision;
  std::string subprocess;
  std::string inputOutput;
  std::string note;
  bool operator==(const FlowchartElementTypeTitles&) const = default;
};

struct FlowchartRelationshipTypeTitles {
  std::string flow;
  std::string noteLink;
  bool operator==(const FlowchartRelationshipTypeTitles&) const = default;
};

struct FlowchartTypeTitles {
  FlowchartElementTypeTitles elementTypeTitles;
  FlowchartRelationshipTypeTitles relationshipTypeTitles;
  bool operator==(const FlowchartTypeTitles&) const = default;
};

// The titles of every preset whose types have titles.
struct PalettePresetTypeTitles {
  FlowchartTypeTitles flowchartTypeTitles;
  bool operator==(const PalettePresetTypeTitles&) const = default;
};

// The ordered element and relationship types a diagram offers. No equality and no record form:
// in a document the types are stored with the diagram.
class Palette {
 public:
  Palette(std::vector<ElementType> elementTypes, std::vector<RelationshipType> relationshipTypes)
      : elementTypes_(std::move(elementTypes)), relationshipTypes_(std::move(relationshipTypes)) {}

  const std::vector<ElementType>& elementTypes() const { return elementTypes_; }
  const std::vector<RelationshipType>& relationshipTypes() const { return relationshipTypes_; }

  // "Palette(elementTypes=[…], relationshipTypes=[…])", each type with its identifier and values.
  std::string debugDescription() const;

  // Built once, on first use, and shared for the life of the process.
  static const Palette& empty();
  static const Palette& universal();
  static const Palette& grayscale();
  // Built anew for every call, with the given titles.
  static Palette flowchart(const FlowchartTypeTitles& typeTitles);
  // The titles are used by the flowchart preset only.
  static Palette forPreset(PalettePreset preset, const PalettePresetTypeTitles& typeTitles);

 private:
  std::vector<ElementType> elementTypes_;
  std::vector<RelationshipType> relationshipTypes_;
};

}  // namespace plexa_model
