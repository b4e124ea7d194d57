// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/window/PaletteEditorSheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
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

// The palette editor presenter's part the sheet uses, driven by the test.
class ScriptedPaletteEditorSheetPresenter final : public plexa_app::PaletteEditorSheetPresenter {
 public:
  reactive::Signal<DiscardCompletion> wantsShowDiscardAlertSignal() override { return discardAlert.output; }
  reactive::Signal<std::monostate> wantsCloseSheetSignal() override { return closeSheet.output; }

  reactive::Pipe<DiscardCompletion> discardAlert = reactive::Signal<DiscardCompletion>::pipe();
  reactive::Pipe<std::monostate> closeSheet = reactive::Signal<std::monostate>::pipe();
};

// A plain dialog stands for the palette editor window: the host does not look inside it.
QDialog* makePlainSheetWindow(const std::shared_ptr<plexa_app::PaletteEditorSheetPresenter>&, QWidget& documentWindow) {
  return new QDialog(&documentWindow);
}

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
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter, makePlainSheetWindow);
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

// The sheet opens a turn after it was asked for: a question that came up on the window meanwhile
// (a quit's, Ctrl+Q typed right after Ctrl+1) keeps it from opening over it; a question on
// another window does not.
TEST_F(PaletteEditorSheetTest, AQuestionStandingOnTheWindowKeepsTheSheetFromOpeningOverIt) {
  struct Case {
    const char* name;
    bool onThisWindow;
    Qt::WindowModality modality;
    bool opens;
  };
  for (const Case& c : {Case{"window-modal, on this window", true, Qt::WindowModal, false},
                        Case{"application-modal", false, Qt::ApplicationModal, false},
                        Case{"window-modal, on another window", false, Qt::WindowModal, true}}) {
    SCOPED_TRACE(c.name);
    QWidget otherWindow;
    otherWindow.show();
    QPointer<QMessageBox> question =
        new QMessageBox(QMessageBox::Warning, "Plexa", "Do you want to save the changes made to the document “a”?",
                        QMessageBox::Save | QMessageBox::Cancel, c.onThisWindow ? window.get() : &otherWindow);
    question->setWindowModality(c.modality);
    question->show();
    QCoreApplication::processEvents();
    QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter, makePlainSheetWindow);
    EXPECT_EQ(static_cast<bool>(sheet), c.opens);
    if (sheet) sheet->reject();
    delete question.data();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Once answered, it opens.
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter, makePlainSheetWindow);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->isVisible());
}

TEST_F(PaletteEditorSheetTest, TheDiscardAlertDiscardsOnlyForItsSecondButtonAndReturnCancels) {
  QPointer<QDialog> sheet = plexa_app::showPaletteEditorSheet(*window, presenter, makePlainSheetWindow);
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

}  // namespace
