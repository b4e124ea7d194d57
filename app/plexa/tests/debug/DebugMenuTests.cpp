#include "plexa_app/debug/DebugCommandTarget.h"
#include "plexa_app/debug/DebugMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppQtTestSupport.h"
#include "plexa_app/routing/CommandShortcutFilter.h"

namespace plexa_app {
namespace {

std::string debugTestLine(const QObject* object) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(object));
  return "<" + std::string(object->metaObject()->className()) + ": " + address + ">";
}

// Answers every command and records what it performed.
class DebugTestRecordingTarget : public CommandTarget {
 public:
  bool answersCommand(const std::string&) const override { return true; }
  void performCommand(const Command& command) override { performed.push_back(command.name); }
  std::vector<std::string> performed;
};

const MenuItemDescription* debugSubmenu(const MenuDescription& menu, const std::string& title) {
  for (const MenuItemDescription& item : menu.items)
    if (item.kind == MenuItemDescription::Kind::submenu && item.title == title) return &item;
  return nullptr;
}

TEST(DebugMenuDescriptionTest, SubmenusCarryTheirValues) {
  const MenuDescription menu = debugMenuDescription();
  EXPECT_EQ(menu.title, "Debug");

  const MenuItemDescription* intervals = debugSubmenu(menu, "Element Hover Menu Timer Interval");
  ASSERT_NE(intervals, nullptr);
  std::vector<std::string> titles;
  std::vector<double> values;
  for (const MenuItemDescription& item : intervals->items) {
    EXPECT_EQ(item.command, "setElementHoverMenuTimerInterval:");
    titles.push_back(item.title);
    values.push_back(item.representedValue.toDouble());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"50 ms", "100 ms", "150 ms", "200 ms", "250 ms", "300 ms", "350 ms",
                                              "400 ms", "450 ms", "500 ms"}));
  // Exactly the literals, so the item equal to the state's value is found.
  EXPECT_EQ(values, (std::vector<double>{0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5}));

  const MenuItemDescription* cursors = debugSubmenu(menu, "Duplication Cursor");
  ASSERT_NE(cursors, nullptr);
  std::vector<std::pair<std::string, qint64>> cursorItems;
  for (const MenuItemDescription& item : cursors->items)
    cursorItems.emplace_back(item.title, item.representedValue.toLongLong());
  EXPECT_EQ(cursorItems, (std::vector<std::pair<std::string, qint64>>{
                             {"Custom A (Plus Sign)", 0}, {"Custom B (Two Stacked Rectangles)", 1}, {"System Default", 2}}));

  std::vector<int> tags;
  for (const MenuItemDescription& item : menu.items)
    if (item.command == "versionDebugMenuItemValidationHook:") tags.push_back(item.tag);
  EXPECT_EQ(tags, (std::vector<int>{1000, 1001, 1002, 1003, 1004}));
}

TEST(DebugMenuDescriptionTest, NoShortcutIsTakenTwiceInTheWholeBar) {
  std::vector<QKeySequence> shortcuts;
  auto collect = [&shortcuts](const std::vector<MenuItemDescription>& items, auto& self) -> void {
    for (const MenuItemDescription& item : items) {
      if (!item.shortcut.isEmpty()) shortcuts.push_back(item.shortcut);
      self(item.items, self);
    }
  };
  std::size_t debugShortcuts = 0;
  for (const MenuDescription& menu : mainMenuDescription(plexa_qt_shared::StringTable(), debugMenuDescription())) {
    const std::size_t before = shortcuts.size();
    collect(menu.items, collect);
    if (menu.title == "Debug") debugShortcuts = shortcuts.size() - before;
  }
  EXPECT_EQ(debugShortcuts, 11u);
  const std::set<QString> distinct = [&] {
    std::set<QString> texts;
    for (const QKeySequence& shortcut : shortcuts) texts.insert(shortcut.toString(QKeySequence::PortableText));
    return texts;
  }();
  EXPECT_EQ(distinct.size(), shortcuts.size());
}

class DebugCommandTargetTest : public plexa_app_test::QtEventLoopTest {
 protected:
  DebugCommandTarget& target() {
    if (!target_)
      target_ = std::make_unique<DebugCommandTarget>(router, output);
    return *target_;
  }

  CommandRouter router;
  std::ostringstream output;

 private:
  std::unique_ptr<DebugCommandTarget> target_;
};

TEST_F(DebugCommandTargetTest, PrintingWithoutAWindowSaysSo) {
  QApplication::setActiveWindow(nullptr);
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  target().performCommand(Command{"printResponderChain:", 0, {}});
  EXPECT_EQ(output.str(), "\nResponder Chain\n---------------\nThe application has no key window.\n\n");
  output.str("");
  target().performCommand(Command{"printEntireKeyViewLoop:", 0, {}});
  EXPECT_EQ(output.str(), "\nKey View Loop (Entire)\n----------------------\nThe application has no key window.\n\n");
}

TEST_F(DebugCommandTargetTest, WindowWithoutFocusHasNoFirstResponder) {
  QWidget window;
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
  target().printValidKeyViewLoop();
  EXPECT_EQ(output.str(), "\nKey View Loop (Valid)\n---------------------\nThe key window has no first responder.\n\n");
}

TEST_F(DebugCommandTargetTest, KeyViewLoopsReturnToTheFirstView) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  auto* disabled = new QLineEdit(&window);
  disabled->setEnabled(false);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
  first->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), first);

  target().printValidKeyViewLoop();
  EXPECT_EQ(output.str(), "\nKey View Loop (Valid)\n---------------------\n" + debugTestLine(first) + "\n" +
                              debugTestLine(second) + "\nEnd of loop.\n\n");

  output.str("");
  target().printEntireKeyViewLoop();
  const std::string entire = output.str();
  EXPECT_EQ(entire.find("\nKey View Loop (Entire)\n----------------------\n" + debugTestLine(first) + "\n" +
                        debugTestLine(second) + "\n" + debugTestLine(disabled) + "\n"),
            0u);
  EXPECT_TRUE(entire.ends_with("End of loop.\n\n"));
}

TEST_F(DebugCommandTargetTest, ResponderChainIsTheRoutersChainEndingWithoutALoop) {
  DebugTestRecordingTarget document;
  router.setDocumentLookup([&document](QWidget*) { return &document; });
  router.appendApplicationTarget(&target());
  QWidget window;
  auto* panel = new QWidget(&window);
  auto* field = new QLineEdit(panel);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
  field->setFocus();

  target().performCommand(Command{"printResponderChain:", 0, {}});
  char documentAddress[32];
  std::snprintf(documentAddress, sizeof documentAddress, "%p", static_cast<const void*>(&document));
  char targetAddress[32];
  std::snprintf(targetAddress, sizeof targetAddress, "%p", static_cast<const void*>(&target()));
  EXPECT_EQ(output.str(), "\nResponder Chain\n---------------\n" + debugTestLine(field) + "\n" + debugTestLine(panel) +
                              "\n" + debugTestLine(&window) +
                              "\n<plexa_app::(anonymous namespace)::DebugTestRecordingTarget: " + documentAddress +
                              ">\n<plexa_app::DebugCommandTarget: " + targetAddress + ">\n\n");
}

TEST_F(DebugCommandTargetTest, DebugShortcutSendsItsCommand) {
  QMainWindow window;
  auto* canvas = new QWidget();
  canvas->setFocusPolicy(Qt::StrongFocus);
  window.setCentralWidget(canvas);
  DebugTestRecordingTarget application;
  router.appendApplicationTarget(&application);
  const plexa_qt_shared::StringTable table;
  window.setMenuBar(buildMenuBar(mainMenuDescription(table, debugMenuDescription()), router, table, &window));
  CommandShortcutFilter filter(router);
  qApp->installEventFilter(&filter);
  window.show();
  canvas->setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 60'000));
  QTest::keyClick(canvas, Qt::Key_G, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(application.performed, std::vector<std::string>{"toggleShowElementBodyGeometryOverlay:"});
  qApp->removeEventFilter(&filter);
}

TEST(DebugCommandTargetDeathTest, CrashStopsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CommandRouter router;
  DebugCommandTarget target(router);
  ASSERT_TRUE(target.answersCommand("crash:"));
  EXPECT_DEATH(target.performCommand(Command{"crash:", 0, {}}), "A crash for debugging purposes");
}

}  // namespace
}  // namespace plexa_app
