#pragma once

// A canvas whose event handling is scripted: a real document presenter and canvas view presenter
// over an empty document, whose event dispatcher's default handlers log every event they take
// and answer what the test tells them. Its views sit in a shown window.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "vellox_qt/rendering/QtRenderer.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"

namespace plexa_app_canvas_test {

// "LeftMouseDownEvent (10, 20) [command] 2": type, position, flags, click count, as present. The
// handlers see canvas positions; `viewOrigin` (where the canvas origin is on the canvas view
// widget) moves them back onto the widget.
inline std::string describeCanvasEvent(const plexa_core::Event& event, vellox::Point viewOrigin = vellox::Point::zero) {
  std::ostringstream text;
  text << event.typeName();
  if (const auto* positioned = plexa_core::eventAs<plexa_core::PositionedEvent>(event))
    text << " (" << positioned->position().x + viewOrigin.x << ", " << positioned->position().y + viewOrigin.y << ")";
  if (const auto* key = plexa_core::eventAs<plexa_core::KeyEvent>(event)) text << " " << key->key().debugDescription();
  if (const auto* flagged = plexa_core::eventAs<plexa_core::ModifierFlagsEvent>(event))
    text << " " << flagged->modifierFlags().debugDescription();
  if (const auto* press = plexa_core::eventAs<plexa_core::MouseDownEvent>(event)) text << " " << press->clickCount();
  if (const auto* magnification = plexa_core::eventAs<plexa_core::MagnificationEvent>(event))
    text << " " << magnification->magnification() << " phase " << static_cast<int>(magnification->phase());
  return text.str();
}

class ScriptedCanvasTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    primary = plexa_core::test_support::ScriptedEventHandler::make({.name = "Primary"});
    secondary = plexa_core::test_support::ScriptedEventHandler::make({.name = "Secondary"});
    primary->onEvent = [this](const plexa_core::EventHandlerInput& input) -> std::optional<plexa_core::EventHandlerOutput> {
      if (plexa_core::eventIs<plexa_core::DocumentActionDispatchEvent>(*input.event)) return std::nullopt;
      log.push_back(describeCanvasEvent(*input.event, viewOrigin()));
      return primaryAnswer ? primaryAnswer(*input.event) : std::nullopt;
    };
    // The secondary loop's own events only: those the primary loop never takes.
    secondary->onEvent = [this](const plexa_core::EventHandlerInput& input) -> std::optional<plexa_core::EventHandlerOutput> {
      const plexa_core::Event& event = *input.event;
      if (plexa_core::eventIs<plexa_core::MouseTrackingEvent>(event) || plexa_core::eventIs<plexa_core::ScrollEvent>(event) ||
          plexa_core::eventIs<plexa_core::MagnificationEvent>(event))
        log.push_back(describeCanvasEvent(event, viewOrigin()));
      return std::nullopt;
    };
    presenter = plexa_core::DocumentPresenter::make(plexa_core::DocumentPresenter::Services{
        .strings = plexa_app::localizedDocumentStrings(),
        .preferencesRepository = preferences,
        .reviewDialogTriggerer = triggerer,
        .errorCapturer = errors,
        .uuidGenerator = std::make_shared<plexa_core::test_support::CountingUUIDGenerator>(),
        .timerFactory = plexa_core::TimerFactory::ofType<plexa_core::test_support::ManualTimer>(),
        .textMeasurer = std::make_shared<plexa_core::test_support::FakeTextMeasurer>(),
        .canvasViewScrollRectProvider = std::make_shared<plexa_core::CanvasViewScrollRectProvider>([this] {
          return controller && controller->scrollView()
                     ? vellox::Rect(float(controller->scrollView()->documentVisibleRect().x()),
                                    float(controller->scrollView()->documentVisibleRect().y()),
                                    float(controller->scrollView()->documentVisibleRect().width()),
                                    float(controller->scrollView()->documentVisibleRect().height()))
                     : vellox::Rect::zero;
        }),
        .dynamicColorSetProvider = std::make_shared<plexa_core::test_support::SettableDynamicColorSetProvider>(),
        .systemVersionString = "test",
        .makeEventDispatcher =
            [this](plexa_core::CanvasViewPresenter::EventDispatcherParameters parameters) {
              return plexa_core::EventDispatcher::make(std::move(parameters.contextProvider),
                                                       std::move(parameters.errorContext),
                                                       std::move(parameters.timerFactory), primary, secondary);
            },
    });
    presenter->initNewDocument(plexa_model::Palette::universal());
    renderer = std::make_shared<vellox_qt::QtRenderer>();
    clipboard = std::make_shared<plexa_app::ClipboardController>(plexa_qt_shared::localizedObjectStrings(), renderer,
                                                                 std::make_shared<plexa_core::test_support::FakeTextMeasurer>());
    controller = std::make_unique<plexa_app::CanvasViewController>(presenter->canvasViewPresenter(), renderer, clipboard);
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    window->resize(600, 400);
    window->show();
    window->activateWindow();
    QCoreApplication::processEvents();
    log.clear();
  }

  void TearDown() override {
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
    presenter.reset();
    QtEventLoopTest::TearDown();
  }

  // The canvas origin on the canvas view widget, which shows the frame from its document origin on.
  vellox::Point viewOrigin() const {
    const vellox::Point origin = presenter->canvasViewPresenter()->currentGeometryProperty().value().boundingRectOrigin;
    const QPointF document = controller->canvasView()->documentOrigin();
    return vellox::Point(origin.x - float(document.x()), origin.y - float(document.y()));
  }
  plexa_app::CanvasView& canvasView() { return *controller->canvasView(); }
  plexa_app::CanvasScrollView& scrollView() { return *controller->scrollView(); }

  std::shared_ptr<plexa_core::test_support::RecordingErrorCapturer> errors =
      std::make_shared<plexa_core::test_support::RecordingErrorCapturer>();
  std::shared_ptr<plexa_core::PreferencesRepository> preferences =
      std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  std::shared_ptr<plexa_core::ReviewDialogTriggerer> triggerer = std::make_shared<plexa_core::ReviewDialogTriggerer>(
      plexa_core::ReviewDialogTriggerThresholdChecker({100}), preferences);
  std::shared_ptr<plexa_core::test_support::ScriptedEventHandler> primary;
  std::shared_ptr<plexa_core::test_support::ScriptedEventHandler> secondary;
  std::function<std::optional<plexa_core::EventHandlerOutput>(const plexa_core::Event&)> primaryAnswer;
  std::vector<std::string> log;
  std::shared_ptr<plexa_core::DocumentPresenter> presenter;
  std::shared_ptr<vellox_qt::QtRenderer> renderer;
  std::shared_ptr<plexa_app::ClipboardController> clipboard;
  std::unique_ptr<plexa_app::CanvasViewController> controller;
  std::unique_ptr<QWidget> window;
};

}  // namespace plexa_app_canvas_test
