#include "vellox/scene/Component.h"

#include <type_traits>
#include <typeinfo>

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {

// ---- Boxes ------------------------------------------------------------------------------

namespace {

// A box holding its own handle, which views the value of the kind the box is made for.
class BuiltinComponentBox : public detail::ComponentBoxBase {
 public:
  const BuiltinRelativeComponent& handle() const { return handle_; }

 protected:
  // The handle of a box of one kind, viewing the kind's value through an uncounted reference.
  template <class Kind>
  explicit BuiltinComponentBox(const Kind* value) : handle_(handleViewing(value, this)) {}

 private:
  template <class Kind>
  static BuiltinRelativeComponent handleViewing(const Kind* value, const detail::ComponentBoxBase* box) {
    auto reference = detail::BoxReference<Kind>::borrowing(value, box);
    if constexpr (std::is_same_v<Kind, CompositeComponent::Content>)
      return BuiltinRelativeComponent::composite(CompositeComponent(std::move(reference)));
    else if constexpr (std::is_constructible_v<PrimitiveComponent, detail::BoxReference<Kind>>)
      return BuiltinRelativeComponent::primitive(PrimitiveComponent(std::move(reference)));
    else
      return BuiltinRelativeComponent::container(ContainerComponent(std::move(reference)));
  }

  BuiltinRelativeComponent handle_;
};

// One allocation per component, sized for its kind.
template <class Kind>
class BuiltinComponentBoxOf final : public BuiltinComponentBox {
 public:
  explicit BuiltinComponentBoxOf(Kind&& value) : BuiltinComponentBox(&value_), value_(std::move(value)) {}

  const Kind& value() const { return value_; }

 private:
  Kind value_;
};

// The box the component's case already lives in.
const BuiltinComponentBox* existingBoxOf(const BuiltinRelativeComponent& component) {
  return component.visit([](const auto& kind) { return static_cast<const BuiltinComponentBox*>(kind.box()); });
}

}  // namespace

template <class Kind>
detail::BoxReference<Kind> detail::boxComponent(Kind value) {
  const auto* box = new BuiltinComponentBoxOf<Kind>(std::move(value));
  return detail::BoxReference<Kind>::adopting(&box->value(), box);
}

template detail::BoxReference<ShapeComponent> detail::boxComponent(ShapeComponent);
template detail::BoxReference<PathComponent> detail::boxComponent(PathComponent);
template detail::BoxReference<TextComponent> detail::boxComponent(TextComponent);
template detail::BoxReference<ImageComponent> detail::boxComponent(ImageComponent);
template detail::BoxReference<TilePatternComponent> detail::boxComponent(TilePatternComponent);
template detail::BoxReference<HitAreaComponent> detail::boxComponent(HitAreaComponent);
template detail::BoxReference<TransparentComponent> detail::boxComponent(TransparentComponent);
template detail::BoxReference<ShadowComponent> detail::boxComponent(ShadowComponent);
template detail::BoxReference<ClipComponent> detail::boxComponent(ClipComponent);
template detail::BoxReference<InsetComponent> detail::boxComponent(InsetComponent);
template detail::BoxReference<ScaleComponent> detail::boxComponent(ScaleComponent);
template detail::BoxReference<CompositeComponent::Content> detail::boxComponent(CompositeComponent::Content);

// ---- RelativeComponent ------------------------------------------------------------------

RelativeComponent RelativeComponent::custom(std::shared_ptr<const CustomComponent> component) {
  RelativeComponent result;
  result.custom_ = std::move(component);
  return result;
}

RelativeComponent RelativeComponent::builtin(BuiltinRelativeComponent component) {
  // Every built-in kind lives in a box with its handle already: the box is shared, not made again.
  const BuiltinComponentBox* box = existingBoxOf(component);
  box->retain();
  RelativeComponent result;
  result.builtin_ = detail::BoxReference<BuiltinRelativeComponent>::adopting(&box->handle(), box);
  return result;
}

Size RelativeComponent::size() const {
  // Custom components are followed without recursion: chains of them can be long.
  const RelativeComponent* current = this;
  while (current->custom_) current = &current->custom_->component();
  return current->builtin_->size();
}

Component RelativeComponent::asComponent() const { return Component::relative(*this); }

std::string RelativeComponent::debugDescription() const {
  return visit([](const auto& component) { return component.debugDescription(); });
}

bool RelativeComponent::operator==(const RelativeComponent& other) const {
  if (custom_ || other.custom_) {
    if (!custom_ || !other.custom_) return false;
    return custom_ == other.custom_ || *custom_ == *other.custom_;
  }
  return builtin_.get() == other.builtin_.get() || *builtin_ == *other.builtin_;
}

bool CustomComponent::operator==(const CustomComponent& other) const {
  return typeid(*this) == typeid(other) && body_ == other.body_;
}

// ---- AbsoluteComponent ------------------------------------------------------------------

RenderOperation AbsoluteComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return RenderOperation::translate(position_.vector(), std::move(childOperations));
}

BuiltinNodeOfOneComponent AbsoluteComponent::asBuiltinNodeOfOneComponent() const {
  return BuiltinNodeOfOneComponent::absolute(*this);
}
BuiltinNodeComponent AbsoluteComponent::asBuiltinNodeComponent() const {
  return BuiltinNodeComponent::nodeOfOne(asBuiltinNodeOfOneComponent());
}
NodeComponent AbsoluteComponent::asNodeComponent() const { return NodeComponent::builtin(asBuiltinNodeComponent()); }
Component AbsoluteComponent::asComponent() const { return Component::absolute(*this); }

std::string AbsoluteComponent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent("absolute").addBodyComponent("position", position_).build();
}

AbsoluteComponent absolute(RelativeComponent component) { return AbsoluteComponent(Point::zero, std::move(component)); }

AbsoluteComponent absolute(const Point& position, RelativeComponent component) {
  return AbsoluteComponent(position, std::move(component));
}

AbsoluteComponent AnyCanvasObject::provideComponent() const { return object_->provideComponent(); }

// ---- Protocol defaults ------------------------------------------------------------------

template <class Self>
BuiltinRelativeComponent ContainerComponentDefaults<Self>::asBuiltinRelativeComponent() const {
  return BuiltinRelativeComponent::container(self().asContainerComponent());
}
template <class Self>
BuiltinNodeOfOneComponent ContainerComponentDefaults<Self>::asBuiltinNodeOfOneComponent() const {
  return BuiltinNodeOfOneComponent::container(self().asContainerComponent());
}
template <class Self>
BuiltinNodeComponent ContainerComponentDefaults<Self>::asBuiltinNodeComponent() const {
  return BuiltinNodeComponent::nodeOfOne(asBuiltinNodeOfOneComponent());
}
template <class Self>
RelativeComponent ContainerComponentDefaults<Self>::asRelativeComponent() const {
  return RelativeComponent::builtin(asBuiltinRelativeComponent());
}
template <class Self>
NodeComponent ContainerComponentDefaults<Self>::asNodeComponent() const {
  return NodeComponent::builtin(asBuiltinNodeComponent());
}
template <class Self>
Component ContainerComponentDefaults<Self>::asComponent() const {
  return Component::relative(asRelativeComponent());
}

template class ContainerComponentDefaults<HitAreaComponent>;
template class ContainerComponentDefaults<TransparentComponent>;
template class ContainerComponentDefaults<ShadowComponent>;
template class ContainerComponentDefaults<ClipComponent>;
template class ContainerComponentDefaults<InsetComponent>;
template class ContainerComponentDefaults<ScaleComponent>;
template class ContainerComponentDefaults<ContainerComponent>;

template <class Self>
BuiltinRelativeComponent PrimitiveComponentDefaults<Self>::asBuiltinRelativeComponent() const {
  return BuiltinRelativeComponent::primitive(self().asPrimitiveComponent());
}
template <class Self>
RelativeComponent PrimitiveComponentDefaults<Self>::asRelativeComponent() const {
  return RelativeComponent::builtin(asBuiltinRelativeComponent());
}
template <class Self>
Component PrimitiveComponentDefaults<Self>::asComponent() const {
  return Component::relative(asRelativeComponent());
}

template class PrimitiveComponentDefaults<ShapeComponent>;
template class PrimitiveComponentDefaults<PathComponent>;
template class PrimitiveComponentDefaults<TextComponent>;
template class PrimitiveComponentDefaults<ImageComponent>;
template class PrimitiveComponentDefaults<TilePatternComponent>;
template class PrimitiveComponentDefaults<PrimitiveComponent>;

// ---- CompositeComponent's views ---------------------------------------------------------

BuiltinRelativeComponent CompositeComponent::asBuiltinRelativeComponent() const {
  return BuiltinRelativeComponent::composite(*this);
}
BuiltinNodeComponent CompositeComponent::asBuiltinNodeComponent() const { return BuiltinNodeComponent::composite(*this); }
RelativeComponent CompositeComponent::asRelativeComponent() const {
  return RelativeComponent::builtin(asBuiltinRelativeComponent());
}
NodeComponent CompositeComponent::asNodeComponent() const { return NodeComponent::builtin(asBuiltinNodeComponent()); }
Component CompositeComponent::asComponent() const { return Component::relative(asRelativeComponent()); }

// ---- Unions -----------------------------------------------------------------------------

Size BuiltinRelativeComponent::size() const {
  return visit([](const auto& component) -> Size { return component.size(); });
}
Component BuiltinRelativeComponent::asComponent() const { return Component::relative(asRelativeComponent()); }
std::string BuiltinRelativeComponent::debugDescription() const {
  return visit([](const auto& component) { return component.debugDescription(); });
}

Size BuiltinNodeOfOneComponent::size() const {
  return visit([](const auto& component) -> Size { return component.size(); });
}
const RelativeComponent& BuiltinNodeOfOneComponent::component() const {
  return visit([](const auto& node) -> const RelativeComponent& { return node.component(); });
}
Point BuiltinNodeOfOneComponent::convertPointToChild(const Point& point) const {
  return visit([&](const auto& node) { return node.convertPointToChild(point); });
}
Rect BuiltinNodeOfOneComponent::convertRectToChild(const Rect& rect) const {
  return visit([&](const auto& node) { return node.convertRectToChild(rect); });
}
Point BuiltinNodeOfOneComponent::convertPointFromChild(const Point& point) const {
  return visit([&](const auto& node) { return node.convertPointFromChild(point); });
}
Rect BuiltinNodeOfOneComponent::convertRectFromChild(const Rect& rect) const {
  return visit([&](const auto& node) { return node.convertRectFromChild(rect); });
}
bool BuiltinNodeOfOneComponent::requiresRenderOfChildSubtree() const {
  return visit([](const auto& node) { return node.requiresRenderOfChildSubtree(); });
}
RenderOperation BuiltinNodeOfOneComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return visit([&](const auto& node) { return node.generateRenderOperation(std::move(childOperations)); });
}
BuiltinNodeComponent BuiltinNodeOfOneComponent::asBuiltinNodeComponent() const {
  return BuiltinNodeComponent::nodeOfOne(*this);
}
NodeComponent BuiltinNodeOfOneComponent::asNodeComponent() const {
  return NodeComponent::builtin(asBuiltinNodeComponent());
}
Component BuiltinNodeOfOneComponent::asComponent() const {
  return visit([](const auto& node) { return node.asComponent(); });
}
std::string BuiltinNodeOfOneComponent::debugDescription() const {
  return visit([](const auto& node) { return node.debugDescription(); });
}

Size BuiltinNodeComponent::size() const {
  return visit([](const auto& node) -> Size { return node.size(); });
}
RenderOperation BuiltinNodeComponent::generateRenderOperation(RenderOperation::Operations childOperations) const {
  return visit([&](const auto& node) { return node.generateRenderOperation(std::move(childOperations)); });
}
NodeComponent BuiltinNodeComponent::asNodeComponent() const { return NodeComponent::builtin(*this); }
Component BuiltinNodeComponent::asComponent() const {
  return visit([](const auto& node) { return node.asComponent(); });
}
std::string BuiltinNodeComponent::debugDescription() const {
  return visit([](const auto& node) { return node.debugDescription(); });
}

Size NodeComponent::size() const {
  return visit([](const auto& node) -> Size { return node.size(); });
}
Component NodeComponent::asComponent() const {
  if (isCustom()) return Component::relative(RelativeComponent::custom(std::get<1>(value_)));
  return builtinComponent().asComponent();
}
std::string NodeComponent::debugDescription() const {
  return visit([](const auto& node) { return node.debugDescription(); });
}
bool NodeComponent::operator==(const NodeComponent& other) const {
  if (isCustom() != other.isCustom()) return false;
  if (!isCustom()) return builtinComponent() == other.builtinComponent();
  return std::get<1>(value_) == std::get<1>(other.value_) || customComponent() == other.customComponent();
}

Size Component::size() const {
  return visit([](const auto& component) -> Size { return component.size(); });
}
std::string Component::debugDescription() const {
  return visit([](const auto& component) { return component.debugDescription(); });
}

}  // namespace vellox
