#include "plexa_core/events/TextEditorConfiguration.h"

#include <optional>

#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

TextEditorSelectionRequest TextEditorSelectionRequest::translated(const vellox::Vector& vector) const {
  if (const auto* caret = getIf<PutCaretAtPosition>()) return putCaretAtPosition(caret->position.translated(vector));
  if (const auto* word = getIf<SelectWordAtPosition>()) return selectWordAtPosition(word->position.translated(vector));
  return *this;
}

std::string TextEditorSelectionRequest::debugDescription() const {
  static constexpr std::string_view caseNames[] = {"putCaretAtPosition", "selectWordAtPosition", "none", "selectAll"};
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(debugTypeName).addLabelComponent(caseNames[case_.index()]);
  if (const auto* caret = getIf<PutCaretAtPosition>()) builder.addBodyComponent(caret->position);
  if (const auto* word = getIf<SelectWordAtPosition>()) builder.addBodyComponent(word->position);
  return builder.build();
}

std::string TextEditorInitialConfiguration::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("text", text_)
      .addBodyComponent("geometry", geometry_)
      .addBodyComponent("selectionRequest", selectionRequest_)
      .build();
}

bool textEditorContainsPoint(const vellox::Canvas& canvas, const EditableTextInstance& instance,
                             const vellox::Point& point) {
  // The extraction passes over a caption that is drawn but not edited.
  const std::optional<TextEditorParameters> parameters = extractTextEditorParameters(canvas, instance);
  return parameters.has_value() && parameters->geometry.contains(point);
}

}  // namespace plexa_core
