#include "plexa_app/services/SystemDynamicColorSetProvider.h"

#include <QGuiApplication>

#include "reactive/Scheduler.h"
#include "reactive/Signal.h"
#include "streamwerk/windows/ViewObservations.h"

namespace plexa_app {
namespace {

// The share of each component a pressed accent keeps.
constexpr double pressedAccentFactor = 0.8;

plexa_core::DynamicColorSet currentSystemColorSet() {
  return SystemDynamicColorSetProvider::readColors(QGuiApplication::palette());
}

}  // namespace

SystemDynamicColorSetProvider::SystemDynamicColorSetProvider() = default;
SystemDynamicColorSetProvider::~SystemDynamicColorSetProvider() = default;

plexa_core::DynamicColorSet SystemDynamicColorSetProvider::readColors(const QPalette& palette) {
  // From the 16-bit components: the float accessors would round #3366CC's 0.2 away.
  QRgba64 highlight = palette.color(QPalette::Active, QPalette::Highlight).rgba64();
  constexpr double full = 65535.0;
  double red = highlight.red() / full, green = highlight.green() / full, blue = highlight.blue() / full;
  vellox::Color selection(red, green, blue, 0.4);
  vellox::Color handleInner(red * pressedAccentFactor, green * pressedAccentFactor, blue * pressedAccentFactor,
                            highlight.alpha() / full);
  plexa_core::DynamicColors colors{selection, handleInner};
  return plexa_core::DynamicColorSet{colors, colors};
}

reactive::Property<plexa_core::DynamicColorSet> SystemDynamicColorSetProvider::colorSetProperty() const {
  if (!colorSet_) {
    colorSet_.emplace(plexa_core::DynamicColorSet::initial);
    reactive::Lifetime providerLifetime = token_.lifetime();
    auto mainQueue = reactive::mainQueueScheduler();
    // Neither binding refers to the provider; both end with it.
    colorSet_->bind(reactive::SignalProducer<streamwerk::Empty>::fromValue(streamwerk::Empty{})
                        .observeOn(mainQueue)
                        .takeDuring(providerLifetime)
                        .map([](const streamwerk::Empty&) { return currentSystemColorSet(); }));
    colorSet_->bind(streamwerk::systemColorsDidChange()
                        .observeOn(mainQueue)
                        .takeDuring(providerLifetime)
                        .map([](const streamwerk::Empty&) { return currentSystemColorSet(); }));
  }
  return reactive::Property<plexa_core::DynamicColorSet>(*colorSet_);
}

}  // namespace plexa_app
