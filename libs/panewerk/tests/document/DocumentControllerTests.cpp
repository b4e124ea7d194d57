#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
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
  EXPECT_EQ(dialogs->alerts[0].message, "unreadable bad.txt");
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
    EXPECT_EQ(opened->recoveryCopy()->parent_path(), controller().recoveryCopyFolder());
    EXPECT_EQ(controller().recoveryCopyFolder().parent_path(), folder / "recovery");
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
  auto reopened = std::static_pointer_cast<TextDocument>(controller().documentForUrl(path));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->text, "unsaved");
  EXPECT_TRUE(reopened->isDocumentEdited());
  EXPECT_EQ(reopened->window()->windowTitle(), "a.txt[*]");
  auto draft = std::static_pointer_cast<TextDocument>(
      controller().documents()[controller().documents()[0] == reopened ? 1 : 0]);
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

namespace {

std::vector<std::string> recoveryFolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::shared_ptr<TextDocument> editedWithCopy(std::shared_ptr<TextDocument> document, const std::string& text) {
  document->edit(text);
  document->writeRecoveryCopy();
  document->waitForPendingWrite();
  return document;
}

}  // namespace

// Two applications over one recovery folder: each restores and removes only the copies of
// processes that ended.
TEST_F(DocumentLayerTest, ACopyBelongsToTheProcessThatWroteItUntilThatProcessEnds) {
  auto a = file("a.txt", "a saved");
  auto b = file("b.txt", "b saved");
  auto first = anotherController();
  auto firstA = editedWithCopy(first->open(a), "a unsaved");
  auto firstB = editedWithCopy(first->open(b), "b unsaved");
  auto firstDraft = editedWithCopy(first->makeNew(), "draft");
  const std::vector<std::filesystem::path> firstCopies{*firstA->recoveryCopy(), *firstB->recoveryCopy(),
                                                       *firstDraft->recoveryCopy()};
  ASSERT_NE(first->recoveryCopyFolder(), controller().recoveryCopyFolder());

  // The second starts while the first runs: none of the first's copies comes back, and the
  // first's files are not opened for it.
  controller().reopenDocumentsOfLastSession();
  EXPECT_TRUE(controller().documents().empty());
  auto secondA = controller().open(a);
  EXPECT_EQ(secondA->text, "a saved");
  EXPECT_FALSE(secondA->isDocumentEdited());
  // Its own edits, discarded, take only its own copy.
  auto secondDraft = editedWithCopy(controller().makeNew(), "second draft");
  const std::filesystem::path secondCopy = *secondDraft->recoveryCopy();
  dialogs->alertAnswers = {1};
  controller().closeAllDocuments(true, {});
  EXPECT_TRUE(controller().documents().empty());
  EXPECT_FALSE(std::filesystem::exists(secondCopy));
  for (const auto& copy : firstCopies) EXPECT_TRUE(std::filesystem::exists(copy)) << copy;

  // The first is killed: its copies stay, nobody holds them any more.
  firstA.reset();
  firstB.reset();
  firstDraft.reset();
  first.reset();
  for (const auto& copy : firstCopies) EXPECT_TRUE(std::filesystem::exists(copy)) << copy;

  // Opening a file of the first later brings its edits, and its copy becomes the second's.
  auto recoveredB = controller().open(b);
  EXPECT_EQ(recoveredB->text, "b unsaved");
  EXPECT_TRUE(recoveredB->isDocumentEdited());
  EXPECT_EQ(readDocumentLayerFile(b), "b saved");
  ASSERT_TRUE(recoveredB->recoveryCopy());
  EXPECT_EQ(recoveredB->recoveryCopy()->parent_path(), controller().recoveryCopyFolder());

  // A third start restores the rest (not the copy the second now holds) and not the second's files.
  auto third = anotherController();
  third->reopenDocumentsOfLastSession();
  ASSERT_EQ(third->documents().size(), 2u);
  auto thirdA = std::static_pointer_cast<TextDocument>(third->documentForUrl(a));
  ASSERT_TRUE(thirdA);
  EXPECT_EQ(thirdA->text, "a unsaved");
  EXPECT_TRUE(thirdA->isDocumentEdited());
  auto thirdDraft = std::static_pointer_cast<TextDocument>(third->documents()[third->documents()[0] == thirdA ? 1 : 0]);
  EXPECT_EQ(thirdDraft->text, "draft");
  EXPECT_EQ(thirdDraft->fileUrl(), std::nullopt);
  EXPECT_TRUE(thirdDraft->isDocumentEdited());
  // The first's folder is gone; each of the two running ones has its own.
  std::vector<std::string> running{controller().recoveryCopyFolder().filename().string(),
                                   third->recoveryCopyFolder().filename().string()};
  std::sort(running.begin(), running.end());
  EXPECT_EQ(recoveryFolderEntries(folder / "recovery"), running);

  // Each copy goes once its document is saved or discarded by its new owner.
  const std::filesystem::path copyOfA = *thirdA->recoveryCopy();
  thirdA->saveDocument();
  thirdA->waitForPendingWrite();
  EXPECT_EQ(readDocumentLayerFile(a), "a unsaved");
  EXPECT_FALSE(std::filesystem::exists(copyOfA));
  const std::filesystem::path copyOfDraft = *thirdDraft->recoveryCopy();
  dialogs->alertAnswers = {1};
  thirdDraft->performClose();
  EXPECT_FALSE(std::filesystem::exists(copyOfDraft));
  const std::filesystem::path copyOfB = *recoveredB->recoveryCopy();
  dialogs->alertAnswers = {1};
  recoveredB->performClose();
  EXPECT_FALSE(std::filesystem::exists(copyOfB));
  EXPECT_EQ(readDocumentLayerFile(b), "b saved");
}

TEST_F(DocumentLayerTest, ACopyThatCannotBeReadIsNamedByItsDocumentWhoseFileOpensAsUsual) {
  auto a = file("a.txt", "a saved");
  {
    auto ended = anotherController();
    editedWithCopy(ended->open(a), "a damaged!");
    editedWithCopy(ended->makeNew(), "draft damaged!");
  }
  dialogs->alertAnswers = {1, 1};
  controller().reopenDocumentsOfLastSession();
  std::vector<std::string> messages;
  for (const auto& alert : dialogs->alerts) messages.push_back(alert.message);
  std::sort(messages.begin(), messages.end());
  EXPECT_EQ(messages, (std::vector<std::string>{"unreadable Untitled Text", "unreadable a.txt"}));
  ASSERT_EQ(controller().documents().size(), 1u);
  auto opened = std::static_pointer_cast<TextDocument>(controller().documents()[0]);
  EXPECT_EQ(opened->fileUrl(), std::filesystem::weakly_canonical(a));
  EXPECT_EQ(opened->text, "a saved");
  EXPECT_FALSE(opened->isDocumentEdited());
  // The copies are kept, for a version that can read them.
  std::size_t copies = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "recovery"))
    if (entry.path().extension() == ".txt") ++copies;
  EXPECT_EQ(copies, 2u);
}

}  // namespace panewerk_document_layer_test
