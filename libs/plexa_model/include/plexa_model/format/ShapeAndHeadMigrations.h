#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade steps to format versions 22 to 24, the last ones. Each rewrites the root record in place.

// New shapes arrived without a change to the stored layout; the step keeps the chain whole.
struct V22_ElementShapesExtensionMigration {
  static void migrate(records::Record& rootRecord);
};

// The pill moves to shape number 2: the old numbers 2, 3 and 4 (ellipse, diamond, pill) become
// 3, 4 and 2. Every other number stays.
struct V23_ElementPillShapeMigration {
  static void migrate(records::Record& rootRecord);
};

// New head kinds arrived without a change to the stored layout; the step keeps the chain whole.
struct V24_RelationshipHeadsExtensionMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
