#include <QCoreApplication>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "basewerk/test_support/AccessList.h"
#include "panewerk/document/test_support/FilePermissionsEnforced.h"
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
       false, std::nullopt, {}, "There is no file “" + document().string() + "” any more."},
      {"a link to itself when the file is opened",
       [this] {
         std::filesystem::remove(document());
         std::filesystem::create_symlink(document(), document());
       },
       false, std::nullopt, {}, "The file could not be read (" + std::string(std::strerror(ELOOP)) + ")."},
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
      if (c.beforeTheChoice) {
        EXPECT_EQ(path, document());
      }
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
      // A regular file by its kind, whose read would wait for the kernel's next message.
      {"a link to a file of /proc",
       [](const std::filesystem::path& at) {
         std::filesystem::create_symlink("/proc/self/status", at);
         return -1;
       },
       false, "status"},
      {"a folder",
       [](const std::filesystem::path& at) {
         std::filesystem::create_directory(at);
         return -1;
       },
       false, "a.txt"},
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
// document's own again, with the owner, group, mode and attributes its file had; where the saver
// may not give the owner and group, with its mode but for the group's rights, which are cut to
// others', and the save says neither could be kept. So does a save of a document whose file was
// deleted, whose note then says nothing about something put at the name. Any other file put at
// the name, also a hard link to another file of the document's owner, is replaced, never written.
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
    // A hard link to another file of the document's owner in place of a link.
    bool ownersOtherFile = false;
    // The document has an access control list entry and a user attribute.
    bool attributes = false;
  };
  const Case cases[] = {{"the owner may be given", true, false},
                        {"the owner may be given, a link to a read-only file", true, true},
                        {"the owner may not be given", false, false},
                        {"the owner may be given, another owner's file", true, false, true},
                        {"the owner may not be given, another owner's file", false, false, true},
                        {"the owner may be given, the file deleted", true, false, false, true},
                        {"the owner may not be given, the file deleted", false, false, false, true},
                        {"the owner may be given, a hard link to another file of the owner's", true, false, false, false, true},
                        {"the owner may be given, an access control list and an attribute", true, false, false, false, false, true}};
  using Entry = basewerk::test_support::AccessListEntry;
  // user:1 (daemon) may read; the mode stays 0664.
  const std::vector<char> accessList = basewerk::test_support::accessListValue(
      {{Entry::owner, 6}, {Entry::user, 4, 1}, {Entry::owningGroup, 6}, {Entry::mask, 6}, {Entry::others, 4}});
  const auto attributeOf = basewerk::test_support::attributeValue;
  const std::filesystem::path ownersOther = secrets() / "owners-other.txt";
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
    if (c.attributes && (::setxattr(document().c_str(), "user.tag", "blue", 4, 0) != 0 ||
                         ::setxattr(document().c_str(), "system.posix_acl_access", accessList.data(), accessList.size(), 0) != 0)) {
      std::cerr << "skipped: this file system keeps no user attributes or access control lists\n";
      continue;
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
    } else if (c.ownersOtherFile) {
      writeDocumentLayerFile(ownersOther, "the owner's other file");
      ASSERT_EQ(::chown(ownersOther.c_str(), owner, group), 0);
      std::filesystem::remove(document());
      std::filesystem::create_hard_link(ownersOther, document());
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
    EXPECT_EQ(now.st_nlink, 1u);
    // The question first, but for a deleted file, then the note where the owner was not kept.
    const std::size_t asked = c.deleted ? 0 : 1;
    if (c.ownerMayBeGiven) {
      EXPECT_EQ(now.st_mode & 07777, 0664u);
      EXPECT_EQ(now.st_uid, owner);
      EXPECT_EQ(now.st_gid, group);
      ASSERT_EQ(dialogs->alerts.size(), asked);
    } else {
      // The saver's group never had the document's group's right to write.
      EXPECT_EQ(now.st_mode & 07777, 0644u);
      EXPECT_EQ(now.st_uid, ::geteuid());
      EXPECT_NE(now.st_gid, group);
      ASSERT_EQ(dialogs->alerts.size(), asked + 1);
      EXPECT_EQ(dialogs->alerts[asked].message,
                "The document “a.txt” was saved, but its file could not keep its owner and group.");
      // Says only what was there: nothing, or what someone else put at the name.
      EXPECT_EQ(dialogs->alerts[asked].informativeText,
                c.deleted ? "Its file was no longer there. The saved file belongs to you; its group may use it only as "
                            "everyone else may."
                          : "Something else had been put at its name. The saved file belongs to you; its group may use "
                            "it only as everyone else may.");
    }
    if (c.attributes) {
      EXPECT_EQ(attributeOf(document(), "user.tag"), (std::vector<char>{'b', 'l', 'u', 'e'}));
      EXPECT_EQ(attributeOf(document(), "system.posix_acl_access"), accessList);
    }
    if (c.ownersOtherFile) {
      EXPECT_EQ(readDocumentLayerFile(ownersOther), "the owner's other file");
    }
    if (!c.deleted) {
      EXPECT_EQ(dialogs->alerts[0].message, documentFileChangedOnDiskQuestion);
    }
    expectTheSecretUntouched();
    if (c.linkToAReadOnlyFile) {
      EXPECT_EQ(readDocumentLayerFile(readOnly), "read only");
    }
    dialogs->alertAnswers.clear();
    opened->close();
  }
}

// A document recovered after a crash keeps its file's owner, group and mode as an opened one
// does: read at the restore, they go to the new file Save Anyway makes over a link someone put
// at the name since. Where there was no file of the document's to read them from by then (a link,
// or a hard link to another file of its owner's, already stood at the name), the new file is the
// saver's, and a note after the save says so; what stood there is replaced, never written into.
TEST_F(DocumentFileTest, aRecoveredDocumentSavedOverALinkKeepsItsFilesOwnership) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give the link and the document to another user";
  struct Case {
    const char* name;
    bool linkBeforeTheRestore;
    bool hardLink = false;
  };
  const std::filesystem::path ownersOther = secrets() / "owners-other.txt";
  for (const Case& c : {Case{"a link put after the restore", false}, Case{"a link put before the restore", true},
                        Case{"a hard link to another file put before the restore", true, true}}) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    dialogs->alerts.clear();
    std::filesystem::remove_all(documents());
    std::filesystem::create_directory(documents());
    writeDocumentLayerFile(document(), "one");
    ASSERT_EQ(::chown(document().c_str(), 4242, 4343), 0);
    ASSERT_EQ(::chmod(document().c_str(), 0660), 0);
    {
      std::shared_ptr<TextDocument> opened = controller().open(document());
      ASSERT_TRUE(opened);
      opened->edit("mine");
      opened->writeRecoveryCopy();
      opened->waitForPendingWrite();
      ASSERT_TRUE(opened->recoveryCopy());
    }
    // The crash: the controller ends without closing anything.
    controllerHolder.reset();
    auto putTheOwnersLink = [&] {
      if (c.hardLink) {
        writeDocumentLayerFile(ownersOther, "the owner's other file");
        ASSERT_EQ(::chown(ownersOther.c_str(), 4242, 4343), 0);
        std::filesystem::remove(document());
        std::filesystem::create_hard_link(ownersOther, document());
        return;
      }
      putALinkAtTheName();
      ASSERT_EQ(::lchown(document().c_str(), 4242, 4343), 0);
    };
    if (c.linkBeforeTheRestore) putTheOwnersLink();
    controller().reopenDocumentsOfLastSession();
    auto recovered = std::static_pointer_cast<TextDocument>(controller().documentForUrl(document()));
    ASSERT_TRUE(recovered);
    ASSERT_EQ(recovered->text, "mine");
    if (!c.linkBeforeTheRestore) putTheOwnersLink();

    dialogs->alertAnswers = {0, 0};
    std::optional<bool> saved;
    recovered->saveDocument([&saved](bool done) { saved = done; });
    recovered->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, true);
    EXPECT_FALSE(std::filesystem::is_symlink(document()));
    EXPECT_EQ(readDocumentLayerFile(document()), "mine");
    expectTheSecretUntouched();
    struct stat now {};
    ASSERT_EQ(::stat(document().c_str(), &now), 0);
    ASSERT_GE(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, documentFileChangedOnDiskQuestion);
    EXPECT_EQ(now.st_nlink, 1u);
    if (c.hardLink) {
      EXPECT_EQ(readDocumentLayerFile(ownersOther), "the owner's other file");
    }
    if (c.linkBeforeTheRestore) {
      EXPECT_EQ(now.st_uid, ::geteuid());
      ASSERT_EQ(dialogs->alerts.size(), 2u);
      EXPECT_EQ(dialogs->alerts[1].message, "The document “a.txt” was saved in a new file, which belongs to you.");
      EXPECT_EQ(dialogs->alerts[1].informativeText,
                "Its unsaved changes were recovered without its file, so the file’s owner, group and permissions are "
                "not known. The saved file has yours.");
    } else {
      EXPECT_EQ(now.st_uid, 4242u);
      EXPECT_EQ(now.st_gid, 4343u);
      EXPECT_EQ(now.st_mode & 07777, 0660u);
      EXPECT_EQ(dialogs->alerts.size(), 1u);
    }
    dialogs->alertAnswers.clear();
    recovered->close();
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

// Every refusal at an open or a save is a sentence of Plexa's, as its other load errors are: the
// system's words ("No such file or directory", "Permission denied", "No space left on device")
// may follow one, never stand for one.
TEST_F(DocumentFileTest, everyRefusalAtAnOpenOrASaveIsASentence) {
  const std::filesystem::path locked = DocumentLayerTest::folder / "locked";
  std::filesystem::create_directory(locked);
  writeDocumentLayerFile(locked / "a.txt", "one");
  const std::filesystem::path shut = documents() / "shut.txt";
  writeDocumentLayerFile(shut, "one");
  struct OpenCase {
    const char* name;
    std::filesystem::path path;
    std::string reason;
  };
  const std::filesystem::path gone = std::filesystem::weakly_canonical(documents()) / "gone.txt";
  const OpenCase opens[] = {
      // As Open Recent meets a file renamed since.
      {"a file not there any more", gone, "There is no file “" + gone.string() + "” any more."},
      {"a folder's permission", locked / "a.txt",
       "You don’t have permission to open the file “a.txt” in the folder “" +
           std::filesystem::weakly_canonical(locked).string() + "”."},
      {"the file's own permission", shut,
       "You don’t have permission to open the file “shut.txt” in the folder “" +
           std::filesystem::weakly_canonical(documents()).string() + "”."},
  };
  ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
  ASSERT_EQ(::chmod(shut.c_str(), 0), 0);
  {
    panewerk::test_support::FilePermissionsEnforced enforced;
    for (const OpenCase& c : opens) {
      SCOPED_TRACE(c.name);
      dialogs->alerts.clear();
      dialogs->alertAnswers = {0};
      EXPECT_FALSE(controller().open(c.path));
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, "The document “" + c.path.filename().string() + "” could not be opened.");
      EXPECT_EQ(dialogs->alerts[0].informativeText, c.reason);
    }
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0700), 0);

  struct SaveCase {
    const char* name;
    // The error of every write of the file's bytes; 0: none.
    int writeError;
    bool folderGone;
    std::string reason;
  };
  const SaveCase saves[] = {
      {"a full disk", ENOSPC, false, "There isn’t enough room on the disk."},
      {"a quota reached", EDQUOT, false, "There isn’t enough room on the disk."},
      {"a dying disk", EIO, false, "The file could not be written (Input/output error)."},
      {"the folder removed", 0, true,
       "There is no folder “" + std::filesystem::weakly_canonical(locked).string() + "” any more."},
  };
  for (const SaveCase& c : saves) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    auto configured = configuration();
    if (c.writeError != 0)
      configured.fileWriteCalls.write = [error = c.writeError](int, const void*, std::size_t) -> ssize_t {
        errno = error;
        return -1;
      };
    controllerHolder = std::make_unique<TextDocumentController>(configured);
    std::filesystem::create_directories(locked);
    writeDocumentLayerFile(locked / "a.txt", "one");
    auto opened = controller().open(locked / "a.txt");
    ASSERT_TRUE(opened);
    opened->edit("two");
    if (c.folderGone) std::filesystem::remove_all(locked);
    dialogs->alerts.clear();
    dialogs->alertAnswers = {0};
    std::optional<bool> saved;
    opened->saveDocument([&saved](bool done) { saved = done; });
    opened->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&saved] { return saved.has_value(); }));
    EXPECT_EQ(saved, false);
    EXPECT_TRUE(opened->isDocumentEdited());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
    EXPECT_EQ(dialogs->alerts[0].informativeText, c.reason);
    opened->close();
  }
}

}  // namespace panewerk_document_layer_test
