#include "plexa_app/menus/MainMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/routing/CommandShortcutFilter.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"

namespace plexa_app {
namespace {

using plexa_app_test::QtEventLoopTest;

// Answers the commands it is given and records what it performed.
class RecordingCommandTarget : public CommandTarget {
 public:
  explicit RecordingCommandTarget(std::set<std::string> answered) : answered_(std::move(answered)) {}
  bool answersCommand(const std::string& name) const override { return answersAll || answered_.contains(name); }
  void performCommand(const Command& command) override { performed.push_back(command.name); }
  bool validateCommand(const Command& command, QAction&) override { return !refused.contains(command.name); }

  bool answersAll = false;
  std::set<std::string> refused;
  std::vector<std::string> performed;

 private:
  std::set<std::string> answered_;
};

// A widget that answers commands itself, as the canvas view will.
class CommandAnsweringLineEdit : public QLineEdit, public RecordingCommandTarget {
 public:
  CommandAnsweringLineEdit() : RecordingCommandTarget({"copy:"}) {}
};

std::vector<std::string> menuBarTitles(const QMenuBar& bar) {
  std::vector<std::string> titles;
  for (QAction* action : bar.actions()) titles.push_back(action->text().toStdString());
  return titles;
}

QMenu* menuTitled(const QMenuBar& bar, const std::string& title) {
  for (QAction* action : bar.actions())
    if (action->text().toStdString() == title) return action->menu();
  return nullptr;
}

CommandAction* actionFor(const QWidget& root, const std::string& command) {
  // Found as QActions: without a meta-object of its own, a CommandAction is told apart by its type.
  for (QAction* action : root.findChildren<QAction*>()) {
    auto* commandAction = dynamic_cast<CommandAction*>(action);
    if (commandAction != nullptr && commandAction->command().name == command) return commandAction;
  }
  return nullptr;
}

MenuDescription testDebugMenu() {
  return {"Debug", {MenuItemDescription::commandItem("Crash", "crash:")}, false};
}

bool debugMenuShown(bool present, bool value) {
  auto store = std::make_shared<plexa_core::DictionaryPreferencesStore>();
  plexa_core::PreferencesRepository preferences(store);
  if (present) preferences.setValue(plexa_core::preference_keys::showDebugMenu(), value);
  return preferences.value(plexa_core::preference_keys::showDebugMenu());
}

class MainMenuTest : public QtEventLoopTest {
 protected:
  plexa_qt_shared::StringTable table;
  CommandRouter router;
};

TEST_F(MainMenuTest, TheBarReadsTheMenusInOrderWithDebugBeforeHelpOnlyWhenAsked) {
  EXPECT_FALSE(debugMenuShown(false, false));
  EXPECT_FALSE(debugMenuShown(true, false));
  EXPECT_TRUE(debugMenuShown(true, true));

  std::unique_ptr<QMenuBar> plain(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, nullptr));
  EXPECT_EQ(menuBarTitles(*plain),
            (std::vector<std::string>{"Plexa", "File", "Edit", "Objects", "Palette", "View", "Window", "Help"}));
  std::unique_ptr<QMenuBar> debug(buildMenuBar(mainMenuDescription(table, testDebugMenu()), router, table, nullptr));
  EXPECT_EQ(menuBarTitles(*debug), (std::vector<std::string>{"Plexa", "File", "Edit", "Objects", "Palette", "View",
                                                             "Window", "Debug", "Help"}));
  // A string table's title wins over the English default.
  const auto german = plexa_qt_shared::StringTable::parse("\"mainMenu.edit\" = \"Bearbeiten\";\n");
  EXPECT_EQ(mainMenuDescription(german, std::nullopt)[2].title, "Bearbeiten");
}

TEST_F(MainMenuTest, WithoutAWindowTheSelectionItemsShowTheirDefaultTitlesAndNobodyAnswersThem) {
  std::unique_ptr<QMenuBar> bar(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, nullptr));
  QMenu* edit = menuTitled(*bar, "Edit");
  QMenu* objects = menuTitled(*bar, "Objects");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(objects, nullptr);
  QMenu* lockEnds = actionFor(*objects, "lockEndsOfSelectedRelationships:") != nullptr
                        ? qobject_cast<QMenu*>(actionFor(*objects, "lockEndsOfSelectedRelationships:")->parent())
                        : nullptr;
  ASSERT_NE(lockEnds, nullptr);
  EXPECT_EQ(actionFor(*edit, "delete:")->text(), "");

  for (QMenu* menu : {edit, objects, lockEnds}) Q_EMIT menu->aboutToShow();
  EXPECT_EQ(actionFor(*edit, "delete:")->text(), "Delete");
  EXPECT_EQ(actionFor(*edit, "deleteRelationshipLabels:")->text(), "Delete Relationship Labels");
  EXPECT_EQ(actionFor(*objects, "renameObject:")->text(), "Edit Element Caption");
  EXPECT_EQ(actionFor(*objects, "reverseRelationships:")->text(), "Reverse Relationships");
  EXPECT_EQ(actionFor(*lockEnds, "lockOrUnlockSourceEndOfSingleSelectedRelationship:")->text(), "Lock Source End");
  EXPECT_EQ(actionFor(*lockEnds, "lockOrUnlockTargetEndOfSingleSelectedRelationship:")->text(), "Lock Target End");
  // Nobody answers: every item of the menu is off.
  for (QAction* action : edit->actions())
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
}

TEST_F(MainMenuTest, CommandsGoToTheFirstAnswererOfTheFocusChainThenTheDocumentThenTheApplication) {
  QMainWindow window;
  auto* field = new CommandAnsweringLineEdit();
  window.setCentralWidget(field);
  RecordingCommandTarget document({"saveDocument:", "copy:"});
  RecordingCommandTarget application({"saveDocument:", "newDocument:", "terminate:"});
  router.setDocumentLookup([&](QWidget* of) -> CommandTarget* { return of == &window ? &document : nullptr; });
  router.appendApplicationTarget(&application);
  window.setMenuBar(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, &window));
  window.show();
  field->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  for (const std::string command : {"copy:", "saveDocument:", "newDocument:", "paste:"}) actionFor(window, command)->trigger();
  EXPECT_EQ(field->performed, std::vector<std::string>{"copy:"});
  EXPECT_EQ(document.performed, std::vector<std::string>{"saveDocument:"});
  EXPECT_EQ(application.performed, std::vector<std::string>{"newDocument:"});

  // Validation follows the answerer's word, and a refused command does not run.
  document.refused = {"saveDocument:"};
  Q_EMIT menuTitled(*window.menuBar(), "File")->aboutToShow();
  EXPECT_FALSE(actionFor(window, "saveDocument:")->isEnabled());
  EXPECT_TRUE(actionFor(window, "newDocument:")->isEnabled());
  EXPECT_FALSE(actionFor(window, "renameDocument:")->isEnabled());
  actionFor(window, "saveDocument:")->setEnabled(true);
  actionFor(window, "saveDocument:")->trigger();
  EXPECT_EQ(document.performed, std::vector<std::string>{"saveDocument:"});
}

TEST_F(MainMenuTest, ShortcutsSendTheirCommandsAndPlainKeysStayWithATextInput) {
  QMainWindow window;
  auto* central = new QWidget();
  auto* canvas = new QWidget(central);
  canvas->setFocusPolicy(Qt::StrongFocus);
  auto* field = new QLineEdit(central);
  window.setCentralWidget(central);
  RecordingCommandTarget application({});
  application.answersAll = true;
  router.appendApplicationTarget(&application);
  window.setMenuBar(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, &window));
  CommandShortcutFilter filter(router);
  qApp->installEventFilter(&filter);
  window.show();
  canvas->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  struct ShortcutCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string command;
  };
  for (const ShortcutCase& c : {ShortcutCase{Qt::Key_Return, Qt::ControlModifier, "addNewElementFromMainMenu:"},
                                ShortcutCase{Qt::Key_Return, Qt::NoModifier, "renameObject:"},
                                ShortcutCase{Qt::Key_W, Qt::ControlModifier | Qt::AltModifier, "closeAll:"},
                                ShortcutCase{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "duplicateDocument:"},
                                ShortcutCase{Qt::Key_N, Qt::MetaModifier, "createNewType:"}}) {
    SCOPED_TRACE(c.command);
    application.performed.clear();
    QTest::keyClick(canvas, c.key, c.modifiers);
    EXPECT_EQ(application.performed, std::vector<std::string>{c.command});
  }

  // In a line edit, Return is the line's; with Ctrl it is still a command.
  field->setFocus();
  application.performed.clear();
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_TRUE(application.performed.empty());
  QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(application.performed, std::vector<std::string>{"addNewElementFromMainMenu:"});

  // A shortcut is validated again as it is typed: refused, it sends nothing.
  canvas->setFocus();
  application.performed.clear();
  application.refused = {"closeAll:"};
  QTest::keyClick(canvas, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_TRUE(application.performed.empty());
  EXPECT_FALSE(actionFor(window, "closeAll:")->isEnabled());
  qApp->removeEventFilter(&filter);
}

}  // namespace
}  // namespace plexa_app
