#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/debug/DebugMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "MenuTestSupport.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/routing/CommandShortcutFilter.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"

namespace plexa_app {
namespace {

using plexa_app_test::actionFor;
using plexa_app_test::mnemonicOf;
using plexa_app_test::QtEventLoopTest;
using plexa_app_test::walkMenus;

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
  for (QAction* action : bar.actions()) titles.push_back(menuItemPlainText(*action).toStdString());
  return titles;
}

QMenu* menuTitled(const QMenuBar& bar, const std::string& title) {
  for (QAction* action : bar.actions())
    if (menuItemPlainText(*action).toStdString() == title) return action->menu();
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
  // Shows the window with the bar, active, its content (a widget that takes the keyboard) focused.
  QWidget* showWindowWithBar(QMainWindow& window) {
    auto* canvas = new QWidget();
    canvas->setFocusPolicy(Qt::StrongFocus);
    window.setCentralWidget(canvas);
    window.setMenuBar(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, &window));
    window.resize(1000, 400);
    window.show();
    canvas->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
    return canvas;
  }

  plexa_qt_shared::StringTable table;
  CommandRouter router;
};

TEST_F(MainMenuTest, TheBarReadsTheMenusInOrderWithDebugBeforeHelpOnlyWhenAsked) {
  EXPECT_FALSE(debugMenuShown(false, false));
  EXPECT_FALSE(debugMenuShown(true, false));
  EXPECT_TRUE(debugMenuShown(true, true));

  std::unique_ptr<QMenuBar> plain(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, nullptr));
  EXPECT_EQ(menuBarTitles(*plain),
            (std::vector<std::string>{"File", "Edit", "Objects", "Palette", "View", "Window", "Help"}));
  std::unique_ptr<QMenuBar> debug(buildMenuBar(mainMenuDescription(table, testDebugMenu()), router, table, nullptr));
  EXPECT_EQ(menuBarTitles(*debug),
            (std::vector<std::string>{"File", "Edit", "Objects", "Palette", "View", "Window", "Debug", "Help"}));
  // A string table's title wins over the English default.
  const auto german = plexa_qt_shared::StringTable::parse("\"mainMenu.edit\" = \"Bearbeiten\";\n");
  EXPECT_EQ(mainMenuDescription(german, std::nullopt)[1].title, "Bearbeiten");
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
  auto title = [](QAction* action) { return menuItemPlainText(*action); };
  EXPECT_EQ(title(actionFor(*edit, "delete:")), "Delete");
  EXPECT_EQ(title(actionFor(*edit, "deleteRelationshipLabels:")), "Delete Relationship Labels");
  EXPECT_EQ(title(actionFor(*objects, "renameObject:")), "Edit Element Caption");
  EXPECT_EQ(title(actionFor(*objects, "reverseRelationships:")), "Reverse Relationships");
  EXPECT_EQ(title(actionFor(*lockEnds, "lockOrUnlockSourceEndOfSingleSelectedRelationship:")), "Lock Source End");
  EXPECT_EQ(title(actionFor(*lockEnds, "lockOrUnlockTargetEndOfSingleSelectedRelationship:")), "Lock Target End");
  // With nothing to lock, the submenu itself is off too.
  EXPECT_FALSE(lockEnds->menuAction()->isEnabled());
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
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));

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
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));

  struct ShortcutCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::string command;
  };
  for (const ShortcutCase& c : {ShortcutCase{Qt::Key_Return, Qt::ControlModifier, "addNewElementFromMainMenu:"},
                                ShortcutCase{Qt::Key_Return, Qt::NoModifier, "renameObject:"},
                                ShortcutCase{Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, "closeAll:"},
                                ShortcutCase{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "saveDocumentAs:"},
                                ShortcutCase{Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier, "duplicateDocument:"},
                                ShortcutCase{Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, "createNewType:"},
                                // Second keys of a command, and the desktop's own keys.
                                ShortcutCase{Qt::Key_Y, Qt::ControlModifier, "redo:"},
                                ShortcutCase{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "redo:"},
                                ShortcutCase{Qt::Key_Equal, Qt::ControlModifier, "zoomIn:"},
                                ShortcutCase{Qt::Key_Delete, Qt::NoModifier, "delete:"},
                                ShortcutCase{Qt::Key_Q, Qt::ControlModifier, "terminate:"},
                                ShortcutCase{Qt::Key_F11, Qt::NoModifier, "toggleFullScreen:"}}) {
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
  QTest::keyClick(canvas, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(application.performed.empty());
  EXPECT_FALSE(actionFor(window, "closeAll:")->isEnabled());
  qApp->removeEventFilter(&filter);
}

TEST_F(MainMenuTest, EveryItemHasItsOwnKeyAndMnemonicAndNoTextNamesTheMac) {
  CommandRouter answeringRouter;
  RecordingCommandTarget everything({});
  everything.answersAll = true;
  answeringRouter.appendApplicationTarget(&everything);
  // The one exception, in the Debug menu's Element Hover Menu Timer Interval submenu: its ten
  // titles ("50 ms" to "500 ms") hold eight different characters only (0 to 5, "m" and "s"), so
  // two of them cannot have one; the last two given one go without.
  const std::set<std::string> itemsWithoutMnemonic{"Element Hover Menu Timer Interval ▸ 450 ms",
                                                   "Element Hover Menu Timer Interval ▸ 500 ms"};
  // Every command answered and none: titles set by validation and the default ones.
  for (CommandRouter* used : {&router, &answeringRouter}) {
    std::unique_ptr<QMenuBar> bar(buildMenuBar(mainMenuDescription(table, debugMenuDescription()), *used, table, nullptr));
    std::map<QString, std::string> commandOfKey;
    std::set<QChar> barMnemonics;
    for (QAction* top : bar->actions()) {
      const std::optional<QChar> mnemonic = mnemonicOf(top->text());
      ASSERT_TRUE(mnemonic.has_value()) << top->text().toStdString();
      EXPECT_TRUE(barMnemonics.insert(*mnemonic).second) << top->text().toStdString();
    }
    walkMenus(bar->actions(), [&](QMenu& menu, const QString& menuTitle) {
      std::set<QChar> mnemonics;
      for (QAction* action : menu.actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        const std::string where = menuTitle.toStdString() + " ▸ " + menuItemPlainText(*action).toStdString();
        EXPECT_FALSE(menuItemPlainText(*action).contains(QStringLiteral("Mac"))) << where;
        const std::optional<QChar> mnemonic = mnemonicOf(action->text());
        EXPECT_EQ(mnemonic.has_value(), !itemsWithoutMnemonic.contains(where)) << where;
        if (mnemonic) {
          EXPECT_TRUE(mnemonics.insert(*mnemonic).second) << where << " repeats its menu's mnemonic";
        }
        auto* command = dynamic_cast<CommandAction*>(action);
        for (const QKeySequence& key : action->shortcuts()) {
          EXPECT_FALSE(key[0].keyboardModifiers().testFlag(Qt::MetaModifier)) << where;
          const auto [at, added] = commandOfKey.emplace(key.toString(QKeySequence::PortableText),
                                                        command != nullptr ? command->command().name : where);
          EXPECT_TRUE(added) << where << " takes " << at->first.toStdString() << " of " << at->second;
        }
      }
    });
    // The desktop's standard keys.
    struct KeyCase {
      const char* command;
      const char* key;
    };
    for (const KeyCase& c : {KeyCase{"saveDocumentAs:", "Ctrl+Shift+S"}, KeyCase{"saveDocument:", "Ctrl+S"},
                             KeyCase{"duplicate:", "Ctrl+D"}, KeyCase{"redo:", "Ctrl+Y"},
                             KeyCase{"zoomIn:", "Ctrl++"}, KeyCase{"zoomIn:", "Ctrl+="}, KeyCase{"delete:", "Del"},
                             KeyCase{"terminate:", "Ctrl+Q"}, KeyCase{"performClose:", "Ctrl+W"}}) {
      EXPECT_EQ(commandOfKey[QString::fromLatin1(c.key)], c.command) << c.key;
    }
  }
}

TEST_F(MainMenuTest, QuitSitsInFileAndAboutInHelp) {
  std::unique_ptr<QMenuBar> bar(buildMenuBar(mainMenuDescription(table, std::nullopt), router, table, nullptr));
  auto lastCommand = [](QMenu* menu) {
    auto* last = dynamic_cast<CommandAction*>(menu->actions().back());
    return last != nullptr ? last->command().name : std::string();
  };
  EXPECT_EQ(lastCommand(menuTitled(*bar, "File")), "terminate:");
  EXPECT_EQ(lastCommand(menuTitled(*bar, "Help")), "showAboutPanel:");
  EXPECT_EQ(menuItemPlainText(*actionFor(*menuTitled(*bar, "Help"), "leaveReview:")), "Leave a Review…");
}

TEST_F(MainMenuTest, AltAndAMenusLetterOpensIt) {
  QMainWindow window;
  QWidget* canvas = showWindowWithBar(window);
  ASSERT_TRUE(window.isActiveWindow());
  QMenu* file = menuTitled(*window.menuBar(), "File");
  ASSERT_NE(file, nullptr);
  QTest::keyClick(canvas, Qt::Key_F, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 60'000));
  file->hide();
}

// The share of a title's pixels in the highlight colour, as the bar is drawn now.
double highlightedShare(QMenuBar& bar, QAction* title) {
  const QImage image = bar.grab().toImage();
  const qreal ratio = image.devicePixelRatio();
  const QRect rect = bar.actionGeometry(title);
  const QRect pixels(QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)),
                     QPoint(qRound((rect.right() + 1) * ratio) - 1, qRound((rect.bottom() + 1) * ratio) - 1));
  const QRgb highlight = bar.palette().color(QPalette::Highlight).rgb();
  int count = 0;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y)
    for (int x = pixels.left(); x <= pixels.right(); ++x) count += image.pixel(x, y) == highlight ? 1 : 0;
  return double(count) / double(pixels.width() * pixels.height());
}

// Escape closing a menu, and Alt alone, hand the bar the keyboard: the title it is on shows it
// until a second Escape gives the keyboard back to the window's content.
TEST_F(MainMenuTest, TheTitleHoldingTheKeyboardIsShownUntilEscapeGivesItBack) {
  QMainWindow window;
  QWidget* canvas = showWindowWithBar(window);
  ASSERT_TRUE(window.isActiveWindow());
  QMenuBar& bar = *window.menuBar();
  QMenu* edit = menuTitled(bar, "Edit");
  QMenu* file = menuTitled(bar, "File");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(highlightedShare(bar, file->menuAction()), 0.0);

  // The bar holds the keyboard on `held` alone, shown; Escape gives it back to the content.
  auto expectShownUntilEscape = [&bar, canvas](QMenu* held, QMenu* other) {
    EXPECT_TRUE(bar.hasFocus());
    EXPECT_EQ(bar.activeAction(), held->menuAction());
    EXPECT_GT(highlightedShare(bar, held->menuAction()), 0.5);
    EXPECT_EQ(highlightedShare(bar, other->menuAction()), 0.0);
    QTest::keyClick(&bar, Qt::Key_Escape);
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(highlightedShare(bar, held->menuAction()), 0.0);
  };

  // Alt alone: the first title, shown.
  QTest::keyClick(canvas, Qt::Key_Alt);
  EXPECT_TRUE(bar.hasFocus());
  EXPECT_EQ(bar.activeAction(), file->menuAction());
  EXPECT_GT(highlightedShare(bar, file->menuAction()), 0.5);
  // The pointer passing over a title takes the highlight there; beside the titles it leaves it.
  const QRect last = bar.actionGeometry(bar.actions().last());
  ASSERT_LT(last.right() + 20, bar.width());
  auto moveTo = [&window, &bar](QPoint inBar) { QTest::mouseMove(window.windowHandle(), bar.mapTo(&window, inBar)); };
  moveTo(bar.actionGeometry(edit->menuAction()).center());
  moveTo(QPoint(last.right() + 10, last.center().y()));
  expectShownUntilEscape(edit, file);

  // Escape closing a menu. (Nothing turns the event loop from here on: the offscreen platform
  // would take the activation from the window once the menu is gone.)
  QTest::keyClick(canvas, Qt::Key_E, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, 60'000));
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_FALSE(edit->isVisible());
  expectShownUntilEscape(edit, file);
}

TEST(MenuMnemonicsTest, ItemsKeepTheirLettersAndTextsSetByOthersShowTheirAmpersands) {
  QMenu menu;
  QAction* save = menu.addAction(QStringLiteral("Save"));
  QAction* saveAs = menu.addAction(QStringLiteral("Save As…"));
  QAction* black = menu.addAction(QStringLiteral("Black & White"));
  assignMenuMnemonics(menu.actions());
  EXPECT_EQ(save->text(), "&Save");
  EXPECT_EQ(saveAs->text(), "Save &As…");
  EXPECT_EQ(black->text(), "&Black && White");
  EXPECT_EQ(menuItemPlainText(*black), "Black & White");
  // A validation retitles an item: it is given a letter anew, and the others keep theirs.
  save->setText(QStringLiteral("Save All"));
  menu.insertAction(save, new QAction(QStringLiteral("Archive"), &menu));
  assignMenuMnemonics(menu.actions());
  EXPECT_EQ(menu.actions()[0]->text(), "A&rchive");
  EXPECT_EQ(save->text(), "&Save All");
  EXPECT_EQ(saveAs->text(), "Save &As…");
}

TEST(MenuMnemonicsTest, AnItemWhoseLettersAreTakenGetsOneWhenAnotherCanMoveAndHiddenItemsTakeNone) {
  QMenu menu;
  QAction* hidden = menu.addAction(QStringLiteral("Crash Report"));
  hidden->setVisible(false);
  QAction* crane = menu.addAction(QStringLiteral("Crane"));
  QAction* arc = menu.addAction(QStringLiteral("Arc"));
  QAction* car = menu.addAction(QStringLiteral("Car"));
  QAction* ace = menu.addAction(QStringLiteral("Race"));
  QAction* c = menu.addAction(QStringLiteral("C"));
  assignMenuMnemonics(menu.actions());
  // "C" has one letter only: "Crane" gives it up for one of its others, and the chain of moves
  // leaves every item a letter of its own.
  EXPECT_EQ(c->text(), "&C");
  std::set<QChar> letters;
  for (QAction* item : {crane, arc, car, ace, c}) {
    const std::optional<QChar> mnemonic = mnemonicOf(item->text());
    ASSERT_TRUE(mnemonic.has_value()) << item->text().toStdString();
    EXPECT_TRUE(letters.insert(*mnemonic).second) << item->text().toStdString();
  }
  EXPECT_EQ(hidden->text(), "Crash Report");
  // Shown, it takes a letter no other holds, and the others keep theirs.
  const std::vector<QString> before{crane->text(), arc->text(), car->text(), ace->text(), c->text()};
  hidden->setVisible(true);
  assignMenuMnemonics(menu.actions());
  EXPECT_EQ((std::vector<QString>{crane->text(), arc->text(), car->text(), ace->text(), c->text()}), before);
  const std::optional<QChar> shown = mnemonicOf(hidden->text());
  ASSERT_TRUE(shown.has_value());
  EXPECT_FALSE(letters.contains(*shown));
}

}  // namespace
}  // namespace plexa_app
