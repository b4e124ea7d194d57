#include <gtest/gtest.h>

#include <QAction>
#include <QFocusEvent>
#include <QMenu>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PanewerkTestEnvironment.h"
#include "panewerk/undo/UndoContinuableLineEdit.h"
#include "panewerk/undo/UndoContinuationController.h"

// Found by argument-dependent lookup, so that failures show titles as text.
namespace panewerk {
inline void PrintTo(const UndoMenuItemState& state, std::ostream* out) {
  *out << "\"" << state.title << "\" " << (state.enabled ? "enabled" : "disabled");
}
}  // namespace panewerk

namespace panewerk_undo_tests {

using panewerk::UndoContinuation;
using panewerk::UndoContinuationProvider;
using panewerk::UndoMenuItemState;

// A host with a stack of undoable steps, titled like a store's, counting what ran.
struct FakeHost {
  std::vector<std::string> undoTitles;  // the last is the next to undo
  std::vector<std::string> redoTitles;  // the last is the next to redo
  int undoRuns = 0;
  int redoRuns = 0;

  UndoContinuationProvider provider() {
    return UndoContinuationProvider{
        [this]() -> std::optional<UndoContinuation> {
          if (undoTitles.empty()) return std::nullopt;
          return UndoContinuation{"Undo " + undoTitles.back(), [this] {
                                    ++undoRuns;
                                    redoTitles.push_back(undoTitles.back());
                                    undoTitles.pop_back();
                                  }};
        },
        [this]() -> std::optional<UndoContinuation> {
          if (redoTitles.empty()) return std::nullopt;
          return UndoContinuation{"Redo " + redoTitles.back(), [this] {
                                    ++redoRuns;
                                    undoTitles.push_back(redoTitles.back());
                                    redoTitles.pop_back();
                                  }};
        }};
  }
};

// The own history as plain counters.
struct CountingHistory final : panewerk::OwnUndoHistory {
  int undoable = 0;
  int redoable = 0;
  bool canUndo() const override { return undoable > 0; }
  bool canRedo() const override { return redoable > 0; }
  void undo() override { --undoable, ++redoable; }
  void redo() override { ++undoable, --redoable; }
  void removeAllActions() override { undoable = redoable = 0; }
};

TEST(UndoContinuationController, WithoutAProviderOrHostStepsNothingHappensAndTheItemsAreDisabled) {
  CountingHistory history;
  panewerk::UndoContinuationController withoutProvider(history, [] { return std::nullopt; });
  EXPECT_FALSE(withoutProvider.undo());
  EXPECT_FALSE(withoutProvider.redo());
  EXPECT_EQ(withoutProvider.undoMenuItemState(), (UndoMenuItemState{"Undo", false}));
  EXPECT_EQ(withoutProvider.redoMenuItemState(), (UndoMenuItemState{"Redo", false}));

  FakeHost emptyHost;
  panewerk::UndoContinuationController withEmptyHost(
      history, [&] { return std::optional<UndoContinuationProvider>(emptyHost.provider()); });
  EXPECT_FALSE(withEmptyHost.undo());
  EXPECT_EQ(withEmptyHost.undoMenuItemState(), (UndoMenuItemState{"Undo", false}));
}

TEST(UndoContinuationController, ValidationOffersTheHostWithoutRunningIt) {
  CountingHistory history;
  FakeHost host{{"Rename Type"}, {"Delete Type"}};
  panewerk::UndoContinuationController controller(
      history, [&] { return std::optional<UndoContinuationProvider>(host.provider()); });
  EXPECT_EQ(controller.undoMenuItemState(), (UndoMenuItemState{"Undo Rename Type", true}));
  EXPECT_EQ(controller.redoMenuItemState(), (UndoMenuItemState{"Redo Delete Type", true}));
  EXPECT_EQ(host.undoRuns + host.redoRuns, 0);

  history.undoable = 1;
  history.redoable = 1;
  EXPECT_EQ(controller.undoMenuItemState(), (UndoMenuItemState{"Undo Typing", true}));
  EXPECT_EQ(controller.redoMenuItemState(), (UndoMenuItemState{"Redo Typing", true}));
}

// A title field whose host is a FakeHost.
class HostedLineEdit final : public panewerk::UndoContinuableLineEdit {
 public:
  explicit HostedLineEdit(FakeHost& host) : host_(host) {}
  std::optional<UndoContinuationProvider> undoContinuationProvider() const override { return host_.provider(); }

 private:
  FakeHost& host_;
};

class UndoContinuableLineEditTest : public panewerk_test::QtTest {
 protected:
  // Two separate typing steps: moving the cursor between them ends the first.
  void typeTwoSteps(QLineEdit& edit) {
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Right);
    QTest::keyClicks(&edit, QStringLiteral("cd"));
  }

  FakeHost host{{"Add Type", "Rename Type"}, {}};
};

TEST_F(UndoContinuableLineEditTest, UndoCrossesFromTheTypingIntoTheHostAndRedoFollows) {
  HostedLineEdit edit(host);
  typeTwoSteps(edit);
  ASSERT_EQ(edit.text(), QStringLiteral("abcd"));
  EXPECT_EQ(edit.undoMenuItemState(), (UndoMenuItemState{"Undo Typing", true}));

  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), QStringLiteral("ab"));
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit.text(), QStringLiteral(""));
  EXPECT_EQ(host.undoRuns, 0);
  EXPECT_EQ(edit.undoMenuItemState(), (UndoMenuItemState{"Undo Rename Type", true}));
  EXPECT_EQ(edit.redoMenuItemState(), (UndoMenuItemState{"Redo Typing", true}));

  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(host.undoRuns, 1);
  EXPECT_FALSE(edit.isUndoAvailable());
  EXPECT_FALSE(edit.isRedoAvailable());  // the undone typing went with the history
  EXPECT_EQ(edit.undoMenuItemState(), (UndoMenuItemState{"Undo Add Type", true}));
  EXPECT_EQ(edit.redoMenuItemState(), (UndoMenuItemState{"Redo Rename Type", true}));

  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(host.redoRuns, 1);
  EXPECT_EQ(edit.undoMenuItemState(), (UndoMenuItemState{"Undo Rename Type", true}));
}

TEST_F(UndoContinuableLineEditTest, AfterTypingTheHostsRedoIsNeitherOfferedNorRun) {
  HostedLineEdit edit(host);
  edit.undo();  // the host's undo: it now has a redo step
  ASSERT_EQ(host.undoRuns, 1);
  QTest::keyClicks(&edit, QStringLiteral("x"));
  EXPECT_EQ(edit.redoMenuItemState(), (UndoMenuItemState{"Redo", false}));
  edit.redo();
  EXPECT_EQ(host.redoRuns, 0);
  EXPECT_EQ(edit.text(), QStringLiteral("x"));
  EXPECT_TRUE(edit.isUndoAvailable());
}

TEST_F(UndoContinuableLineEditTest, TheContextMenuRoutesUndoAndRedoThroughTheHost) {
  HostedLineEdit edit(host);
  std::unique_ptr<QMenu> menu(edit.createUndoContinuableContextMenu());
  ASSERT_GE(menu->actions().size(), 2);
  QAction* undoAction = menu->actions()[0];
  QAction* redoAction = menu->actions()[1];
  EXPECT_TRUE(undoAction->text().startsWith(QStringLiteral("Undo Rename Type")));
  EXPECT_TRUE(undoAction->isEnabled());
  EXPECT_TRUE(redoAction->text().startsWith(QStringLiteral("Redo")));
  EXPECT_FALSE(redoAction->isEnabled());
  undoAction->trigger();
  EXPECT_EQ(host.undoRuns, 1);
}

TEST_F(UndoContinuableLineEditTest, FocusChangesEndTheEditingSessionExceptForPopUpsAndWindowSwitches) {
  HostedLineEdit edit(host);
  edit.setText(QStringLiteral("title"));
  const std::vector<std::pair<Qt::FocusReason, bool>> cases = {
      {Qt::TabFocusReason, true},
      {Qt::MouseFocusReason, true},
      {Qt::PopupFocusReason, false},
      {Qt::ActiveWindowFocusReason, false},
  };
  for (const auto& [reason, clears] : cases) {
    for (const QEvent::Type type : {QEvent::FocusIn, QEvent::FocusOut}) {
      SCOPED_TRACE(std::to_string(reason) + (type == QEvent::FocusIn ? " in" : " out"));
      edit.setCursorPosition(2);
      QTest::keyClicks(&edit, QStringLiteral("x"));
      ASSERT_TRUE(edit.isUndoAvailable());
      QFocusEvent focus(type, reason);
      QApplication::sendEvent(&edit, &focus);
      EXPECT_EQ(edit.isUndoAvailable(), !clears);
      edit.removeAllOwnUndoActions();
    }
  }
  EXPECT_EQ(host.undoRuns, 0);
}

TEST_F(UndoContinuableLineEditTest, ForgettingTheHistoryKeepsTextSelectionAndModifiedFlag) {
  HostedLineEdit edit(host);
  QTest::keyClicks(&edit, QStringLiteral("title"));
  edit.setSelection(4, -3);  // "itl", cursor at 1
  ASSERT_TRUE(edit.isModified());
  edit.removeAllOwnUndoActions();
  EXPECT_FALSE(edit.isUndoAvailable());
  EXPECT_EQ(edit.text(), QStringLiteral("title"));
  EXPECT_EQ(edit.selectedText(), QStringLiteral("itl"));
  EXPECT_EQ(edit.cursorPosition(), 1);
  EXPECT_TRUE(edit.isModified());
}

}  // namespace panewerk_undo_tests
