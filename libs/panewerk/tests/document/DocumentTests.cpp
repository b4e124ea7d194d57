#include <QApplication>
#include <QLabel>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DocumentLayerTestSupport.h"
#include "panewerk/document/DocumentChangeTracker.h"
#include "panewerk/document/DocumentFileStamp.h"
#include "panewerk/document/test_support/FilePermissionsEnforced.h"

namespace panewerk_document_layer_test {

using panewerk::DocumentChangeKind;
using panewerk::DocumentChangeTracker;

TEST(DocumentChangeTrackerTest, EditedFollowsTheHistoryBackToTheCleanState) {
  struct Step {
    const char* what;
    std::optional<DocumentChangeKind> change;  // none: a save of the current state
    bool edited;
    std::int64_t count;
  };
  const std::vector<Step> steps{
      {"edit", DocumentChangeKind::done, true, 1},     {"undo", DocumentChangeKind::undone, false, 0},
      {"redo", DocumentChangeKind::redone, true, 1},   {"save", std::nullopt, false, 1},
      {"undo", DocumentChangeKind::undone, true, 0},   {"redo", DocumentChangeKind::redone, false, 1},
      {"undo", DocumentChangeKind::undone, true, 0},   // the saved state is now only reachable by redo
      {"edit", DocumentChangeKind::done, true, 1},     // which this edit drops: same count, other content
      {"undo", DocumentChangeKind::undone, true, 0},   {"undo past the read", DocumentChangeKind::undone, true, -1},
      {"clear", DocumentChangeKind::cleared, false, 0}};
  DocumentChangeTracker tracker;
  tracker.reset();
  for (const Step& step : steps) {
    if (step.change)
      tracker.update(*step.change);
    else
      tracker.markClean(tracker.currentState());
    EXPECT_EQ(tracker.isEdited(), step.edited) << step.what;
    EXPECT_EQ(tracker.changeCount(), step.count) << step.what;
  }
}

TEST_F(DocumentLayerTest, TheTitleCarriesTheNameAndTheModifiedMark) {
  auto document = controller().open(file("notes.txt", "hello"));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->text, "hello");
  ASSERT_NE(document->window(), nullptr);
  EXPECT_EQ(document->window()->windowTitle(), "notes.txt[*]");
  EXPECT_FALSE(document->window()->isWindowModified());
  document->edit("hello!");
  EXPECT_TRUE(document->window()->isWindowModified());
  document->updateChangeCount(DocumentChangeKind::undone);
  EXPECT_FALSE(document->window()->isWindowModified());

  auto first = controller().makeNew();
  auto second = controller().makeNew();
  EXPECT_EQ(first->displayName(), "Untitled Text");
  EXPECT_EQ(second->displayName(), "Untitled Text 2");
  EXPECT_EQ(second->window()->windowTitle(), "Untitled Text 2[*]");
  first->close();
  // The lowest free number comes back.
  EXPECT_EQ(controller().makeNew()->displayName(), "Untitled Text");
}

TEST_F(DocumentLayerTest, SaveCommitsFirstWritesTheSnapshotAndAnEditDuringTheWriteStaysEdited) {
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  document->calls.clear();
  std::vector<bool> answers;
  document->saveDocument([&](bool saved) { answers.push_back(saved); });
  // The user edits again while the worker writes "two".
  document->edit("three");
  document->waitForPendingWrite();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(document->calls, (std::vector<std::string>{"commit", "snapshot two"}));
  EXPECT_EQ(readDocumentLayerFile(path), "two");
  EXPECT_TRUE(document->isDocumentEdited());
  // Back to what was written: clean.
  document->updateChangeCount(DocumentChangeKind::undone);
  EXPECT_FALSE(document->isDocumentEdited());
  // The result also arrives through the event loop once; nothing is answered twice.
  QCoreApplication::processEvents();
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(DocumentLayerTest, AFailedWriteKeepsTheOldFileAndTheEditedState) {
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  // A folder that cannot exist: its parent is a file (a read-only folder would not stop root).
  dialogs->savePanelAnswers.push_back(path / "inside.txt");
  dialogs->alertAnswers.push_back(0);
  std::vector<bool> answers;
  document->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
  document->waitForPendingWrite();
  // The error, and the answer after it, come a turn after the delivery.
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, std::vector<bool>{false});
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  // Named for the file chosen, which is the one that could not be written.
  EXPECT_EQ(dialogs->alerts[0].message, "The document “inside.txt” could not be saved.");
  EXPECT_FALSE(dialogs->alerts[0].informativeText.empty());
  EXPECT_EQ(readDocumentLayerFile(path), "one");
  EXPECT_EQ(document->fileUrl(), std::filesystem::weakly_canonical(path));
  EXPECT_TRUE(document->isDocumentEdited());
}

// Plexa's state folder refused (others may write in it), a save into a file with a second name,
// which keeps a copy of its last saved version there meanwhile, asks one question; each answer
// is seen on both names. Nothing is made in the refused folder. A file with one name is
// replaced as ever, asking nothing. After Save Anyway over another program's version, the save
// without the copy is still one over that version, never the changed-file question again.
TEST_F(DocumentLayerTest, ASaveIntoItselfWithTheStateFolderRefusedAsksWhetherToSaveWithoutTheCopy) {
  ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
  const std::string why = "The folder “" + state.string() + "” can be changed by others.";
  struct Case {
    const char* name;
    std::size_t answer;
    std::vector<bool> answers;
    // What both names of the file hold after, and whether the document is still edited.
    std::string onBothNames;
    bool edited;
    // Another program changed the file after it was opened, and the first answer was Save Anyway.
    bool changedElsewhere = false;
  };
  const Case cases[] = {
      {"Return: save without the copy", ScriptedDialogRunner::pressReturn, {true}, "mine", false},
      {"Save As…", 1, {true}, "one", false},
      {"Cancel", 2, {false}, "one", true},
      {"Save Anyway, then save without the copy", 0, {true}, "mine", false, true},
      {"Save Anyway, then Cancel", 2, {false}, "theirs", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    dialogs->alerts.clear();
    std::filesystem::remove(folder / "a.txt");
    std::filesystem::remove(folder / "b.txt");
    std::filesystem::remove(folder / "elsewhere.txt");
    const std::filesystem::path path = file("a.txt", "one");
    const std::filesystem::path second = folder / "b.txt";
    std::filesystem::create_hard_link(path, second);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    auto document = controller().open(path);
    ASSERT_TRUE(document);
    document->edit("mine");
    if (c.changedElsewhere) {
      // Into the same file, as another program's save without a rename would.
      std::ofstream(second, std::ios::binary | std::ios::trunc) << "theirs";
      const struct timespec later[2] = {{before.st_atime + 5, 0}, {before.st_mtime + 5, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), later, 0), 0);
    }
    dialogs->alertAnswers = {c.answer};
    if (c.changedElsewhere) dialogs->alertAnswers = {0, c.answer};
    dialogs->savePanelAnswers = {folder / "elsewhere.txt"};
    std::vector<bool> answers;
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    document->waitForPendingWrite();
    EXPECT_EQ(answers, c.answers);
    ASSERT_EQ(dialogs->alerts.size(), c.changedElsewhere ? 2u : 1u);
    if (c.changedElsewhere) {
      EXPECT_EQ(dialogs->alerts.front().buttons, (std::vector<std::string>{"Save Anyway", "Cancel"}));
      dialogs->alerts.erase(dialogs->alerts.begin());
    }
    EXPECT_EQ(dialogs->alerts[0].message, "The copy of the last saved version of the document “a.txt” cannot be kept during the save.");
    EXPECT_EQ(dialogs->alerts[0].informativeText,
              "Plexa keeps that copy in its state folder, which cannot be used. " + why +
                  " Without the copy, the file may be left empty if Plexa or the computer stops while it is being saved,"
                  " and your unsaved changes are not protected either: no recovery copy can be kept. Save As… is the safe"
                  " way.");
    EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save Without the Copy", "Save As…", "Cancel"}));
    EXPECT_EQ(dialogs->alerts[0].defaultButton, 0u);
    EXPECT_EQ(readDocumentLayerFile(path), c.onBothNames);
    EXPECT_EQ(readDocumentLayerFile(second), c.onBothNames);
    struct stat after {}, afterSecond {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    ASSERT_EQ(::stat(second.c_str(), &afterSecond), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(afterSecond.st_ino, before.st_ino);
    EXPECT_EQ(document->isDocumentEdited(), c.edited);
    if (c.answer == 1) {
      EXPECT_EQ(readDocumentLayerFile(folder / "elsewhere.txt"), "mine");
      EXPECT_EQ(document->fileUrl(), std::filesystem::weakly_canonical(folder / "elsewhere.txt"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(state));
    document->close();
  }
  // One name: replaced by a new file as ever, the refusal untouched.
  controllerHolder.reset();
  dialogs->alerts.clear();
  const std::filesystem::path single = file("single.txt", "one");
  auto document = controller().open(single);
  document->edit("mine");
  std::vector<bool> answers;
  document->saveDocument([&](bool saved) { answers.push_back(saved); });
  document->waitForPendingWrite();
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_TRUE(dialogs->alerts.empty());
  EXPECT_EQ(readDocumentLayerFile(single), "mine");
  EXPECT_TRUE(std::filesystem::is_empty(state));
}

// A save without the copy whose every write into the file fails, and so the putting back of its
// last saved version too, says that the file is left cut and where that version was kept beside
// it, if anywhere; the document stays edited, and Save As… then keeps it.
TEST_F(DocumentLayerTest, ASaveWithoutTheCopyThatLeavesTheFileCutSaysSo) {
  ASSERT_EQ(::chmod(state.c_str(), 0777), 0);
  struct Case {
    const char* name;
    // No file can be written beside the document either.
    bool everyWriteFails;
    // Then saved into the file again (it is the document's, cut by its own save: no changed-file
    // question), rather than with Save As….
    bool savedAgain = false;
  };
  for (const Case& c : {Case{"the last saved version kept beside it", false}, Case{"nowhere to keep it", true},
                        Case{"saved again once the disk works", false, true}}) {
    SCOPED_TRACE(c.name);
    controllerHolder.reset();
    dialogs->alerts.clear();
    for (const char* name : {"a.txt", "b.txt", "a.txt~", "elsewhere.txt"}) std::filesystem::remove(folder / name);
    const std::filesystem::path path = file("a.txt", "one");
    std::filesystem::create_hard_link(path, folder / "b.txt");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    auto configured = configuration();
    auto failing = std::make_shared<bool>(true);
    configured.fileWriteCalls.write = [inode = before.st_ino, failing, everyWrite = c.everyWriteFails](
                                          int descriptor, const void* bytes, std::size_t size) -> ssize_t {
      struct stat status {};
      if (*failing && (everyWrite || (::fstat(descriptor, &status) == 0 && status.st_ino == inode))) {
        errno = EIO;
        return -1;
      }
      return ::write(descriptor, bytes, size);
    };
    controllerHolder = std::make_unique<TextDocumentController>(configured);
    auto document = controller().open(path);
    ASSERT_TRUE(document);
    document->edit("mine");
    dialogs->alertAnswers = {0, 0};
    std::optional<bool> saved;
    document->saveDocument([&](bool done) { saved = done; });
    document->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
    document->waitForPendingWrite();
    QCoreApplication::processEvents();
    EXPECT_EQ(saved, false);
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save Without the Copy", "Save As…", "Cancel"}));
    EXPECT_EQ(dialogs->alerts[1].message, "The document “a.txt” could not be saved.");
    const std::filesystem::path copy = std::filesystem::weakly_canonical(path).parent_path() / "a.txt~";
    // Plexa's sentence of the failure first, then what it left.
    const std::string cut = "The file could not be written (Input/output error). The file on disk is now cut (empty or part written): its last saved "
                            "version could not be put back. The window still holds the document: use Save As… to keep it.";
    EXPECT_EQ(dialogs->alerts[1].informativeText,
              c.everyWriteFails ? cut
                                : cut + " Its last saved version is kept at “" + copy.string() +
                                      "”. Plexa opens it by that name: plexa '" + copy.string() + "'");
    EXPECT_EQ(readDocumentLayerFile(folder / "b.txt"), "");
    EXPECT_EQ(std::filesystem::exists(copy), !c.everyWriteFails);
    if (!c.everyWriteFails) {
      EXPECT_EQ(readDocumentLayerFile(copy), "one");
    }
    EXPECT_TRUE(document->isDocumentEdited());

    *failing = false;
    dialogs->alerts.clear();
    saved.reset();
    if (c.savedAgain) {
      // Asked only whether to save without the copy, as before.
      dialogs->alertAnswers = {0};
      document->saveDocument([&](bool done) { saved = done; });
      document->waitForPendingWrite();
      ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
      document->waitForPendingWrite();
      EXPECT_EQ(saved, true);
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save Without the Copy", "Save As…", "Cancel"}));
      EXPECT_EQ(readDocumentLayerFile(path), "mine");
      EXPECT_EQ(readDocumentLayerFile(folder / "b.txt"), "mine");
      EXPECT_FALSE(document->isDocumentEdited());
      dialogs->alertAnswers.clear();
      document->close();
      continue;
    }
    // Save As… keeps the document elsewhere.
    dialogs->savePanelAnswers = {folder / "elsewhere.txt"};
    document->saveDocumentAs([&](bool done) { saved = done; });
    document->waitForPendingWrite();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] { return saved.has_value(); }));
    EXPECT_EQ(saved, true);
    EXPECT_EQ(readDocumentLayerFile(folder / "elsewhere.txt"), "mine");
    EXPECT_FALSE(document->isDocumentEdited());
    dialogs->alertAnswers.clear();
    document->close();
  }
}

TEST_F(DocumentLayerTest, AFailedSaveKeepsTheRecoveryCopy) {
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  document->writeRecoveryCopy();
  document->waitForPendingWrite();
  ASSERT_TRUE(document->recoveryCopy());
  // Another program puts a folder where the file was; the user saves anyway.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  dialogs->alertAnswers = {0, 0};
  std::vector<bool> answers;
  document->saveDocument([&](bool saved) { answers.push_back(saved); });
  document->waitForPendingWrite();
  // The error, and the answer after it, come a turn after the delivery.
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, std::vector<bool>{false});
  ASSERT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_EQ(dialogs->alerts[1].message, "The document “a.txt” could not be saved.");
  EXPECT_EQ(dialogs->alerts[1].informativeText, "The file could not be written (Is a directory).");
  EXPECT_TRUE(document->isDocumentEdited());
  ASSERT_TRUE(document->recoveryCopy());
  EXPECT_EQ(readDocumentLayerFile(*document->recoveryCopy()), "two");
}

// The longest names the file system takes save over themselves: the temporary file's name does
// not lengthen them.
TEST_F(DocumentLayerTest, ADocumentWithALongNameSavesOverItself) {
  for (std::size_t length : {250u, 255u}) {
    const std::string name = std::string(length - 4, 'd') + ".txt";
    auto path = file(name, "one");
    auto document = controller().open(path);
    ASSERT_TRUE(document) << length;
    document->edit("two");
    std::vector<bool> answers;
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    EXPECT_EQ(answers, std::vector<bool>{true}) << length;
    EXPECT_EQ(readDocumentLayerFile(path), "two") << length;
    EXPECT_FALSE(document->isDocumentEdited());
    document->close();
  }
  EXPECT_TRUE(dialogs->alerts.empty());
}

// Whether two changes of a file in a row get two change times here: the file system keeps them
// fine enough (or, since Linux 6.13, fine once someone looked at the first).
bool changeTimesTellChangesApart(const std::filesystem::path& file) {
  auto before = panewerk::DocumentFileStamp::of(file);
  writeDocumentLayerFile(file, readDocumentLayerFile(file));
  auto after = panewerk::DocumentFileStamp::of(file);
  return before && after && before->changeTimeInNanoseconds != after->changeTimeInNanoseconds;
}

// A file whose status keeps the size stamped while its bytes run on past it (one that another
// program keeps writing to, or one that never ends) is another version, told without reading it
// to its end.
TEST(DocumentFileStampTest, BytesPastTheSizeStampedTellAnotherVersionWithoutReadingOn) {
  const int endless = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(endless, 0);
  struct stat status {};
  ASSERT_EQ(::fstat(endless, &status), 0);
  // Its status as stamped but for the time, so that only its bytes can tell.
  panewerk::DocumentFileStamp stamp = panewerk::DocumentFileStamp::of(status, {});
  stamp.modificationTimeInNanoseconds += 1;
  EXPECT_TRUE(stamp.isOutdatedBy(endless));
  ::close(endless);
}

// Another program's change is seen however it was made, also when it kept the size and the
// modification time.
TEST_F(DocumentLayerTest, AFileChangedOnDiskAsksBeforeItIsOverwritten) {
  enum class Change { rewritten, rewrittenInPlaceKeepingSizeAndTime, replacedKeepingSizeAndTime };
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {
      {"rewritten, longer", Change::rewritten},
      {"cp -p: rewritten in place, size and time kept", Change::rewrittenInPlaceKeepingSizeAndTime},
      {"rsync -t: replaced by another file, size and time kept", Change::replacedKeepingSizeAndTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    auto path = file("a.txt", "ours");
    if (c.change == Change::rewrittenInPlaceKeepingSizeAndTime && !changeTimesTellChangesApart(path)) {
      std::cout << "skipped: change times too coarse here\n";
      continue;
    }
    auto document = controller().open(path);
    document->edit("mine");
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path);
    switch (c.change) {
      case Change::rewritten: writeDocumentLayerFile(path, "theirs, and longer"); break;
      case Change::rewrittenInPlaceKeepingSizeAndTime:
        writeDocumentLayerFile(path, "cp-p");
        std::filesystem::last_write_time(path, time);
        break;
      case Change::replacedKeepingSizeAndTime:
        writeDocumentLayerFile(folder / ".a.txt.part", "sync");
        std::filesystem::last_write_time(folder / ".a.txt.part", time);
        std::filesystem::rename(folder / ".a.txt.part", path);
        break;
    }
    const std::string theirs = readDocumentLayerFile(path);
    // Return, as after every Ctrl+S, keeps their version.
    dialogs->alertAnswers = {ScriptedDialogRunner::pressReturn, 0};
    std::vector<bool> answers;
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    EXPECT_EQ(readDocumentLayerFile(path), theirs);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message,
              "The file for the document “a.txt” has been changed by another application since you opened or saved it.");
    EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save Anyway", "Cancel"}));
    EXPECT_EQ(dialogs->alerts[0].defaultButton, 1u) << "Return answers Cancel";
    EXPECT_TRUE(document->isDocumentEdited());
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(readDocumentLayerFile(path), "mine");
    // Its own write does not count as a change by another program.
    document->edit("again");
    document->saveDocument();
    document->waitForPendingWrite();
    EXPECT_EQ(dialogs->alerts.size(), 2u);
    document->close();
  }
}

// What changes only the file's metadata leaves the bytes the window read: Save asks nothing.
// (Content changes, also those that keep the size and the time, ask: above.)
TEST_F(DocumentLayerTest, AChangeOfTheFilesMetadataAloneSavesWithoutAQuestion) {
  struct Case {
    const char* name;
    // Changes the file; false when this machine cannot.
    bool (*change)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"chmod", [](const std::filesystem::path& file) { return ::chmod(file.c_str(), 0640) == 0; }},
      {"chown", [](const std::filesystem::path& file) { return ::geteuid() == 0 && ::chown(file.c_str(), 4242, 4343) == 0; }},
      {"a tag (setfattr -n user.xdg.comment)",
       [](const std::filesystem::path& file) { return ::setxattr(file.c_str(), "user.xdg.comment", "tagged", 6, 0) == 0; }},
      {"a second hard link",
       [](const std::filesystem::path& file) {
         std::error_code error;
         std::filesystem::create_hard_link(file, file.parent_path() / "link.txt", error);
         return !error;
       }},
      {"touch", [](const std::filesystem::path& file) { return ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0) == 0; }},
      {"rewritten with the same bytes",
       [](const std::filesystem::path& file) {
         writeDocumentLayerFile(file, readDocumentLayerFile(file));
         return true;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    auto path = file("a.txt", "ours, as read");
    auto document = controller().open(path);
    document->edit("mine");
    if (!c.change(path)) {
      std::cout << "skipped: " << c.name << ": " << std::strerror(errno) << "\n";
      document->close();
      continue;
    }
    std::vector<bool> answers;
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(readDocumentLayerFile(path), "mine");
    document->close();
    std::filesystem::remove(path);
    std::filesystem::remove(folder / "link.txt");
  }
}

// Save As onto a file nobody may write shows the alert Save shows, and writes nothing; its Save
// As asks for another name.
TEST_F(DocumentLayerTest, SaveAsOntoAWriteProtectedFileShowsTheAlertAndWritesNothing) {
  auto path = file("mine.txt", "mine, saved");
  auto protectedFile = file("protected.txt", "theirs");
  ASSERT_EQ(::chmod(protectedFile.c_str(), 0444), 0);
  auto document = controller().open(path);
  document->edit("mine, edited");
  std::vector<bool> answers;

  dialogs->savePanelAnswers.push_back(protectedFile);
  dialogs->alertAnswers = {1};
  document->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
  document->waitForPendingWrite();
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "The file “protected.txt” is write-protected.");
  EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save As…", "Cancel"}));

  dialogs->savePanelAnswers.push_back(protectedFile);
  dialogs->savePanelAnswers.push_back(folder / "elsewhere.txt");
  dialogs->alertAnswers = {0};
  document->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
  document->waitForPendingWrite();
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
  EXPECT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_EQ(dialogs->savePanels.size(), 3u);
  EXPECT_EQ(readDocumentLayerFile(protectedFile), "theirs");
  struct stat status {};
  ASSERT_EQ(::stat(protectedFile.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0444u);
  EXPECT_EQ(readDocumentLayerFile(folder / "elsewhere.txt"), "mine, edited");
  EXPECT_EQ(document->fileUrl(), folder / "elsewhere.txt");
  document->close();
}

// The real alert: Return presses the default button, whichever it is, as the keyboard has it on
// the button that has the focus.
TEST_F(DocumentLayerTest, ReturnInAnAlertPressesItsDefaultButton) {
  panewerk::QtDocumentDialogRunner runner;
  for (const std::size_t defaultButton : {std::size_t{0}, std::size_t{1}}) {
    SCOPED_TRACE(defaultButton);
    panewerk::DocumentAlert alert{"The file changed.", "", {"Save Anyway", "Cancel"}};
    alert.defaultButton = defaultButton;
    bool pressed = false;
    QTimer::singleShot(0, [&pressed] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      QWidget* focused = box->focusWidget() ? box->focusWidget() : box;
      QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(focused, &press);
      QApplication::sendEvent(focused, &release);
      pressed = true;
    });
    EXPECT_EQ(runner.runAlert(alert, nullptr), defaultButton);
    EXPECT_TRUE(pressed);
  }
}

// The real alert shows its texts as they are, markup and all, never as markup: a file's name may
// hold a tag. The user may select them, with the mouse or the keyboard, and copy them.
TEST_F(DocumentLayerTest, AnAlertShowsItsTextsAsTheyAreAndTheUserMayCopyThem) {
  panewerk::QtDocumentDialogRunner runner;
  const std::string message = "A save of the document “a<b>bold</b>.plexa” was interrupted.";
  const std::string command = "plexa '/home/u/x<img src=\"/tmp/i.png\">y'$'\\xe9''.plexa~'";
  const panewerk::DocumentAlert alert{message, "Plexa opens it by that name: " + command, {}};
  std::vector<std::string> shown;
  QString copied;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
      auto* label = box->findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name;
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
      EXPECT_TRUE(label->textInteractionFlags().testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
          << name;
      shown.push_back(label->text().toStdString());
    }
    auto* informative = box->findChild<QLabel*>("qt_msgbox_informativelabel");
    QApplication::clipboard()->clear();
    const qsizetype start = informative->text().indexOf(QStringLiteral("plexa '"));
    informative->setSelection(static_cast<int>(start), static_cast<int>(informative->text().size() - start));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QApplication::sendEvent(informative, &press);
    copied = QApplication::clipboard()->text();
    box->close();
  });
  runner.runAlert(alert, nullptr);
  EXPECT_EQ(shown, (std::vector<std::string>{message, alert.informativeText}));
  EXPECT_EQ(copied.toStdString(), command);
}

// The file panels tell a file's icon and type by its name and kind alone: nothing in the folder
// they list is opened (a link to /proc/kmsg there would hold the application in its read), and
// every panel, the Open and the Save one, asks that provider.
TEST_F(DocumentLayerTest, TheFilePanelsOpenNoFileOfTheFolderTheyList) {
  std::ofstream(folder / "doc.plexa", std::ios::binary) << "<?xml version=\"1.0\"?><plist/>";
  std::ofstream(folder / "notes.unheard-of", std::ios::binary) << "%PDF-1.4 text";
  ASSERT_EQ(::mkfifo((folder / "fifo.plexa").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "sub.plexa");
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
  QAbstractFileIconProvider* provider = panewerk::fileIconProviderByName();
  for (const char* name : {"doc.plexa", "notes.unheard-of", "fifo.plexa", "sub.plexa"}) {
    SCOPED_TRACE(name);
    const QFileInfo info(QString::fromStdString((folder / name).string()));
    EXPECT_FALSE(provider->icon(info).isNull());
    EXPECT_FALSE(provider->type(info).isEmpty());
    std::array<char, 4096> events;
    EXPECT_LT(::read(watch, events.data(), events.size()), 0) << "a file of the folder was opened";
  }
  ::close(watch);
  EXPECT_EQ(panewerk::fileIconProviderByName(), provider);

  panewerk::QtDocumentDialogRunner runner;
  const QAbstractFileIconProvider* savePanelProvider = nullptr;
  QTimer::singleShot(0, [&savePanelProvider] {
    auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(panel, nullptr);
    savePanelProvider = panel->iconProvider();
    panel->reject();
  });
  panewerk::DocumentSavePanel savePanel;
  savePanel.directory = folder;
  savePanel.suggestedFileName = "Untitled.plexa";
  EXPECT_EQ(runner.runSavePanel(savePanel, nullptr), std::nullopt);
  EXPECT_EQ(savePanelProvider, provider);
  panewerk::DocumentOpenPanel openPanel;
  openPanel.directory = folder;
  auto* shown = qobject_cast<QFileDialog*>(runner.presentOpenPanel(openPanel, {}));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->iconProvider(), provider);
  shown->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The real alert and Save panel, whose window closes while they run (a write's completion closed
// its document): they go with it and answer as cancelled; nothing of them is used afterwards.
TEST_F(DocumentLayerTest, TheAlertAndTheSavePanelOfAWindowThatClosesWhileTheyRunAnswerCancelled) {
  panewerk::QtDocumentDialogRunner runner;
  const auto closingTheWindowWhileItRuns = [](QWidget* window) {
    QTimer::singleShot(0, window, [window] {
      ASSERT_NE(QApplication::activeModalWidget(), nullptr);
      window->deleteLater();
    });
  };
  {
    auto* window = new QWidget;
    window->show();
    closingTheWindowWhileItRuns(window);
    panewerk::DocumentAlert alert{"Do you want to save?", "", {"Save", "Don't Save", "Cancel"}};
    EXPECT_EQ(runner.runAlert(alert, window), 2u);
  }
  {
    auto* window = new QWidget;
    window->show();
    closingTheWindowWhileItRuns(window);
    panewerk::DocumentSavePanel panel;
    panel.directory = folder;
    panel.suggestedFileName = "Untitled.txt";
    EXPECT_EQ(runner.runSavePanel(panel, window), std::nullopt);
  }
}

// A file whose permissions let nobody write it, or not the user, is never replaced by Save: the
// user is told and offered Save As; the edits stay.
TEST_F(DocumentLayerTest, SavingAWriteProtectedFileOffersSaveAsAndWritesNothing) {
  struct Case {
    const char* name;
    // Makes the file protected; false when this machine cannot.
    bool (*protect)(const std::filesystem::path& file);
    // Whether root's power over every file is set aside: without it the mode alone says it.
    bool permissionsEnforced;
  };
  const Case cases[] = {
      {"nobody may write it (chmod a-w), root neither",
       [](const std::filesystem::path& file) { return ::chmod(file.c_str(), 0444) == 0; }, false},
      {"another user's file the user may not write",
       [](const std::filesystem::path& file) { return ::chown(file.c_str(), 4242, 4242) == 0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    dialogs->savePanels.clear();
    auto path = file("protected.txt", "theirs");
    auto document = controller().open(path);
    document->edit("mine");
    if (!c.protect(path)) {
      std::cout << "skipped: " << c.name << ": " << std::strerror(errno) << "\n";
      document->close();
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
      std::optional<panewerk::test_support::FilePermissionsEnforced> enforced;
      if (c.permissionsEnforced) enforced.emplace();
      // Cancel: nothing written, still edited.
      dialogs->alertAnswers = {1};
      std::vector<bool> answers;
      document->saveDocument([&](bool saved) { answers.push_back(saved); });
      document->waitForPendingWrite();
      EXPECT_EQ(answers, std::vector<bool>{false});
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, "The file “protected.txt” is write-protected.");
      EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save As…", "Cancel"}));
      EXPECT_TRUE(dialogs->alerts[0].lastButtonCancels);
      EXPECT_TRUE(dialogs->savePanels.empty());
      EXPECT_TRUE(document->isDocumentEdited());

      // Save As: the edits go to the file chosen.
      dialogs->alertAnswers = {0};
      dialogs->savePanelAnswers.push_back(folder / "mine.txt");
      document->saveDocument([&](bool saved) { answers.push_back(saved); });
      document->waitForPendingWrite();
      EXPECT_EQ(answers, (std::vector<bool>{false, true}));
      EXPECT_EQ(dialogs->savePanels.size(), 1u);
    }
    EXPECT_EQ(readDocumentLayerFile(folder / "mine.txt"), "mine");
    EXPECT_EQ(document->fileUrl(), folder / "mine.txt");
    EXPECT_FALSE(document->isDocumentEdited());
    // The protected file is as it was, the same file.
    EXPECT_EQ(readDocumentLayerFile(path), "theirs");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    document->close();
    std::filesystem::remove(path);
    std::filesystem::remove(folder / "mine.txt");
  }
}

// A folder that takes no new file, while the document itself may be written: the message names
// the folder, not the document's permissions.
TEST_F(DocumentLayerTest, ASaveRefusedByTheFolderSaysSoAndNamesIt) {
  std::filesystem::create_directory(folder / "shared");
  const std::filesystem::path path = folder / "shared" / "a.txt";
  writeDocumentLayerFile(path, "one");
  auto document = controller().open(path);
  document->edit("two");
  ASSERT_EQ(::chmod((folder / "shared").c_str(), 0555), 0);
  {
    panewerk::test_support::FilePermissionsEnforced enforced;
    dialogs->alertAnswers = {0};
    std::vector<bool> answers;
    document->saveDocument([&](bool saved) { answers.push_back(saved); });
    document->waitForPendingWrite();
    QCoreApplication::processEvents();
    EXPECT_EQ(answers, std::vector<bool>{false});
  }
  ::chmod((folder / "shared").c_str(), 0755);
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
  EXPECT_EQ(dialogs->alerts[0].informativeText, "The folder “" + (folder / "shared").string() + "” does not allow new files.");
  EXPECT_EQ(readDocumentLayerFile(path), "one");
  EXPECT_TRUE(document->isDocumentEdited());
}

// The panel confirms replacing the name it shows; a suffix added afterwards names another file,
// which must not be overwritten without asking.
TEST_F(DocumentLayerTest, SaveAsAsksBeforeReplacingAFileNamedByTheAddedSuffix) {
  struct Case {
    const char* name;
    bool targetExists;
    std::optional<std::size_t> answer;  // none: no question expected
    bool saved;
  };
  const Case cases[] = {
      {"replace", true, 0, true},
      {"cancel", true, 1, false},
      {"new file", false, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path target = folder / (std::string(c.name) + ".md.txt");
    if (c.targetExists) file(target.filename().string(), "kept");
    auto untitled = controller().makeNew();
    untitled->edit("new");
    dialogs->alerts.clear();
    if (c.answer) dialogs->alertAnswers.push_back(*c.answer);
    dialogs->savePanelAnswers.push_back(folder / (std::string(c.name) + ".md"));
    std::vector<bool> answers;
    untitled->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
    untitled->waitForPendingWrite();
    EXPECT_EQ(answers, std::vector<bool>{c.saved});
    ASSERT_EQ(dialogs->alerts.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(dialogs->alerts[0].message, "“" + target.filename().string() + "” already exists. Do you want to replace it?");
      EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Replace", "Cancel"}));
    }
    EXPECT_EQ(readDocumentLayerFile(target), c.saved ? "new" : "kept");
    EXPECT_EQ(untitled->fileUrl(), c.saved ? std::optional(target) : std::nullopt);
    untitled->close();
  }
}

TEST_F(DocumentLayerTest, SaveAsRenameAndMoveWriteAtTheNewPlace) {
  auto untitled = controller().makeNew();
  untitled->edit("new");
  dialogs->savePanelAnswers.push_back(folder / "chosen");
  untitled->saveDocument();
  untitled->waitForPendingWrite();
  ASSERT_EQ(dialogs->savePanels.size(), 1u);
  EXPECT_EQ(dialogs->savePanels[0].suggestedFileName, "Untitled Text.txt");
  EXPECT_EQ(untitled->fileUrl(), folder / "chosen.txt");
  EXPECT_EQ(readDocumentLayerFile(folder / "chosen.txt"), "new");
  EXPECT_EQ(untitled->window()->windowTitle(), "chosen.txt[*]");
  EXPECT_FALSE(untitled->isDocumentEdited());

  std::filesystem::create_directory(folder / "elsewhere");
  dialogs->savePanelAnswers.push_back(folder / "elsewhere" / "moved.txt");
  untitled->moveDocument();
  untitled->waitForPendingWrite();
  EXPECT_FALSE(std::filesystem::exists(folder / "chosen.txt"));
  EXPECT_EQ(readDocumentLayerFile(folder / "elsewhere" / "moved.txt"), "new");
  EXPECT_EQ(controller().recentDocumentUrls().front(), folder / "elsewhere" / "moved.txt");

  // A cancelled panel writes nothing and answers once.
  std::vector<bool> answers;
  untitled->renameDocument([&](bool renamed) { answers.push_back(renamed); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(untitled->fileUrl(), folder / "elsewhere" / "moved.txt");
}

TEST_F(DocumentLayerTest, RevertAsksThenReadsTheFileAgain) {
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  dialogs->alertAnswers = {1, 0};
  document->revertDocumentToSaved();
  EXPECT_EQ(document->text, "two");
  document->calls.clear();
  document->revertDocumentToSaved();
  EXPECT_EQ(document->calls, (std::vector<std::string>{"commit", "read one"}));
  EXPECT_EQ(document->text, "one");
  EXPECT_FALSE(document->isDocumentEdited());
  EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Revert", "Cancel"}));
}

TEST_F(DocumentLayerTest, ClosingAnEditedDocumentAsksAndEveryAnswerIsGivenOnce) {
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  document->calls.clear();

  struct Case {
    std::size_t answer;
    bool closes;
  };
  std::vector<bool> answers;
  dialogs->alertAnswers = {2};
  document->canClose([&](bool close) { answers.push_back(close); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(document->isClosing());
  EXPECT_EQ(document->calls, std::vector<std::string>{"commit"});
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "Do you want to save the changes made to the document “a.txt”?");
  EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Save", "Don’t Save", "Cancel"}));

  // Save writes, then closes.
  dialogs->alertAnswers = {0};
  bool closed = false;
  document->performClose([&](bool did) { closed = did; });
  document->waitForPendingWrite();
  EXPECT_TRUE(closed);
  EXPECT_EQ(readDocumentLayerFile(path), "two");
  EXPECT_TRUE(controller().documents().empty());

  // Don't Save closes without writing; an unedited document closes without asking.
  auto other = controller().open(file("b.txt", "b"));
  other->edit("changed");
  dialogs->alertAnswers = {1};
  other->performClose();
  EXPECT_EQ(readDocumentLayerFile(folder / "b.txt"), "b");
  auto clean = controller().open(folder / "b.txt");
  const std::size_t asked = dialogs->alerts.size();
  clean->performClose();
  EXPECT_EQ(dialogs->alerts.size(), asked);
  EXPECT_TRUE(controller().documents().empty());
}

TEST_F(DocumentLayerTest, TheWindowsCloseButtonRunsTheCloseFlow) {
  auto document = controller().open(file("a.txt", "one"));
  document->edit("two");
  dialogs->alertAnswers = {2};
  EXPECT_FALSE(document->window()->close());
  EXPECT_EQ(controller().documents().size(), 1u);
  EXPECT_EQ(dialogs->alerts.size(), 1u);
}

}  // namespace panewerk_document_layer_test

namespace panewerk_document_layer_test {
namespace {

// A save slower than the recovery copy's timer (a slow disk, a network folder): the copy that
// falls due meanwhile, and a second save, wait their turn without holding up the main thread, and
// the copy that the save makes needless is neither written nor left behind.
TEST_F(DocumentLayerTest, ASaveSlowerThanTheRecoveryTimerNeverHoldsUpTheMainThread) {
  HeldSyncs syncs;
  useControllerWithHeldSyncs(syncs);
  auto path = file("a.txt", "one");
  auto document = controller().open(path);
  document->edit("two");
  document->writeRecoveryCopy();
  document->waitForPendingWrite();
  ASSERT_TRUE(document->recoveryCopy());
  const std::filesystem::path copy = *document->recoveryCopy();

  document->edit("three");
  syncs.hold();
  std::vector<std::string> answers;
  document->saveDocument([&](bool saved) { answers.push_back(saved ? "saved" : "not saved"); });
  syncs.waitUntilHeld();
  // The timer's copy and another Ctrl+S while the first save is held on the disk: both return at
  // once.
  document->writeRecoveryCopy([&](bool written) { answers.push_back(written ? "copied" : "no copy needed"); });
  document->saveDocument([&](bool saved) { answers.push_back(saved ? "saved again" : "not saved again"); });
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(document->hasPendingWrite());
  syncs.release();
  document->waitForPendingWrite();
  EXPECT_FALSE(syncs.gaveUp) << "the main thread waited on the held save";
  EXPECT_EQ(answers, (std::vector<std::string>{"saved", "no copy needed", "saved again"}));
  EXPECT_EQ(readDocumentLayerFile(path), "three");
  EXPECT_FALSE(document->isDocumentEdited());
  EXPECT_FALSE(document->recoveryCopy());
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(std::filesystem::exists(panewerk::RecoveryFolders::locationFile(copy)));
}


// Close, then Save, on a slow disk: the save's completion closes the document, and with it goes
// the last reference to it. Nothing of the document is used once it is gone, a write asked for
// behind that save (the recovery copy falling due, another Ctrl+S behind a save whose completion
// closes) never starts and is answered as not done, and nothing of either is left behind. A
// Ctrl+S during a close's save is refused at once.
TEST_F(DocumentLayerTest, AWriteWhoseCompletionEndsItsDocumentTouchesNothingOfItAfterwards) {
  enum class Closing { closeThenSave, closeThenSaveUntitledThroughThePanel, completionCloses };
  enum class Behind { nothing, save, recoveryCopy };
  struct Case {
    const char* name;
    Closing closing;
    Behind behind;
    std::vector<std::string> answersWhileHeld;
    std::vector<std::string> answers;
  };
  const std::vector<Case> cases{
      {"Close, Save", Closing::closeThenSave, Behind::nothing, {}, {"closed"}},
      {"Close, Save, another save behind", Closing::closeThenSave, Behind::save, {"not saved behind"},
       {"not saved behind", "closed"}},
      {"Close, Save, a copy behind", Closing::closeThenSave, Behind::recoveryCopy, {},
       {"not copied behind", "closed"}},
      {"Close, Save through the panel", Closing::closeThenSaveUntitledThroughThePanel, Behind::nothing, {}, {"closed"}},
      {"Close, Save through the panel, a copy behind", Closing::closeThenSaveUntitledThroughThePanel,
       Behind::recoveryCopy, {}, {"not copied behind", "closed"}},
      {"a completion that closes, a save behind", Closing::completionCloses, Behind::save, {},
       {"saved", "not saved behind"}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    controllerHolder.reset();
    std::filesystem::remove_all(folder / "recovery");
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const bool untitled = each.closing == Closing::closeThenSaveUntitledThroughThePanel;
    const std::filesystem::path path = untitled ? folder / "chosen.txt" : file("a.txt", "one");
    std::weak_ptr<TextDocument> weak;
    {
      std::shared_ptr<TextDocument> document = untitled ? controller().makeNew() : controller().open(path);
      document->edit("two");
      weak = document;
    }
    // The controller holds the only reference.
    TextDocument* document = weak.lock().get();
    ASSERT_NE(document, nullptr);

    std::vector<std::string> answers;
    syncs.hold();
    if (each.closing == Closing::completionCloses) {
      document->saveDocument([&answers, document](bool saved) {
        answers.push_back(saved ? "saved" : "not saved");
        document->close();
      });
    } else {
      dialogs->alertAnswers = {0};
      if (untitled) dialogs->savePanelAnswers = {path};
      document->performClose([&answers](bool closed) { answers.push_back(closed ? "closed" : "not closed"); });
    }
    syncs.waitUntilHeld();
    // The window of a close's save takes no edit; this one would give the close up.
    if (each.closing == Closing::completionCloses) document->edit("three");
    if (each.behind == Behind::save)
      document->saveDocument(
          [&answers](bool saved) { answers.push_back(saved ? "saved behind" : "not saved behind"); });
    if (each.behind == Behind::recoveryCopy)
      document->writeRecoveryCopy(
          [&answers](bool copied) { answers.push_back(copied ? "copied behind" : "not copied behind"); });
    EXPECT_EQ(answers, each.answersWhileHeld);
    syncs.release();

    // The result comes back as in the application: a queued call on the main thread.
    ASSERT_TRUE(deliverQueuedCallsUntil([&weak] { return weak.expired(); }));
    EXPECT_FALSE(syncs.gaveUp);
    EXPECT_EQ(answers, each.answers);
    EXPECT_EQ(readDocumentLayerFile(path), "two");
    EXPECT_TRUE(controller().documents().empty());
    std::vector<std::string> copies;
    if (std::filesystem::exists(folder / "recovery"))
      for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "recovery"))
        if (entry.path().extension() == ".txt") copies.push_back(entry.path().filename().string());
    EXPECT_TRUE(copies.empty()) << copies.front();
    dialogs->alerts.clear();
  }
}

// Close, then Save, on a slow disk: until the save is done the window takes nothing. Its content
// is disabled and its cursor busy, and every command of the document asked for meanwhile (from
// a shortcut that got through, or a script) is answered as not done at once, without a panel or
// a question; the save's completion then closes the document with what the close saved.
TEST_F(DocumentLayerTest, ACommandAskedForDuringACloseSaveIsRefusedAndTheDocumentCloses) {
  HeldSyncs syncs;
  useControllerWithHeldSyncs(syncs);
  const std::filesystem::path path = file("a.txt", "one");
  std::weak_ptr<TextDocument> weak = controller().open(path);
  TextDocument* document = weak.lock().get();
  ASSERT_NE(document, nullptr);
  QWidget* content = document->window()->findChild<QWidget*>("content");
  ASSERT_NE(content, nullptr);
  document->edit("two");

  std::vector<std::string> answers;
  syncs.hold();
  dialogs->alertAnswers = {0};
  document->performClose([&answers](bool closed) { answers.push_back(closed ? "closed" : "not closed"); });
  syncs.waitUntilHeld();
  EXPECT_TRUE(document->isSavingToClose());
  EXPECT_FALSE(content->isEnabled());
  EXPECT_EQ(document->window()->cursor().shape(), Qt::BusyCursor);

  // Anything scripted would be taken: nothing may be asked.
  dialogs->alertAnswers = {0, 0, 0};
  dialogs->savePanelAnswers = {folder / "other.txt", folder / "other.txt"};
  const std::size_t alertsBefore = dialogs->alerts.size();
  using Command = std::pair<const char*, std::function<void(panewerk::Document::Completion)>>;
  const std::vector<Command> commands{
      {"Save", [document](auto done) { document->saveDocument(std::move(done)); }},
      {"Save As", [document](auto done) { document->saveDocumentAs(std::move(done)); }},
      {"Rename", [document](auto done) { document->renameDocument(std::move(done)); }},
      {"Move To", [document](auto done) { document->moveDocument(std::move(done)); }},
      {"Revert", [document](auto done) { document->revertDocumentToSaved(std::move(done)); }},
      {"Close", [document](auto done) { document->performClose(std::move(done)); }},
  };
  for (const auto& [name, run] : commands) {
    SCOPED_TRACE(name);
    std::optional<bool> done;
    run([&done](bool succeeded) { done = succeeded; });
    EXPECT_EQ(done, false);
  }
  EXPECT_EQ(dialogs->alerts.size(), alertsBefore);
  EXPECT_TRUE(dialogs->savePanels.empty());
  EXPECT_EQ(document->text, "two");
  EXPECT_TRUE(answers.empty());

  syncs.release();
  ASSERT_TRUE(deliverQueuedCallsUntil([&weak] { return weak.expired(); }));
  EXPECT_FALSE(syncs.gaveUp);
  EXPECT_EQ(answers, std::vector<std::string>{"closed"});
  EXPECT_EQ(readDocumentLayerFile(path), "two");
  EXPECT_FALSE(std::filesystem::exists(folder / "other.txt"));
  EXPECT_TRUE(controller().documents().empty());
}

// Save, then Close while that save is still written (a slow disk): the close neither asks about
// changes that are all in the save nor waits for the disk on the main thread. It closes once the
// save is delivered, with what the save wrote. An edited document and one saved unedited.
TEST_F(DocumentLayerTest, ACloseDuringASaveInFlightAsksNothingAndDoesNotWaitForTheDisk) {
  for (const bool edited : {true, false}) {
    SCOPED_TRACE(edited ? "edited" : "unedited");
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const std::filesystem::path path = file("a.txt", "one");
    std::weak_ptr<TextDocument> weak = controller().open(path);
    TextDocument* document = weak.lock().get();
    ASSERT_NE(document, nullptr);
    if (edited) document->edit("two");

    syncs.hold();
    std::optional<bool> saved;
    document->saveDocument([&saved](bool done) { saved = done; });
    syncs.waitUntilHeld();
    // Were a question asked, "Don't Save".
    dialogs->alertAnswers = {1};
    std::optional<bool> closed;
    document->performClose([&closed](bool done) { closed = done; });
    // Back at once, the sync still held: had it waited, the held sync would have given up.
    EXPECT_FALSE(closed.has_value());
    EXPECT_TRUE(dialogs->alerts.empty()) << dialogs->alerts.front().message;
    // A second Close meanwhile is the same close.
    std::optional<bool> closedAgain;
    document->performClose([&closedAgain](bool done) { closedAgain = done; });
    EXPECT_EQ(closedAgain, false);
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&weak] { return weak.expired(); }));
    EXPECT_FALSE(syncs.gaveUp);
    EXPECT_EQ(saved, true);
    EXPECT_EQ(closed, true);
    EXPECT_EQ(readDocumentLayerFile(path), edited ? "two" : "one");
  }
}

// The same close, and the save fails meanwhile: its error is the answer. The close is given up
// without a question over the error, and the document stays open and edited.
TEST_F(DocumentLayerTest, ACloseWaitingForASaveThatFailsIsGivenUp) {
  HeldSyncs syncs;
  useControllerWithHeldSyncs(syncs);
  const std::filesystem::path path = file("a.txt", "one");
  std::shared_ptr<TextDocument> document = controller().open(path);
  ASSERT_TRUE(document);
  document->edit("two");

  syncs.hold();
  std::optional<bool> saved;
  document->saveDocument([&saved](bool done) { saved = done; });
  syncs.waitUntilHeld();
  std::optional<bool> closed;
  document->performClose([&closed](bool done) { closed = done; });
  // Another program puts a folder where the file was while the save is written.
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  dialogs->alertAnswers = {0};
  syncs.release();
  ASSERT_TRUE(deliverQueuedCallsUntil([&closed] { return closed.has_value(); }));
  EXPECT_FALSE(syncs.gaveUp);
  EXPECT_EQ(saved, false);
  EXPECT_EQ(closed, false);
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
  EXPECT_EQ(dialogs->alerts[0].informativeText, "It changed while it was being saved.");
  EXPECT_TRUE(document->isDocumentEdited());
  EXPECT_EQ(controller().documents().size(), 1u);
  // A later close is a close of its own again, and asks.
  dialogs->alertAnswers = {2};
  std::optional<bool> closedLater;
  document->performClose([&closedLater](bool done) { closedLater = done; });
  EXPECT_EQ(closedLater, false);
  ASSERT_EQ(dialogs->alerts.size(), 2u);
  EXPECT_EQ(dialogs->alerts[1].message, "Do you want to save the changes made to the document “a.txt”?");
  std::filesystem::remove(path);
  document->close();
}

// Close, then Save, and the save does not close the document after all: it failed, or a change
// reached the document after its snapshot (not through the window, which takes none). The window
// is given back as it was, the document stays open and edited with everything in it, and a
// failure is said.
TEST_F(DocumentLayerTest, ACloseSaveThatDoesNotCloseGivesTheWindowBack) {
  enum class Outcome { saveFails, changeAfterTheSnapshot };
  for (const Outcome outcome : {Outcome::saveFails, Outcome::changeAfterTheSnapshot}) {
    SCOPED_TRACE(outcome == Outcome::saveFails ? "the save fails" : "a change after the snapshot");
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const std::filesystem::path path = file("a.txt", "one");
    std::shared_ptr<TextDocument> document = controller().open(path);
    QWidget* content = document->window()->findChild<QWidget*>("content");
    ASSERT_NE(content, nullptr);
    document->edit("two");

    std::vector<std::string> answers;
    syncs.hold();
    // Save; then OK to the failure, and Save Anyway for the save after it.
    dialogs->alertAnswers = {0, 0, 0};
    document->performClose([&answers](bool closed) { answers.push_back(closed ? "closed" : "not closed"); });
    syncs.waitUntilHeld();
    if (outcome == Outcome::changeAfterTheSnapshot) {
      document->edit("three");
    } else {
      // Another program puts a folder where the file was while the save is written.
      std::filesystem::remove(path);
      std::filesystem::create_directory(path);
    }
    // The failure is said once the write's delivery returned, not from inside it.
    bool saidInsideTheDelivery = false;
    dialogs->duringNextDialog = [&] { saidInsideTheDelivery = document->isDeliveringWrite(); };
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"not closed"});
    EXPECT_FALSE(document->isSavingToClose());
    EXPECT_FALSE(document->isClosing());
    EXPECT_TRUE(content->isEnabled());
    EXPECT_NE(document->window()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(controller().documents().size(), 1u);
    if (outcome == Outcome::saveFails) {
      ASSERT_EQ(dialogs->alerts.size(), 2u);
      EXPECT_EQ(dialogs->alerts[1].message, "The document “a.txt” could not be saved.");
      EXPECT_EQ(dialogs->alerts[1].informativeText, "It changed while it was being saved.");
      EXPECT_FALSE(saidInsideTheDelivery);
      std::filesystem::remove(path);
    } else {
      EXPECT_EQ(dialogs->alerts.size(), 1u);
      dialogs->duringNextDialog = nullptr;
      EXPECT_EQ(readDocumentLayerFile(path), "two");
      EXPECT_EQ(document->text, "three");
    }
    // The window's commands work again, and keep what is in it.
    std::optional<bool> saved;
    document->saveDocument([&saved](bool done) { saved = done; });
    ASSERT_TRUE(deliverQueuedCallsUntil([&saved] { return saved.has_value(); }));
    EXPECT_EQ(saved, true);
    EXPECT_EQ(readDocumentLayerFile(path), outcome == Outcome::saveFails ? "two" : "three");
    dialogs->duringNextDialog = nullptr;
    document->close();
  }
}

namespace {

// The recovery copies (and their notes) in the folder, by name.
std::vector<std::string> recoveryCopiesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  return names;
}

}  // namespace

// Close while the recovery copy is written on a slow disk: the question comes at once, and until
// it is answered the window takes nothing and the document refuses its commands. Don't Save
// closes the window at once, without waiting for the copy, which is removed once written; Save
// writes behind the copy and leaves none; Cancel gives the window back with its copy.
TEST_F(DocumentLayerTest, ACloseWhileARecoveryCopyIsWrittenAsksAtOnceAndADocumentClosedUnsavedKeepsNoCopy) {
  struct Case {
    const char* name;
    std::size_t answer;
    bool closes;
    const char* fileAfter;
  };
  for (const Case& c : {Case{"Save", 0, true, "two"}, Case{"Don't Save", 1, true, "one"}, Case{"Cancel", 2, false, "one"}}) {
    SCOPED_TRACE(c.name);
    dialogs->alerts.clear();
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    const std::filesystem::path path = file("a.txt", "one");
    std::shared_ptr<TextDocument> document = controller().open(path);
    std::weak_ptr<TextDocument> weak = document;
    QWidget* content = document->window()->findChild<QWidget*>("content");
    ASSERT_NE(content, nullptr);
    document->edit("two");
    syncs.hold();
    document->writeRecoveryCopy();
    syncs.waitUntilHeld();

    std::optional<bool> contentEnabledDuringTheQuestion;
    std::optional<bool> savedDuringTheQuestion;
    dialogs->duringNextDialog = [&] {
      contentEnabledDuringTheQuestion = content->isEnabled();
      document->saveDocument([&](bool saved) { savedDuringTheQuestion = saved; });
    };
    dialogs->alertAnswers = {c.answer};
    std::optional<bool> closed;
    document->performClose([&closed](bool done) { closed = done; });
    // Asked at once, the copy's sync still held.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "Do you want to save the changes made to the document “a.txt”?");
    EXPECT_EQ(contentEnabledDuringTheQuestion, false);
    EXPECT_EQ(savedDuringTheQuestion, false);
    if (c.answer == 1) {
      EXPECT_EQ(closed, true);
      EXPECT_EQ(document->window(), nullptr);
      EXPECT_TRUE(controller().documents().empty());
    } else if (c.answer == 2) {
      EXPECT_EQ(closed, false);
      EXPECT_TRUE(content->isEnabled());
    } else {
      EXPECT_FALSE(closed.has_value());
      EXPECT_FALSE(content->isEnabled());
    }
    if (c.closes) document.reset();
    syncs.release();
    ASSERT_TRUE(deliverQueuedCallsUntil([&] {
      if (c.closes) return weak.expired();
      return document->recoveryCopy().has_value();
    }));
    EXPECT_FALSE(syncs.gaveUp) << "the main thread waited for the copy";
    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(readDocumentLayerFile(path), c.fileAfter);
    const std::vector<std::string> copies = recoveryCopiesIn(controller().recoveryCopyFolder());
    EXPECT_EQ(copies.size(), c.closes ? 0u : 1u);
    if (!c.closes) {
      // Asked again, the question comes at once too, and Don't Save takes the copy with it.
      dialogs->alertAnswers = {1};
      document->performClose();
      EXPECT_TRUE(recoveryCopiesIn(controller().recoveryCopyFolder()).empty());
    }
  }
}

// A write refused for want of permission says so as the other failures do, naming the file and
// its folder, where the system says only "Permission denied"; a close's Save gives the window back
// with it, nothing asked over it.
TEST_F(DocumentLayerTest, ASaveRefusedForWantOfPermissionSaysSoInASentenceNamingTheFolder) {
  for (const int code : {EACCES, EPERM}) {
    SCOPED_TRACE(std::strerror(code));
    dialogs->alerts.clear();
    controllerHolder.reset();
    auto configured = configuration();
    configured.fileWriteCalls.write = [code](int, const void*, std::size_t) -> ssize_t {
      errno = code;
      return -1;
    };
    controllerHolder = std::make_unique<TextDocumentController>(configured);
    const std::filesystem::path path = file("a.txt", "one");
    std::shared_ptr<TextDocument> document = controller().open(path);
    document->edit("two");
    dialogs->alertAnswers = {0, 0};
    std::optional<bool> closed;
    document->performClose([&closed](bool done) { closed = done; });
    ASSERT_TRUE(deliverQueuedCallsUntil([&closed] { return closed.has_value(); }));
    EXPECT_EQ(closed, false);
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts[1].message, "The document “a.txt” could not be saved.");
    EXPECT_EQ(dialogs->alerts[1].informativeText, "You don’t have permission to save the file “a.txt” in the folder “" +
                                                      std::filesystem::weakly_canonical(folder).string() + "”.");
    EXPECT_EQ(readDocumentLayerFile(path), "one");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(document->isHeldForClose());
    document->close();
  }
}

// The window's menus and panels go with it (a menu of its content, a panel that is still up), at
// the start of a close's save and when the window closes: nothing of it stays on screen. Those
// of other windows stay.
TEST_F(DocumentLayerTest, TheMenusAndPanelsOfAWindowGoWithIt) {
  enum class When { closeSaveStarts, windowCloses };
  for (const When when : {When::closeSaveStarts, When::windowCloses}) {
    SCOPED_TRACE(when == When::closeSaveStarts ? "a close's save starts" : "the window closes");
    HeldSyncs syncs;
    useControllerWithHeldSyncs(syncs);
    std::shared_ptr<TextDocument> document = controller().open(file("a.txt", "one"));
    std::shared_ptr<TextDocument> other = controller().open(file("b.txt", "b"));
    QWidget* content = document->window()->findChild<QWidget*>("content");
    ASSERT_NE(content, nullptr);
    auto* menu = new QMenu(content);
    menu->addAction("Item");
    auto* panel = new QDialog(document->window());
    panel->show();
    auto othersPanel = std::make_unique<QDialog>(other->window());
    othersPanel->show();
    // Last: a window shown closes the menus open.
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(panel->isVisible());

    if (when == When::closeSaveStarts) {
      document->edit("two");
      syncs.hold();
      dialogs->alertAnswers = {0};
      document->performClose();
      syncs.waitUntilHeld();
      EXPECT_TRUE(document->hasPendingWrite());
    } else {
      document->close();
    }
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->result(), QDialog::Rejected);
    EXPECT_TRUE(othersPanel->isVisible());
    syncs.release();
    othersPanel.reset();
    controllerHolder.reset();
  }
}

}  // namespace
// --- Where a save goes

class DocumentPlaceTest : public DocumentLayerTest, public DocumentPlacePaths {
 protected:
  void SetUp() override {
    DocumentLayerTest::SetUp();
    DocumentPlacePaths::folder = DocumentLayerTest::folder;
    std::filesystem::create_directory(documents());
    std::filesystem::create_directory(secrets());
    writeDocumentLayerFile(secret(), "root's own");
    ASSERT_EQ(::chmod(secret().c_str(), 0600), 0);
    ASSERT_EQ(::stat(secret().c_str(), &secretBefore), 0);
  }
  void expectTheSecretUntouched() {
    EXPECT_EQ(readDocumentLayerFile(secret()), "root's own");
    struct stat now {};
    ASSERT_EQ(::stat(secret().c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, secretBefore.st_ino);
    EXPECT_EQ((now.st_mode & 07777), 0600u);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(secrets())) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a.txt"});
  }
  using DocumentLayerTest::folder;
  struct stat secretBefore {};
};

// Between the check at Ctrl+S and the write on the worker, the name or the folder is swapped:
// nothing is written anywhere, the save says why, and the document stays edited.
TEST_F(DocumentPlaceTest, ANameOrFolderSwappedAfterTheCheckIsNeverWrittenThrough) {
  struct Case {
    const char* name;
    void (DocumentPlacePaths::*swap)() const;
    const char* left;
  };
  const Case cases[] = {
      {"the name replaced by a link", &DocumentPlacePaths::putALinkAtTheName, "root's own"},
      {"the name replaced by another file", &DocumentPlacePaths::putAnotherFileAtTheName, "someone else's"},
      {"the folder replaced by a link", &DocumentPlacePaths::putALinkInPlaceOfTheFolder, "root's own"},
  };
  for (const Case& c : cases) {
    for (bool hardLinked : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (hardLinked ? ", written into itself" : ", replaced"));
      controllerHolder.reset();
      dialogs->alerts.clear();
      std::filesystem::remove_all(documents());
      std::filesystem::remove_all(folder / "moved");
      std::filesystem::remove(folder / "other-name.txt");
      std::filesystem::create_directory(documents());
      writeDocumentLayerFile(document(), "one");
      if (hardLinked) std::filesystem::create_hard_link(document(), folder / "other-name.txt");

      auto opened = controller().open(document());
      ASSERT_TRUE(opened);
      opened->edit("mine");
      opened->whileWriting = [this, swap = c.swap] { (this->*swap)(); };
      dialogs->alertAnswers = {0};
      std::vector<bool> answers;
      opened->saveDocument([&](bool saved) { answers.push_back(saved); });
      opened->waitForPendingWrite();
      // The failure is said once the write's delivery returned.
      ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return !answers.empty(); }));

      EXPECT_EQ(answers, std::vector<bool>{false});
      ASSERT_EQ(dialogs->alerts.size(), 1u);
      EXPECT_EQ(dialogs->alerts[0].message, "The document “a.txt” could not be saved.");
      EXPECT_EQ(dialogs->alerts[0].informativeText, "It changed while it was being saved.");
      EXPECT_TRUE(opened->isDocumentEdited());
      EXPECT_EQ(readDocumentLayerFile(document()), c.left);
      if (hardLinked) {
        EXPECT_EQ(readDocumentLayerFile(folder / "other-name.txt"), "one");
      }
      expectTheSecretUntouched();
      opened->whileWriting = nullptr;
      opened->close();
    }
  }
}

// A link or a folder put on the document's way before Ctrl+S is a change of its file: asked
// about, and Save Anyway writes the document at its name, never through the link. A link the
// document was opened through is followed as before.
TEST_F(DocumentPlaceTest, ALinkPutOnTheWaySinceTheDocumentWasReadIsAChange) {
  enum class When {
    afterTheRead,
    // Once the file was opened, before its bytes were taken in.
    whileItIsRead,
    // After a crash, before its edits come back from their recovery copy: nothing tells the way
    // the document was opened, and the link is someone else's.
    beforeTheRestore,
    // Before Revert to Saved, which reads the file again through it.
    beforeARevert,
  };
  struct Case {
    const char* name;
    void (DocumentPlacePaths::*change)() const;  // none: nothing changes
    When when;
    bool openThroughALink;
    bool saved;
    // With a question, Save Anyway is the answer.
    bool asked;
  };
  const Case cases[] = {
      {"a link put at its name", &DocumentPlacePaths::putALinkAtTheName, When::afterTheRead, false, true, true},
      {"a link put in place of its folder", &DocumentPlacePaths::putALinkInPlaceOfTheFolder, When::afterTheRead, false,
       false, true},
      {"opened through a link, nothing changed", nullptr, When::afterTheRead, true, true, false},
      {"a link put at its name while it is read", &DocumentPlacePaths::putALinkAtTheName, When::whileItIsRead, false,
       true, true},
      {"a link put in place of its folder while it is read", &DocumentPlacePaths::putALinkInPlaceOfTheFolder,
       When::whileItIsRead, false, false, true},
      {"another user's link put at its name before it is restored", &DocumentPlacePaths::putALinkAtTheName,
       When::beforeTheRestore, false, true, true},
      {"another user's link put in place of its folder before it is restored",
       &DocumentPlacePaths::putALinkInPlaceOfTheFolder, When::beforeTheRestore, false, false, true},
      {"a link put at its name before a revert", &DocumentPlacePaths::putALinkAtTheName, When::beforeARevert, false,
       true, true},
      {"a link put in place of its folder before a revert", &DocumentPlacePaths::putALinkInPlaceOfTheFolder,
       When::beforeARevert, false, false, true},
  };
  const std::filesystem::path shortcut = folder / "shortcut.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.when == When::beforeTheRestore && ::geteuid() != 0) {
      std::cout << "[  SKIPPED ] " << c.name << ": only root may give a link to another user\n";
      continue;
    }
    controllerHolder.reset();
    dialogs->alerts.clear();
    std::filesystem::remove_all(documents());
    std::filesystem::remove_all(folder / "moved");
    std::filesystem::remove(shortcut);
    std::filesystem::create_directory(documents());
    writeDocumentLayerFile(document(), "one");
    if (c.openThroughALink) std::filesystem::create_symlink(document(), shortcut);

    if (c.when == When::whileItIsRead) whileATextDocumentIsRead = [&] { (this->*c.change)(); };
    std::shared_ptr<TextDocument> opened = controller().open(c.openThroughALink ? shortcut : document());
    whileATextDocumentIsRead = nullptr;
    ASSERT_TRUE(opened);
    opened->edit("mine");
    if (c.when == When::afterTheRead && c.change) (this->*c.change)();
    if (c.when == When::beforeTheRestore) {
      opened->writeRecoveryCopy();
      opened->waitForPendingWrite();
      ASSERT_TRUE(opened->recoveryCopy());
      opened.reset();
      // The crash: the controller ends without closing anything.
      controllerHolder.reset();
      (this->*c.change)();
      for (const std::filesystem::path& link : {document(), documents()}) {
        if (std::filesystem::is_symlink(link)) {
          ASSERT_EQ(::lchown(link.c_str(), 4242, 4343), 0);
        }
      }
      controller().reopenDocumentsOfLastSession();
      opened = std::static_pointer_cast<TextDocument>(controller().documentForUrl(document()));
      ASSERT_TRUE(opened);
      ASSERT_EQ(opened->text, "mine");
    }
    if (c.when == When::beforeARevert) {
      (this->*c.change)();
      // Revert, then Cancel to the question about the changed file.
      dialogs->alertAnswers = {0, 1};
      std::optional<bool> reverted;
      opened->revertDocumentToSaved([&reverted](bool done) { reverted = done; });
      ASSERT_EQ(reverted, false);
      // Never what the name leads to now.
      EXPECT_EQ(opened->text, "mine");
      ASSERT_EQ(dialogs->alerts.size(), 2u);
      EXPECT_EQ(dialogs->alerts[1].message,
                "The file for the document “a.txt” has been changed by another application since you opened or saved it.");
      dialogs->alerts.clear();
    }
    dialogs->alertAnswers = {0, 0};
    std::vector<bool> answers;
    opened->saveDocument([&](bool saved) { answers.push_back(saved); });
    opened->waitForPendingWrite();

    EXPECT_EQ(answers, std::vector<bool>{c.saved});
    ASSERT_EQ(dialogs->alerts.size(), (c.asked ? 1u : 0u) + (c.saved ? 0u : 1u));
    if (c.asked) {
      EXPECT_EQ(dialogs->alerts[0].message,
                "The file for the document “a.txt” has been changed by another application since you opened or saved it.");
    }
    if (!c.saved) {
      EXPECT_EQ(dialogs->alerts.back().informativeText, "It changed while it was being saved.");
    }
    EXPECT_EQ(opened->isDocumentEdited(), !c.saved);
    if (c.saved) {
      EXPECT_FALSE(std::filesystem::is_symlink(document()));
      EXPECT_EQ(readDocumentLayerFile(document()), "mine");
    }
    if (c.openThroughALink) {
      EXPECT_TRUE(std::filesystem::is_symlink(shortcut));
    }
    expectTheSecretUntouched();
    opened->close();
  }
}

// Saved as a link made in advance, its target is written; the stamp names the file written, so
// the link pointed elsewhere once the bytes were written is seen at the next save.
TEST_F(DocumentPlaceTest, TheVersionAfterASaveIsTheFileWrittenNotWhatTheNameShowsLater) {
  const std::filesystem::path shortcut = folder / "shortcut.txt";
  std::filesystem::create_symlink(document(), shortcut);
  writeDocumentLayerFile(document(), "one");
  std::filesystem::create_hard_link(document(), folder / "other-name.txt");
  const std::filesystem::path linked = folder / "other-name.txt";

  // The last sync of the bytes of the document's file, written into itself: the link is pointed
  // at the secret just then, before the save takes its stamp.
  struct stat documentStatus {};
  ASSERT_EQ(::stat(document().c_str(), &documentStatus), 0);
  bool armed = false;
  auto configured = configuration();
  configured.fileWriteCalls.sync = [&](int descriptor) {
    const int synced = ::fsync(descriptor);
    struct stat status {};
    if (armed && ::fstat(descriptor, &status) == 0 && status.st_ino == documentStatus.st_ino &&
        readDocumentLayerFile(linked) == "mine") {
      armed = false;
      std::filesystem::remove(shortcut);
      std::filesystem::create_symlink(secret(), shortcut);
    }
    return synced;
  };
  controllerHolder = std::make_unique<TextDocumentController>(configured);
  auto opened = controller().makeNew();
  opened->edit("mine");
  dialogs->savePanelAnswers.push_back(shortcut);
  armed = true;
  std::vector<bool> answers;
  opened->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
  opened->waitForPendingWrite();
  ASSERT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(armed);
  EXPECT_EQ(readDocumentLayerFile(linked), "mine");
  EXPECT_TRUE(dialogs->alerts.empty());

  // Return keeps the file as it is.
  opened->edit("again");
  dialogs->alertAnswers = {ScriptedDialogRunner::pressReturn};
  opened->saveDocument([&](bool saved) { answers.push_back(saved); });
  opened->waitForPendingWrite();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message,
            "The file for the document “shortcut.txt” has been changed by another application since you opened or saved it.");
  EXPECT_EQ(readDocumentLayerFile(linked), "mine");
  expectTheSecretUntouched();
}

// Saved as a name where someone else put a link: the question of the Save panel said the name
// is there, and the document takes the name in place of the link; what it led to is untouched.
TEST_F(DocumentPlaceTest, SavedAsANameWhereSomeoneElsePutALinkReplacesTheLink) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to another user";
  std::filesystem::create_symlink(secret(), document());
  ASSERT_EQ(::lchown(document().c_str(), 4242, 4343), 0);
  auto opened = controller().makeNew();
  opened->edit("mine");
  dialogs->savePanelAnswers.push_back(document());
  std::vector<bool> answers;
  opened->saveDocumentAs([&](bool saved) { answers.push_back(saved); });
  opened->waitForPendingWrite();
  ASSERT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(std::filesystem::is_symlink(document()));
  EXPECT_EQ(readDocumentLayerFile(document()), "mine");
  EXPECT_FALSE(opened->isDocumentEdited());
  expectTheSecretUntouched();
}

// Two documents of one user on one file written into itself: the first holds the file's lock
// (its disk slow) while the second's save passed its check. Once its turn comes the second finds
// the first's version there and asks, as the check would have; Cancel keeps the first's.
TEST_F(DocumentPlaceTest, ASaveThatWaitedForAnotherOnTheSameFileAsksBeforeWritingOverIt) {
  writeDocumentLayerFile(document(), "one");
  std::filesystem::create_hard_link(document(), folder / "other-name.txt");
  HeldSyncs syncs;
  auto configured = configuration();
  configured.fileWriteCalls.sync = syncs.fileSync();
  controllerHolder = std::make_unique<TextDocumentController>(configured);
  std::unique_ptr<TextDocumentController> second = anotherController();

  auto first = controller().open(document());
  auto other = second->open(document());
  ASSERT_TRUE(first && other);
  first->edit("from the first");
  other->edit("from the second");
  syncs.hold();
  std::vector<std::string> answers;
  first->saveDocument([&](bool saved) { answers.push_back(saved ? "first saved" : "first not saved"); });
  syncs.waitUntilHeld();
  other->saveDocument([&](bool saved) { answers.push_back(saved ? "second saved" : "second not saved"); });
  // The second's write waits for the file's lock meanwhile.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(dialogs->alerts.empty()) << "its check found the file as it was read";
  syncs.release();
  first->waitForPendingWrite();
  dialogs->alertAnswers = {ScriptedDialogRunner::pressReturn};
  other->waitForPendingWrite();
  // Asked once the write's delivery returned, not from inside it; until answered the document
  // counts as saving, so that a quit does not ask about it meanwhile.
  EXPECT_TRUE(dialogs->alerts.empty());
  EXPECT_TRUE(other->hasPendingWrite());
  ASSERT_TRUE(deliverQueuedCallsUntil([&answers] { return answers.size() == 2; }));
  EXPECT_FALSE(other->hasPendingWrite());

  EXPECT_FALSE(syncs.gaveUp);
  EXPECT_EQ(answers, (std::vector<std::string>{"first saved", "second not saved"}));
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message,
            "The file for the document “a.txt” has been changed by another application since you opened or saved it.");
  EXPECT_EQ(readDocumentLayerFile(folder / "other-name.txt"), "from the first");
  EXPECT_TRUE(other->isDocumentEdited());

  // Save Anyway then writes the second's version.
  dialogs->alertAnswers = {0};
  other->saveDocument([&](bool saved) { answers.push_back(saved ? "second saved" : "second not saved"); });
  other->waitForPendingWrite();
  EXPECT_EQ(answers.back(), "second saved");
  EXPECT_EQ(readDocumentLayerFile(folder / "other-name.txt"), "from the second");
  other->close();
  first->close();
}

}  // namespace panewerk_document_layer_test
