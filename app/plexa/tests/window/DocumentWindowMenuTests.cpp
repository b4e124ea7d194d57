// The core before Qt: Qt's keyword macros would break its declarations.
#include "DocumentWindowTestSupport.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/toolbar/DocumentToolbar.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/store/SelectionActions.h"
#include "wayfold/navigation/Wayfold.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>

#include "../menus/MenuTestSupport.h"

namespace plexa_app_document_test {
namespace {

using plexa_app::CommandAction;
using plexa_app_test::actionFor;

// A document window with the application's real menu bar and router, its canvas focused.
class DocumentWindowMenuTest : public DocumentWindowTest {
 protected:
  void SetUp() override {
    DocumentWindowTest::SetUp();
    application = std::make_unique<plexa_app::Application>();
    plexa_core::PreferencesRepository preferences(std::make_shared<plexa_core::DictionaryPreferencesStore>());
    application->installMainMenu(preferences);
    document = open(twoBoxesDiagram());
    window = document->documentWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    focusCanvas(*document);
  }
  void TearDown() override {
    for (QMenu* menu : window->menuBar()->findChildren<QMenu*>()) menu->hide();
    document->close();
    QCoreApplication::processEvents();
    document.reset();
    application.reset();
    DocumentWindowTest::TearDown();
  }

  static plexa_model::Diagram twoBoxesDiagram() {
    return boxesDiagram({{"a", plexa_model::GridRect(2, 3, 6, 4)}, {"b", plexa_model::GridRect(20, 12, 6, 4)}});
  }

  QMenuBar& menuBar() const { return *window->menuBar(); }
  CommandAction& item(const std::string& command) const {
    CommandAction* action = actionFor(menuBar(), command);
    if (action == nullptr) ADD_FAILURE() << "no item sends " << command;
    return *action;
  }
  QMenu& menuOf(const std::string& command) const { return *qobject_cast<QMenu*>(item(command).parent()); }
  QPoint titleCentre(QMenu& menu) const { return menuBar().actionGeometry(menu.menuAction()).center(); }
  // Keys go where the application sends them: to the widget with the keyboard, else the window.
  static QWidget* keyboardWidget() {
    if (QWidget* popup = QApplication::activePopupWidget()) return popup;
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
  }
  static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = keyboardWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
  }
  static bool waitUntilShown(QMenu& menu) {
    return QTest::qWaitFor([&menu] { return menu.isVisible(); }, 2000);
  }
  void clickTitle(QMenu& menu) { QTest::mouseClick(&menuBar(), Qt::LeftButton, Qt::NoModifier, titleCentre(menu)); }
  bool allSelected() const {
    const plexa_core::CanvasSelection& selection = document->presenter()->store()->state().canvasState.selection;
    return selection.containsElement(plexa_model::Diagram::ElementIdentifier("a")) &&
           selection.containsElement(plexa_model::Diagram::ElementIdentifier("b"));
  }
  // Alt pressed and let go alone: the bar holds the keyboard, on its first title. (Escape closing
  // a menu does the same, but on the offscreen platform a closed menu takes the activation from
  // the window a turn later, where the window manager leaves it.)
  void letTheBarHoldTheKeyboard() {
    press(Qt::Key_Alt);
    ASSERT_EQ(QApplication::focusWidget(), &menuBar());
    ASSERT_NE(menuBar().activeAction(), nullptr);
  }
  // The window manager gives the activation back to the window a dialog was over once it closes
  // (the offscreen platform gives it to none).
  void activateLikeTheWindowManager() {
    if (QApplication::activeWindow() != window) window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }, 2000));
  }
  // The canvas has the keyboard, Edit's commands are enabled for it and its keys reach it.
  void expectTheCanvasHasItsKeysAndCommands() {
    EXPECT_EQ(QApplication::focusWidget(), &canvasOf(*document));
    Q_EMIT menuOf("selectAll:").aboutToShow();
    EXPECT_TRUE(item("selectAll:").isEnabled());
    clearSelection();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(allSelected());
    Q_EMIT menuOf("selectAll:").aboutToShow();
    EXPECT_TRUE(item("copy:").isEnabled());
    EXPECT_TRUE(item("delete:").isEnabled());
  }
  void clearSelection() {
    document->presenter()->store()->dispatch(plexa_core::SelectionAction::set(plexa_core::CanvasSelection()));
    ASSERT_FALSE(allSelected());
  }

  std::unique_ptr<plexa_app::Application> application;
  std::shared_ptr<Document> document;
  QMainWindow* window = nullptr;
};

TEST_F(DocumentWindowMenuTest, AfterAMenuClosesByEscapeTheCanvasCommandsAreEnabledAndTheirKeysWork) {
  QMenu& edit = menuOf("selectAll:");
  struct OpenCase {
    const char* name;
    std::function<void()> open;
  };
  const std::vector<OpenCase> cases{
      {"by its mnemonic", [] { press(Qt::Key_E, Qt::AltModifier); }},
      {"by a click on its title", [this, &edit] { clickTitle(edit); }},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.open();
    ASSERT_TRUE(waitUntilShown(edit));
    EXPECT_TRUE(item("selectAll:").isEnabled());
    press(Qt::Key_Escape);
    ASSERT_FALSE(edit.isVisible());
    // The bar keeps the keyboard for its own navigation: the fault's setting.
    EXPECT_EQ(QApplication::focusWidget(), &menuBar());

    c.open();
    ASSERT_TRUE(waitUntilShown(edit));
    EXPECT_TRUE(item("selectAll:").isEnabled());
    press(Qt::Key_Escape);
    ASSERT_FALSE(edit.isVisible());

    clearSelection();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(allSelected());
    canvasOf(*document).setFocus();
  }
}

TEST_F(DocumentWindowMenuTest, SlidingFromObjectsToPaletteValidatesThePaletteMenuForTheCanvas) {
  QMenu& objects = menuOf("addNewElementFromMainMenu:");
  QMenu& palette = menuOf("openPaletteEditor:");
  clickTitle(objects);
  ASSERT_TRUE(waitUntilShown(objects));
  // The pointer moves along the bar to the next title, the button up.
  QMouseEvent move(QEvent::MouseMove, QPointF(titleCentre(palette)), QPointF(menuBar().mapToGlobal(titleCentre(palette))),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&menuBar(), &move);
  ASSERT_TRUE(waitUntilShown(palette));
  EXPECT_FALSE(objects.isVisible());
  EXPECT_TRUE(item("openPaletteEditor:").isEnabled());
  palette.hide();
  // Opened directly, the same.
  clickTitle(palette);
  ASSERT_TRUE(waitUntilShown(palette));
  EXPECT_TRUE(item("openPaletteEditor:").isEnabled());
}

TEST_F(DocumentWindowMenuTest, EscapeClosesThePalettePopoverAndGivesTheKeyboardBackToTheCanvas) {
  const plexa_app::PalettePopoverController& popover = document->windowController()->palettePopoverController();
  document->presenter()->canvasViewPresenter()->addNewElement(plexa_core::CanvasCommandSource::mainMenu);
  QCoreApplication::processEvents();
  ASSERT_TRUE(popover.isShown());
  QWidget& popoverWindow = popover.popover()->popover().window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&popoverWindow));

  press(Qt::Key_Escape);
  EXPECT_FALSE(popover.isShown());
  EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }, 2000));
  EXPECT_EQ(QApplication::focusWidget(), &canvasOf(*document));
  // The keys reach the canvas again.
  clearSelection();
  press(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(allSelected());
}

// Whichever window takes the keyboard while the bar holds it, once it closes the keyboard is the
// canvas's again, not the bar's, which would show nothing and answer none of the canvas's commands.
TEST_F(DocumentWindowMenuTest, ADialogSheetPopoverOrThePaletteEditorClosedAfterTheBarHeldTheKeysGivesThemToTheCanvas) {
  plexa_app::DocumentToolbarController& toolbar = document->windowController()->toolbarController();
  auto visibleAlert = []() -> QWidget* {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (qobject_cast<QMessageBox*>(widget) != nullptr && widget->isVisible()) return widget;
    return nullptr;
  };
  auto paletteEditorSheet = [this]() -> QWidget* {
    for (QDialog* dialog : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
      if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal) return dialog;
    return nullptr;
  };
  struct Case {
    const char* name;
    // Opens the window while the bar holds the keyboard; returns it once shown.
    std::function<QWidget*()> open;
  };
  const std::vector<Case> cases{
      // (Without the application's controller, the window's document answers no menu item here.)
      {"the export sheet",
       [this] {
         document->performCommand(plexa_app::Command{"export:", 0, {}});
         return QTest::qWaitFor([this] { return document->exportSheet() != nullptr; }, 2000)
                    ? static_cast<QWidget*>(document->exportSheet())
                    : nullptr;
       }},
      {"an application-modal alert",
       [&] {
         plexa_app::showWebAddressFailureAlert(QUrl(QStringLiteral("https://example.org/")),
                                               plexa_app::OpeningOutcome::noOpener);
         return visibleAlert();
       }},
      {"the palette popover, from the toolbar",
       [this, &toolbar] {
         QTest::mouseClick(&toolbar.addElementButton(), Qt::LeftButton);
         QCoreApplication::processEvents();
         const plexa_app::PalettePopoverController& popover = document->windowController()->palettePopoverController();
         return popover.isShown() ? &popover.popover()->popover().window() : nullptr;
       }},
      {"the palette popover, by its key",
       [this] {
         press(Qt::Key_Return, Qt::ControlModifier);
         QCoreApplication::processEvents();
         const plexa_app::PalettePopoverController& popover = document->windowController()->palettePopoverController();
         return popover.isShown() ? &popover.popover()->popover().window() : nullptr;
       }},
      {"the palette editor, by its key",
       [&] {
         press(Qt::Key_1, Qt::ControlModifier);
         return QTest::qWaitFor([&] { return paletteEditorSheet() != nullptr; }, 2000) ? paletteEditorSheet() : nullptr;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letTheBarHoldTheKeyboard();
    const QPointer<QWidget> shown = c.open();
    ASSERT_TRUE(shown);
    // It takes the keyboard, as the window manager makes it.
    shown->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown && QApplication::activeWindow() == shown; }, 2000));
    EXPECT_NE(QApplication::focusWidget(), &menuBar());
    // Escape closes each of them.
    press(Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 2000));
    activateLikeTheWindowManager();
    QCoreApplication::processEvents();
    expectTheCanvasHasItsKeysAndCommands();
  }
}

// A press that is not on a title ends the bar's hold on the keyboard at once: the highlight goes
// with it and the next keys are the canvas's.
TEST_F(DocumentWindowMenuTest, APressBesideTheTitlesOrElsewhereEndsTheBarsHoldOnTheKeyboard) {
  plexa_app::DocumentToolbarController& toolbar = document->windowController()->toolbarController();
  struct Case {
    const char* name;
    std::function<void()> pressElsewhere;
  };
  const std::vector<Case> cases{
      {"beside the titles",
       [this] {
         const QPoint beside(menuBar().width() - 4, menuBar().height() / 2);
         ASSERT_EQ(menuBar().actionAt(beside), nullptr);
         QTest::mouseClick(&menuBar(), Qt::LeftButton, Qt::NoModifier, beside);
       }},
      {"on a toolbar button that takes no keyboard",
       [&toolbar] { QTest::mouseClick(&toolbar.zoomPopUpButton(), Qt::LeftButton); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    letTheBarHoldTheKeyboard();
    c.pressElsewhere();
    // Nothing turns the event loop until the bar is seen to have let go.
    EXPECT_NE(QApplication::focusWidget(), &menuBar());
    EXPECT_EQ(menuBar().activeAction(), nullptr);
    for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr; popup = QApplication::activePopupWidget())
      popup->close();
    activateLikeTheWindowManager();
    expectTheCanvasHasItsKeysAndCommands();
  }
  // A press on a title is the bar's: its menu opens.
  letTheBarHoldTheKeyboard();
  QMenu& file = menuOf("openDocument:");
  clickTitle(file);
  EXPECT_TRUE(waitUntilShown(file));
  file.hide();
}

TEST_F(DocumentWindowMenuTest, HideToolbarHidesAndShowsTheToolbarAndItsTitleFollows) {
  QToolBar* toolbar = dynamic_cast<plexa_app::DocumentWindow&>(*window).toolbar();
  ASSERT_NE(toolbar, nullptr);
  ASSERT_TRUE(toolbar->isVisible());
  QMenu& view = menuOf("toggleToolbarShown:");
  // Nothing stands there for a customization sheet this toolbar does not have.
  EXPECT_EQ(actionFor(menuBar(), "runToolbarCustomizationPalette:"), nullptr);
  auto titleWhenOpened = [&] {
    Q_EMIT view.aboutToShow();
    return plexa_app::menuItemPlainText(item("toggleToolbarShown:")).toStdString();
  };

  EXPECT_EQ(titleWhenOpened(), "Hide Toolbar");
  EXPECT_TRUE(item("toggleToolbarShown:").isEnabled());
  item("toggleToolbarShown:").trigger();
  EXPECT_FALSE(toolbar->isVisible());
  EXPECT_EQ(titleWhenOpened(), "Show Toolbar");
  EXPECT_TRUE(item("toggleToolbarShown:").isEnabled());
  // Its key, from the canvas, both ways.
  press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(toolbar->isVisible());
  EXPECT_EQ(titleWhenOpened(), "Hide Toolbar");
  press(Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_FALSE(toolbar->isVisible());
}

}  // namespace
}  // namespace plexa_app_document_test
