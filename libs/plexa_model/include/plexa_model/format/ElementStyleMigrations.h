#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade steps to format versions 8 to 10. Each rewrites the root record in place.

// Caption styles arrived without a change to the stored layout; the step exists to keep the chain whole.
struct V08_ElementCaptionStylesMigration {
  static void migrate(records::Record& rootRecord);
};

// Every element type gets a shape, the rectangle that all older types were drawn as.
struct V09_ElementShapesMigration {
  static void migrate(records::Record& rootRecord);
};

// An element's "captionInsets" {"horizontal", "vertical"} becomes "captionInset" {"width", "height"}.
struct V10_SubGridEdgeInsetsToSizeMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
