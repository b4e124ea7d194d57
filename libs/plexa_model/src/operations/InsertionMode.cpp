#include "plexa_model/operations/InsertionMode.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string InsertionMode::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (std::optional<std::int64_t> requested = index()) builder.addBodyComponent(*requested);
  return builder.build();
}

}  // namespace plexa_model
