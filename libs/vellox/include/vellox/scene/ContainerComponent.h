#pragma once

// The containers: components of exactly one child that change how it is placed, drawn or
// hit. Each maps points and rectangles between its own coordinates and its child's and wraps
// the child's render operations into one operation.

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/ComponentProtocols.h"
#include "vellox/scene/HitArea.h"
#include "vellox/scene/Mask.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/TaggedUnion.h"
#include "vellox/scene/detail/ComponentBox.h"

namespace vellox {

// A container as large as its child that neither moves nor scales it: the child shares its
// coordinates.
template <class Self>
class ChildAlignedContainerDefaults : public ContainerComponentDefaults<Self> {
 public:
  Size size() const { return static_cast<const Self&>(*this).component().size(); }
  Point convertPointToChild(const Point& point) const { return point; }
  Rect convertRectToChild(const Rect& rect) const { return rect; }
  Point convertPointFromChild(const Point& point) const { return point; }
  Rect convertRectFromChild(const Rect& rect) const { return rect; }

  bool operator==(const ChildAlignedContainerDefaults&) const = default;
};

// Marks its child's area as a hit area: hit tests that end inside report `hitArea`.
class HitAreaComponent : public ChildAlignedContainerDefaults<HitAreaComponent> {
 public:
  HitAreaComponent(AnyHitArea hitArea, RelativeComponent component)
      : hitArea_(std::move(hitArea)), component_(std::move(component)) {}

  const AnyHitArea& hitArea() const { return hitArea_; }
  const RelativeComponent& component() const { return component_; }

  bool requiresRenderOfChildSubtree() const { return false; }
  // A clip to the bounds.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const HitAreaComponent&) const = default;

 private:
  AnyHitArea hitArea_;
  RelativeComponent component_;
};

// Draws its child as one layer with an opacity.
class TransparentComponent : public ChildAlignedContainerDefaults<TransparentComponent> {
 public:
  TransparentComponent(double alpha, RelativeComponent component) : alpha_(alpha), component_(std::move(component)) {}

  double alpha() const { return alpha_; }
  const RelativeComponent& component() const { return component_; }

  bool requiresRenderOfChildSubtree() const { return false; }
  // alpha around one layer around the child's operations.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const TransparentComponent&) const = default;

 private:
  double alpha_;
  RelativeComponent component_;
};

// Draws a shadow behind its child, grown by the room the shadow needs on each side.
class ShadowComponent : public ContainerComponentDefaults<ShadowComponent> {
 public:
  // The size is the child's grown by the shadow's insets; the child sits at their left and
  // top.
  ShadowComponent(Shadow shadow, RelativeComponent component);

  const Shadow& shadow() const { return shadow_; }
  const Size& size() const { return size_; }
  const RelativeComponent& component() const { return component_; }

  Point convertPointToChild(const Point& point) const { return {point.x - childOffset_.dx, point.y - childOffset_.dy}; }
  Rect convertRectToChild(const Rect& rect) const { return rect.translated(Vector::zero - childOffset_); }
  Point convertPointFromChild(const Point& point) const { return {point.x + childOffset_.dx, point.y + childOffset_.dy}; }
  Rect convertRectFromChild(const Rect& rect) const { return rect.translated(childOffset_); }
  // A shadow needs all of its content, also where the content lies outside a dirty region.
  bool requiresRenderOfChildSubtree() const { return true; }
  // clip to the bounds, around shadow, around layer, around translate by the child offset.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const ShadowComponent&) const = default;

 private:
  Shadow shadow_;
  Size size_;
  RelativeComponent component_;
  // Derived from the shadow at construction.
  Vector childOffset_;
};

// Restricts its child's drawing to a mask; hit tests are not clipped.
class ClipComponent : public ChildAlignedContainerDefaults<ClipComponent> {
 public:
  ClipComponent(Mask mask, RelativeComponent component) : mask_(std::move(mask)), component_(std::move(component)) {}

  const Mask& mask() const { return mask_; }
  const RelativeComponent& component() const { return component_; }

  // A clip needs all of its content, also where the content lies outside a dirty region.
  bool requiresRenderOfChildSubtree() const { return true; }
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const ClipComponent&) const = default;

 private:
  Mask mask_;
  RelativeComponent component_;
};

// Which construction made an inset component.
enum class InsetComponentLabel { padding, margin, center };
// The raw value: "padding", "margin" or "center".
std::string_view toString(InsetComponentLabel label);
std::optional<InsetComponentLabel> insetComponentLabel(std::string_view rawValue);

// Places its child inside insets, at (left, top), and cuts the child's drawing at the child's
// own bounds.
class InsetComponent : public ContainerComponentDefaults<InsetComponent> {
 public:
  // The given size; the child is made for the size within the insets, which is not clamped.
  template <class Provide>
    requires std::invocable<Provide&, const Size&>
  static InsetComponent padding(const EdgeInsets& insets, const Size& size, Provide&& provideComponent) {
    const Size inner(size.width - (insets.right() + insets.left()), size.height - (insets.top() + insets.bottom()));
    return InsetComponent(insets, InsetComponentLabel::padding, size, RelativeComponent(provideComponent(inner)));
  }
  // The child's size grown by the insets.
  static InsetComponent margin(const EdgeInsets& insets, RelativeComponent component);
  // The child centred in `size`, then moved by `offset`; a larger child overhangs equally on
  // both sides.
  static InsetComponent center(const Size& size, const Vector& offset, RelativeComponent component);

  const EdgeInsets& insets() const { return insets_; }
  InsetComponentLabel label() const { return label_; }
  const Size& size() const { return size_; }
  const RelativeComponent& component() const { return component_; }

  Point convertPointToChild(const Point& point) const { return {point.x - insets_.left(), point.y - insets_.top()}; }
  Rect convertRectToChild(const Rect& rect) const { return rect.translated(Vector(-insets_.left(), -insets_.top())); }
  Point convertPointFromChild(const Point& point) const { return {point.x + insets_.left(), point.y + insets_.top()}; }
  Rect convertRectFromChild(const Rect& rect) const { return rect.translated(Vector(insets_.left(), insets_.top())); }
  bool requiresRenderOfChildSubtree() const { return false; }
  // translate by (left, top) around a clip to the child's bounds.
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const InsetComponent&) const = default;

 private:
  InsetComponent(const EdgeInsets& insets, InsetComponentLabel label, const Size& size, RelativeComponent component)
      : insets_(insets), label_(label), size_(size), component_(std::move(component)) {}

  EdgeInsets insets_;
  InsetComponentLabel label_;
  Size size_;
  RelativeComponent component_;
};

// Draws its child scaled by a factor; the child's coordinates are the container's divided by
// the factor.
class ScaleComponent : public ContainerComponentDefaults<ScaleComponent> {
 public:
  // The factor must not be zero: mapping into the child divides by it.
  ScaleComponent(float factor, const Size& size, RelativeComponent component);

  float factor() const { return factor_; }
  const Size& size() const { return size_; }
  const RelativeComponent& component() const { return component_; }

  // The products get + 0, so a negative zero comes out positive.
  Point convertPointToChild(const Point& point) const;
  // Neither standardized nor tested for null.
  Rect convertRectToChild(const Rect& rect) const;
  Point convertPointFromChild(const Point& point) const;
  Rect convertRectFromChild(const Rect& rect) const;
  bool requiresRenderOfChildSubtree() const { return false; }
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  ContainerComponent asContainerComponent() const;
  std::string debugDescription() const;

  bool operator==(const ScaleComponent&) const = default;

 private:
  float factor_;
  Size size_;
  RelativeComponent component_;
};

// Any container. Every requirement is answered by the container in the active case.
// Each case lives in a box of its own size; copies share it.
class ContainerComponent
    : public detail::BoxedTaggedUnion<HitAreaComponent, TransparentComponent, ShadowComponent, ClipComponent,
                                      InsetComponent, ScaleComponent>,
      public ContainerComponentDefaults<ContainerComponent> {
 public:
  static ContainerComponent hitArea(HitAreaComponent value) { return ContainerComponent(std::move(value)); }
  static ContainerComponent transparent(TransparentComponent value) { return ContainerComponent(std::move(value)); }
  static ContainerComponent shadow(ShadowComponent value) { return ContainerComponent(std::move(value)); }
  static ContainerComponent clip(ClipComponent value) { return ContainerComponent(std::move(value)); }
  static ContainerComponent inset(InsetComponent value) { return ContainerComponent(std::move(value)); }
  static ContainerComponent scale(ScaleComponent value) { return ContainerComponent(std::move(value)); }

  using ContainerComponentDefaults<ContainerComponent>::bounds;

  Size size() const;
  const RelativeComponent& component() const;
  Point convertPointToChild(const Point& point) const;
  Rect convertRectToChild(const Rect& rect) const;
  Point convertPointFromChild(const Point& point) const;
  Rect convertRectFromChild(const Rect& rect) const;
  bool requiresRenderOfChildSubtree() const;
  RenderOperation generateRenderOperation(RenderOperationList childOperations) const;

  const ContainerComponent& asContainerComponent() const { return *this; }
  std::string debugDescription() const;

  bool operator==(const ContainerComponent& other) const {
    return static_cast<const BoxedTaggedUnion&>(*this) == static_cast<const BoxedTaggedUnion&>(other);
  }

  using BoxedTaggedUnion::BoxedTaggedUnion;
};

}  // namespace vellox
