#include "plexa_core/events/TextEditorConfiguration.h"

#include <optional>

#include "plexa_core/canvas/ScalableTextComponent.h"
#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasTraversalOptions.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RelativeComponent.h"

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

namespace {

// Whether the first editable text of the instance in the object is being edited. The canvas
// draws an element's caption as editable text whether or not it is edited; only an edited one
// lies under the editor.
class EditedTextComponentVisitor {
 public:
  explicit EditedTextComponentVisitor(const EditableTextInstance& instance) : instance_(instance) {}

  void visitComponent(const vellox::Component& component, const vellox::Point&, bool& shouldTerminate) {
    const auto* relative = component.getIf<vellox::RelativeComponent>();
    if (relative == nullptr || !relative->isCustom()) return;
    const auto* editable = dynamic_cast<const EditableTextComponent*>(&relative->customComponent());
    if (editable == nullptr || !(editable->instance() == instance_)) return;
    isEditing_ = editable->isEditing();
    shouldTerminate = true;
  }

  bool isEditing() const { return isEditing_; }

 private:
  const EditableTextInstance& instance_;
  bool isEditing_ = false;
};

class EditedTextCanvasVisitor {
 public:
  using ComponentVisitor = EditedTextComponentVisitor;

  explicit EditedTextCanvasVisitor(const EditableTextInstance& instance) : instance_(instance) {}

  void visitObject(const vellox::CanvasObjectIdentifier&,
                   const vellox::VisitRootComponent<ComponentVisitor>& visitRootComponent, bool& shouldTerminate) {
    ComponentVisitor componentVisitor(instance_);
    visitRootComponent(componentVisitor);
    isEditing_ = componentVisitor.isEditing();
    shouldTerminate = true;
  }

  bool isEditing() const { return isEditing_; }

 private:
  const EditableTextInstance& instance_;
  bool isEditing_ = false;
};

bool isTextInstanceEdited(const vellox::Canvas& canvas, const EditableTextInstance& instance) {
  const vellox::CanvasTraversalOptions options(
      vellox::CanvasTraversalScope::objects({instance.canvasObjectIdentifier()}),
      vellox::CanvasTraversalSiblingsOrdering::frontToBack, std::nullopt);
  EditedTextCanvasVisitor visitor(instance);
  canvas.traversePostOrder(options, visitor);
  return visitor.isEditing();
}

}  // namespace

bool textEditorContainsPoint(const vellox::Canvas& canvas, const EditableTextInstance& instance,
                             const vellox::Point& point) {
  if (!isTextInstanceEdited(canvas, instance)) return false;
  const std::optional<TextEditorParameters> parameters = extractTextEditorParameters(canvas, instance);
  return parameters.has_value() && parameters->geometry.contains(point);
}

}  // namespace plexa_core
