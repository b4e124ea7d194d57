// The core before Qt: Qt's keyword macros would break its declarations.
#include "DocumentWindowTestSupport.h"
#include "plexa_app/application/Application.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/store/SelectionActions.h"
#include "wayfold/navigation/Wayfold.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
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
