#include "plexa_core/canvas/TypeEditorPreviewContentComponent.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipLabelPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"
#include "plexa_core/canvas/TypeEditorPreviewElementTypeComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewMultipleSelectionComponent.h"
#include "plexa_core/canvas/TypeEditorPreviewRelationshipTypeComponent.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "toolwerk/FatalError.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

vellox::StrokeStyle previewDebugStroke(const vellox::Color& color) {
  return vellox::StrokeStyle(color, 1.0f, vellox::defaultLineCap, vellox::LineJoin::default_(), std::nullopt);
}

vellox::RelativeComponent previewContentBody(const vellox::AbsoluteComponent& innerComponent, float maxHeight,
                                             bool showDebugRects) {
  const vellox::Rect frame = innerComponent.frame();
  // Reaching as far from the origin on both sides as the drawing does on either, so a drawing
  // that reaches further left or up than right or down is not clipped.
  const float a = std::max(std::abs(frame.minX()), std::abs(frame.maxX()));
  const float b = std::max(std::abs(frame.minY()), std::abs(frame.maxY()));
  const vellox::Rect box = vellox::Rect::fromMinMax(-a, -b, a, b);
  const vellox::Vector offset(box.center(), frame.center());
  const vellox::Size size(box.width(), std::min(maxHeight, box.height()));

  vellox::AbsoluteComponent content = vellox::absolute(vellox::center(size, offset, innerComponent.component()));
  std::optional<vellox::AbsoluteComponent> debugOutlines = vellox::build(showDebugRects, [&] {
    const vellox::ShapeComponent enclosing =
        vellox::rect(innerComponent.size(), vellox::defaultShapeFillSpan, std::nullopt,
                     previewDebugStroke(TypeEditorPreviewContentComponent::enclosingDebugRectColor()));
    return vellox::absolute(vellox::backgroundStroke(
        previewDebugStroke(TypeEditorPreviewContentComponent::alignmentDebugRectColor()),
        vellox::center(size, offset, enclosing)));
  });
  return vellox::composite(size, {std::move(content), std::move(debugOutlines)});
}

}  // namespace

const vellox::Color& TypeEditorPreviewContentComponent::enclosingDebugRectColor() {
  static const vellox::Color color = vellox::Color::blue_.withAlpha(0.5);
  return color;
}

const vellox::Color& TypeEditorPreviewContentComponent::alignmentDebugRectColor() { return vellox::Color::red_; }

TypeEditorPreviewContentComponent::TypeEditorPreviewContentComponent(vellox::AbsoluteComponent innerComponent,
                                                                     float maxHeight, bool showDebugRects)
    : CustomComponentOf(previewContentBody(innerComponent, maxHeight, showDebugRects)),
      innerComponent_(std::move(innerComponent)),
      maxHeight_(maxHeight),
      showDebugRects_(showDebugRects) {}

TypeEditorPreviewContentComponentBuilder::TypeEditorPreviewContentComponentBuilder(
    TypeEditorPreviewStrings strings, TypeEditorPreviewDimensions dimensions, plexa_model::ThemeValues themeValues,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer)
    : strings_(std::move(strings)),
      dimensions_(dimensions),
      themeValues_(std::move(themeValues)),
      textMeasurer_(std::move(textMeasurer)) {
  toolwerk::precondition(textMeasurer_ != nullptr, "A type-editor preview builder needs a text measurer");
}

const plexa_model::GridPoint& TypeEditorPreviewContentComponentBuilder::relationshipPreviewSourceElementCenter() {
  static const plexa_model::GridPoint point(-6, 5);
  return point;
}

const plexa_model::GridPoint& TypeEditorPreviewContentComponentBuilder::relationshipPreviewTargetElementCenter() {
  static const plexa_model::GridPoint point(6, -5);
  return point;
}

const plexa_model::ElementAnchor& TypeEditorPreviewContentComponentBuilder::relationshipPreviewSourceElementAnchor() {
  static const plexa_model::ElementAnchor anchor(plexa_model::GridRectEdge::top);
  return anchor;
}

const plexa_model::ElementAnchor& TypeEditorPreviewContentComponentBuilder::relationshipPreviewTargetElementAnchor() {
  static const plexa_model::ElementAnchor anchor(plexa_model::GridRectEdge::bottom);
  return anchor;
}

TypeEditorPreviewContentComponent TypeEditorPreviewContentComponentBuilder::makeComponent(
    const TypeEditorPreviewContent& content, bool showDebugRects) const {
  vellox::AbsoluteComponent inner = content.visit([&](const auto& value) {
    using Case = std::decay_t<decltype(value)>;
    if constexpr (std::is_same_v<Case, TypeEditorPreviewContent::ElementType>)
      return makeElementTypeInnerComponent(value.attributes);
    else if constexpr (std::is_same_v<Case, TypeEditorPreviewContent::RelationshipType>)
      return makeRelationshipTypeInnerComponent(value.attributes);
    else
      return makeMultipleSelectionInnerComponent();
  });
  return TypeEditorPreviewContentComponent(std::move(inner), dimensions_.height, showDebugRects);
}

vellox::AbsoluteComponent TypeEditorPreviewContentComponentBuilder::makeElementTypeInnerComponent(
    const plexa_model::ElementTypeAttributes& attributes) const {
  const CanvasScaleContext scaleContext = dimensions_.gridDimensions.makeScaleContext();
  const ElementTypedPreviewDescriptor descriptor = ElementTypedPreviewDescriptor::typeEditor(
      plexa_model::GridPoint(0, 0), attributes, strings_.objectStrings.elementCaptionPreviewString);
  const auto layout =
      TypeEditorPreviewElementTypeComponentLayout::computeFor(descriptor, attributes, scaleContext, *textMeasurer_);
  return vellox::absolute(layout, [&](const TypeEditorPreviewElementTypeComponentLayout& relative) {
    return TypeEditorPreviewElementTypeComponent(relative, descriptor, themeValues_);
  });
}

vellox::AbsoluteComponent TypeEditorPreviewContentComponentBuilder::makeRelationshipTypeInnerComponent(
    const plexa_model::RelationshipTypeAttributes& attributes) const {
  const plexa_model::ElementGeometry sourceGeometry =
      plexa_model::computeDefaultElementGeometry(relationshipPreviewElementShape, relationshipPreviewSourceElementCenter());
  const plexa_model::ElementGeometry targetGeometry =
      plexa_model::computeDefaultElementGeometry(relationshipPreviewElementShape, relationshipPreviewTargetElementCenter());
  const std::vector<plexa_model::GridRect> elementFrames{sourceGeometry.frame, targetGeometry.frame};

  const plexa_model::ElementAnchor& sourceAnchor = relationshipPreviewSourceElementAnchor();
  const plexa_model::ElementAnchor& targetAnchor = relationshipPreviewTargetElementAnchor();
  const plexa_model::GridPort sourcePort =
      sourceGeometry.portForAnchor(sourceAnchor, plexa_model::GridRectEdgeDirection::outwards);
  const plexa_model::GridPort targetPort =
      targetGeometry.portForAnchor(targetAnchor, plexa_model::GridRectEdgeDirection::outwards);

  const auto attached = [](const plexa_model::ElementAnchor& anchor, const plexa_model::ElementGeometry& geometry) {
    return plexa_model::RelationshipEndInteractiveAttachmentDescriptor::attached(
        plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor{
            plexa_model::ElementInteractiveAnchor::edge(anchor), geometry, relationshipPreviewElementShape});
  };
  const RelationshipTypedPreviewDescriptor descriptor{
      RelationshipTypedPreviewKind::typeEditor,
      plexa_model::RelationshipGeometry(sourcePort, targetPort),
      attached(sourceAnchor, sourceGeometry),
      attached(targetAnchor, targetGeometry),
      attributes,
      RelationshipLabelPreviewDescriptor::sample(strings_.objectStrings.relationshipLabelPreviewString)};

  const auto layout = TypeEditorPreviewRelationshipTypeComponentLayout::computeFor(
      descriptor, elementFrames, dimensions_.gridDimensions, *textMeasurer_);
  return vellox::absolute(layout, [&](const TypeEditorPreviewRelationshipTypeComponentLayout& relative) {
    return TypeEditorPreviewRelationshipTypeComponent(relative, descriptor, themeValues_);
  });
}

vellox::AbsoluteComponent TypeEditorPreviewContentComponentBuilder::makeMultipleSelectionInnerComponent() const {
  const std::string& string = strings_.labelStrings.multipleSelectionString;
  const auto layout = TypeEditorPreviewMultipleSelectionComponentLayout::computeFor(
      string, dimensions_.gridDimensions.spacing, *textMeasurer_);
  return vellox::absolute(layout, [&](const TypeEditorPreviewMultipleSelectionComponentLayout& relative) {
    return TypeEditorPreviewMultipleSelectionComponent(relative, string, themeValues_);
  });
}

}  // namespace plexa_core
