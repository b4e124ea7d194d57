#pragma once

#include <memory>
#include <optional>

#include <QWidget>

#include "vellox/scene/Component.h"
#include "vellox/scene/RelativeComponent.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace vellox_qt {

// A widget that shows one component tree, anchored at its top-left corner, y growing
// downwards as on the canvas; it has no background of its own. Its size hint follows the
// component's size in the dimensions the size mask selects. Made in code only.
class ComponentView : public QWidget {
 public:
  // Which dimensions of the hint follow the component; bit 0 is unused.
  struct SizeMask {
    int rawValue = 0;

    static constexpr int widthBit = 2;
    static constexpr int heightBit = 4;
    static constexpr SizeMask width() { return {widthBit}; }
    static constexpr SizeMask height() { return {heightBit}; }
    static constexpr SizeMask both() { return {widthBit | heightBit}; }

    // Every option of `other` is in this one (an empty `other` always is).
    constexpr bool contains(SizeMask other) const { return (rawValue & other.rawValue) == other.rawValue; }
    constexpr bool isEmpty() const { return (rawValue & (widthBit | heightBit)) == 0; }
    constexpr SizeMask operator|(SizeMask other) const { return {rawValue | other.rawValue}; }
    constexpr SizeMask operator&(SizeMask other) const { return {rawValue & other.rawValue}; }
    constexpr SizeMask operator^(SizeMask other) const { return {rawValue ^ other.rawValue}; }
    constexpr void insert(SizeMask other) { rawValue |= other.rawValue; }
    constexpr void remove(SizeMask other) { rawValue &= ~other.rawValue; }
    constexpr bool operator==(const SizeMask&) const = default;
  };

  // Qt's "no metric" in a size hint.
  static constexpr int noIntrinsicMetric = -1;

  explicit ComponentView(std::shared_ptr<QtRenderer> renderer, QWidget* parent = nullptr);

  SizeMask sizeMask() const { return sizeMask_; }
  const std::shared_ptr<QtRenderer>& renderer() const { return renderer_; }
  const std::optional<vellox::RelativeComponent>& component() const { return component_; }

  // Every write, of any value, updates the size hint and repaints the whole view.
  void setSizeMask(SizeMask sizeMask);
  void setComponent(std::optional<vellox::RelativeComponent> component);

  // Per dimension: no metric when the mask leaves it out, else 0 without a component, else the
  // component's size rounded up to whole pixels.
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void contentDidChange();

  SizeMask sizeMask_ = SizeMask::both();
  std::shared_ptr<QtRenderer> renderer_;
  std::optional<vellox::RelativeComponent> component_;
};

}  // namespace vellox_qt
