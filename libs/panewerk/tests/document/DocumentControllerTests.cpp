#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "basewerk/UserStateFolder.h"
#include "basewerk/test_support/InterruptedInPlaceWrite.h"
#include "panewerk/document/RecoveryFolders.h"
#include "panewerk/document/SettingsWriter.h"
#include "panewerk/document/test_support/FilePermissionsEnforced.h"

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

// A name is bytes: one that is not UTF-8 opens, and Open Recent and the next start's session
// bring it back as it was, beside names that are text (kept as text in the settings, as before).
TEST_F(DocumentLayerTest, ANameThatIsNotUtf8OpensAndComesBack) {
  const std::filesystem::path latin = file("caf\xe9.txt", "latin");
  const std::filesystem::path text = file("caf\xc3\xa9.txt", "text");
  auto opened = controller().open(latin);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->text, "latin");
  EXPECT_EQ(opened->fileUrl()->native(), latin.native());
  ASSERT_TRUE(controller().open(text));
  EXPECT_EQ(controller().recentDocumentUrls(), (std::vector<std::filesystem::path>{text, latin}));

  // The crash: the controller ends without closing anything.
  opened.reset();
  controllerHolder.reset();
  {
    const QSettings stored(QString::fromStdString((folder / "settings.ini").string()), QSettings::IniFormat);
    const QVariantList recent = stored.value(panewerk::DocumentController::recentDocumentsKey).toList();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0], QVariant(QString::fromStdString(text.string())));
    EXPECT_EQ(recent[1], QVariant(QByteArray::fromStdString(latin.string())));
  }
  controller().reopenDocumentsOfLastSession();
  EXPECT_TRUE(dialogs->alerts.empty());
  ASSERT_EQ(controller().documents().size(), 2u);
  auto reopened = std::static_pointer_cast<TextDocument>(controller().documentForUrl(latin));
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->text, "latin");
  const std::vector<std::filesystem::path> recent = controller().recentDocumentUrls();
  EXPECT_EQ(std::set<std::filesystem::path>(recent.begin(), recent.end()), (std::set<std::filesystem::path>{latin, text}));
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

// A quit while a save is held on a slow disk (Ctrl+S, or a close's Save, then Ctrl+Q): the quit
// returns at once, asks nothing until the save is done and nothing about the document it saved,
// then asks about the other edited one, never from inside the save's delivery, and ends.
TEST_F(DocumentLayerTest, AQuitDuringAHeldSaveWaitsForItAndAsksOnlyAboutTheRest) {
  enum class Held { save, closeSave };
  for (const Held held : {Held::save, Held::closeSave}) {
    SCOPED_TRACE(held == Held::save ? "Ctrl+S, then quit" : "Close, Save, then quit");
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    std::weak_ptr<TextDocument> saving = controller().open(file("a.txt", "a"));
    auto other = controller().open(file("b.txt", "b"));
    saving.lock()->edit("a2");
    other->edit("b2");

    syncs.hold();
    if (held == Held::save) {
      saving.lock()->saveDocument();
    } else {
      dialogs->alertAnswers = {0};
      saving.lock()->performClose();
    }
    syncs.waitUntilHeld();
    const std::size_t asked = dialogs->alerts.size();
    std::vector<bool> answers;
    controller().closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); });
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(dialogs->alerts.size(), asked);

    // Don't Save for the other one; asked once the save's delivery returned.
    dialogs->alertAnswers = {1};
    bool askedInsideTheDelivery = false;
    dialogs->duringNextDialog = [&] {
      std::shared_ptr<TextDocument> document = saving.lock();
      askedInsideTheDelivery = document && document->isDeliveringWrite();
    };
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_FALSE(syncs.gaveUp);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(askedInsideTheDelivery);
    ASSERT_EQ(dialogs->alerts.size(), asked + 1);
    EXPECT_EQ(dialogs->alerts.back().message, "Do you want to save the changes made to the document “b.txt”?");
    EXPECT_EQ(readDocumentLayerFile(folder / "a.txt"), "a2");
    EXPECT_EQ(readDocumentLayerFile(folder / "b.txt"), "b");
    EXPECT_TRUE(controller().documents().empty());
  }
}

// Ctrl+S, then Quit (or Close All), and the save fails while the quit waits for it: its error is
// the answer. The quit stops there, with no question over the error, and every document stays.
TEST_F(DocumentLayerTest, AQuitWaitingForASaveThatFailsStopsAtItsError) {
  for (const bool forQuit : {true, false}) {
    SCOPED_TRACE(forQuit ? "quit" : "close all");
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const std::filesystem::path path = file("a.txt", "a");
    auto saving = controller().open(path);
    auto other = controller().open(file("b.txt", "b"));
    saving->edit("a2");
    other->edit("b2");

    syncs.hold();
    saving->saveDocument();
    syncs.waitUntilHeld();
    std::vector<bool> answers;
    controller().closeAllDocuments(forQuit, [&](bool closed) { answers.push_back(closed); });
    // Another program puts a folder where the file was while the save is written.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    dialogs->alertAnswers = {0, 0, 0};
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    // The error's own turn, had it not come yet.
    ASSERT_TRUE(deliverQueuedCallsUntil([this] { return !dialogs->alerts.empty(); }));
    EXPECT_FALSE(syncs.gaveUp);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
    EXPECT_EQ(controller().documents().size(), 2u);
    EXPECT_TRUE(saving->isDocumentEdited());
    EXPECT_TRUE(other->isDocumentEdited());
    std::filesystem::remove(path);
    saving->close();
    other->close();
  }
}

namespace {

// Where a write waits on its worker, before its file is written, until the test opens it; never
// for ever (then `gaveUp`).
struct WriteGate {
  std::mutex mutex;
  std::condition_variable changed;
  bool reached = false;
  bool open = false;
  bool gaveUp = false;

  std::function<void()> waiter() {
    return [this] {
      std::unique_lock lock(mutex);
      reached = true;
      changed.notify_all();
      gaveUp = !changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
    };
  }
  void waitUntilReached() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return reached; });
  }
  void openIt() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

}  // namespace

// d2 saved, then d1, then Quit (or Close All) while both are written: the quit waits for d1, and
// d2's save fails meanwhile. When d1's save ends the quit stops at d2's error, asking nothing
// over it, whichever document it waited for.
TEST_F(DocumentLayerTest, AQuitWaitingForOneDocumentStopsWhenAnothersSaveFailsMeanwhile) {
  for (const bool forQuit : {true, false}) {
    SCOPED_TRACE(forQuit ? "quit" : "close all");
    dialogs->alerts.clear();
    controllerHolder.reset();
    const std::filesystem::path firstPath = file("d1.txt", "1");
    const std::filesystem::path secondPath = file("d2.txt", "2");
    std::shared_ptr<TextDocument> first = controller().open(firstPath);
    std::shared_ptr<TextDocument> second = controller().open(secondPath);
    first->edit("1b");
    second->edit("2b");
    WriteGate firstGate;
    WriteGate secondGate;
    first->whileWriting = firstGate.waiter();
    second->whileWriting = secondGate.waiter();
    second->saveDocument();
    secondGate.waitUntilReached();
    first->saveDocument();
    firstGate.waitUntilReached();
    std::vector<bool> answers;
    controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
    EXPECT_TRUE(answers.empty());

    // Another program puts a folder where d2 was while it is written: its save fails, and its
    // error is up while d1's save is still on its way.
    std::filesystem::remove(secondPath);
    std::filesystem::create_directory(secondPath);
    dialogs->alertAnswers = {0};
    secondGate.openIt();
    ASSERT_TRUE(deliverQueuedCallsUntil([this] { return !dialogs->alerts.empty(); }));
    // Were a question asked now, it would show here.
    dialogs->alertAnswers = {0, 0};
    firstGate.openIt();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(firstGate.gaveUp || secondGate.gaveUp);
    EXPECT_EQ(answers, std::vector<bool>{false});
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "The document “d2.txt” could not be saved.");
    EXPECT_EQ(readDocumentLayerFile(firstPath), "1b");
    EXPECT_EQ(controller().documents().size(), 2u);
    EXPECT_TRUE(second->isDocumentEdited());
    first->whileWriting = nullptr;
    second->whileWriting = nullptr;
    std::filesystem::remove(secondPath);
    first->close();
    second->close();
  }
}

// An error or question shown elsewhere in the application (another window's alert) stands when a
// quit or Close All comes to an edited document: it stops there, asks nothing over it and closes
// nothing it would have asked about; once that window is gone, the same quit asks as usual.
TEST_F(DocumentLayerTest, AQuitOrCloseAllPutsNoQuestionOverAnotherModalWindow) {
  for (const bool forQuit : {true, false}) {
    SCOPED_TRACE(forQuit ? "quit" : "close all");
    dialogs->alerts.clear();
    controllerHolder.reset();
    std::shared_ptr<TextDocument> edited = controller().open(file("e.txt", "1"));
    edited->edit("1b");
    QWidget alertElsewhere;
    dialogs->modalWindow = &alertElsewhere;
    std::vector<bool> answers;
    controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(controller().documents().size(), 1u);

    dialogs->modalWindow = nullptr;
    dialogs->alertAnswers = {1};  // Don't Save
    answers.clear();
    controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Do you want to save the changes made to the document “e.txt”?");
    EXPECT_TRUE(controller().documents().empty());
  }
}

// Quit from another window while a document's own close asks (Close in its window, then Quit in
// the other's): the quit goes on with that question's answer instead of stopping at a close
// already under way. Save or Don't Save closes it and the quit goes on to the others and ends;
// Cancel stops the quit too.
TEST_F(DocumentLayerTest, AQuitWhileADocumentsCloseAsksGoesOnWithItsAnswer) {
  struct Case {
    const char* name;
    std::size_t answer;
    bool quits;
    const char* fileAfter;
  };
  for (const Case& c : {Case{"Save", 0, true, "a2"}, Case{"Don't Save", 1, true, "a"}, Case{"Cancel", 2, false, "a"}}) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    controllerHolder.reset();
    const std::filesystem::path path = file("a.txt", "a");
    std::shared_ptr<TextDocument> closing = controller().open(path);
    std::shared_ptr<TextDocument> other = controller().open(file("b.txt", "b"));
    closing->edit("a2");
    std::vector<bool> quitAnswers;
    dialogs->duringNextDialog = [&] {
      controller().closeAllDocuments(true, [&quitAnswers](bool closed) { quitAnswers.push_back(closed); });
    };
    dialogs->alertAnswers = {c.answer};
    std::optional<bool> closed;
    closing->performClose([&closed](bool done) { closed = done; });
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return !quitAnswers.empty(); }));
    EXPECT_EQ(closed, c.quits);
    EXPECT_EQ(quitAnswers, std::vector<bool>{c.quits});
    // One question: the close's own, which the quit did not ask again.
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(readDocumentLayerFile(path), c.fileAfter);
    EXPECT_EQ(controller().documents().size(), c.quits ? 0u : 2u);
    if (!c.quits) {
      EXPECT_FALSE(closing->isHeldForClose());
      closing->close();
      other->close();
    }
  }
}

// The close being answered need not be the first document's: a quit from another window asks
// nothing while that question is up, goes on with its answer, and only then asks about the others.
TEST_F(DocumentLayerTest, AQuitWhileALaterDocumentsCloseAsksPutsUpNoOtherQuestionMeanwhile) {
  struct Case {
    const char* name;
    std::deque<std::size_t> answers;
    bool quits;
  };
  for (const Case& c : {Case{"Don't Save, then Don't Save", {1, 1}, true}, Case{"Cancel", {2}, false}}) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    controllerHolder.reset();
    std::shared_ptr<TextDocument> first = controller().open(file("a.txt", "a"));
    std::shared_ptr<TextDocument> closing = controller().open(file("b.txt", "b"));
    first->edit("a2");
    closing->edit("b2");
    std::vector<bool> quitAnswers;
    std::size_t alertsShownByTheQuitMeanwhile = 0;
    dialogs->duringNextDialog = [&] {
      const std::size_t before = dialogs->alerts.size();
      controller().closeAllDocuments(true, [&quitAnswers](bool closed) { quitAnswers.push_back(closed); });
      alertsShownByTheQuitMeanwhile = dialogs->alerts.size() - before;
    };
    dialogs->alertAnswers = c.answers;
    closing->performClose();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return !quitAnswers.empty(); }));
    EXPECT_EQ(alertsShownByTheQuitMeanwhile, 0u);
    EXPECT_EQ(quitAnswers, std::vector<bool>{c.quits});
    ASSERT_EQ(dialogs->alerts.size(), c.answers.size());
    EXPECT_NE(dialogs->alerts.front().message.find("b.txt"), std::string::npos);
    if (c.quits) {
      EXPECT_NE(dialogs->alerts.back().message.find("a.txt"), std::string::npos);
    }
    EXPECT_EQ(controller().documents().size(), c.quits ? 0u : 2u);
    if (!c.quits) {
      EXPECT_FALSE(first->isHeldForClose());
      EXPECT_FALSE(closing->isHeldForClose());
      first->close();
      closing->close();
    }
  }
}

// A file opened again (a second launch, Open, Open Recent) while its document's close is saving:
// once the close is done the file opens again, in a new window, as saved. When the save fails
// and the close is given up, the window that stays is brought forward instead. The same when the
// close is a Close All's, which leaves the file opened meanwhile open.
TEST_F(DocumentLayerTest, AFileOpenedWhileItsDocumentClosesOpensAgainAfterTheClose) {
  for (const auto& [byCloseAll, saveFails] :
       std::vector<std::pair<bool, bool>>{{false, false}, {false, true}, {true, false}, {true, true}}) {
    SCOPED_TRACE(byCloseAll ? "Close All" : "Close");
    SCOPED_TRACE(saveFails ? "the close's save fails" : "the close's save is written");
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const std::filesystem::path path = file("b.txt", "one");
    std::weak_ptr<TextDocument> closing = controller().open(path);
    closing.lock()->edit("two");
    syncs.hold();
    // Save; then OK to the failure, if any.
    dialogs->alertAnswers = {0, 0};
    std::optional<bool> closed;
    if (byCloseAll)
      controller().closeAllDocuments(false, [&closed](bool done) { closed = done; });
    else
      closing.lock()->performClose([&closed](bool done) { closed = done; });
    syncs.waitUntilHeld();
    closing.lock()->window()->hide();
    EXPECT_EQ(controller().open(path), closing.lock());
    EXPECT_EQ(controller().documents().size(), 1u);
    if (saveFails) {
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
    }
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] {
      if (saveFails) return closed.has_value();
      return closed.has_value() && closing.expired() && controller().documents().size() == 1;
    }));
    EXPECT_FALSE(syncs.gaveUp);
    EXPECT_EQ(closed, !saveFails);
    ASSERT_EQ(controller().documents().size(), 1u);
    auto open = std::static_pointer_cast<TextDocument>(controller().documents()[0]);
    if (saveFails) {
      EXPECT_EQ(open, closing.lock());
      EXPECT_TRUE(open->window()->isVisible());
      EXPECT_TRUE(open->isDocumentEdited());
      std::filesystem::remove(path);
    } else {
      EXPECT_EQ(open->text, "two");
      EXPECT_FALSE(open->isDocumentEdited());
      ASSERT_NE(open->window(), nullptr);
      EXPECT_TRUE(open->window()->isVisible());
    }
    open->close();
  }
}

// Quit, Save for the first document on a slow disk: the second's question comes once the first
// save's delivery returned, not from inside it.
TEST_F(DocumentLayerTest, TheQuestionAfterAQuitsSaveComesOnceItsDeliveryReturned) {
  HeldSyncs syncs;
  useControllerWithHeldSyncs(syncs);
  std::weak_ptr<TextDocument> first = controller().open(file("a.txt", "a"));
  controller().open(file("b.txt", "b"))->edit("b2");
  first.lock()->edit("a2");

  syncs.hold();
  dialogs->alertAnswers = {0, 1};
  bool askedInsideTheDelivery = true;
  std::vector<bool> answers;
  controller().closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); });
  syncs.waitUntilHeld();
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  dialogs->duringNextDialog = [&] {
    std::shared_ptr<TextDocument> document = first.lock();
    askedInsideTheDelivery = document && document->isDeliveringWrite();
  };
  syncs.release();
  ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
  EXPECT_EQ(answers, std::vector<bool>{true});
  ASSERT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_FALSE(askedInsideTheDelivery);
  EXPECT_EQ(readDocumentLayerFile(folder / "a.txt"), "a2");
  EXPECT_EQ(readDocumentLayerFile(folder / "b.txt"), "b");
}

namespace {

std::vector<std::string> recoveryFolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The edit, and a recovery copy asked for that is not written.
void expectNoRecoveryCopyWritten(TextDocument& document, const std::string& edit) {
  document.edit(edit);
  std::vector<bool> written;
  document.writeRecoveryCopy([&](bool done) { written.push_back(done); });
  document.waitForPendingWrite();
  EXPECT_EQ(written, std::vector<bool>{false});
  EXPECT_FALSE(document.recoveryCopy());
}

// The alerts, a turn later, one for each document, that its changes are not protected, saying why.
void expectUnprotectedChangesAlerts(ScriptedDialogRunner& dialogs, const std::vector<std::string>& names,
                                    const std::string& reason) {
  dialogs.alertAnswers.assign(names.size(), 0);
  QCoreApplication::processEvents();
  ASSERT_EQ(dialogs.alerts.size(), names.size());
  for (std::size_t index = 0; index < names.size(); ++index) {
    EXPECT_EQ(dialogs.alerts[index].message,
              "The unsaved changes to the document “" + names[index] + "” are not protected against a crash.");
    EXPECT_NE(dialogs.alerts[index].informativeText.find(reason), std::string::npos) << dialogs.alerts[index].informativeText;
  }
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

std::vector<std::filesystem::path> unreadableCopies(const std::filesystem::path& recoveryFolder) {
  std::vector<std::filesystem::path> copies;
  const std::filesystem::path aside = recoveryFolder / panewerk::RecoveryFolders::unreadableFolderName;
  if (!std::filesystem::exists(aside)) return copies;
  for (const auto& entry : std::filesystem::directory_iterator(aside))
    if (entry.path().extension() == ".txt") copies.push_back(entry.path());
  std::sort(copies.begin(), copies.end());
  return copies;
}

// A copy that cannot be read (its content, or its permissions) never blames the document's file:
// it is set aside, reported once by its document's name with where it lies now, and the file
// opens as usual, at the start and when the file is opened later.
TEST_F(DocumentLayerTest, ACopyThatCannotBeReadIsSetAsideAndReportedOnce) {
  enum class Damage { content, permissions };
  for (const Damage damage : {Damage::content, Damage::permissions}) {
    SCOPED_TRACE(damage == Damage::content ? "content" : "permissions");
    std::filesystem::remove_all(folder / "recovery");
    controllerHolder.reset();
    dialogs->alerts.clear();
    auto a = file("a.txt", "a saved");
    auto b = file("b.txt", "b saved");
    const std::string mark = damage == Damage::content ? "!" : "";
    std::vector<std::filesystem::path> copies;
    {
      auto ended = anotherController();
      copies.push_back(*editedWithCopy(ended->open(a), "a damaged" + mark)->recoveryCopy());
      copies.push_back(*editedWithCopy(ended->makeNew(), "draft damaged" + mark)->recoveryCopy());
    }
    // Still running at the start, killed before its file is opened.
    auto endsLater = anotherController();
    copies.push_back(*editedWithCopy(endsLater->open(b), "b damaged" + mark)->recoveryCopy());
    if (damage == Damage::permissions)
      for (const auto& copy : copies) std::filesystem::permissions(copy, std::filesystem::perms::none);

    std::map<std::string, std::string> reported;
    {
      panewerk::test_support::FilePermissionsEnforced enforced;
      dialogs->alertAnswers = {0, 0};
      controller().reopenDocumentsOfLastSession();
      ASSERT_EQ(dialogs->alerts.size(), 2u);
      endsLater.reset();
      dialogs->alertAnswers = {0};
      ASSERT_EQ(controller().open(b)->text, "b saved");
    }
    ASSERT_EQ(dialogs->alerts.size(), 3u);
    for (const auto& alert : dialogs->alerts) {
      EXPECT_TRUE(alert.buttons.empty()) << "OK alone";
      reported[alert.message] = alert.informativeText;
    }
    const std::vector<std::filesystem::path> aside = unreadableCopies(folder / "recovery");
    ASSERT_EQ(aside.size(), 3u);
    for (const auto& [name, copy] : std::vector<std::pair<std::string, std::filesystem::path>>{
             {"a.txt", copies[0]}, {"Untitled Text", copies[1]}, {"b.txt", copies[2]}}) {
      SCOPED_TRACE(name);
      const std::string message = "The unsaved changes to the document “" + name + "” could not be recovered.";
      ASSERT_TRUE(reported.contains(message));
      const std::filesystem::path now = folder / "recovery" / "unreadable" / copy.filename();
      EXPECT_TRUE(std::filesystem::exists(now));
      // The reason once, without the copy's name again.
      const std::string expected = "Their recovery copy could not be read. It is kept at “" + now.string() + "”.\n\n" +
                                   (damage == Damage::content
                                        ? "a damaged line"
                                        : "You don’t have permission to open the file “" + copy.filename().string() +
                                              "” in the folder “" + (folder / "recovery").string());
      if (damage == Damage::content) {
        EXPECT_EQ(reported[message], expected);
      } else {
        // In the folder it was read from, its process's own.
        EXPECT_TRUE(reported[message].starts_with(expected)) << reported[message];
        EXPECT_TRUE(reported[message].ends_with("”.")) << reported[message];
      }
      // Its document's name is kept beside it.
      EXPECT_EQ(std::filesystem::exists(panewerk::RecoveryFolders::locationFile(now)), name != "Untitled Text");
    }
    // The files open as they were saved, unedited; the draft's copy stays lost.
    ASSERT_EQ(controller().documents().size(), 2u);
    for (const auto& document : controller().documents()) {
      auto opened = std::static_pointer_cast<TextDocument>(document);
      EXPECT_TRUE(opened->fileUrl()) << opened->displayName();
      EXPECT_EQ(opened->text, opened->displayName()[0] + std::string(" saved"));
      EXPECT_FALSE(opened->isDocumentEdited());
    }
    EXPECT_EQ(readDocumentLayerFile(a), "a saved");

    // The next start neither reports nor offers them again.
    controllerHolder.reset();
    dialogs->alerts.clear();
    controller().reopenDocumentsOfLastSession();
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(unreadableCopies(folder / "recovery").size(), 3u);
    for (const auto& document : controller().documents()) EXPECT_FALSE(document->isDocumentEdited());
  }
}

// The case: one application has unsaved edits of a file, another saves the file and
// quits, the first is killed. The edits come back, but the first save asks before replacing the
// other version; a restore of a file nobody changed saves without a question, and a second crash
// keeps the version the edits were made on.
TEST_F(DocumentLayerTest, RestoredEditsNeverReplaceANewerVersionOfTheFileWithoutAsking) {
  auto d = file("d.txt", "first version");
  auto untouched = file("u.txt", "untouched");
  auto first = anotherController();
  editedWithCopy(first->open(d), "edits of the first version");
  editedWithCopy(first->open(untouched), "edits of untouched");
  {
    auto second = anotherController();
    auto theirs = second->open(d);
    theirs->edit("second version, saved");
    theirs->saveDocument();
    theirs->waitForPendingWrite();
    theirs->close();
  }
  first.reset();  // killed

  // Two starts: the first restores the copies and ends as well, without saving.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    controllerHolder.reset();
    controller().reopenDocumentsOfLastSession();
    ASSERT_EQ(controller().documents().size(), 2u);
    auto restored = std::static_pointer_cast<TextDocument>(controller().documentForUrl(d));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->text, "edits of the first version");
    EXPECT_TRUE(restored->isDocumentEdited());
  }
  auto restored = std::static_pointer_cast<TextDocument>(controller().documentForUrl(d));
  auto restoredUntouched = std::static_pointer_cast<TextDocument>(controller().documentForUrl(untouched));

  dialogs->alertAnswers = {1};
  std::vector<bool> answers;
  restored->saveDocument([&](bool saved) { answers.push_back(saved); });
  restored->waitForPendingWrite();
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message,
            "The file for the document “d.txt” has been changed by another application since you opened or saved it.");
  EXPECT_EQ(readDocumentLayerFile(d), "second version, saved");
  dialogs->alertAnswers = {0};
  restored->saveDocument([&](bool saved) { answers.push_back(saved); });
  restored->waitForPendingWrite();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(readDocumentLayerFile(d), "edits of the first version");

  restoredUntouched->saveDocument();
  restoredUntouched->waitForPendingWrite();
  EXPECT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_EQ(readDocumentLayerFile(untouched), "edits of untouched");
}

// A duplicate whose copy cannot be written is refused with a sentence, never the system's words
// alone (the alert had "No space left on device" for all it said); nothing is opened.
TEST_F(DocumentLayerTest, ADuplicateThatCannotBeWrittenIsRefusedWithASentence) {
  struct Case {
    const char* name;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"a full disk", ENOSPC, "There isn’t enough room on the disk."},
      {"a full quota", EDQUOT, "There isn’t enough room on the disk."},
      {"a failing disk", EIO, "The file could not be written (Input/output error)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    dialogs->alerts.clear();
    panewerk::DocumentControllerConfiguration failing = configuration();
    failing.fileWriteCalls.write = [code = c.code](int, const void*, std::size_t) -> ssize_t {
      errno = code;
      return -1;
    };
    controllerHolder = std::make_unique<TextDocumentController>(failing);
    dialogs->alertAnswers = {0};
    const std::string text = "the duplicate";
    EXPECT_EQ(controller().openUntitledDocumentFromData(std::vector<std::uint8_t>(text.begin(), text.end())), nullptr);
    EXPECT_TRUE(controller().documents().empty());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, c.message);
  }
}

// A full disk: the copy is not written, which is said once; the next copy, once there is room,
// still names its document's file, so that a crash brings the edits back there.
TEST_F(DocumentLayerTest, ACopyThatCannotBeWrittenIsReportedOnceAndTheNextOneKeepsItsDocument) {
  struct Case {
    const char* name;
    // Which writes the full disk refuses: every one, or only the copy's bytes (the document's
    // name beside it still fits).
    bool everyWrite;
  };
  for (const Case& c : {Case{"every write fails", true}, Case{"only the copy fails", false}}) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "recovery");
    controllerHolder.reset();
    dialogs->alerts.clear();
    auto full = std::make_shared<std::atomic<bool>>(true);
    panewerk::DocumentControllerConfiguration fullDisk = configuration();
    const basewerk::FileWriteCalls real = basewerk::FileWriteCalls::system();
    fullDisk.fileWriteCalls.write = [full, real, everyWrite = c.everyWrite](int descriptor, const void* bytes,
                                                                          std::size_t size) -> ssize_t {
      const bool copysBytes = std::string_view(static_cast<const char*>(bytes), size).starts_with("edit");
      if (*full && (everyWrite || copysBytes)) {
        errno = ENOSPC;
        return -1;
      }
      return real.write(descriptor, bytes, size);
    };
    auto path = file("doc.txt", "saved");
    std::filesystem::path runningFolder;
    {
      TextDocumentController running(fullDisk);
      runningFolder = running.recoveryCopyFolder();
      auto document = running.open(path);
      for (const std::string edit : {"edit 1", "edit 2"}) {
        expectNoRecoveryCopyWritten(*document, edit);
      }
      expectUnprotectedChangesAlerts(*dialogs, {"doc.txt"},
                                       "could not be written. The folder “" + runningFolder.string() +
                                           "” has no room left. It is tried again");
      EXPECT_TRUE(dialogs->alerts[0].buttons.empty());

      *full = false;
      document->edit("edit 3");
      document->writeRecoveryCopy();
      document->waitForPendingWrite();
      ASSERT_TRUE(document->recoveryCopy());
      QCoreApplication::processEvents();
      EXPECT_EQ(dialogs->alerts.size(), 1u) << "reported once";
    }  // killed
    // One copy with its document's name beside it; nothing else of the failed attempts.
    const std::vector<std::string> left = recoveryFolderEntries(runningFolder);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[1], left[0] + ".location");
    EXPECT_EQ(left[2], "lock");

    controller().reopenDocumentsOfLastSession();
    ASSERT_EQ(controller().documents().size(), 1u);
    auto restored = std::static_pointer_cast<TextDocument>(controller().documents()[0]);
    EXPECT_EQ(restored->fileUrl(), std::filesystem::weakly_canonical(path));
    EXPECT_EQ(restored->text, "edit 3");
    EXPECT_TRUE(restored->isDocumentEdited());
  }
}

// The recovery folder, or Plexa's own folder that holds it, refused (a symbolic link, another
// user's open to all): nothing is made or changed through it, no copy is kept anywhere else, and
// each document that would keep one says why, once, however many pauses ask again. Once the
// folder is mended, the next pause writes the copy, and nothing more is said.
TEST_F(DocumentLayerTest, ARecoveryFolderThatIsNotTheUsersOwnKeepsNoCopyUntilMendedAndEachDocumentSaysSoOnce) {
  const std::filesystem::path plexa = folder / "plexa";
  const std::filesystem::path victim = folder / "victim";
  struct Case {
    const char* name;
    // Makes the folders so; false when only root can.
    std::function<bool()> make;
    std::string refused;
  };
  const Case cases[] = {
      {"the recovery folder a link",
       [&] {
         std::filesystem::create_directory(plexa);
         std::filesystem::create_directory_symlink(victim, plexa / "recovery");
         return true;
       },
       "The folder “" + (plexa / "recovery").string() + "” is a symbolic link, not a folder. It is"},
      {"Plexa's folder a link",
       [&] {
         std::filesystem::create_directory_symlink(victim, plexa);
         return true;
       },
       "The folder “" + plexa.string() + "” is a symbolic link, not a folder. It is"},
      {"Plexa's folder another user's, open to all",
       [&] {
         if (::geteuid() != 0) return false;
         std::filesystem::create_directory(plexa);
         return ::chown(plexa.c_str(), 4242, 4343) == 0 && ::chmod(plexa.c_str(), 0777) == 0;
       },
       "The folder “" + plexa.string() + "” is not yours. It is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(plexa);
    std::filesystem::remove_all(victim);
    std::filesystem::create_directory(victim);
    ASSERT_EQ(::chmod(victim.c_str(), 0755), 0);
    dialogs->alerts.clear();
    if (!c.make()) {
      std::cout << "[  SKIPPED ] " << c.name << ": only root may give a folder to another user\n";
      continue;
    }
    panewerk::DocumentControllerConfiguration refusedFolder = configuration();
    refusedFolder.recoveryFolder = plexa / "recovery";
    TextDocumentController running(refusedFolder);
    EXPECT_TRUE(running.recoveryCopyFolder().empty());
    std::vector<std::shared_ptr<TextDocument>> documents;
    for (const char* name : {"one.txt", "two.txt"}) {
      documents.push_back(running.open(file(name, "saved")));
      expectNoRecoveryCopyWritten(*documents.back(), "edits");
      expectNoRecoveryCopyWritten(*documents.back(), "more edits");
    }
    expectUnprotectedChangesAlerts(*dialogs, {"one.txt", "two.txt"}, c.refused);
    EXPECT_EQ(recoveryFolderEntries(victim), std::vector<std::string>{});
    struct stat status {};
    ASSERT_EQ(::stat(victim.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Another user's folder is left as it is, and nothing is made in it.
    if (c.refused.ends_with("not yours. It is")) {
      ASSERT_EQ(::lstat(plexa.c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, 0777u);
      EXPECT_EQ(recoveryFolderEntries(plexa), std::vector<std::string>{});
    }

    // Mended: the link, or the other user's folder, gone.
    std::filesystem::remove_all(plexa);
    for (const std::shared_ptr<TextDocument>& document : documents) {
      document->setRecoveryInterval(1);
      document->edit("edits once mended");
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!document->recoveryCopy() && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        document->waitForPendingWrite();
      }
      ASSERT_TRUE(document->recoveryCopy()) << "the pause after the mend wrote no copy";
      EXPECT_EQ(document->recoveryCopy()->parent_path(), running.recoveryCopyFolder());
      EXPECT_EQ(readDocumentLayerFile(*document->recoveryCopy()), "edits once mended");
    }
    EXPECT_EQ(running.recoveryCopyFolder().parent_path(), plexa / "recovery");
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->alerts.size(), 2u) << "nothing more is said once copies are kept";
    EXPECT_EQ(recoveryFolderEntries(victim), std::vector<std::string>{});
  }
}

// Copies left in a recovery folder that is refused now (a folder above it is another user's, as
// when root runs with another user's state folder) are theirs: none is offered, moved or removed,
// nor the folder of the process that left them.
TEST_F(DocumentLayerTest, CopiesInARefusedRecoveryFolderAreLeftAsTheyAre) {
  const std::filesystem::path theirs = folder / "theirs";
  panewerk::DocumentControllerConfiguration underTheirs = configuration();
  underTheirs.recoveryFolder = theirs / "plexa" / "recovery";
  auto path = file("one.txt", "saved");
  std::filesystem::path left;
  {
    TextDocumentController ended(underTheirs);
    editedWithCopy(ended.open(path), "their unsaved edits");
    left = ended.recoveryCopyFolder();
  }
  const std::vector<std::string> before = recoveryFolderEntries(left);
  ASSERT_EQ(before.size(), 3u);
  struct stat given {};
  ASSERT_EQ(::stat(theirs.c_str(), &given), 0);
  basewerk::setFolderOwnerOfForTesting([given](const struct stat& status) {
    return status.st_ino == given.st_ino && status.st_dev == given.st_dev ? 4242u : status.st_uid;
  });
  {
    TextDocumentController refused(underTheirs);
    refused.reopenDocumentsOfLastSession();
    for (const auto& document : refused.documents()) EXPECT_NE(document->fileUrl(), path);
    auto opened = refused.open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->text, "saved");
    EXPECT_FALSE(opened->isDocumentEdited());
    expectNoRecoveryCopyWritten(*opened, "mine");
    expectUnprotectedChangesAlerts(*dialogs, {"one.txt"}, "The folder “" + theirs.string() + "” is not yours.");
  }
  basewerk::setFolderOwnerOfForTesting({});
  EXPECT_EQ(recoveryFolderEntries(theirs / "plexa" / "recovery"), std::vector<std::string>{left.filename().string()});
  EXPECT_EQ(recoveryFolderEntries(left), before);
}

// A copy whose note of its document's file does not read as the absolute path of a file is not
// trusted with a place to write: it comes back untitled (Save asks where), and the user is told
// once; nothing is written at a path made of the damaged bytes.
TEST_F(DocumentLayerTest, ACopyWithADamagedNoteOfItsFileIsRestoredUntitled) {
  struct Case {
    const char* name;
    // The damaged note, made from the one written.
    std::string (*damage)(const std::string& noted);
  };
  const Case cases[] = {
      {"cut to its first ten bytes", [](const std::string& noted) { return noted.substr(0, 10); }},
      // The rest would read as a path, one of a note from before notes were marked.
      {"its mark's first byte a slash", [](const std::string& noted) { return "/" + noted.substr(1); }},
      {"a relative path", [](const std::string& noted) { return noted.substr(0, noted.find('\n') + 1) + "notes/d.txt"; }},
      {"a folder", [](const std::string& noted) { return noted.substr(0, noted.find('\n') + 1) + "/tmp/"; }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"cut inside its path", [](const std::string& noted) { return noted.substr(0, noted.size() - 4); }},
      {"a byte of its path changed",
       [](const std::string& noted) {
         std::string changed = noted;
         changed[changed.size() - 5] = 'e';
         return changed;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder / "recovery");
    controllerHolder.reset();
    dialogs->alerts.clear();
    dialogs->savePanels.clear();
    auto d = file("d.txt", "saved");
    std::filesystem::path location;
    {
      auto killed = anotherController();
      location = panewerk::RecoveryFolders::locationFile(*editedWithCopy(killed->open(d), "edits")->recoveryCopy());
    }
    const std::string damaged = c.damage(readDocumentLayerFile(location));
    writeDocumentLayerFile(location, damaged);
    // Only the copy comes back, not the file the session listed as well.
    auto untitledDocument = [this]() -> std::shared_ptr<TextDocument> {
      std::shared_ptr<TextDocument> found;
      for (const auto& document : controller().documents())
        if (!document->fileUrl()) found = std::static_pointer_cast<TextDocument>(document);
      return found;
    };

    dialogs->alertAnswers = {0};
    controller().reopenDocumentsOfLastSession();
    auto restored = untitledDocument();
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->displayName(), "Untitled Text");
    EXPECT_EQ(restored->text, "edits");
    EXPECT_TRUE(restored->isDocumentEdited());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message,
              "The unsaved changes recovered as “Untitled Text” could not be matched to their file.");
    EXPECT_TRUE(dialogs->alerts[0].buttons.empty());

    // Save asks where; nothing is written at a path of the damaged bytes.
    std::vector<bool> answers;
    restored->saveDocument([&](bool saved) { answers.push_back(saved); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(dialogs->savePanels.size(), 1u);
    EXPECT_EQ(readDocumentLayerFile(d), "saved");
    if (!damaged.empty()) {
      EXPECT_FALSE(std::filesystem::exists(damaged)) << damaged;
    }

    // Once: a second crash brings it back untitled, without a word.
    restored.reset();
    controllerHolder.reset();
    dialogs->alerts.clear();
    controller().reopenDocumentsOfLastSession();
    ASSERT_TRUE(untitledDocument());
    EXPECT_EQ(untitledDocument()->text, "edits");
    EXPECT_TRUE(dialogs->alerts.empty());
    controllerHolder.reset();
  }
}

// However the document opens next, its file first gets its old bytes back through every name,
// the journal goes, and the user is told once; a backup of the user's beside it stays as it is.
TEST_F(DocumentLayerTest, AnInterruptedSaveIsPutRightWhicheverWayTheDocumentOpens) {
  enum class Route { open, lastSession, restoredCopy };
  struct Case {
    const char* name;
    Route route;
  };
  const Case cases[] = {
      {"Open", Route::open},
      {"the last session's files at a start", Route::lastSession},
      {"a recovery copy of its unsaved edits", Route::restoredCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    controllerHolder.reset();
    dialogs->alerts.clear();
    auto path = file("doc.txt", "the saved version");
    std::filesystem::create_hard_link(path, folder / "link.txt");
    writeDocumentLayerFile(folder / "doc.txt~", "the user's own backup");
    {
      auto killed = anotherController();
      auto document = killed->open(path);
      if (c.route == Route::restoredCopy) editedWithCopy(document, "unsaved edits");
      ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(path, "a new version, longer than the saved one"));
    }
    ASSERT_NE(readDocumentLayerFile(path), "the saved version");

    dialogs->alertAnswers = {0};
    std::shared_ptr<TextDocument> opened;
    if (c.route == Route::open) {
      opened = controller().open(path);
    } else {
      controller().reopenDocumentsOfLastSession();
      opened = std::static_pointer_cast<TextDocument>(controller().documentForUrl(path));
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->text, c.route == Route::restoredCopy ? "unsaved edits" : "the saved version");
    EXPECT_EQ(opened->isDocumentEdited(), c.route == Route::restoredCopy);
    for (const char* name : {"doc.txt", "link.txt"})
      EXPECT_EQ(readDocumentLayerFile(folder / name), "the saved version") << name;
    EXPECT_EQ(readDocumentLayerFile(folder / "doc.txt~"), "the user's own backup");
    EXPECT_FALSE(basewerk::findInterruptedWrite(folder / "link.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(journals()));
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "A save of the document “doc.txt” was interrupted.");
    EXPECT_EQ(dialogs->alerts[0].informativeText, "The document is back at its last saved version.");
    EXPECT_TRUE(dialogs->alerts[0].buttons.empty());

    // Saved now, in place again (the file has another name), without a question: the bytes are
    // the ones the document was read from or its edits were made on.
    opened->edit("saved after all");
    opened->saveDocument();
    opened->waitForPendingWrite();
    EXPECT_EQ(readDocumentLayerFile(folder / "link.txt"), "saved after all");
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    opened->close();
    EXPECT_TRUE(controller().open(path));
    EXPECT_EQ(dialogs->alerts.size(), 1u) << "told once";
    controllerHolder.reset();
  }
}

// A file changed by someone after the save died is theirs: it opens as it is, and the message
// says where the version from before that save was kept.
TEST_F(DocumentLayerTest, AnInterruptedSaveOfAFileChangedSinceLeavesItAndSaysWhereTheOldVersionIs) {
  // A name others chose may hold a quote, a space, a command, a tag or a byte that is no UTF-8:
  // the command in the alert names the copy, and a shell reads it back as that one name.
  // A control character shows as nothing or as a line break, and a copy of the alert's text may
  // turn a carriage return into a line feed: it too is written as the shell reads it.
  for (const std::string name :
       {"doc.txt", "Tom's doc; touch x.txt", "a<b>bold &amp; caf\xe9\xc3.txt", "n\nl\rr\x1b[2Jt\x7f\xc2\x85.txt"}) {
    SCOPED_TRACE(name);
    auto path = file(name, "the saved version");
    std::filesystem::create_hard_link(path, folder / (name + ".link"));
    {
      auto killed = anotherController();
      killed->open(path);
      ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(path, "a new version, longer than the saved one"));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "someone else's version";

    dialogs->alerts.clear();
    dialogs->alertAnswers = {0};
    auto opened = controller().open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->text, "someone else's version");
    const std::string copy = path.string() + "~";
    EXPECT_EQ(readDocumentLayerFile(copy), "the saved version");
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "A save of the document “" + name + "” was interrupted.");
    const std::string& text = dialogs->alerts[0].informativeText;
    const std::string lead = "Its file has been changed since and is left as it is. Its version before that save is kept at “" +
                             copy + "”. Plexa opens it by that name: plexa ";
    ASSERT_TRUE(text.starts_with(lead)) << text;
    const std::string command = text.substr(lead.size());
    if (name == "doc.txt") {
      EXPECT_EQ(command, "'" + copy + "'");
    }
    // What the alert shows is text: the command itself is all UTF-8, and nothing in it is hidden.
    EXPECT_EQ(QString::fromStdString(command).toStdString(), command);
    for (const QChar character : QString::fromStdString(command)) EXPECT_FALSE(character.category() == QChar::Other_Control) << command;
    // Read as the user's shell reads a command pasted into it.
    const std::filesystem::path script = folder / "echo.sh";
    std::ofstream(script, std::ios::binary | std::ios::trunc) << "cd '" + folder.string() + "' && printf '%s' " + command;
    std::string echoed;
    {
      std::unique_ptr<FILE, int (*)(FILE*)> shell(::popen(("bash '" + script.string() + "'").c_str(), "r"), ::pclose);
      ASSERT_TRUE(shell);
      char buffer[4096];
      for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, shell.get())) > 0;) echoed.append(buffer, read);
    }
    std::filesystem::remove(script);
    EXPECT_EQ(echoed, copy);
    EXPECT_FALSE(std::filesystem::exists(folder / "x.txt"));
  }
}

// At a launch every save into a file itself that was interrupted is put right, also of files the
// last session did not have open; the user hears of those only where old bytes were put back.
TEST_F(DocumentLayerTest, ALaunchPutsRightEveryInterruptedSaveAndTellsOnlyWhatWasPutBack) {
  struct Case {
    const char* name;
    // The file after the save died: still cut, or back at its old bytes whole.
    bool leftCut;
  };
  for (const Case& c : {Case{"cut", true}, Case{"whole", false}}) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    dialogs->alerts.clear();
    auto path = file("doc.txt", "the saved version");
    std::filesystem::remove(folder / "link.txt");
    std::filesystem::create_hard_link(path, folder / "link.txt");
    ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(path, "a new version, longer than the saved one"));
    if (!c.leftCut) std::ofstream(path, std::ios::binary | std::ios::trunc) << "the saved version";

    dialogs->alertAnswers = {0};
    controller().reopenDocumentsOfLastSession();
    EXPECT_TRUE(controller().documents().empty());
    EXPECT_EQ(readDocumentLayerFile(folder / "link.txt"), "the saved version");
    EXPECT_TRUE(std::filesystem::is_empty(journals()));
    if (c.leftCut) {
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, "A save of the document “doc.txt” was interrupted.");
      EXPECT_EQ(dialogs->alerts[0].informativeText, "The document is back at its last saved version.");
    } else {
      EXPECT_TRUE(dialogs->alerts.empty());
    }
    auto opened = controller().open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(dialogs->alerts.size(), c.leftCut ? 1u : 0u) << "told once";
    opened->close();
  }
}

// Where the version from before the save cannot be kept beside its file (here the file's name is
// as long as a name may be), it comes back as an untitled document, and the message says so.
TEST_F(DocumentLayerTest, TheVersionBeforeAnInterruptedSaveComesBackUntitledWhereNoCopyFitsBesideTheFile) {
  auto path = file(std::string(251, 'd') + ".txt", "the saved version");
  std::filesystem::create_hard_link(path, folder / "link.txt");
  ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(path, "a new version, longer than the saved one"));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << "someone else's version";

  dialogs->alertAnswers = {0};
  auto opened = controller().open(path);
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->text, "someone else's version");
  ASSERT_EQ(controller().documents().size(), 2u);
  auto untitled = std::static_pointer_cast<TextDocument>(controller().documents()[1]);
  EXPECT_EQ(untitled->text, "the saved version");
  EXPECT_FALSE(untitled->fileUrl());
  EXPECT_TRUE(untitled->isDocumentEdited());
  EXPECT_EQ(untitled->displayName(), "Untitled Text");
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "A save of the document “" + path.filename().string() + "” was interrupted.");
  EXPECT_EQ(dialogs->alerts[0].informativeText,
            "Its file has been changed since and is left as it is. Its version before that save is opened as “Untitled "
            "Text”.");
  EXPECT_EQ(readDocumentLayerFile(path), "someone else's version");
  // Without the settings file's new version while it is written.
  controller().finishSettingsWrites();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 5)
      << "the two names, settings, the settings writers' lock, recovery";
  EXPECT_TRUE(std::filesystem::is_empty(journals()));
}

// Notes written before they carried the length and hash of their path still name their file.
TEST_F(DocumentLayerTest, ANoteWrittenBeforeNotesWereMarkedStillNamesItsFile) {
  auto d = file("d.txt", "saved");
  std::filesystem::path copy;
  {
    auto killed = anotherController();
    copy = *editedWithCopy(killed->open(d), "edits")->recoveryCopy();
  }
  auto version = panewerk::DocumentFileStamp::of(d);
  ASSERT_TRUE(version);
  for (const std::string& note : {version->encoded() + "\n" + std::filesystem::weakly_canonical(d).string(),
                                  std::filesystem::weakly_canonical(d).string()}) {
    SCOPED_TRACE(note);
    controllerHolder.reset();
    dialogs->alerts.clear();
    writeDocumentLayerFile(panewerk::RecoveryFolders::locationFile(copy), note);
    controller().reopenDocumentsOfLastSession();
    auto restored = std::static_pointer_cast<TextDocument>(controller().documentForUrl(d));
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->text, "edits");
    EXPECT_TRUE(dialogs->alerts.empty());
    // Left for the next round, as a crash would.
    copy = *restored->recoveryCopy();
    restored.reset();
    controllerHolder.reset();
    std::filesystem::path moved;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "recovery"))
      if (entry.path().filename() == copy.filename()) moved = entry.path();
    ASSERT_FALSE(moved.empty());
    copy = moved;
  }
}

// The lists of the settings file as they are on disk, read apart from the process's QSettings of
// it (Qt shares what it holds of a file between them): the recent files and the open files.
struct ListsOnDisk {
  std::optional<std::vector<std::string>> recent;
  std::vector<std::string> open;
};
ListsOnDisk listsOnDisk(const std::filesystem::path& file) {
  static int reads = 0;
  const std::filesystem::path copy = file.parent_path() / ("on-disk-" + std::to_string(++reads) + ".ini");
  writeDocumentLayerFile(copy, readDocumentLayerFile(file));
  QSettings settings(QString::fromStdString(copy.string()), QSettings::IniFormat);
  ListsOnDisk lists;
  if (const QVariant recent = settings.value(panewerk::DocumentController::recentDocumentsKey); recent.isValid()) {
    lists.recent.emplace();
    // One path alone reads back as a single value.
    const bool isList = recent.typeId() == QMetaType::QVariantList || recent.typeId() == QMetaType::QStringList;
    const QVariantList values = isList ? recent.toList() : QVariantList{recent};
    for (const QVariant& value : values) lists.recent->push_back(value.toString().toStdString());
  }
  const int count = settings.beginReadArray(panewerk::DocumentController::openDocumentsKey);
  for (int index = 0; index < count; ++index) {
    settings.setArrayIndex(index);
    lists.open.push_back(settings.value("path").toString().toStdString());
  }
  settings.endArray();
  return lists;
}

// After a save, the recent files and the list of open files go to the settings file on a thread of
// their own: with the settings' sync held there, saves return, the lists are answered at once as
// written, and they are on disk once the sync goes on, the saves meanwhile making one sync more.
// What is still being written when the controller ends (the quit) is on disk once it has ended.
TEST_F(DocumentLayerTest, SavesNeverWaitForTheSettingsFilesSyncAndItsListsReachTheDisk) {
  HeldSyncs held;
  std::mutex mutex;
  std::vector<std::thread::id> syncThreads;
  auto configured = configuration();
  configured.syncSettings = [&](QSettings& settings) {
    held.passBy();
    settings.sync();
    std::lock_guard lock(mutex);
    syncThreads.push_back(std::this_thread::get_id());
  };
  auto syncs = [&] {
    std::lock_guard lock(mutex);
    return syncThreads.size();
  };
  const std::filesystem::path settingsFile = folder / "settings.ini";
  controllerHolder = std::make_unique<TextDocumentController>(configured);
  const std::filesystem::path path = file("a.txt", "one");
  const std::vector<std::string> listed{path.string()};

  held.hold();
  auto document = controller().open(path);
  held.waitUntilHeld();
  for (const std::string text : {"two", "three", "four"}) {
    document->edit(text);
    document->saveDocument();
    ASSERT_TRUE(document->waitForPendingWrite());
  }
  EXPECT_EQ(readDocumentLayerFile(path), "four");
  EXPECT_EQ(controller().recentDocumentUrls(), std::vector<std::filesystem::path>{path});
  EXPECT_EQ(syncs(), 0u);
  EXPECT_FALSE(listsOnDisk(settingsFile).recent);
  EXPECT_TRUE(listsOnDisk(settingsFile).open.empty());
  held.release();
  controller().finishSettingsWrites();
  EXPECT_EQ(syncs(), 2u) << "the three saves during the held sync make one more";
  EXPECT_EQ(listsOnDisk(settingsFile).recent, listed);
  EXPECT_EQ(listsOnDisk(settingsFile).open, listed);

  // The quit: the sync of the list without the closed document held, Open Recent cleared behind
  // it, and the controller ends while the sync is held.
  held.hold();
  document->close();
  held.waitUntilHeld();
  controller().clearRecentDocuments();
  EXPECT_TRUE(controller().recentDocumentUrls().empty());
  std::thread releaser([&held] { held.release(); });
  controllerHolder.reset();
  releaser.join();
  EXPECT_EQ(syncs(), 4u);
  EXPECT_FALSE(listsOnDisk(settingsFile).recent);
  EXPECT_TRUE(listsOnDisk(settingsFile).open.empty());
  EXPECT_FALSE(held.gaveUp);
  for (const std::thread::id& thread : syncThreads) EXPECT_NE(thread, std::this_thread::get_id());
}

// Two processes of the user on one settings file (here two controllers, each with its writer):
// each puts the files it opens first in the list as the file holds it then, so that the other's
// stay behind: the newest first, each once, ten at most. Once its writes are on disk, each answers
// the list the file holds, the other's latest files too.
TEST_F(DocumentLayerTest, TwoControllersOnOneSettingsFileKeepEachOthersRecentDocuments) {
  auto other = anotherController();
  // A file opened or saved: nothing else is written with it, so that the list is all there is to
  // read the file for.
  auto opened = [&](TextDocumentController& by, const std::string& name) {
    by.noteNewRecentDocumentUrl(file(name, "x"));
    by.finishSettingsWrites();
  };
  auto paths = [&](std::initializer_list<const char*> names) {
    std::vector<std::filesystem::path> listed;
    for (const char* name : names) listed.push_back(folder / name);
    return listed;
  };
  auto texts = [](const std::vector<std::filesystem::path>& listed) {
    std::vector<std::string> strings;
    for (const std::filesystem::path& path : listed) strings.push_back(path.string());
    return strings;
  };
  const std::filesystem::path settingsFile = folder / "settings.ini";

  opened(controller(), "a1.txt");
  opened(*other, "b1.txt");
  opened(controller(), "a2.txt");
  EXPECT_EQ(controller().recentDocumentUrls(), paths({"a2.txt", "b1.txt", "a1.txt"}));
  EXPECT_EQ(listsOnDisk(settingsFile).recent, texts(paths({"a2.txt", "b1.txt", "a1.txt"})));
  // A file of the other's list opened again: first, and once.
  opened(*other, "a1.txt");
  EXPECT_EQ(other->recentDocumentUrls(), paths({"a1.txt", "a2.txt", "b1.txt"}));
  EXPECT_EQ(listsOnDisk(settingsFile).recent, texts(other->recentDocumentUrls()));

  // Opened by turns: the ten newest of both.
  for (int index = 0; index < 12; ++index) opened(index % 2 ? *other : controller(), "n" + std::to_string(index) + ".txt");
  const std::vector<std::filesystem::path> newest =
      paths({"n11.txt", "n10.txt", "n9.txt", "n8.txt", "n7.txt", "n6.txt", "n5.txt", "n4.txt", "n3.txt", "n2.txt"});
  EXPECT_EQ(other->recentDocumentUrls(), newest);
  EXPECT_EQ(controller().recentDocumentUrls(), newest) << "the other's last file is missing";
  EXPECT_EQ(listsOnDisk(settingsFile).recent, texts(newest));

  // Cleared by one: the other's next file is alone in the list.
  controller().clearRecentDocuments();
  controller().finishSettingsWrites();
  EXPECT_FALSE(listsOnDisk(settingsFile).recent);
  EXPECT_TRUE(other->recentDocumentUrls().empty());
  opened(*other, "b2.txt");
  EXPECT_EQ(other->recentDocumentUrls(), paths({"b2.txt"}));
  EXPECT_EQ(listsOnDisk(settingsFile).recent, texts(paths({"b2.txt"})));
}

// Two applications of the user on one settings file, one of them on a slow disk, each opening a
// file while the other's list is being written: the slow one holds the file's lock from its read
// until its sync is done, the other merges once it is through, and both files stay listed.
TEST_F(DocumentLayerTest, TwoSettingsWritersOnOneFileWriteInTurnsAndKeepBothEntries) {
  HeldSyncs syncs;
  auto slowConfiguration = configuration();
  slowConfiguration.syncSettings = [&syncs](QSettings& settings) {
    syncs.passBy();
    settings.sync();
  };
  TextDocumentController slow(slowConfiguration);
  auto other = anotherController();

  syncs.hold();
  slow.noteNewRecentDocumentUrl(file("slow.txt", "s"));
  syncs.waitUntilHeld();
  // The writers' lock is taken: no other writer may begin its round now.
  {
    const int probe = ::open((folder / "settings.ini.plexa-lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(errno, EWOULDBLOCK);
    ::close(probe);
  }
  other->noteNewRecentDocumentUrl(file("other.txt", "o"));
  syncs.release();
  slow.finishSettingsWrites();
  other->finishSettingsWrites();
  EXPECT_FALSE(syncs.gaveUp);

  const ListsOnDisk lists = listsOnDisk(folder / "settings.ini");
  ASSERT_TRUE(lists.recent);
  EXPECT_EQ(*lists.recent, (std::vector<std::string>{(folder / "other.txt").string(), (folder / "slow.txt").string()}));
  EXPECT_EQ(slow.recentDocumentUrls(), (std::vector<std::filesystem::path>{folder / "other.txt", folder / "slow.txt"}));
}

// A value of its own (a window's frame, at each move of the window) set while the writer's sync is
// held on a slow disk: the main thread goes on at once and reads back what it set, the values set
// meanwhile make one sync more, and the file then holds the last of them; a key never set reads
// from the main thread's settings.
TEST(SettingsWriterTest, AValueSetWhileTheSyncIsHeldIsAnsweredAtOnceAndTheLastOneReachesTheFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString fileName = folder.path() + "/Plexa.conf";
  {
    QSettings before(fileName, QSettings::IniFormat);
    before.setValue("theme", "dark");
  }
  QSettings application(fileName, QSettings::IniFormat);
  HeldSyncs held;
  std::atomic<int> syncs = 0;
  std::atomic<bool> syncedOnTheMainThread = false;
  const std::thread::id mainThread = std::this_thread::get_id();
  {
    panewerk::SettingsWriter writer(fileName, QSettings::IniFormat, [&](QSettings& settings) {
      held.passBy();
      settings.sync();
      ++syncs;
      if (std::this_thread::get_id() == mainThread) syncedOnTheMainThread = true;
    });
    held.hold();
    writer.setValue("Document Window", QByteArray("frame 0"));
    held.waitUntilHeld();
    for (int move = 1; move <= 50; ++move) writer.setValue("Document Window", QByteArray("frame ") + QByteArray::number(move));
    EXPECT_EQ(writer.value("Document Window", application).toByteArray(), "frame 50");
    EXPECT_EQ(writer.value("theme", application).toString(), "dark");
    EXPECT_EQ(syncs, 0);
    held.release();
    writer.finish();
    EXPECT_EQ(syncs, 2);
  }
  EXPECT_FALSE(held.gaveUp) << "the main thread waited for the held sync";
  EXPECT_FALSE(syncedOnTheMainThread);
  application.sync();
  EXPECT_EQ(application.value("Document Window").toByteArray(), "frame 50");
  EXPECT_EQ(application.value("theme").toString(), "dark");
}

// A settings format of plain lines whose writes can be held half way through a sync, where Qt
// holds its state of the file.
HeldSyncs* heldSettingsWrites = nullptr;

bool readSettingsLines(QIODevice& device, QSettings::SettingsMap& map) {
  for (const QByteArray& line : device.readAll().split('\n'))
    if (const qsizetype tab = line.indexOf('\t'); tab > 0)
      map.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)));
  return true;
}

bool writeSettingsLines(QIODevice& device, const QSettings::SettingsMap& map) {
  if (heldSettingsWrites) heldSettingsWrites->passBy();
  for (auto entry = map.begin(); entry != map.end(); ++entry)
    device.write((entry.key() + QLatin1Char('\t') + entry.value().toString() + QLatin1Char('\n')).toUtf8());
  return true;
}

// While the writer's sync is on its way to the disk, the application's own settings of the same
// file answer and take new values at once; the file then holds what both wrote.
TEST(SettingsWriterTest, TheApplicationsSettingsAnswerWhileTheWritersSyncIsOnItsWay) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  HeldSyncs held;
  heldSettingsWrites = &held;
  const QSettings::Format format = QSettings::registerFormat("heldlines", readSettingsLines, writeSettingsLines);
  const QString fileName = folder.path() + "/Plexa.heldlines";
  QSettings application(fileName, format);
  application.setValue("theme", "dark");
  application.sync();
  {
    panewerk::SettingsWriter writer(fileName, format);
    held.hold();
    writer.write("recent", [](QSettings& settings) { settings.setValue("recent", "a.plexa"); });
    held.waitUntilHeld();
    EXPECT_EQ(application.value("theme").toString(), "dark");
    application.setValue("zoom", "2");
    EXPECT_EQ(application.value("zoom").toString(), "2");
    held.release();
  }
  EXPECT_FALSE(held.gaveUp) << "the application's settings waited for the writer's sync";
  application.sync();
  heldSettingsWrites = nullptr;
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QSettings::SettingsMap onDisk;
  readSettingsLines(file, onDisk);
  EXPECT_EQ(onDisk, (QSettings::SettingsMap{{"theme", "dark"}, {"zoom", "2"}, {"recent", "a.plexa"}}));
}

// A file larger than a document may be (here a sparse one of 10 TiB, which no read could hold) is
// refused before a byte of it is read or room is made for it, with one sentence, at every reader:
// an open (Open Recent and a hand-over open so too), a revert, the reopening at a start of the
// files open at the last quit, and a recovered copy's own file where the copy cannot be read. The
// other files open, and the next start does not meet the refused one again.
TEST_F(DocumentLayerTest, AFileLargerThanADocumentMayBeIsRefusedUnreadAtEveryReader) {
  constexpr std::uintmax_t tenTebibytes = std::uintmax_t{10} << 40;
  const std::string refusal = "“big.txt” couldn’t be opened because it is too large.";
  struct Case {
    const char* name;
    // Makes big.txt (and whatever else the reader needs), reads it as the reader does; the
    // documents open afterwards are checked by the 
    std::function<void(const std::filesystem::path& big)> read;
    // The texts of the documents open afterwards.
    std::multiset<std::string> open;
    // Whether a document of the file is still open at the quit after (a revert's), and so is
    // listed for the next start.
    bool listedAtQuit = false;
  };
  const auto makeBig = [tenTebibytes](const std::filesystem::path& big) {
    std::filesystem::resize_file(big, tenTebibytes);
  };
  const Case cases[] = {
      {"an open",
       [&](const std::filesystem::path& big) {
         makeBig(big);
         EXPECT_FALSE(controller().open(big));
       },
       {}},
      {"a revert",
       [&](const std::filesystem::path& big) {
         auto opened = controller().open(big);
         ASSERT_TRUE(opened);
         opened->edit("mine");
         makeBig(big);
         // Revert, then the error's OK.
         dialogs->alerts.clear();
         dialogs->alertAnswers = {0, 0};
         std::optional<bool> reverted;
         opened->revertDocumentToSaved([&reverted](bool done) { reverted = done; });
         EXPECT_EQ(reverted, false);
         EXPECT_TRUE(opened->isDocumentEdited());
         dialogs->alerts.erase(dialogs->alerts.begin());
       },
       {"mine"},
       true},
      {"the reopening at a start",
       [&](const std::filesystem::path& big) {
         controller().open(file("a.txt", "a"));
         controller().open(big);
         controller().open(file("c.txt", "c"));
         std::optional<bool> quit;
         controller().closeAllDocuments(true, [&quit](bool closed) { quit = closed; });
         ASSERT_EQ(quit, true);
         makeBig(big);
         controllerHolder.reset();
         controller().reopenDocumentsOfLastSession();
       },
       {"a", "c"}},
      {"a recovered copy's own file",
       [&](const std::filesystem::path& big) {
         {
           auto ended = anotherController();
           editedWithCopy(ended->open(big), "a damaged copy!");
         }
         makeBig(big);
         controller().reopenDocumentsOfLastSession();
         // The copy's own alert first: it could not be read.
         ASSERT_FALSE(dialogs->alerts.empty());
         EXPECT_EQ(dialogs->alerts.front().message,
                   "The unsaved changes to the document “big.txt” could not be recovered.");
         dialogs->alerts.erase(dialogs->alerts.begin());
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    std::filesystem::remove_all(folder / "recovery");
    std::filesystem::remove(folder / "settings.ini");
    dialogs->alerts.clear();
    dialogs->alertAnswers = {0, 0};
    const std::filesystem::path big = file("big.txt", "big");
    c.read(big);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, refusal);
    EXPECT_EQ(dialogs->alerts[0].informativeText, "");
    std::multiset<std::string> open;
    for (const auto& document : controller().documents())
      open.insert(std::static_pointer_cast<TextDocument>(document)->text);
    EXPECT_EQ(open, c.open);
    // The next start neither meets nor lists it again.
    std::optional<bool> quit;
    dialogs->alertAnswers = {1, 1};
    controller().closeAllDocuments(true, [&quit](bool closed) { quit = closed; });
    EXPECT_EQ(quit, true);
    controllerHolder.reset();
    dialogs->alerts.clear();
    dialogs->alertAnswers = {0};
    controller().reopenDocumentsOfLastSession();
    if (c.listedAtQuit) {
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, refusal);
    } else {
      EXPECT_TRUE(dialogs->alerts.empty());
    }
    for (const auto& document : controller().documents()) EXPECT_NE(document->fileUrl(), big);
    std::filesystem::remove(big);
  }
}

// The limit is the same for what a document's saves write: a save that would pass it says so
// before anything is written, and the document stays edited.
TEST_F(DocumentLayerTest, ASaveThatWouldPassTheLimitIsRefusedBeforeAnythingIsWritten) {
  auto configured = configuration();
  configured.maximumFileSize = 8;
  controllerHolder = std::make_unique<TextDocumentController>(configured);
  const std::filesystem::path path = file("a.txt", "saved");
  auto opened = controller().open(path);
  ASSERT_TRUE(opened);
  for (const auto& [text, saved] : {std::pair{std::string("9 bytes!?"), false}, std::pair{std::string("8 bytes."), true}}) {
    SCOPED_TRACE(text);
    dialogs->alerts.clear();
    dialogs->alertAnswers = {0};
    opened->edit(text);
    std::optional<bool> done;
    opened->saveDocument([&done](bool succeeded) { done = succeeded; });
    opened->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&done] { return done.has_value(); }));
    EXPECT_EQ(done, saved);
    EXPECT_EQ(opened->isDocumentEdited(), !saved);
    EXPECT_EQ(readDocumentLayerFile(path), saved ? text : "saved");
    if (saved) {
      EXPECT_TRUE(dialogs->alerts.empty());
      continue;
    }
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
    EXPECT_EQ(dialogs->alerts[0].informativeText, "It would be too large for Plexa to open again.");
  }
}

}  // namespace panewerk_document_layer_test
