#include "plexa_core/canvas/TextEditorParametersVisitor.h"

#include <unordered_set>

#include "plexa_core/canvas/ScalableTextComponent.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/CanvasTraversalOptions.h"
#include "vellox/scene/RelativeComponent.h"

namespace plexa_core {

void TextEditorParametersComponentVisitor::visitComponent(const vellox::Component& component,
                                                          const vellox::Point& absolutePosition,
                                                          bool& shouldTerminate) {
  const auto* relative = component.getIf<vellox::RelativeComponent>();
  if (relative == nullptr || !relative->isCustom()) return;
  const auto* editable = dynamic_cast<const EditableTextComponent*>(&relative->customComponent());
  if (editable == nullptr || !(editable->instance() == instance_)) return;
  // Captions are drawn as editable text whether or not they are edited; only an edited one has
  // an editor over it.
  if (!editable->isEditing()) return;
  const float factor = editable->layout().factor();
  const vellox::TextContainer& container = editable->layout().baseLayout().container;
  const vellox::Size scaledSize(container.size().width * factor, container.size().height * factor);
  parameters_ = TextEditorParameters{editable->text(),
                                     TextEditorGeometry(vellox::Rect(absolutePosition, scaledSize), container, factor)};
  shouldTerminate = true;
}

void TextEditorParametersCanvasVisitor::visitObject(const vellox::CanvasObjectIdentifier&,
                                                    const vellox::VisitRootComponent<ComponentVisitor>& visitRootComponent,
                                                    bool& shouldTerminate) {
  ComponentVisitor componentVisitor(instance_);
  visitRootComponent(componentVisitor);
  if (!componentVisitor.parameters()) return;
  parameters_ = componentVisitor.parameters();
  shouldTerminate = true;
}

std::optional<TextEditorParameters> extractTextEditorParameters(const vellox::Canvas& canvas,
                                                                const EditableTextInstance& instance) {
  const vellox::CanvasTraversalOptions options(
      vellox::CanvasTraversalScope::objects({instance.canvasObjectIdentifier()}),
      vellox::CanvasTraversalSiblingsOrdering::frontToBack, std::nullopt);
  TextEditorParametersCanvasVisitor visitor(instance);
  canvas.traversePostOrder(options, visitor);
  return visitor.parameters();
}

}  // namespace plexa_core
