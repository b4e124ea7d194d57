#include "vellox/scene/ContainerComponent.h"

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

namespace {

Mask boundsMask(const Size& size) { return Mask::rect(Rect(Point::zero, size)); }

// label(unkeyed text, bounds=...).
std::string containerText(std::string_view label, const std::string& payloadText, const Rect& bounds) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(label)
      .addBodyComponent(payloadText)
      .addBodyComponent("bounds", bounds)
      .build();
}

}  // namespace

// ---- Hit area ---------------------------------------------------------------------------

RenderOperation HitAreaComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return RenderOperation::clip(boundsMask(size()), std::move(childOperations));
}

ContainerComponent HitAreaComponent::asContainerComponent() const { return ContainerComponent::hitArea(*this); }

std::string HitAreaComponent::debugDescription() const {
  return containerText("hitArea", hitArea_.debugDescription(), bounds());
}

// ---- Transparent ------------------------------------------------------------------------

RenderOperation TransparentComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  // The child is composed as one layer first, so the opacity applies to it as a whole.
  return RenderOperation::alpha(alpha_, {RenderOperation::layer(std::move(childOperations))});
}

ContainerComponent TransparentComponent::asContainerComponent() const { return ContainerComponent::transparent(*this); }

std::string TransparentComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("transparent")
      .addBodyComponent("alpha", alpha_)
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- Shadow -----------------------------------------------------------------------------

ShadowComponent::ShadowComponent(Shadow shadow, RelativeComponent component)
    : shadow_(std::move(shadow)), component_(std::move(component)) {
  const EdgeInsets insets = shadow_.layout().insets();
  const Size childSize = component_.size();
  size_ = Size(childSize.width + (insets.left() + insets.right()), childSize.height + (insets.top() + insets.bottom()));
  childOffset_ = Vector(insets.left(), insets.top());
}

RenderOperation ShadowComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return RenderOperation::clip(
      boundsMask(size_),
      {RenderOperation::shadow(
          shadow_, {RenderOperation::layer({RenderOperation::translate(childOffset_, std::move(childOperations))})})});
}

ContainerComponent ShadowComponent::asContainerComponent() const { return ContainerComponent::shadow(*this); }

std::string ShadowComponent::debugDescription() const { return containerText("shadow", valueText(shadow_), bounds()); }

// ---- Clip -------------------------------------------------------------------------------

RenderOperation ClipComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return RenderOperation::clip(mask_, std::move(childOperations));
}

ContainerComponent ClipComponent::asContainerComponent() const { return ContainerComponent::clip(*this); }

std::string ClipComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("clip")
      .addBodyComponent("mask", valueText(mask_))
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- Inset ------------------------------------------------------------------------------

std::string_view toString(InsetComponentLabel label) {
  switch (label) {
    case InsetComponentLabel::padding:
      return "padding";
    case InsetComponentLabel::margin:
      return "margin";
    case InsetComponentLabel::center:
      return "center";
  }
  return {};
}

std::optional<InsetComponentLabel> insetComponentLabel(std::string_view rawValue) {
  for (InsetComponentLabel label : {InsetComponentLabel::padding, InsetComponentLabel::margin, InsetComponentLabel::center})
    if (toString(label) == rawValue) return label;
  return std::nullopt;
}

InsetComponent InsetComponent::margin(const EdgeInsets& insets, RelativeComponent component) {
  const Size childSize = component.size();
  const Size size((insets.right() + insets.left()) + childSize.width, (insets.top() + insets.bottom()) + childSize.height);
  return InsetComponent(insets, InsetComponentLabel::margin, size, std::move(component));
}

InsetComponent InsetComponent::center(const Size& size, const Vector& offset, RelativeComponent component) {
  const Size childSize = component.size();
  const float horizontal = (size.width - childSize.width) * 0.5f;
  const float vertical = (size.height - childSize.height) * 0.5f;
  const EdgeInsets insets(vertical + offset.dy, horizontal - offset.dx, vertical - offset.dy, horizontal + offset.dx);
  return InsetComponent(insets, InsetComponentLabel::center, size, std::move(component));
}

RenderOperation InsetComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  // Cut at the child's own bounds: nothing the child draws reaches into the insets.
  return RenderOperation::translate(
      Vector(insets_.left(), insets_.top()),
      {RenderOperation::clip(boundsMask(component_.size()), std::move(childOperations))});
}

ContainerComponent InsetComponent::asContainerComponent() const { return ContainerComponent::inset(*this); }

std::string InsetComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(toString(label_))
      .addBodyComponent("insets", insets_)
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- Scale ------------------------------------------------------------------------------

ScaleComponent::ScaleComponent(float factor, const Size& size, RelativeComponent component)
    : factor_(factor), size_(size), component_(std::move(component)) {
  toolwerk::precondition(factor != 0, "A scale factor must not be zero");
}

Point ScaleComponent::convertPointToChild(const Point& point) const {
  // Multiplied by the reciprocal, formed once, rather than divided.
  const float reciprocal = 1 / factor_;
  return {reciprocal * point.x + 0.0f, reciprocal * point.y + 0.0f};
}

Rect ScaleComponent::convertRectToChild(const Rect& rect) const {
  const float reciprocal = 1 / factor_;
  return Rect(reciprocal * rect.origin.x + 0.0f, reciprocal * rect.origin.y + 0.0f, reciprocal * rect.size.width,
              reciprocal * rect.size.height);
}

Point ScaleComponent::convertPointFromChild(const Point& point) const {
  return {point.x * factor_ + 0.0f, point.y * factor_ + 0.0f};
}

Rect ScaleComponent::convertRectFromChild(const Rect& rect) const {
  return Rect(rect.origin.x * factor_ + 0.0f, rect.origin.y * factor_ + 0.0f, rect.size.width * factor_,
              rect.size.height * factor_);
}

RenderOperation ScaleComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return RenderOperation::scale(factor_, std::move(childOperations));
}

ContainerComponent ScaleComponent::asContainerComponent() const { return ContainerComponent::scale(*this); }

std::string ScaleComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("scale")
      .addBodyComponent("factor", factor_)
      .addBodyComponent("bounds", bounds())
      .build();
}

// ---- The union --------------------------------------------------------------------------

Size ContainerComponent::size() const {
  return visit([](const auto& container) -> Size { return container.size(); });
}
const RelativeComponent& ContainerComponent::component() const {
  return visit([](const auto& container) -> const RelativeComponent& { return container.component(); });
}
Point ContainerComponent::convertPointToChild(const Point& point) const {
  return visit([&](const auto& container) { return container.convertPointToChild(point); });
}
Rect ContainerComponent::convertRectToChild(const Rect& rect) const {
  return visit([&](const auto& container) { return container.convertRectToChild(rect); });
}
Point ContainerComponent::convertPointFromChild(const Point& point) const {
  return visit([&](const auto& container) { return container.convertPointFromChild(point); });
}
Rect ContainerComponent::convertRectFromChild(const Rect& rect) const {
  return visit([&](const auto& container) { return container.convertRectFromChild(rect); });
}
bool ContainerComponent::requiresRenderOfChildSubtree() const {
  return visit([](const auto& container) { return container.requiresRenderOfChildSubtree(); });
}
RenderOperation ContainerComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return visit([&](const auto& container) { return container.generateRenderOperation(std::move(childOperations)); });
}
std::string ContainerComponent::debugDescription() const {
  return visit([](const auto& container) { return container.debugDescription(); });
}

}  // namespace vellox
