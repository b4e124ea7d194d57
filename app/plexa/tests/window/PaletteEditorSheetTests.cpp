// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/window/PaletteEditorSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"

namespace {

// The palette editor presenter's part the sheet uses, driven by the test; it counts the calls.
class ScriptedPaletteEditorSheetPresenter final : public plexa_app::PaletteEditorSheetPresenter {
 public:
  reactive::Signal<DiscardCompletion> wantsShowDiscardAlertSignal() override { return discardAlert.output; }
  reactive::Signal<std::monostate> wantsCloseSheetSignal() override { return closeSheet.output; }
  reactive::Property<bool> showsCancelButtonProperty() override { return showsCancel; }
  reactive::Property<bool> showsDiscardButtonProperty() override { return showsDiscard; }
  reactive::Property<bool> isApplyButtonEnabledProperty() override { return applyEnabled; }
  reactive::Property<std::int64_t> changeCountBadgeValueProperty() override { return badgeValue; }
  reactive::Property<bool> showsChangeCountBadgeProperty() override { return showsBadge; }
  void cancel() override { calls.push_back("cancel"); }
  void discard() override { calls.push_back("discard"); }
  void apply() override { calls.push_back("apply"); }

  // What the real presenter shows once something is changed: Discard, Apply and the badge.
  void setChanged(bool changed, std::int64_t count) {
    showsCancel.setValue(!changed);
    showsDiscard.setValue(changed);
    applyEnabled.setValue(changed);
    badgeValue.setValue(count);
    showsBadge.setValue(count > 0);
  }

  reactive::Pipe<DiscardCompletion> discardAlert = reactive::Signal<DiscardCompletion>::pipe();
  reactive::Pipe<std::monostate> closeSheet = reactive::Signal<std::monostate>::pipe();
  reactive::MutableProperty<bool> showsCancel{true};
  reactive::MutableProperty<bool> showsDiscard{false};
  reactive::MutableProperty<bool> applyEnabled{false};
  reactive::MutableProperty<std::int64_t> badgeValue{0};
  reactive::MutableProperty<bool> showsBadge{false};
  std::vector<std::string> calls;
};

QMessageBox* shownAlert(QWidget& sheet) { return sheet.findChild<QMessageBox*>(); }

QAbstractButton* buttonTitled(QMessageBox& alert, const QString& title) {
  for (QAbstractButton* button : alert.buttons())
    if (button->text() == title) return button;
  return nullptr;
}

class PaletteEditorSheetTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
    window->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QtEventLoopTest::TearDown();
  }

  std::unique_ptr<QWidget> window;
  std::shared_ptr<ScriptedPaletteEditorSheetPresenter> presenter = std::make_shared<ScriptedPaletteEditorSheetPresenter>();
};

TEST_F(PaletteEditorSheetTest, TheSheetIsAWindowModalChildOfTheDocumentWindowAndEndsATurnAfterTheCloseRequest) {
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->parentWidget(), window.get());
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(sheet->isVisible());

  presenter->closeSheet.input.send(std::monostate{});
  EXPECT_TRUE(sheet->isVisible()) << "a turn later";
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(sheet);
}

TEST_F(PaletteEditorSheetTest, TheDiscardAlertDiscardsOnlyForItsSecondButtonAndReturnCancels) {
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter);
  ASSERT_TRUE(sheet);
  enum class Answer { returnKey, escapeKey, cancelButton, discardButton };
  struct Case {
    Answer answer;
    bool expected;
  };
  for (const Case& each : {Case{Answer::returnKey, false}, Case{Answer::escapeKey, false},
                           Case{Answer::cancelButton, false}, Case{Answer::discardButton, true}}) {
    SCOPED_TRACE(static_cast<int>(each.answer));
    std::vector<bool> answers;
    presenter->discardAlert.input.send([&answers](bool discard) { answers.push_back(discard); });
    QPointer<QMessageBox> alert = shownAlert(*sheet);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Discard all changes made to the document palette?");
    EXPECT_EQ(alert->informativeText(), "You can\u2019t undo this action.");
    QAbstractButton* cancel = buttonTitled(*alert, "Cancel");
    QAbstractButton* discard = buttonTitled(*alert, "Discard All Changes");
    ASSERT_TRUE(cancel && discard);
    EXPECT_EQ(alert->buttonRole(discard), QMessageBox::DestructiveRole);
    EXPECT_EQ(alert->defaultButton(), cancel);
    EXPECT_TRUE(answers.empty());
    switch (each.answer) {
      case Answer::returnKey: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(alert, &key);
        break;
      }
      case Answer::escapeKey: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(alert, &key);
        break;
      }
      case Answer::cancelButton: cancel->click(); break;
      case Answer::discardButton: discard->click(); break;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(answers, std::vector<bool>{each.expected});
    EXPECT_FALSE(alert);
  }
  EXPECT_TRUE(sheet->isVisible());
}

// The buttons row of the sheet's window until the palette editor window exists.
struct PaletteEditorSheetRow {
  QPushButton* cancel;
  QPushButton* discard;
  QPushButton* apply;
  QLabel* badge;

  static PaletteEditorSheetRow of(QDialog& sheet) {
    return {sheet.findChild<QPushButton*>("paletteEditorCancelButton"),
            sheet.findChild<QPushButton*>("paletteEditorDiscardButton"),
            sheet.findChild<QPushButton*>("paletteEditorApplyButton"), sheet.findChild<QLabel*>("paletteEditorChangeCountBadge")};
  }
  bool complete() const { return cancel && discard && apply && badge; }
};

TEST_F(PaletteEditorSheetTest, TheButtonsRowFollowsThePresenterAndEachButtonCallsIt) {
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->windowTitle(), "Document Palette");
  const PaletteEditorSheetRow row = PaletteEditorSheetRow::of(*sheet);
  ASSERT_TRUE(row.complete());
  EXPECT_EQ(row.cancel->text(), "Cancel");
  EXPECT_EQ(row.discard->text(), "Discard");
  EXPECT_EQ(row.apply->text(), "Apply");
  for (QPushButton* button : {row.cancel, row.discard, row.apply}) EXPECT_GE(button->minimumWidth(), 90);

  EXPECT_TRUE(row.cancel->isVisible());
  EXPECT_FALSE(row.discard->isVisible());
  EXPECT_FALSE(row.apply->isEnabled());
  EXPECT_FALSE(row.badge->isVisible());

  presenter->setChanged(true, 3);
  EXPECT_FALSE(row.cancel->isVisible());
  EXPECT_TRUE(row.discard->isVisible());
  EXPECT_TRUE(row.apply->isEnabled());
  EXPECT_TRUE(row.badge->isVisible());
  EXPECT_EQ(row.badge->text(), "3");
  // A change of order only: Discard and Apply, no badge.
  presenter->setChanged(true, 0);
  EXPECT_TRUE(row.discard->isVisible());
  EXPECT_FALSE(row.badge->isVisible());

  row.discard->click();
  row.apply->click();
  presenter->setChanged(false, 0);
  row.cancel->click();
  EXPECT_EQ(presenter->calls, (std::vector<std::string>{"discard", "apply", "cancel"}));
  // The sheet ends only on the presenter's request.
  QCoreApplication::processEvents();
  EXPECT_TRUE(sheet && sheet->isVisible());
}

// Escape and the close button act as the shown one of Cancel and Discard; Return as Apply, only
// while it is enabled. None of them closes the sheet by itself.
TEST_F(PaletteEditorSheetTest, EscapeTheCloseButtonAndReturnAskThePresenterInsteadOfClosing) {
  enum class Gesture { escapeKey, closeButton, returnKey };
  struct Case {
    const char* name;
    bool changed;
    Gesture gesture;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"escape, unchanged", false, Gesture::escapeKey, {"cancel"}},
      {"escape, changed", true, Gesture::escapeKey, {"discard"}},
      {"close button, unchanged", false, Gesture::closeButton, {"cancel"}},
      {"close button, changed", true, Gesture::closeButton, {"discard"}},
      {"return, unchanged", false, Gesture::returnKey, {}},
      {"return, changed", true, Gesture::returnKey, {"apply"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    presenter = std::make_shared<ScriptedPaletteEditorSheetPresenter>();
    presenter->setChanged(each.changed, each.changed ? 1 : 0);
    QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter);
    ASSERT_TRUE(sheet);
    switch (each.gesture) {
      case Gesture::escapeKey: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(sheet, &key);
        break;
      }
      case Gesture::closeButton: sheet->close(); break;
      case Gesture::returnKey: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(sheet, &key);
        break;
      }
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(presenter->calls, each.expected);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    presenter->closeSheet.input.send(std::monostate{});
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(sheet);
  }
}

}  // namespace
