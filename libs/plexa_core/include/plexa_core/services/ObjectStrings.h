#pragma once

#include <string>

namespace plexa_core {

// The localized placeholder texts that canvas objects and previews draw; the application and
// the command-line tools fill it from their string tables.
struct ObjectStrings {
  // Drawn in an element whose caption is empty.
  std::string elementCaptionPlaceholderString;
  // The caption of sample elements in previews.
  std::string elementCaptionPreviewString;
  // The text of sample relationship labels in previews.
  std::string relationshipLabelPreviewString;

  bool operator==(const ObjectStrings&) const = default;
};

}  // namespace plexa_core
