#pragma once

#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "basewerk/FileWriting.h"
#include "panewerk/document/DocumentChangeTracker.h"
#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/document/DocumentFile.h"
#include "panewerk/document/DocumentFileStamp.h"
#include "panewerk/document/DocumentWithInitHooks.h"

class QObject;
class QTimer;
class QWidget;

namespace panewerk {

class DocumentController;

// The texts of the document layer's own questions; "%@" stands for the document's name.
struct DocumentTexts {
  std::string draftName = "Untitled";
  std::string closeMessage = "Do you want to save the changes made to the document “%@”?";
  std::string closeInformativeText = "Your changes will be lost if you don’t save them.";
  std::string closeSaveButton = "Save";
  std::string closeDontSaveButton = "Don’t Save";
  std::string closeCancelButton = "Cancel";
  std::string revertMessage = "Do you want to revert to the most recently saved version of the document “%@”?";
  std::string revertInformativeText = "Your current changes will be lost.";
  std::string revertButton = "Revert";
  std::string revertCancelButton = "Cancel";
  std::string changedOnDiskMessage = "The file for the document “%@” has been changed by another application since "
                                     "you opened or saved it.";
  std::string changedOnDiskInformativeText = "Saving will replace the changes made by the other application.";
  std::string changedOnDiskSaveAnywayButton = "Save Anyway";
  std::string changedOnDiskCancelButton = "Cancel";
  // Save of a file whose permissions let nobody, or not the user, write it.
  std::string writeProtectedMessage = "The file “%@” is write-protected.";
  std::string writeProtectedInformativeText =
      "Your changes have not been saved. Save them to another file with Save As; the protected file stays as it is.";
  std::string writeProtectedSaveAsButton = "Save As…";
  std::string writeProtectedCancelButton = "Cancel";
  // Asked when the suffix added to a chosen name leads to a file the Save panel never showed.
  std::string replaceMessage = "“%@” already exists. Do you want to replace it?";
  std::string replaceInformativeText =
      "A file with the same name already exists. Replacing it will overwrite its current contents.";
  std::string replaceButton = "Replace";
  std::string replaceCancelButton = "Cancel";
  std::string saveErrorMessage = "The document “%@” could not be saved.";
  // Save into a file that has other names (written into itself), when Plexa's state folder, which
  // keeps a copy of the file's last saved version during such a save, cannot be used; "%@" in the
  // informative text is why, in sentences.
  std::string journalRefusedMessage =
      "The copy of the last saved version of the document “%@” cannot be kept during the save.";
  std::string journalRefusedInformativeText =
      "Plexa keeps that copy in its state folder, which cannot be used. %@ Without the copy, the file may be left "
      "empty if Plexa or the computer stops while it is being saved, and your unsaved changes are not protected "
      "either: no recovery copy can be kept. Save As… is the safe way.";
  std::string journalRefusedSaveWithoutCopyButton = "Save Without the Copy";
  std::string journalRefusedSaveAsButton = "Save As…";
  std::string journalRefusedCancelButton = "Cancel";
  // The reason of such a save without the copy that failed and could not put the file's last
  // saved version back either; "%@" in the second is where that version was kept beside it.
  std::string fileLeftCutText =
      "The file on disk is now cut (empty or part written): its last saved version could not be put back. The "
      "window still holds the document: use Save As… to keep it.";
  std::string fileLeftCutCopyText = "Its last saved version is kept at “%@”.";
  // The reason of a save refused by the folder, which takes no new file; "%@" is the folder.
  std::string folderRefusesNewFilesText = "The folder “%@” does not allow new files.";
  // Once per document, when its recovery copy could not be written; "%@" in the informative text
  // is the reason, in sentences.
  std::string recoveryCopyFailedMessage = "The unsaved changes to the document “%@” are not protected against a crash.";
  std::string recoveryCopyFailedInformativeText =
      "Their recovery copy could not be written. %@ It is tried again at your next pause; save the document to "
      "keep your changes.";
  // When a recovery copy could not be read; "%@" in the informative text is where the copy now
  // lies, and the reason follows.
  std::string unrecoveredChangesMessage = "The unsaved changes to the document “%@” could not be recovered.";
  std::string unrecoveredChangesInformativeText = "Their recovery copy could not be read. It is kept at “%@”.";
  // Once, when a recovery copy's note of its document's file was damaged: the copy comes back as
  // the untitled document "%@".
  std::string recoveredWithoutFileMessage = "The unsaved changes recovered as “%@” could not be matched to their file.";
  std::string recoveredWithoutFileInformativeText =
      "The note of where their document is kept was damaged. Save the document to choose where it goes.";
  // Once, when a save into the document's file itself was interrupted (the program ended while
  // it rewrote the file) and the file was put right before the document opened.
  std::string interruptedSaveMessage = "A save of the document “%@” was interrupted.";
  std::string interruptedSaveRestoredText = "The document is back at its last saved version.";
  // The file was changed by someone since; "%@" is where its version before that save now lies.
  std::string interruptedSaveChangedSinceText =
      "Its file has been changed since and is left as it is. Its version before that save is kept at “%@”.";
  // The same, told after a save that put the interrupted one right first: the save then wrote
  // over the file someone had changed, so it is no longer left as it is.
  std::string interruptedSaveChangedSinceSavedText =
      "Its file had been changed since, and this save replaced it. Its version before the interrupted save is kept at “%@”.";
  // The file could not be put back; "%@" is where its last saved version lies, the reason follows.
  std::string interruptedSaveNotRestoredText =
      "Its file could not be put back to its last saved version, which is kept at “%@”.";
  // After either of the two above, where the version lies in a copy beside the file: "%@" is
  // that copy, which the program opens as a document by that name.
  std::string interruptedSaveOpenCopyText = "Plexa opens it by that name: plexa %@";
  // As the two above, where no copy could be made beside the file: the version comes back as the
  // untitled document "%@".
  std::string interruptedSaveChangedSinceUntitledText =
      "Its file has been changed since and is left as it is. Its version before that save is opened as “%@”.";
  std::string interruptedSaveNotRestoredUntitledText =
      "Its file could not be put back to its last saved version, which is opened as “%@”.";
  std::string readErrorMessage = "The document “%@” could not be opened.";
  // A FIFO, socket or device at the name, refused without waiting on it.
  std::string notAFileMessage = "“%@” couldn’t be opened because it isn’t a file.";
  // The reason of a read whose file was replaced while it was being opened.
  std::string changedWhileOpenedText = "It changed while it was being opened.";
  // A file larger than a document may be, refused before it is read.
  std::string tooLargeMessage = "“%@” couldn’t be opened because it is too large.";
  // The reason of a save whose document would be larger than a file of it may be, told before
  // anything is written.
  std::string tooLargeToSaveText = "It would be too large for Plexa to open again.";
  // The reasons of an open or a save the system refused, which its own words would only name;
  // "%@" is the path, or the folder, or the system's words; in the permission's, the file's name
  // and then its folder.
  std::string missingFileText = "There is no file “%@” any more.";
  std::string missingFolderText = "There is no folder “%@” any more.";
  std::string permissionToOpenText = "You don’t have permission to open the file “%@” in the folder “%@”.";
  std::string noRoomText = "There isn’t enough room on the disk.";
  std::string noMemoryText = "There isn’t enough memory.";
  std::string readFailedText = "The file could not be read (%@).";
  std::string writeFailedText = "The file could not be written (%@).";
  // After a save that replaced what someone had put at the document's name, where the new file
  // could not be given the owner of the document's file.
  std::string ownerNotKeptMessage = "The document “%@” was saved, but its file could not keep its owner.";
  std::string ownerNotKeptInformativeText =
      "Something else had been put at its name. The saved file has the document’s permissions and belongs to you.";
  // The same where the document's file was gone and nothing stood at its name.
  std::string ownerNotKeptFileGoneInformativeText =
      "Its file was no longer there. The saved file has the document’s permissions and belongs to you.";
  // The same where the file could not keep its group (and maybe its owner): the group it got
  // instead may use it only as everyone else may.
  std::string groupNotKeptMessage = "The document “%@” was saved, but its file could not keep its group.";
  std::string ownerAndGroupNotKeptMessage =
      "The document “%@” was saved, but its file could not keep its owner and group.";
  std::string groupNotKeptInformativeText =
      "Something else had been put at its name. The saved file belongs to you; its group may use it only as "
      "everyone else may.";
  std::string groupNotKeptFileGoneInformativeText =
      "Its file was no longer there. The saved file belongs to you; its group may use it only as everyone else may.";
  // After a save that made a new file for a document recovered without its file, whose owner,
  // group and permissions are therefore not known.
  std::string ownershipNotKnownMessage = "The document “%@” was saved in a new file, which belongs to you.";
  std::string ownershipNotKnownInformativeText =
      "Its unsaved changes were recovered without its file, so the file’s owner, group and permissions are not "
      "known. The saved file has yours.";
  std::string savePanelTitle = "Save";
  std::string moveToPanelTitle = "Move To";
  std::string renamePanelTitle = "Rename";
  std::string openPanelNewDocumentButton = "New Document";
  // The file type: "Plexa Diagram (*.plexa)" and its suffix "plexa".
  std::string nameFilter;
  std::string fileSuffix;
};

// "%@" in `format` replaced by `name`, in one pass.
std::string fillingDocumentNamePlaceholder(const std::string& format, const std::string& name);

// The reason of an open (`reading`) or a write of `path` that the system refused (`code`, in its
// words `reason`), as a sentence of `texts`: the system's words may follow one, never stand for
// one. A reason that is a sentence already stays.
std::string sentenceOfFileFailure(int code, const std::string& reason, const std::filesystem::path& path, bool reading,
                                  const DocumentTexts& texts);

// A path as a shell reads it back, one word whatever it holds: the user may paste the command.
// Inside single quotes, but for a quote, and for a byte that is no UTF-8, which the alert could
// show only as a character it is not, or one of a control character: those are written as the
// shell reads them, $'\xe9'.
std::string quotedForTheShell(const std::string& path);

enum class DocumentSaveOperation { save, saveAs, rename, moveTo, recoveryCopy };

// A document of the application: its content comes from a file and goes back to one, its window
// shows the edited mark, and it answers the save, revert and close commands with the usual
// questions. Subclasses read the bytes and make the bytes to write.
//
// Writing happens off the main thread: the subclass takes a snapshot on the main thread (its
// write job), a worker runs the job and writes with basewerk's writeFileAtomically (a temporary
// file beside the target, checked and synced, renamed over it), and the result comes back on the
// main thread. Where it writes is decided on the main thread when the save is asked for (the
// links followed, the folder and the file then) and nothing looks the path up again; the links
// the document was opened or last saved through are followed again, and a link put at its name
// since is a change of the file. One write at a time: a write asked for while one runs waits its turn without
// holding up the main thread (a recovery copy then is taken when its turn comes); a close or the
// document's end waits for them. Every other member is main thread only.
//
// Every flow answers its completion exactly once. A completion may close and end the document
// (Close, then Save): whatever hands one over, or runs a dialog during which a write's completion
// may be handed over, touches nothing of the document once it is gone and starts nothing of a
// closed one: the writes queued behind the one whose completion closes it are answered as not
// done, never started.
class Document : public DocumentWithInitHooks, public std::enable_shared_from_this<Document> {
 public:
  using Completion = std::function<void(bool succeeded)>;
  using Bytes = std::vector<std::uint8_t>;
  using WriteJob = std::function<std::expected<Bytes, DocumentError>()>;

  Document(DocumentController& controller, DocumentTexts texts);
  ~Document() override;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  DocumentController& controller() const { return controller_; }
  const DocumentTexts& texts() const { return texts_; }

  // --- Name and edited state

  // The file's name, else the untitled name the controller gave it, else the draft name.
  std::string displayName() const;
  void setUntitledName(std::string name);

  void updateChangeCount(DocumentChangeKind kind);
  bool isDocumentEdited() const { return changeTracker_.isEdited(); }
  const DocumentChangeTracker& changeTracker() const { return changeTracker_; }

  // --- Window

  // Makes the window (the subclass's makeWindow) unless there is one.
  void makeWindowControllers();
  QWidget* window() const { return window_; }
  void showWindows();
  // A sheet or panel of the window on screen that holds changes not yet applied
  // (holdsUnkeptChangesProperty); none when there is none.
  QWidget* windowHoldingUnkeptChanges() const;

  // --- Commands; each but the recovery copy first commits the edit in progress

  void saveDocument(Completion completion = {});
  void saveDocumentAs(Completion completion = {});
  void renameDocument(Completion completion = {});
  void moveDocument(Completion completion = {});
  // Asks, then re-reads the file and forgets the edits.
  void revertDocumentToSaved(Completion completion = {});
  // Writes the content to `path`, which becomes the document's file; no question asked.
  void saveToUrl(const std::filesystem::path& path, DocumentSaveOperation operation, Completion completion);
  // Asks about unsaved edits ("Save"/"Don’t Save"/"Cancel") and answers whether the document may close.
  void canClose(Completion completion);
  // Closes now: waits for a running write, removes the recovery copy, drops the window and leaves
  // the controller (which may end this document).
  void close();
  // canClose, then close when allowed; answers whether it closed. A close asked for while one is
  // being answered is answered as not closed. It asks at once, also while a recovery copy is
  // written (close() leaves the copy to its worker); it waits, without holding up the main
  // thread, only for the saves under way.
  void performClose(Completion completion = {});
  // performClose, or, while one is under way, that close's answer once it is given: a quit or
  // Close All that comes to a document whose close is being answered goes on with that answer.
  void joinClose(Completion completion);
  bool isClosing() const { return isClosing_; }
  // Closed: its window is gone and it left the controller.
  bool isClosed() const { return isClosed_; }
  // From the answer Save of a close until that save is done: the window takes no input (its
  // content and menus are disabled, the cursor is busy), and the document refuses its commands,
  // answering them as not done. A failed save gives the window back; so does a change that came
  // in all the same after the snapshot: the close is given up and the change stays.
  bool isSavingToClose() const { return isSavingToClose_; }
  // From the moment performClose is asked until the close is answered or done (its question, the
  // saves it waits for, the close's save): the window takes no input but the question's, as during
  // a close's save, and the document refuses its commands. Given back when the close is given up.
  bool isHeldForClose() const { return isHeldForClose_ || isSavingToClose_; }

  // --- Recovery copies

  // After an unsaved change, at the first `interval` without input, a copy of the content goes
  // to this process's recovery folder (the controller's) (never to the document's file, and without committing
  // the edit in progress, which would end a drag).
  void setRecoveryInterval(int milliseconds) { recoveryIntervalMilliseconds_ = milliseconds; }
  // Writes the recovery copy now when the document is edited.
  void writeRecoveryCopy(Completion completion = {});
  const std::optional<std::filesystem::path>& recoveryCopy() const { return recoveryCopy_; }
  bool isRecoveryCopyScheduled() const;
  // The document was made from a recovery copy (left by a process that ended, or a duplicate's):
  // the copy is its own now, and it counts as edited. `version` is the version of the document's
  // file the edits were made on: when the file holds another by now, or the copy did not say,
  // the first save asks before replacing it.
  void adoptRecoveryCopy(const std::filesystem::path& copy, const std::optional<DocumentFileStamp>& version);

  // --- Writing

  // A write runs, or one found the file changed and its question is still to be answered.
  bool hasPendingWrite() const { return static_cast<bool>(pendingWrite_) || isAskingOverChangedFile_; }
  // The same for saves alone (save, save as, rename, move, running or queued): recovery copies
  // under way are left out.
  bool hasPendingSave() const;
  // Calls `delivered` once no write of the document runs or waits any more: after the last one
  // was delivered (from inside that delivery: it must not run a dialog there), or when the
  // document closes or ends; at once when none runs.
  void whenWritesDelivered(std::function<void()> delivered);
  // Whether a write's result is being handed over now: what a completion starts from there
  // that puts up a dialog goes to the next turn of the main thread instead.
  bool isDeliveringWrite() const { return deliveringWrites_ > 0; }
  // How many saves failed, or had their question called off, so far.
  std::uint64_t savesNotDone() const { return savesNotDone_; }
  // Blocks until the running write ended and delivers its result, and so on for those queued;
  // nothing without one. False when a completion handed over ended the document: nothing of it
  // may be used then.
  bool waitForPendingWrite();

  // Re-reads the document's file (revert).
  Result revertToContentsOfUrl(const std::filesystem::path& path);
  // The path the next open reads was resolved just before, every link on it followed: a link the
  // read meets on it was put there since, and is never followed (the window is titled by the path).
  void takeNextPathAsResolved() { nextPathIsResolved_ = true; }

 protected:
  // The document's content from the bytes of a file.
  virtual Result readFromData(std::span<const std::uint8_t> bytes, const std::filesystem::path& contentsUrl,
                              const std::string& typeName) = 0;
  // Main thread: a snapshot of the content and the work that turns it into bytes, which runs on
  // a worker thread.
  virtual std::expected<WriteJob, DocumentError> makeWriteJob(DocumentSaveOperation operation) = 0;
  // Ends the edit in progress so that what is written holds it.
  virtual void commitPendingEdits() {}
  // Makes the document's window; the document keeps it and deletes it on close.
  virtual QWidget* makeWindow() = 0;
  // A successful save, save as, rename or move.
  virtual void didSave(DocumentSaveOperation) {}
  virtual void willClose() {}

  Result readFromUrl(const std::filesystem::path& contentsUrl, const std::string& typeName) override;

  // The name of the file being read, for messages: a recovery copy is named as itself, so that a
  // copy that cannot be read never blames the document's own file.
  static std::string nameOfContents(const std::filesystem::path& contentsUrl) { return contentsUrl.filename().string(); }

  void presentError(const DocumentError& error);
  // The Save panel confirmed the name it showed; a suffix added afterwards names another file.
  // Whether that file may be written: yes when it does not exist or is this document's own, else
  // the user is asked before it is replaced.
  bool mayWriteFileNamedByAddedSuffix(const std::filesystem::path& path);
  void updateWindowTitle();

 private:
  struct PendingWrite;
  struct WriteOutcome;

  struct RecoveryCopyLink {
    std::optional<std::filesystem::path> document;
    std::optional<DocumentFileStamp> version;
    bool operator==(const RecoveryCopyLink&) const = default;
  };

  // Takes `path` by value: the member a caller names (the recovery copy's path) may change
  // before the write runs. `note`: the recovery copy's link, written before it.
  // `place`: where the check decided it goes (else decided now, every link followed);
  // `checkedVersion`: the version the check found, asked of the file again just before it is
  // written (a file holding another then asks whether to save anyway).
  void write(std::filesystem::path path, DocumentSaveOperation operation, Completion completion,
             std::optional<RecoveryCopyLink> note = std::nullopt,
             std::optional<basewerk::FileWritePlace> place = std::nullopt,
             std::optional<DocumentFileStamp> checkedVersion = std::nullopt);
  // The question for a file another program changed: true to save over it anyway.
  bool savesOverChangedFile();
  // Save, once what the file holds was checked (and, when changed, the user asked).
  void writeCheckedSave(std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place,
                        std::optional<DocumentFileStamp> checkedVersion, Completion completion);
  // Tells why a write did not start or failed (a recovery copy's in its own way), with the
  // message of a failed write to `path` where the error has none, and answers it as not done.
  void failWrite(const std::filesystem::path& path, DocumentSaveOperation operation, DocumentError error,
                 const Completion& completion);
  // Each answers whether the document is still there.
  bool deliverWrite(const std::shared_ptr<PendingWrite>& pending);
  // Starts the writes asked for while one ran, in order, until one runs.
  bool startQueuedWrites();
  // Seen to expire when the document ends.
  std::weak_ptr<void> life() const { return life_; }
  // The answer to an alert of the document's; none when the document was closed or ended while it
  // was up.
  std::optional<std::size_t> runAlertWhileOpen(const DocumentAlert& alert);
  void finishWrite(const std::filesystem::path& path, DocumentSaveOperation operation, DocumentChangeTracker::State state,
                   const WriteOutcome& outcome, const Completion& completion);
  // Once, a turn later: an interrupted save the write put right first, or an owner it could not keep.
  // `nameWasEmpty`: the document's file was gone when the save was decided.
  void tellWhatTheSaveFound(const basewerk::WrittenFile& written, const WriteOutcome& outcome);
  // A failed write's error and its completion, on the next turn of the main thread: never a
  // dialog inside the delivery of a write.
  void presentWriteErrorOnceDelivered(DocumentError error, Completion completion);
  void askAgainOverChangedFileOnceDelivered(const std::filesystem::path& path, Completion completion);
  // A save into the file itself that found Plexa's state folder refused (`why`): whether to save
  // without the copy of the last saved version, to another file, or not at all.
  // `versionChecked`: false where the save was a Save Anyway, which the save without the copy stays.
  void askToSaveWithoutTheCopyOnceDelivered(const std::filesystem::path& path, std::string why, bool versionChecked,
                                            Completion completion);
  void notifyWritesDelivered();
  // waitForPendingWrite when a save runs or waits; a recovery copy alone is not waited for.
  void waitForPendingSave();
  // Save without the check that refuses commands during a close's save.
  void save(Completion completion);
  // A command asked for during a close's save: answered as not done. True when refused.
  bool refusesCommandWhileSavingToClose(const Completion& completion) const;
  void setWindowTakesInput(bool takesInput);
  // Closes the menus, panels and alerts of the window (a dialog running is answered as cancelled).
  void closeWindowPopups();
  // Shows the alert, which only tells, once no question of the document's stands.
  void tellWhenNoQuestionStands(DocumentAlert alert);
  // A question or Save panel of the document's was answered.
  void questionAnswered();
  // The menus, panels and alerts of the window on screen.
  std::vector<QPointer<QWidget>> windowPopups() const;
  void runRelocation(DocumentSaveOperation operation, const std::string& title, Completion completion);
  // The write-protected alert for `file`: its Save As runs the Save panel again; nothing is written.
  void refuseWriteProtectedFile(const std::filesystem::path& file, Completion completion);
  void scheduleRecoveryCopy();
  void reportRecoveryCopyFailure(const std::string& reason);
  void removeRecoveryCopy();
  // The message of a failed write to `path`: a Save As names the file chosen.
  std::string saveErrorMessage(const std::filesystem::path& path, DocumentSaveOperation operation) const;
  std::string fill(const std::string& format) const { return fillingDocumentNamePlaceholder(format, displayName()); }

  // First, so that it expires once everything else of the document is gone.
  std::shared_ptr<void> life_ = std::make_shared<char>();
  DocumentController& controller_;
  DocumentTexts texts_;
  std::string untitledName_;
  DocumentChangeTracker changeTracker_;
  QPointer<QWidget> window_;
  std::unique_ptr<QObject> mainThreadContext_;
  std::unique_ptr<QObject> closeInterceptor_;
  std::unique_ptr<QObject> inputWatcher_;
  std::unique_ptr<QTimer> recoveryTimer_;
  int recoveryIntervalMilliseconds_ = 2000;
  // Where the copy goes, chosen at the first attempt and kept, so that every later copy finds the
  // link noted beside it whatever became of the earlier ones; the copy once one was written.
  std::optional<std::filesystem::path> recoveryCopyPath_;
  std::optional<std::filesystem::path> recoveryCopy_;
  // The document file and version noted beside the copy, once written.
  std::optional<RecoveryCopyLink> notedRecoveryCopyLink_;
  bool hasReportedRecoveryCopyFailure_ = false;
  // The questions and Save panels of the document's on screen now, and the alerts that only tell
  // which came meanwhile: shown once none stands.
  int questionsStanding_ = 0;
  std::deque<DocumentAlert> alertsAfterQuestions_;
  std::optional<DocumentFileStamp> fileStamp_;
  // Where the file was read from or last written, with the links followed to it.
  DocumentFile file_;
  bool nextPathIsResolved_ = false;
  std::shared_ptr<PendingWrite> pendingWrite_;
  // Each starts its write, or with false answers it as not done.
  std::deque<std::function<void(bool start)>> queuedWrites_;
  bool isRecoveryCopyQueued_ = false;
  bool isClosing_ = false;
  bool isClosed_ = false;
  bool isSavingToClose_ = false;
  bool isHeldForClose_ = false;
  // Those joined to the close under way (joinClose); shared with its completion.
  std::shared_ptr<std::vector<Completion>> closeJoiners_;
  // The window's content is disabled (setWindowTakesInput(false)).
  bool windowHeld_ = false;
  // Asked to close while a write ran: closes once the writes were delivered.
  bool isWaitingToClose_ = false;
  // Saves that failed, or whose question was called off, so far: a close or quit that waited
  // for the writes gives up when one of them was not done meanwhile.
  std::uint64_t savesNotDone_ = 0;
  bool isAskingOverChangedFile_ = false;
  // The next save of the file writes into it without the copy of its last saved version.
  bool savesWithoutTheCopy_ = false;
  int deliveringWrites_ = 0;
  std::vector<std::function<void()>> writesDeliveredWaiters_;
  // What was disabled for a close's save, to be enabled again when it fails.
  std::vector<QPointer<QWidget>> disabledForClosingSave_;
  QPointer<QWidget> focusBeforeClosingSave_;
};

}  // namespace panewerk
