#include "vellox_qt/rendering/ComponentView.h"

#include <cmath>

#include <QPainter>

#include "toolwerk/FatalError.h"

namespace vellox_qt {

namespace {

int componentViewHintDimension(bool selected, const std::optional<vellox::RelativeComponent>& component,
                               float (*dimension)(const vellox::Size&)) {
  if (!selected) return ComponentView::noIntrinsicMetric;
  if (!component) return 0;
  float value = dimension(component->size());
  if (!(value > 0)) return 0;
  return static_cast<int>(std::ceil(value));
}

}  // namespace

ComponentView::ComponentView(std::shared_ptr<QtRenderer> renderer, QWidget* parent)
    : QWidget(parent), renderer_(std::move(renderer)) {
  toolwerk::precondition(renderer_ != nullptr, "A component view needs a renderer.");
}

void ComponentView::setSizeMask(SizeMask sizeMask) {
  sizeMask_ = sizeMask;
  contentDidChange();
}

void ComponentView::setComponent(std::optional<vellox::RelativeComponent> component) {
  component_ = std::move(component);
  contentDidChange();
}

void ComponentView::contentDidChange() {
  updateGeometry();
  update();
}

QSize ComponentView::sizeHint() const {
  return {componentViewHintDimension(sizeMask_.contains(SizeMask::width()), component_,
                                     [](const vellox::Size& size) { return size.width; }),
          componentViewHintDimension(sizeMask_.contains(SizeMask::height()), component_,
                                     [](const vellox::Size& size) { return size.height; })};
}

void ComponentView::paintEvent(QPaintEvent*) {
  if (!component_) return;
  QPainter painter(this);
  QtRendererContext context(painter, devicePixelRatioF());
  renderer_->renderComponent(*component_, context);
}

}  // namespace vellox_qt
