#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/document/RecoveryFolders.h"
#include "panewerk/document/DocumentWithInitHooks.h"

class QSettings;
class QWidget;

namespace panewerk {

class Document;
class SettingsWriter;
struct DocumentTexts;

// Where the controller keeps its lists and copies, and how it asks.
struct DocumentControllerConfiguration {
  std::shared_ptr<QSettings> settings;
  // Recovery copies of edited documents, shared by the user's running applications, each with
  // a folder of its own inside (RecoveryFolders).
  std::filesystem::path recoveryFolder;
  std::shared_ptr<DocumentDialogRunner> dialogs;
  std::string documentType;
  // "Plexa Diagram (*.plexa)".
  std::string nameFilter;
  // The Open panel's button for a new document instead; none: no button.
  std::optional<std::string> newDocumentButtonTitle;
  // The calls under every document, copy and link the documents write: a test puts a full disk there.
  basewerk::FileWriteCalls fileWriteCalls = basewerk::FileWriteCalls::system();
  // The user's folder of rollback journals of saves into a file itself; empty: basewerk's default.
  std::filesystem::path journalFolder;
  // The largest file a document reads, and so the largest one its saves write: a larger file is
  // refused before a byte of it is read, a save that would pass it before anything is written.
  std::size_t maximumFileSize = basewerk::maximumDocumentFileSize;
  // Forces the lists written to the settings to disk, on the thread that writes them
  // (QSettings::sync when empty): a test holds it there.
  std::function<void(QSettings&)> syncSettings;
  // The writer of the settings file that the application's other settings share (the window
  // frames, the preferences); none: the controller makes its own, of `settings` and `syncSettings`.
  std::shared_ptr<SettingsWriter> settingsWriter;
};

// The application's open documents: opening (one Open panel at a time, a file already open
// raises its window), new untitled documents with their numbered names, the recent files, the
// list of open files that the next start reopens, and the recovery copies of edited documents,
// which belong to the process that wrote them: a start, or opening a file, brings back the
// copies of processes that ended, never those of one that runs. The recent files and the list of
// open files reach the settings file on a thread of their own (SettingsWriter), so that a save
// never waits for the settings file's syncs; the controller answers both from what it wrote.
// Main thread only.
class DocumentController {
 public:
  using Completion = std::function<void(bool succeeded)>;

  static constexpr std::size_t maximumRecentDocumentCount = 10;
  // Settings keys: the recent files (newest first) and the open files ("path").
  static constexpr const char* recentDocumentsKey = "RecentDocuments";
  static constexpr const char* openDocumentsKey = "OpenDocuments";

  explicit DocumentController(DocumentControllerConfiguration configuration);
  virtual ~DocumentController();
  DocumentController(const DocumentController&) = delete;
  DocumentController& operator=(const DocumentController&) = delete;

  const DocumentControllerConfiguration& configuration() const { return configuration_; }
  // This process's folder of recovery copies; empty when there is none.
  const std::filesystem::path& recoveryCopyFolder() const;
  // The same, the folders made again first where there were none (refused, or they could not be
  // made): the user may have mended them since. Each pause before a recovery copy asks for it.
  const std::filesystem::path& recoveryCopyFolderTriedAgain();
  // Why no recovery copies are kept where the folder for them was refused (not the user's, a
  // link), for each document that would keep one to say; empty when none was.
  std::string recoveryFolderRefusal() const;
  DocumentDialogRunner& dialogs() const { return *configuration_.dialogs; }

  // --- Documents

  const std::vector<std::shared_ptr<Document>>& documents() const { return documents_; }
  // The open document of the file, compared by canonical path.
  std::shared_ptr<Document> documentForUrl(const std::filesystem::path& url) const;
  void addDocument(std::shared_ptr<Document> document);
  // A file asked to open while its document was closing opens again now, a turn later.
  void removeDocument(Document& document);
  // The document gave up its close (a Cancel, a failed save): a file asked to open meanwhile
  // raises its window.
  void noteCloseGivenUp(Document& document);
  // A closed document whose recovery copy is still written on its worker is kept until that
  // write is delivered (writtenAfterClose), or until the controller ends, which waits for it.
  void keepUntilWritten(std::shared_ptr<Document> document);
  void writtenAfterClose(Document& document);

  // --- Open

  // Shows the Open panel, or brings forward the one already on screen.
  void openDocument();
  QWidget* presentedOpenPanel() const { return presentedOpenPanel_; }
  // Opens and shows the file, or raises the window that already shows it; while that document
  // closes, it opens again once closed (its save written), or is raised when the close is given
  // up. None when it could
  // not be read: the error was presented. A recovery copy of the file left by a process that
  // ended opens it with the recovered edits, edited; the file itself is not touched. A copy that
  // cannot be read is set aside and reported, and the file opens as usual.
  std::shared_ptr<Document> openDocumentWithContentsOfUrl(const std::filesystem::path& url);

  // --- New

  // A new untitled document, added and shown; none (the error presented) when it was not made.
  std::shared_ptr<Document> openUntitledDocumentAndDisplay();
  // An untitled document with the content of the bytes (a duplicate), edited; the bytes are its
  // recovery copy until it is saved.
  std::shared_ptr<Document> openUntitledDocumentFromData(const std::vector<std::uint8_t>& bytes);
  // "Untitled Diagram", then "Untitled Diagram 2", ...: the lowest number no open document uses.
  std::string nextUntitledName(const std::string& draftName) const;

  // --- Recent files

  // Newest first, also those the user's other processes opened: as the settings file holds them
  // once what this controller wrote is on disk, else as it last wrote them with its changes since.
  std::vector<std::filesystem::path> recentDocumentUrls() const;
  void noteNewRecentDocumentUrl(const std::filesystem::path& url);
  void clearRecentDocuments();

  // --- Session

  // Brings back every recovery copy that processes no longer running left (edited, at their
  // document's location or untitled), then, unless another application runs, reopens the files
  // listed when the last session ended. A copy that cannot be read is set aside (RecoveryFolders)
  // and reported once, naming its document, whose file then opens as usual. The list is written
  // anew.
  void reopenDocumentsOfLastSession();
  // Rewrites the list of open files.
  void noteSessionChanged();
  // Closes every document in turn, asking about each edited one; stops at the first Cancel, and
  // before closing any, at a question or alert on screen, or a sheet holding changes not yet
  // applied, which it brings forward. A Close All closes the documents open when it began; a quit
  // also those opened meanwhile.
  // With `forQuit` the documents closed stay listed (without copies) to open at the next start,
  // but for those whose own close was under way when it began.
  // The saves on their way are waited for first, without holding up the main thread: a document
  // whose changes they hold is not asked about, and a close's save ends its document. A question
  // that would follow from inside a write's delivery comes a turn later.
  void closeAllDocuments(bool forQuit, Completion completion);
  // Blocks until the lists written so far are on disk; the controller's end does it too.
  void finishSettingsWrites();

  // Presents a document error with its recovery buttons and hands the answer to its attempter.
  virtual void presentError(const DocumentError& error, QWidget* window);

 protected:
  // A new, empty document object of the application's class.
  virtual std::shared_ptr<Document> makeDocument() = 0;
  // Makes the untitled document (`initWithType`); subclasses configure it.
  virtual std::expected<std::shared_ptr<Document>, DocumentError> makeUntitledDocument(const std::string& typeName);
  // The Open panel's New Document button was chosen.
  virtual void openPanelDidChooseNewDocument() {}

 private:
  struct SessionEntry {
    std::filesystem::path path;
  };
  std::vector<SessionEntry> readSessionEntries() const;
  std::shared_ptr<Document> openFileItself(const std::filesystem::path& url);
  // What putting right a save into the file itself that did not finish leaves to do once the
  // document is open (or could not be): a message, and old bytes no copy beside the file could
  // keep, which come back as an untitled document.
  struct InterruptedSaveAftermath {
    std::optional<DocumentAlert> alert;
    std::optional<std::vector<std::uint8_t>> oldBytes;
    std::filesystem::path journal;
  };
  // Puts right a save into the file itself that did not finish, before the file is read.
  InterruptedSaveAftermath putRightInterruptedSave(const std::filesystem::path& file, const DocumentTexts& texts);
  InterruptedSaveAftermath aftermathOf(basewerk::InterruptedWriteRecovery recovery, const DocumentTexts& texts);
  // Shows the message (over `window`, or alone) and brings back the old bytes kept for it.
  void finishInterruptedSave(InterruptedSaveAftermath aftermath, QWidget* window);
  // At a launch: every save into a file itself that did not finish, put right before anything
  // reads a file.
  void putRightEveryInterruptedSave();
  basewerk::FileWriteOptions fileWriteOptions() const;
  // The document restored from the copy; none when the copy could not be read: it was set aside
  // and reported.
  std::shared_ptr<Document> restoreFromCopy(const RecoveredCopy& copy);
  void reportUnrecoveredChanges(const Document& document, const std::string& name, const DocumentError& error,
                                const std::filesystem::path& copy);
  void writeSessionEntries(const std::vector<SessionEntry>& entries);
  // The files asked to open while `document` closed, forgotten here.
  std::vector<std::filesystem::path> takeOpensAfterClose(const Document& document);
  // A document's count of saves not done when a Close All or quit began.
  struct SavesNotDoneBefore {
    std::weak_ptr<Document> document;
    std::uint64_t count = 0;
  };
  // A Close All or quit under way.
  struct ClosingAll {
    bool forQuit = false;
    // The documents open when it began, each with its count of saves not done then.
    std::vector<SavesNotDoneBefore> before;
    // Those whose own close was under way when it began: closed by it, they are not listed.
    std::vector<std::weak_ptr<Document>> closingByThemselves;
    Completion completion;
  };
  // The documents it closes: all of them for a quit, else those open when it began.
  std::vector<std::shared_ptr<Document>> documentsToClose(const ClosingAll& closing) const;
  void closeAllDocumentsOnceSaved(std::shared_ptr<ClosingAll> closing);
  void closeNext(std::vector<std::shared_ptr<Document>> remaining, std::vector<SessionEntry> listed,
                 std::shared_ptr<ClosingAll> closing);
  // What a quit or Close All stops at before closing `next` (of `remaining`): a question or alert
  // on screen, any modal window when `next` is edited, a sheet holding changes not yet applied.
  QWidget* windowStandingBefore(const Document& next, const std::vector<std::shared_ptr<Document>>& remaining) const;

  DocumentControllerConfiguration configuration_;
  // One change of the recent files: a file put first, or none for the list cleared.
  struct RecentDocumentsChange {
    std::uint64_t number;
    std::optional<std::filesystem::path> added;
  };
  // The recent files as the writer last wrote them, merged with what the file held, and the number
  // of this process's last change in them; shared with the writer's thread.
  struct RecentDocumentsWritten {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
    std::uint64_t change = 0;
  };
  static void applyRecentDocumentsChange(std::vector<std::filesystem::path>& paths,
                                         const std::optional<std::filesystem::path>& added);
  void changeRecentDocuments(std::optional<std::filesystem::path> added);

  std::shared_ptr<SettingsWriter> settingsWriter_;
  // The recent files are answered from what was written and the changes not written yet: while
  // the writer syncs, reading the settings would wait for it. The list of open files is answered
  // from what was last written of it, once it was.
  std::shared_ptr<RecentDocumentsWritten> recentDocumentsWritten_ = std::make_shared<RecentDocumentsWritten>();
  std::vector<RecentDocumentsChange> recentDocumentsChanges_;
  std::uint64_t lastRecentDocumentsChange_ = 0;
  std::optional<std::vector<SessionEntry>> sessionEntries_;
  // The open files this process last listed in the file, which leave it once closed: those of
  // other processes stay. Shared with the writer's thread.
  struct SessionListed {
    std::mutex mutex;
    std::vector<std::filesystem::path> paths;
  };
  std::shared_ptr<SessionListed> sessionListed_ = std::make_shared<SessionListed>();
  std::unique_ptr<RecoveryFolders> recoveryFolders_;
  std::vector<std::shared_ptr<Document>> documents_;
  // Documents closed with a recovery copy still being written (keepUntilWritten).
  std::vector<std::shared_ptr<Document>> closedWhileWriting_;
  // Files asked to open while their document was closing.
  struct OpenAfterClose {
    std::weak_ptr<Document> closing;
    std::filesystem::path file;
  };
  std::vector<OpenAfterClose> openAfterClose_;
  QPointer<QWidget> presentedOpenPanel_;
  // The context of calls put off to a later turn of the main thread; they go with the controller.
  std::unique_ptr<QObject> deferredCalls_;
};

}  // namespace panewerk
