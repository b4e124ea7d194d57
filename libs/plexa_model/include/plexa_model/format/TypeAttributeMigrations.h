#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade steps to format versions 15 to 21: labels marked adjusted, type attributes gathered
// under "attributes", and caption styles, alignments, colour schemes and label styles brought to
// today's values. Each rewrites the root record in place.

// Every relationship label gets "adjustmentState" 1: older labels were all placed by hand.
struct V15_RelationshipLabelAdjustmentStateMigration {
  static void migrate(records::Record& rootRecord);
};

// An element type's "shape", "colorScheme" and "captionStyle" move into "attributes".
struct V16_ElementTypeAttributesMigration {
  static void migrate(records::Record& rootRecord);
};

// A relationship type's "lineStyle", "sourceHeadKind" and "targetHeadKind" move into "attributes".
struct V17_RelationshipTypeAttributesMigration {
  static void migrate(records::Record& rootRecord);
};

// An element type's caption style number becomes {"fontOptions"}.
struct V18_ElementCaptionStyleFontOptionsMigration {
  static void migrate(records::Record& rootRecord);
};

// Every element type's caption style gets "alignment" center, how captions were drawn before.
struct V19_ElementCaptionAlignmentMigration {
  static void migrate(records::Record& rootRecord);
};

// Element colour schemes are renumbered in today's order.
struct V20_ElementColorSchemeReorderMigration {
  static void migrate(records::Record& rootRecord);
};

// Every relationship type gets a label style without font options.
struct V21_RelationshipLabelStyleMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
