#include <QCoreApplication>
#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"

namespace panewerk_document_layer_test {

TEST_F(DocumentLayerTest, OpeningAFileAlreadyOpenRaisesItsDocument) {
  auto path = file("a.txt", "one");
  auto first = controller().open(path);
  ASSERT_TRUE(first);
  // Another spelling of the same file.
  auto again = controller().open(folder / "." / "a.txt");
  EXPECT_EQ(again, first);
  EXPECT_EQ(controller().documents().size(), 1u);
}

TEST_F(DocumentLayerTest, AnUnreadableFileShowsItsErrorWithItsRecoveryButtonsAndLeavesNoDocument) {
  dialogs->alertAnswers = {1};
  EXPECT_EQ(controller().open(file("bad.txt", "!")), nullptr);
  EXPECT_TRUE(controller().documents().empty());
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "unreadable");
  EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Retry", "Close"}));
  EXPECT_TRUE(dialogs->alerts[0].lastButtonCancels) << "Escape must close, not retry";

  // A missing file: the layer's own message, OK alone.
  dialogs->alertAnswers = {0};
  EXPECT_EQ(controller().open(folder / "missing.txt"), nullptr);
  EXPECT_EQ(dialogs->alerts[1].message, "The document “missing.txt” could not be opened.");
  EXPECT_TRUE(dialogs->alerts[1].buttons.empty());
  EXPECT_TRUE(controller().recentDocumentUrls().empty());
}

TEST_F(DocumentLayerTest, OneOpenPanelAtATime) {
  controller().openDocument();
  QWidget* panel = controller().presentedOpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->property("showNewDocumentButton").toBool());
  controller().openDocument();
  EXPECT_EQ(dialogs->openPanels.size(), 1u);
  EXPECT_EQ(controller().presentedOpenPanel(), panel);
  EXPECT_EQ(dialogs->openPanels[0].nameFilter, "Text (*.txt)");

  dialogs->openPanelAnswers->fileChosen(file("a.txt", "chosen"));
  ASSERT_EQ(controller().documents().size(), 1u);
  dialogs->openPanelAnswers->newDocumentChosen();
  EXPECT_EQ(controller().newDocumentChoices, 1);
  delete panel;
  EXPECT_EQ(controller().presentedOpenPanel(), nullptr);
  controller().openDocument();
  EXPECT_EQ(dialogs->openPanels.size(), 2u);
}

TEST_F(DocumentLayerTest, TheTenNewestFilesAreKeptForOpenRecent) {
  for (int index = 0; index < 12; ++index) {
    auto document = controller().open(file("f" + std::to_string(index) + ".txt", "x"));
    document->close();
  }
  controller().open(folder / "f3.txt")->close();
  std::vector<std::filesystem::path> recent = controller().recentDocumentUrls();
  ASSERT_EQ(recent.size(), 10u);
  EXPECT_EQ(recent[0], folder / "f3.txt");
  EXPECT_EQ(recent[1], folder / "f11.txt");
  EXPECT_EQ(recent[9], folder / "f2.txt");
  controller().clearRecentDocuments();
  EXPECT_TRUE(controller().recentDocumentUrls().empty());
}

TEST_F(DocumentLayerTest, AfterACrashTheNextStartReopensEditedDocumentsFromTheirCopies) {
  auto path = file("a.txt", "saved");
  {
    auto opened = controller().open(path);
    opened->setRecoveryInterval(1);
    opened->edit("unsaved");
    EXPECT_TRUE(opened->isRecoveryCopyScheduled());
    // Nothing is copied before the pause.
    EXPECT_FALSE(opened->recoveryCopy());
    opened->writeRecoveryCopy();
    opened->waitForPendingWrite();
    ASSERT_TRUE(opened->recoveryCopy());
    EXPECT_EQ(opened->recoveryCopy()->parent_path(), folder / "recovery");
    EXPECT_EQ(readDocumentLayerFile(*opened->recoveryCopy()), "unsaved");
    // The user's file is never touched.
    EXPECT_EQ(readDocumentLayerFile(path), "saved");

    auto untitledWithCopy = controller().makeNew();
    untitledWithCopy->edit("draft");
    untitledWithCopy->writeRecoveryCopy();
    untitledWithCopy->waitForPendingWrite();
    auto untitledWithoutCopy = controller().makeNew();
    untitledWithoutCopy->edit("lost");
  }
  // The crash: the controller ends without closing anything.
  controllerHolder.reset();

  controller().reopenDocumentsOfLastSession();
  ASSERT_EQ(controller().documents().size(), 2u);
  auto reopened = std::static_pointer_cast<TextDocument>(controller().documents()[0]);
  EXPECT_EQ(reopened->fileUrl(), std::filesystem::weakly_canonical(path));
  EXPECT_EQ(reopened->text, "unsaved");
  EXPECT_TRUE(reopened->isDocumentEdited());
  EXPECT_EQ(reopened->window()->windowTitle(), "a.txt[*]");
  auto draft = std::static_pointer_cast<TextDocument>(controller().documents()[1]);
  EXPECT_EQ(draft->fileUrl(), std::nullopt);
  EXPECT_EQ(draft->text, "draft");
  EXPECT_EQ(draft->displayName(), "Untitled Text");

  // Saving makes the copy unneeded; a clean close removes it.
  std::filesystem::path copy = *reopened->recoveryCopy();
  reopened->saveDocument();
  reopened->waitForPendingWrite();
  EXPECT_FALSE(std::filesystem::exists(copy));
  std::filesystem::path draftCopy = *draft->recoveryCopy();
  dialogs->alertAnswers = {1};
  draft->performClose();
  EXPECT_FALSE(std::filesystem::exists(draftCopy));
}

TEST_F(DocumentLayerTest, TheRecoveryCopyWaitsForAPauseInTheInput) {
  auto document = controller().open(file("a.txt", "saved"));
  document->setRecoveryInterval(20);
  document->edit("unsaved");
  ASSERT_TRUE(document->isRecoveryCopyScheduled());
  // An undo back to the file's state needs no copy.
  document->updateChangeCount(panewerk::DocumentChangeKind::undone);
  EXPECT_FALSE(document->isRecoveryCopyScheduled());
}

TEST_F(DocumentLayerTest, QuittingKeepsTheFilesListedForTheNextStartAndACancelStopsIt) {
  auto first = controller().open(file("a.txt", "a"));
  auto second = controller().open(file("b.txt", "b"));
  first->edit("a2");
  dialogs->alertAnswers = {2};
  std::vector<bool> answers;
  controller().closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(controller().documents().size(), 2u);

  dialogs->alertAnswers = {1};
  controller().closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); });
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_TRUE(controller().documents().empty());
  controllerHolder.reset();
  controller().reopenDocumentsOfLastSession();
  ASSERT_EQ(controller().documents().size(), 2u);
  auto reopenedFirst = std::static_pointer_cast<TextDocument>(controller().documents()[0]);
  EXPECT_EQ(reopenedFirst->text, "a");
  EXPECT_FALSE(reopenedFirst->isDocumentEdited());
}

}  // namespace panewerk_document_layer_test
