#include "plexa_app/observations/FirstResponderLogging.h"

#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <memory>

#include "reactive/Lifetime.h"
#include "streamwerk/controls/ViewControllerSignals.h"
#include "streamwerk/windows/WindowObservations.h"

namespace plexa_app {
namespace {

// Logs every present first responder the window's property sends, from now until `during` ends.
void logFirstRespondersOfWindow(QWidget& window, const std::shared_ptr<logging::Logger>& logger,
                                std::optional<reactive::Lifetime> during) {
  auto responders = streamwerk::firstResponder(window).producer();
  auto observed = during ? responders.takeDuring(*during) : responders;
  observed.start([logger](const QPointer<QWidget>& responder) {
    if (!responder) return;
    QWidget* widget = responder.data();
    logger->debug([widget] { return "Changed first responder: " + describeResponder(*widget); });
  });
}

}  // namespace

std::string describeResponder(const QObject& responder) {
  char address[2 * sizeof(void*) + 3];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&responder));
  return std::string("<") + responder.metaObject()->className() + " " + address + ">";
}

void enableFirstResponderLogging(QWidget& window, const logging::Logger& logger) {
  logFirstRespondersOfWindow(window, std::make_shared<logging::Logger>(logger), std::nullopt);
}

void enableFirstResponderLoggingForView(QWidget& view, const logging::Logger& logger) {
  auto sharedLogger = std::make_shared<logging::Logger>(logger);
  // The observation of one appearance; ended when the view is about to disappear.
  auto appearance = std::make_shared<std::optional<reactive::Lifetime::Token>>();
  QPointer<QWidget> weakView(&view);
  streamwerk::viewDidAppear(view).observe([weakView, sharedLogger, appearance](const streamwerk::Empty&) {
    QWidget* shown = weakView.data();
    if (!shown) return;
    QWidget* window = shown->window();
    if (!window || !window->isVisible()) return;
    auto [lifetime, token] = reactive::Lifetime::make();
    *appearance = std::move(token);
    logFirstRespondersOfWindow(*window, sharedLogger, lifetime);
  });
  streamwerk::viewWillDisappear(view).observe([appearance](const streamwerk::Empty&) { appearance->reset(); });
}

}  // namespace plexa_app
