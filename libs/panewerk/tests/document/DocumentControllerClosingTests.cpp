#include <QMessageBox>
#include <QWidget>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"
#include "basewerk/FileWriting.h"
#include "panewerk/document/DocumentDialogs.h"

namespace panewerk_document_layer_test {

namespace {

std::set<std::filesystem::path> pathsOf(const panewerk::DocumentController& controller) {
  std::set<std::filesystem::path> paths;
  for (const std::shared_ptr<panewerk::Document>& document : controller.documents())
    if (document->fileUrl()) paths.insert(*document->fileUrl());
  return paths;
}

}  // namespace

// Something not kept yet on screen when a quit or Close All comes to an unedited document (the
// document's palette editor with a new type not applied, an alert of another window's): it stops
// there, closes nothing, asks nothing over it and brings that window forward; once it is answered
// (applied, or gone), the same quit or Close All goes on. A sheet that keeps nothing (an export
// sheet) on a document that lost nothing goes with it.
TEST_F(DocumentLayerTest, AQuitOrCloseAllStopsAtWhatIsNotKeptYetWhateverTheDocumentsState) {
  enum class Standing { sheetWithChanges, alertElsewhere, sheetKeepingNothing };
  struct Case {
    const char* name;
    Standing standing;
    bool stops;
  };
  const Case cases[] = {
      {"the palette editor's sheet with a change", Standing::sheetWithChanges, true},
      {"an alert of another window's", Standing::alertElsewhere, true},
      {"a sheet that keeps nothing", Standing::sheetKeepingNothing, false},
  };
  for (const bool forQuit : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(forQuit ? "quit, " : "close all, ") + c.name);
      controllerHolder.reset();
      dialogs->alerts.clear();
      dialogs->broughtForward.clear();
      auto unedited = controller().open(file("a.txt", "a"));
      auto other = controller().open(file("b.txt", "b"));
      ASSERT_TRUE(unedited && other);
      ASSERT_FALSE(unedited->isDocumentEdited());
      QPointer<QWidget> sheet;
      std::unique_ptr<QMessageBox> alert;
      if (c.standing == Standing::alertElsewhere) {
        alert = std::make_unique<QMessageBox>();
        dialogs->modalWindow = alert.get();
      } else {
        sheet = new QWidget(unedited->window(), Qt::Dialog);
        sheet->setProperty(panewerk::holdsUnkeptChangesProperty, c.standing == Standing::sheetWithChanges);
        sheet->show();
      }
      std::vector<bool> answers;
      controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
      ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
      EXPECT_EQ(answers, std::vector<bool>{!c.stops});
      EXPECT_TRUE(dialogs->alerts.empty());
      if (!c.stops) {
        EXPECT_TRUE(controller().documents().empty());
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
        EXPECT_TRUE(dialogs->broughtForward.empty());
        continue;
      }
      EXPECT_EQ(controller().documents().size(), 2u);
      QWidget* standing = alert ? static_cast<QWidget*>(alert.get()) : sheet.data();
      EXPECT_EQ(dialogs->broughtForward, std::vector<QWidget*>{standing});
      if (sheet) {
        EXPECT_TRUE(sheet->isVisible()) << "the sheet and its change were closed away";
        EXPECT_FALSE(unedited->isHeldForClose());
      }

      // Answered: the change applied, the alert gone.
      if (sheet) sheet->setProperty(panewerk::holdsUnkeptChangesProperty, false);
      dialogs->modalWindow = nullptr;
      answers.clear();
      controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
      ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
      EXPECT_EQ(answers, std::vector<bool>{true});
      EXPECT_TRUE(controller().documents().empty());
      EXPECT_EQ(dialogs->broughtForward.size(), 1u);
    }
  }
}

// Close All waits for a's save on a slow disk; c is opened meanwhile (from a terminal, or Open
// Recent): the Close All ends with the documents open when it began, and c stays open. A quit
// closes c too.
TEST_F(DocumentLayerTest, CloseAllClosesTheDocumentsOpenWhenItBeganAndAQuitThoseOpenedMeanwhileToo) {
  for (const bool forQuit : {false, true}) {
    SCOPED_TRACE(forQuit ? "quit" : "close all");
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    dialogs->alerts.clear();
    auto saving = controller().open(file("a.txt", "a"));
    auto other = controller().open(file("b.txt", "b"));
    saving->edit("a2");
    syncs.hold();
    saving->saveDocument();
    syncs.waitUntilHeld();
    std::vector<bool> answers;
    controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
    auto later = controller().open(file("c.txt", "c"));
    ASSERT_TRUE(later);
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(readDocumentLayerFile(folder / "a.txt"), "a2");
    if (forQuit) {
      EXPECT_TRUE(controller().documents().empty());
    } else {
      ASSERT_EQ(controller().documents().size(), 1u);
      EXPECT_EQ(controller().documents().front(), later);
      later->close();
    }
    saving.reset();
    other.reset();
  }
}

// The save question of a file with a second name while the state folder is refused, up during a
// quit's or a Close All's wait for that save: Save As…, then Escape in its panel, is a save not
// done, as the question's own Cancel: the quit stops there, asks nothing more, and the document
// stays with its edits.
TEST_F(DocumentLayerTest, ASavePanelCalledOffDuringAQuitsWaitStopsIt) {
  ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
  struct Case {
    const char* name;
    std::size_t answer;
  };
  for (const bool forQuit : {true, false}) {
    for (const Case& c : {Case{"Save As…, Escape in the panel", 1}, Case{"Cancel", 2}}) {
      SCOPED_TRACE(std::string(forQuit ? "quit, " : "close all, ") + c.name);
      controllerHolder.reset();
      dialogs->alerts.clear();
      dialogs->savePanels.clear();
      std::filesystem::remove(folder / "a.txt");
      std::filesystem::remove(folder / "second name.txt");
      const std::filesystem::path path = file("a.txt", "one");
      std::filesystem::create_hard_link(path, folder / "second name.txt");
      auto document = controller().open(path);
      ASSERT_TRUE(document);
      document->edit("mine");
      dialogs->alertAnswers = {c.answer};
      dialogs->savePanelAnswers = {std::nullopt};
      document->saveDocument();
      std::vector<bool> answers;
      controller().closeAllDocuments(forQuit, [&answers](bool closed) { answers.push_back(closed); });
      ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
      document->waitForPendingWrite();
      EXPECT_EQ(answers, std::vector<bool>{false});
      ASSERT_EQ(dialogs->alerts.size(), 1u) << dialogs->alerts.back().message;
      EXPECT_EQ(dialogs->alerts[0].message,
                "The copy of the last saved version of the document “a.txt” cannot be kept during the save.");
      EXPECT_EQ(dialogs->savePanels.size(), c.answer == 1 ? 1u : 0u);
      EXPECT_EQ(controller().documents().size(), 1u);
      EXPECT_TRUE(document->isDocumentEdited());
      EXPECT_EQ(readDocumentLayerFile(path), "one");
      dialogs->savePanelAnswers.clear();
      document->close();
    }
  }
}

// Two processes of one user on one settings file, each with documents open: each one's list of
// documents to reopen keeps the other's, whether the other still runs or quit with them open; a
// document one of them closed leaves, as does one whose own close (Ctrl+W, Don't Save) a quit
// joined. The next start reopens both processes' documents.
TEST_F(DocumentLayerTest, TwoProcessesListsOfDocumentsToReopenAreMerged) {
  const std::filesystem::path a = file("a.txt", "a"), b = file("b.txt", "b"), c = file("c.txt", "c"),
                              d = file("d.txt", "d"), closedByTheUser = file("e.txt", "e");
  {
    auto first = anotherController();
    auto second = anotherController();
    first->open(a);
    auto closedInFirst = first->open(c);
    second->open(b);
    second->open(d);
    auto joined = second->open(closedByTheUser);
    joined->edit("e2");
    closedInFirst->close();
    first->finishSettingsWrites();
    second->finishSettingsWrites();

    // The second quits first, from another window while its own close of e asks.
    std::vector<bool> answers;
    dialogs->duringNextDialog = [&] { second->closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); }); };
    dialogs->alertAnswers = {1};  // Don't Save
    joined->performClose();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<bool>{true});
    second->finishSettingsWrites();
    // The first, still running, writes its list again: the second's stays.
    first->open(c)->close();
    first->finishSettingsWrites();
    answers.clear();
    first->closeAllDocuments(true, [&](bool closed) { answers.push_back(closed); });
    EXPECT_EQ(answers, std::vector<bool>{true});
  }
  controller().reopenDocumentsOfLastSession();
  EXPECT_EQ(pathsOf(controller()), (std::set<std::filesystem::path>{a, b, d}));
  EXPECT_EQ(readDocumentLayerFile(closedByTheUser), "e");
}

// A recovery copy fails while the close's question stands on the window (or a Save panel of it):
// its alert waits until the question is answered, so that Return answers the question, and then
// comes once, on the same window.
TEST_F(DocumentLayerTest, AnAlertThatComesWhileAQuestionStandsWaitsForIt) {
  panewerk::DocumentControllerConfiguration fullDisk = configuration();
  const basewerk::FileWriteCalls real = basewerk::FileWriteCalls::system();
  fullDisk.fileWriteCalls.write = [real](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
    if (std::string_view(static_cast<const char*>(bytes), size).starts_with("edit")) {
      errno = ENOSPC;
      return -1;
    }
    return real.write(descriptor, bytes, size);
  };
  for (const bool panel : {false, true}) {
    SCOPED_TRACE(panel ? "the Save panel of an untitled document's close" : "the close's question");
    dialogs->alerts.clear();
    dialogs->savePanels.clear();
    TextDocumentController running(fullDisk);
    auto document =
        panel ? std::static_pointer_cast<TextDocument>(running.openUntitledDocumentAndDisplay()) : running.open(file("a.txt", "a"));
    ASSERT_TRUE(document);
    document->edit("edit 1");
    std::size_t alertsWhileAsked = 0;
    auto copyFailsMeanwhile = [&] {
      document->writeRecoveryCopy();
      document->waitForPendingWrite();
      for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
      alertsWhileAsked = dialogs->alerts.size();
    };
    // Save, then Escape in the panel; or Cancel.
    dialogs->alertAnswers = {panel ? 0u : 2u};
    if (panel) {
      dialogs->duringNextDialog = [&] { dialogs->duringNextDialog = copyFailsMeanwhile; };
      dialogs->savePanelAnswers = {std::nullopt};
    } else {
      dialogs->duringNextDialog = copyFailsMeanwhile;
    }
    std::optional<bool> closed;
    document->performClose([&closed](bool done) { closed = done; });
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return closed.has_value(); }));
    EXPECT_EQ(closed, false);
    EXPECT_EQ(alertsWhileAsked, 1u) << "an alert came over the question";
    dialogs->alertAnswers = {0};
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return dialogs->alerts.size() == 2; }));
    EXPECT_EQ(dialogs->alerts[1].message, "The unsaved changes to the document “" + document->displayName() +
                                              "” are not protected against a crash.");
    for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->savePanels.size(), panel ? 1u : 0u);
    document->close();
  }
}

}  // namespace panewerk_document_layer_test
