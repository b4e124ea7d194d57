#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade steps to format versions 11 to 13: types keyed by built-in set keys become preset
// types with fixed identifiers, and the diagram gains its relationship labels.

// Old type keys to new identifiers, and every new type record in the order written.
struct V11_ElementTypesMigrationPaletteConfiguration {
  std::unordered_map<std::string, std::string> mapping;
  std::vector<records::Record> orderedElementTypeRecords;

  static const V11_ElementTypesMigrationPaletteConfiguration& defaultConfiguration();
  static const V11_ElementTypesMigrationPaletteConfiguration& captionStyleConfiguration();
  static const V11_ElementTypesMigrationPaletteConfiguration& relationshipTypeConfiguration();
};

struct V11_ElementTypesMigration {
  static void migrate(records::Record& rootRecord);
};

struct V12_RelationshipTypesMigration {
  static void migrate(records::Record& rootRecord);
};

struct V13_RelationshipLabelsMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
