#pragma once

#include <string>
#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/Theme.h"
#include "records/values/Record.h"

namespace plexa_model {

// What a document file holds: the diagram. The theme is not stored.
struct DocumentContent {
  static constexpr std::string_view debugTypeName = "DocumentContent";

  Diagram diagram;

  explicit DocumentContent(Diagram diagram) : diagram(std::move(diagram)) {}

  // Always the default theme.
  const Theme& theme() const { return Theme::default_(); }

  // {"diagram": diagram record}; other keys are ignored on reading.
  records::Record makeRecord() const;
  static DocumentContent fromRecord(const records::Record& record);
  // The same for a root record the format migrations have just upgraded: route ends the upgrade
  // left off their elements are re-routed to them (see diagramFromUpgradedRecord).
  static DocumentContent fromUpgradedRecord(const records::Record& record);

  // For logs only.
  std::string debugDescription() const;
};

}  // namespace plexa_model
