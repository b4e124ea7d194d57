#include "plexa_model/format/TypeAttributeMigrations.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "ObjectArrayWalk.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "plexa_model/types/ObjectFontOptions.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKey;
using records::RecordPath;

// The record paths of these steps, made once on first use.
struct Paths {
  RecordPath labels{"diagram", "relationshipLabels"};
  RecordPath elementTypes{"diagram", "elementTypes"};
  RecordPath relationshipTypes{"diagram", "relationshipTypes"};
  RecordPath attributes{"attributes"};
  RecordPath captionStyle{"attributes", "captionStyle"};
  RecordPath colorScheme{"attributes", "colorScheme"};
};

const Paths& paths() {
  static const Paths paths;
  return paths;
}

// Moves the keys that are present, in the given order, into a new "attributes" record; nothing is
// invented for an absent key, so a later step that needs it fails instead.
void gatherAttributes(Record& type, const std::array<RecordKey, 3>& keys) {
  Record::Dictionary attributes;
  for (const RecordKey& key : keys)
    if (std::optional<Record> value = type.removeRecord(key)) attributes.emplace(key, std::move(*value));
  type.updateRecord(Record::dictionary(std::move(attributes)), "attributes");
}

// Old caption style numbers: 1 italic, 2 bold, 3 code; every other number was plain.
ObjectFontOptions fontOptionsOfCaptionStyle(std::int64_t captionStyle) {
  switch (captionStyle) {
    case 1: return ObjectFontOptions::italic;
    case 2: return ObjectFontOptions::bold;
    case 3: return ObjectFontOptions::code;
    default: return ObjectFontOptions();
  }
}

// Old colour scheme numbers in today's order; an unknown number takes the first scheme.
ElementColorScheme colorSchemeOfOldNumber(std::int64_t number) {
  static constexpr std::array<ElementColorScheme, 9> schemes{
      ElementColorScheme::color2, ElementColorScheme::color6, ElementColorScheme::color5,
      ElementColorScheme::color1, ElementColorScheme::color0, ElementColorScheme::color4,
      ElementColorScheme::color3, ElementColorScheme::color7, ElementColorScheme::color8};
  if (number < 0 || number >= static_cast<std::int64_t>(schemes.size())) return ElementColorScheme::color0;
  return schemes[static_cast<std::size_t>(number)];
}

}  // namespace

void V15_RelationshipLabelAdjustmentStateMigration::migrate(Record& rootRecord) {
  mutateEachObject(rootRecord, paths().labels, RecordPath::empty(),
                   [](Record& label) { label.updateRecord(Record::int_(1), "adjustmentState"); });
}

void V16_ElementTypeAttributesMigration::migrate(Record& rootRecord) {
  static const std::array<RecordKey, 3> keys{RecordKey("shape"), RecordKey("colorScheme"), RecordKey("captionStyle")};
  mutateEachObject(rootRecord, paths().elementTypes, RecordPath::empty(),
                   [](Record& type) { gatherAttributes(type, keys); });
}

void V17_RelationshipTypeAttributesMigration::migrate(Record& rootRecord) {
  static const std::array<RecordKey, 3> keys{RecordKey("lineStyle"), RecordKey("sourceHeadKind"),
                                             RecordKey("targetHeadKind")};
  mutateEachObject(rootRecord, paths().relationshipTypes, RecordPath::empty(),
                   [](Record& type) { gatherAttributes(type, keys); });
}

void V18_ElementCaptionStyleFontOptionsMigration::migrate(Record& rootRecord) {
  mutateEachObject(rootRecord, paths().elementTypes, paths().captionStyle, [](Record& captionStyle) {
    captionStyle = Record{{"fontOptions", fontOptionsOfCaptionStyle(captionStyle.intValue())}};
  });
}

void V19_ElementCaptionAlignmentMigration::migrate(Record& rootRecord) {
  mutateEachObject(rootRecord, paths().elementTypes, paths().captionStyle, [](Record& captionStyle) {
    captionStyle.updateRecord(records::makeRecord(ElementCaptionAlignment::center), "alignment");
  });
}

void V20_ElementColorSchemeReorderMigration::migrate(Record& rootRecord) {
  mutateEachObject(rootRecord, paths().elementTypes, paths().colorScheme, [](Record& colorScheme) {
    colorScheme = records::makeRecord(colorSchemeOfOldNumber(colorScheme.intValue()));
  });
}

void V21_RelationshipLabelStyleMigration::migrate(Record& rootRecord) {
  mutateEachObject(rootRecord, paths().relationshipTypes, paths().attributes, [](Record& attributes) {
    attributes.updateRecord(Record{{"fontOptions", ObjectFontOptions()}}, "labelStyle");
  });
}

}  // namespace plexa_model
