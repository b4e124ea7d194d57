#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "panewerk/document/SettingsWriter.h"

namespace panewerk_document_layer_test {

inline const std::string documentFileChangedOnDiskQuestion =
    "The file for the document “a.txt” has been changed by another application since you opened or saved it.";

// The document in a folder someone else may write, and a file of the saver's of the same name
// in a folder of its own, that they must never reach through it.
class DocumentFileTest : public DocumentLayerTest, public DocumentPlacePaths {
 protected:
  void SetUp() override {
    DocumentLayerTest::SetUp();
    DocumentPlacePaths::folder = DocumentLayerTest::folder;
    std::filesystem::create_directory(documents());
    std::filesystem::create_directory(secrets());
    writeDocumentLayerFile(secret(), "root's own");
    ASSERT_EQ(::chmod(secret().c_str(), 0600), 0);
  }
  // A controller whose documents' reads are told each place chosen.
  void useControllerTold(std::function<void(const basewerk::FileWritePlace&)> told) {
    controllerHolder.reset();
    auto configured = configuration();
    configured.fileWriteCalls.placeChosenForReading = std::move(told);
    controllerHolder = std::make_unique<TextDocumentController>(configured);
  }
  void expectTheSecretUntouched() const {
    EXPECT_EQ(readDocumentLayerFile(secret()), "root's own");
    struct stat now {};
    ASSERT_EQ(::stat(secret().c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0600u);
  }
};

// Opens a FIFO's other end should the read wait on it after all, so that a wrong read fails the
// test instead of holding it for ever.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(std::filesystem::path fifo)
      : fifo_(std::move(fifo)), thread_([this] {
          std::unique_lock lock(mutex_);
          if (changed_.wait_for(lock, std::chrono::seconds(20), [this] { return done_; })) return;
          unblocked_ = true;
          const int writer = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
          if (writer >= 0) ::close(writer);
        }) {}
  ~FifoWatchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  bool unblocked() const { return unblocked_; }

 private:
  std::filesystem::path fifo_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  std::atomic<bool> unblocked_ = false;
  std::thread thread_;
};

// The name swapped between the choice of the place and the read: an open chooses again once
// and shows the file it then read, or fails saying why; a revert never shows another file and
// asks about the changed file instead. Nothing of the saver's other file reaches the window.
TEST_F(DocumentFileTest, aNameSwappedBetweenTheChoiceAndTheReadIsNeverShownAsTheDocument) {
  struct Case {
    const char* name;
    bool atRevert;
    // How many choices find the name swapped after them.
    int swaps;
    bool swapForALink;
    // What the window shows afterwards; none: the open fails.
    std::optional<std::string> shown;
  };
  const Case cases[] = {
      {"at the open, once", false, 1, false, "someone else's 1"},
      {"at the open, at each choice", false, 2, false, std::nullopt},
      // Chosen again through the links of the first choice only: the link is not one of them.
      {"at the open, a link to the saver's other file", false, 1, true, std::nullopt},
      {"at a revert, another file", true, 1, false, "mine"},
      {"at a revert, a link to the saver's other file", true, 1, true, "mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    std::filesystem::remove_all(documents());
    std::filesystem::create_directory(documents());
    writeDocumentLayerFile(document(), "one");
    int choices = 0;
    int swapped = 0;
    bool armed = !c.atRevert;
    useControllerTold([&](const basewerk::FileWritePlace&) {
      ++choices;
      if (!armed || swapped == c.swaps) return;
      ++swapped;
      if (c.swapForALink)
        putALinkAtTheName();
      else
        putAnotherFileAtTheName("someone else's " + std::to_string(swapped));
    });
    if (!c.shown) dialogs->alertAnswers = {0};
    std::shared_ptr<TextDocument> opened = controller().open(document());
    if (!c.atRevert) {
      EXPECT_EQ(swapped, c.swaps);
      expectTheSecretUntouched();
      // Chosen again once, whatever the second choice found.
      EXPECT_EQ(choices, 2);
      if (!c.shown) {
        EXPECT_FALSE(opened);
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be opened.");
        EXPECT_EQ(dialogs->alerts[0].informativeText, "It changed while it was being opened.");
        continue;
      }
      ASSERT_TRUE(opened);
      EXPECT_EQ(opened->text, *c.shown);
      // The file read is the document's: saved without a question.
      opened->edit("mine");
      dialogs->alerts.clear();
      opened->saveDocument();
      opened->waitForPendingWrite();
      EXPECT_TRUE(dialogs->alerts.empty());
      EXPECT_EQ(readDocumentLayerFile(document()), "mine");
      opened->close();
      continue;
    }
    ASSERT_TRUE(opened);
    opened->edit("mine");
    armed = true;
    // Revert, then Cancel to the question about the changed file.
    dialogs->alertAnswers = {0, 1};
    std::optional<bool> reverted;
    opened->revertDocumentToSaved([&reverted](bool done) { reverted = done; });
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(reverted, false);
    EXPECT_EQ(opened->text, *c.shown);
    EXPECT_TRUE(opened->isDocumentEdited());
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts[1].message, documentFileChangedOnDiskQuestion);
    // Save Anyway, asked again at Ctrl+S, writes the window's content at the name, never through a link.
    dialogs->alerts.clear();
    dialogs->alertAnswers = {0};
    std::optional<bool> saved;
    opened->saveDocument([&saved](bool done) { saved = done; });
    opened->waitForPendingWrite();
    EXPECT_EQ(saved, true);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, documentFileChangedOnDiskQuestion);
    EXPECT_FALSE(std::filesystem::is_symlink(document()));
    EXPECT_EQ(readDocumentLayerFile(document()), "mine");
    expectTheSecretUntouched();
    opened->close();
  }
}

// The open resolves the path first and titles the window by it: a link put at the name, or on
// the way, after that is never followed to the saver's other file, while one there when the user
// opens the file is followed, as ever, and names the window by the file it leads to.
TEST_F(DocumentFileTest, aLinkPutOnAResolvedPathBeforeTheOpensChoiceIsNeverFollowed) {
  struct Case {
    const char* name;
    // Puts the link in place; `beforeTheChoice`: once the path was resolved, else before the open.
    std::function<void()> put;
    bool beforeTheChoice;
    // What the window shows and the file it is titled by; none: the open fails with `reason`.
    std::optional<std::string> shown;
    std::filesystem::path titledBy;
    std::string reason = {};
  };
  const std::filesystem::path moved = DocumentLayerTest::folder / "moved";
  const Case cases[] = {
      {"a link at the name", [this] { putALinkAtTheName(); }, true, std::nullopt, {},
       "It changed while it was being opened."},
      {"the folder replaced by a link",
       [&] {
         std::filesystem::rename(documents(), moved);
         std::filesystem::create_directory_symlink(secrets(), documents());
       },
       true, std::nullopt, {}, "It changed while it was being opened."},
      // Seen by the resolution, which keeps it: there is nothing to read either way.
      {"a link to nothing when the file is opened",
       [this] {
         std::filesystem::remove(document());
         std::filesystem::create_symlink(secrets() / "none.txt", document());
       },
       false, std::nullopt, {}, std::strerror(ENOENT)},
      {"a link to itself when the file is opened",
       [this] {
         std::filesystem::remove(document());
         std::filesystem::create_symlink(document(), document());
       },
       false, std::nullopt, {}, std::strerror(ELOOP)},
      {"a link at the name when the file is opened", [this] { putALinkAtTheName(); }, false, "root's own", secret()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    if (std::filesystem::is_symlink(documents())) std::filesystem::remove(documents());
    std::filesystem::remove_all(documents());
    std::filesystem::remove_all(moved);
    std::filesystem::create_directory(documents());
    writeDocumentLayerFile(document(), "one");
    int told = 0;
    controllerHolder.reset();
    auto configured = configuration();
    configured.fileWriteCalls.choosingPlaceForReading = [&](const std::filesystem::path& path) {
      // The path as resolved: a link there when the file was opened is followed already.
      if (c.beforeTheChoice) EXPECT_EQ(path, document());
      if (told++ == 0 && c.beforeTheChoice) c.put();
    };
    controllerHolder = std::make_unique<TextDocumentController>(configured);
    if (!c.beforeTheChoice) c.put();
    if (!c.shown) dialogs->alertAnswers = {0};
    std::shared_ptr<TextDocument> opened = controller().open(document());
    EXPECT_EQ(told, 1);
    expectTheSecretUntouched();
    if (!c.shown) {
      EXPECT_FALSE(opened);
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be opened.");
      EXPECT_EQ(dialogs->alerts[0].informativeText, c.reason);
      EXPECT_TRUE(controller().recentDocumentUrls().empty());
      continue;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->text, *c.shown);
    EXPECT_EQ(opened->fileUrl(), c.titledBy);
    opened->close();
  }
}

// What is not a regular file at a document's name is refused at once, whether it is opened (the
// Open panel, Open Recent, a file handed over) or read again by Revert: never waited on.
TEST_F(DocumentFileTest, aFifoASocketOrADeviceAtTheNameIsRefusedAtOnce) {
  struct Case {
    const char* name;
    // Makes it at `at`; returns what must stay open meanwhile (a socket's descriptor), else -1.
    std::function<int(const std::filesystem::path& at)> make;
    // Put at the name once the document is open, it is read again by Revert (a link there is a
    // change of the way, asked about instead).
    bool atRevertToo;
    // The name the message gives: the open names the file a link leads to.
    const char* named;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::filesystem::path& at) { return ::mkfifo(at.c_str(), 0644) == 0 ? -1 : -2; }, true, "a.txt"},
      {"a socket",
       [](const std::filesystem::path& at) {
         const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, at.c_str(), sizeof address.sun_path - 1);
         if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listening, 1) != 0)
           return -2;
         return listening;
       },
       true, "a.txt"},
      {"a link to /dev/zero",
       [](const std::filesystem::path& at) {
         std::filesystem::create_symlink("/dev/zero", at);
         return -1;
       },
       false, "zero"},
  };
  for (const Case& c : cases) {
    for (const bool atRevert : {false, true}) {
      if (atRevert && !c.atRevertToo) continue;
      SCOPED_TRACE(std::string(c.name) + (atRevert ? ", at a revert" : ", at the open"));
      controllerHolder.reset();
      dialogs->alerts.clear();
      std::filesystem::remove_all(documents());
      std::filesystem::create_directory(documents());
      std::shared_ptr<TextDocument> opened;
      if (atRevert) {
        writeDocumentLayerFile(document(), "one");
        opened = controller().open(document());
        ASSERT_TRUE(opened);
        std::filesystem::remove(document());
      }
      const int kept = c.make(document());
      ASSERT_NE(kept, -2) << std::strerror(errno);
      {
        FifoWatchdog watchdog(document());
        // Revert, then the error's OK.
        dialogs->alertAnswers = {0, 0};
        if (atRevert) {
          std::optional<bool> reverted;
          opened->revertDocumentToSaved([&reverted](bool done) { reverted = done; });
          EXPECT_EQ(reverted, false);
          EXPECT_EQ(opened->text, "one");
        } else {
          EXPECT_FALSE(controller().open(document()));
        }
        EXPECT_FALSE(watchdog.unblocked());
      }
      if (kept >= 0) ::close(kept);
      ASSERT_EQ(dialogs->alerts.size(), atRevert ? 2u : 1u);
      EXPECT_EQ(dialogs->alerts.back().message, std::string("“") + c.named + "” couldn’t be opened because it isn’t a file.");
      dialogs->alertAnswers.clear();
      if (opened) opened->close();
    }
  }
}

// Save Anyway over a link someone put at the document's name: the new file at the name is the
// document's own again, with the owner, group and mode its file had; where the saver may not give
// the owner, with its mode, and the save says the owner could not be kept. So does a save of a
// document whose file was deleted, whose note then says nothing about something put at the name.
TEST_F(DocumentFileTest, saveAnywayOverALinkKeepsTheDocumentsOwnerGroupAndMode) {
  struct Case {
    const char* name;
    bool ownerMayBeGiven;
    // The link leads to a file nobody may write: it is not the document's, so it protects nothing.
    bool linkToAReadOnlyFile;
    // Another owner's file in place of a link: its owner and mode are not the document's either.
    bool anotherOwnersFile = false;
    // Nothing in place of the file, which was deleted: saved without a question.
    bool deleted = false;
  };
  const Case cases[] = {{"the owner may be given", true, false},
                        {"the owner may be given, a link to a read-only file", true, true},
                        {"the owner may not be given", false, false},
                        {"the owner may be given, another owner's file", true, false, true},
                        {"the owner may not be given, another owner's file", false, false, true},
                        {"the owner may be given, the file deleted", true, false, false, true},
                        {"the owner may not be given, the file deleted", false, false, false, true}};
  const std::filesystem::path readOnly = DocumentLayerTest::folder / "read-only.txt";
  const bool isRoot = ::geteuid() == 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root may give the document, or the file put in its place, to another user first.
    if ((!c.ownerMayBeGiven || c.anotherOwnersFile) && !isRoot) continue;
    std::filesystem::remove_all(documents());
    std::filesystem::create_directory(documents());
    writeDocumentLayerFile(document(), "one");
    ASSERT_EQ(::chmod(document().c_str(), 0664), 0);
    const uid_t owner = isRoot ? 4242 : ::geteuid();
    const gid_t group = isRoot ? 4343 : ::getegid();
    if (isRoot) {
      ASSERT_EQ(::chown(document().c_str(), owner, group), 0);
    }
    controllerHolder.reset();
    auto configured = configuration();
    if (!c.ownerMayBeGiven) configured.fileWriteCalls.changeOwner = [](int, uid_t, gid_t) {
      errno = EPERM;
      return -1;
    };
    controllerHolder = std::make_unique<TextDocumentController>(configured);
    dialogs->alerts.clear();

    std::shared_ptr<TextDocument> opened = controller().open(document());
    ASSERT_TRUE(opened);
    opened->edit("mine");
    if (c.deleted) {
      std::filesystem::remove(document());
    } else if (c.anotherOwnersFile) {
      const std::filesystem::path planted = documents() / ".planted";
      writeDocumentLayerFile(planted, "someone else's");
      ASSERT_EQ(::chown(planted.c_str(), 5151, 5252), 0);
      ASSERT_EQ(::chmod(planted.c_str(), 0600), 0);
      std::filesystem::rename(planted, document());
    } else if (c.linkToAReadOnlyFile) {
      writeDocumentLayerFile(readOnly, "read only");
      ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
      std::filesystem::remove(document());
      std::filesystem::create_symlink(readOnly, document());
    } else {
      putALinkAtTheName();
    }
    // Save Anyway, and the note after the save where there is one.
    dialogs->alertAnswers = {0, 0};
    std::optional<bool> saved;
    opened->saveDocument([&saved](bool done) { saved = done; });
    opened->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
    QCoreApplication::processEvents();

    EXPECT_EQ(saved, true);
    EXPECT_FALSE(std::filesystem::is_symlink(document()));
    EXPECT_EQ(readDocumentLayerFile(document()), "mine");
    struct stat now {};
    ASSERT_EQ(::stat(document().c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, 0664u);
    // The question first, but for a deleted file, then the note where the owner was not kept.
    const std::size_t asked = c.deleted ? 0 : 1;
    if (c.ownerMayBeGiven) {
      EXPECT_EQ(now.st_uid, owner);
      EXPECT_EQ(now.st_gid, group);
      ASSERT_EQ(dialogs->alerts.size(), asked);
    } else {
      EXPECT_EQ(now.st_uid, ::geteuid());
      ASSERT_EQ(dialogs->alerts.size(), asked + 1);
      EXPECT_EQ(dialogs->alerts[asked].message, "The document “a.txt” was saved, but its file could not keep its owner.");
      // Says only what was there: nothing, or what someone else put at the name.
      EXPECT_EQ(dialogs->alerts[asked].informativeText,
                c.deleted ? "Its file was no longer there. The saved file has the document’s permissions and belongs to you."
                          : "Something else had been put at its name. The saved file has the document’s permissions and "
                            "belongs to you.");
    }
    if (!c.deleted) EXPECT_EQ(dialogs->alerts[0].message, documentFileChangedOnDiskQuestion);
    expectTheSecretUntouched();
    if (c.linkToAReadOnlyFile) {
      EXPECT_EQ(readDocumentLayerFile(readOnly), "read only");
    }
    dialogs->alertAnswers.clear();
    opened->close();
  }
}

// Another of the user's Plexa was killed while it saved into the document's file, which someone
// changed since: this one's save puts that right first, keeping the version before that save
// beside the file, and says where, once.
TEST_F(DocumentFileTest, aSaveThatPutsRightAnInterruptedOneTellsWhereTheOldVersionIsKept) {
  writeDocumentLayerFile(document(), "one");
  // Written into itself: it has another name.
  std::filesystem::create_hard_link(document(), documents() / "other-name.txt");
  std::shared_ptr<TextDocument> opened = controller().open(document());
  ASSERT_TRUE(opened);

  // Forked only once the settings writer's thread is idle: a child forked while that thread holds
  // a lock of the allocator (the sanitizer's) would wait for it for ever.
  if (const std::shared_ptr<panewerk::SettingsWriter>& writer = controller().configuration().settingsWriter) writer->finish();
  // The other Plexa, killed once it cut the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    basewerk::FileWriteOptions options;
    options.calls.truncate = [](int descriptor, off_t size) {
      const int cut = ::ftruncate(descriptor, size);
      if (cut == 0) ::kill(::getpid(), SIGKILL);
      return cut;
    };
    (void)basewerk::writeFileAtomically(document(), std::string_view("the other Plexa's"), options);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(basewerk::findInterruptedWrite(document())->state, basewerk::InterruptedWriteState::fileCut);
  // Someone writes the file itself meanwhile.
  writeDocumentLayerFile(document(), "someone else's");

  opened->edit("mine");
  dialogs->alerts.clear();
  dialogs->alertAnswers = {0, 0};
  std::optional<bool> saved;
  opened->saveDocument([&saved](bool done) { saved = done; });
  opened->waitForPendingWrite();
  ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
  QCoreApplication::processEvents();

  EXPECT_EQ(saved, true);
  EXPECT_EQ(readDocumentLayerFile(document()), "mine");
  EXPECT_EQ(readDocumentLayerFile(documents() / "other-name.txt"), "mine");
  const std::filesystem::path copy = documents() / "a.txt~";
  EXPECT_EQ(readDocumentLayerFile(copy), "one");
  // Asked about the changed file, then told where the old version went.
  ASSERT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_EQ(dialogs->alerts[0].message, documentFileChangedOnDiskQuestion);
  EXPECT_EQ(dialogs->alerts[1].message, "A save of the document “a.txt” was interrupted.");
  // The save wrote over the changed file: never said to be left as it is.
  EXPECT_EQ(dialogs->alerts[1].informativeText,
            "Its file had been changed since, and this save replaced it. Its version before the interrupted save is "
            "kept at “" +
                copy.string() + "”. Plexa opens it by that name: plexa '" + copy.string() + "'");
  // Once: the next save has nothing to tell.
  dialogs->alerts.clear();
  opened->edit("mine again");
  opened->saveDocument();
  opened->waitForPendingWrite();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialogs->alerts.empty());
  opened->close();
}

}  // namespace panewerk_document_layer_test
