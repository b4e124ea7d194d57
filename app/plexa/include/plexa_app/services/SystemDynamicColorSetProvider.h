#pragma once

#include <QPalette>

#include <optional>

#include "plexa_core/services/DynamicColorSet.h"
#include "reactive/Lifetime.h"
#include "reactive/Property.h"

namespace plexa_app {

// The desktop's selection and accent colours for the canvas. The value starts at
// `DynamicColorSet::initial`, takes the application palette's colours on the next turn of the
// main queue and again after each change of the application palette. Main thread only.
class SystemDynamicColorSetProvider final : public plexa_core::DynamicColorSetProvider {
 public:
  SystemDynamicColorSetProvider();
  ~SystemDynamicColorSetProvider() override;
  SystemDynamicColorSetProvider(const SystemDynamicColorSetProvider&) = delete;
  SystemDynamicColorSetProvider& operator=(const SystemDynamicColorSetProvider&) = delete;

  // Made on first read and kept; its updates end with the provider.
  reactive::Property<plexa_core::DynamicColorSet> colorSetProperty() const override;

  // The colours for a palette. Linux desktops have one palette and no separate accent setting,
  // so both appearances read its highlight: the selection is the highlight at alpha 0.4, the
  // handle's inside the highlight darkened as a pressed control is.
  static plexa_core::DynamicColorSet readColors(const QPalette& palette);

 private:
  mutable std::optional<reactive::MutableProperty<plexa_core::DynamicColorSet>> colorSet_;
  reactive::Lifetime::Token token_;
};

}  // namespace plexa_app
