#pragma once

#include <string>

#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/RelativeComponent.h"

namespace plexa_core::test_support {

// A square whose side is one grid size at its scale context's zoom, for tests and benchmarks
// of what the store does with scalable objects.
class FakeScalableCanvasObject final : public vellox::CanvasObject, public ScalableCanvasObject {
 public:
  FakeScalableCanvasObject(std::string identifier, CanvasScaleContext scaleContext)
      : identifier_(std::move(identifier)), scaleContext_(std::move(scaleContext)) {}

  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override;

  const CanvasScaleContext& scaleContext() const override { return scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override;

 private:
  vellox::CanvasObjectIdentifier identifier_;
  CanvasScaleContext scaleContext_;
};

// Not scalable: what the store must leave as it is (apart from the stamp).
class FakeFixedCanvasObject final : public vellox::CanvasObject {
 public:
  explicit FakeFixedCanvasObject(std::string identifier) : identifier_(std::move(identifier)) {}

  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override;

 private:
  vellox::CanvasObjectIdentifier identifier_;
};

}  // namespace plexa_core::test_support
