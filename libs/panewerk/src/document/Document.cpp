#include "panewerk/document/Document.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QUuid>
#include <QWidget>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "panewerk/document/DocumentController.h"
#include "panewerk/document/RecoveryFolders.h"
#include "basewerk/FileWriting.h"
#include "basewerk/UserStateFolder.h"
#include "logging/Logger.h"

namespace panewerk {

namespace {

constexpr const char* documentLayerErrorDomain = "panewerk.document";
// A read whose file changed while it was opened: a revert asks about the changed file instead.
constexpr std::int64_t changedWhileOpenedErrorCode = 6;

// Why a recovery copy (or its note) was not written: a full disk names the folder without room.
std::string recoveryCopyFailure(const basewerk::FileWriteError& error, const std::filesystem::path& copy) {
  if (error.code == ENOSPC || error.code == EDQUOT)
    return basewerk::OwnFolderRefusal{error.code, copy.parent_path(), "has no room left"}.sentence();
  return error.reason;
}

// Turns the window's close button into the document's close flow.
class DocumentWindowCloseInterceptor final : public QObject {
 public:
  explicit DocumentWindowCloseInterceptor(Document& document) : document_(document) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Close || watched != document_.window()) return false;
    event->ignore();
    if (!document_.isClosing()) document_.performClose();
    return true;
  }

 private:
  Document& document_;
};

// Any key or pointer input restarts the wait for the recovery copy.
class DocumentInputWatcher final : public QObject {
 public:
  explicit DocumentInputWatcher(QTimer& timer) : timer_(timer) {}

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        if (timer_.isActive()) timer_.start();
        break;
      default: break;
    }
    return false;
  }

 private:
  QTimer& timer_;
};

// Whether the file's permissions let nobody write it, or not this user. Root may write any file,
// so the mode's write bits count on their own; the check is the one an open for writing makes
// (the effective user, its capabilities).
bool isWriteProtected(const std::filesystem::path& file) {
  struct stat status {};
  // A file not there is written anew; the write says what else went wrong.
  if (::stat(file.c_str(), &status) != 0) return false;
  if ((status.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

// The length of the UTF-8 character at the start of `text`; 0 when its bytes are not one.
std::size_t utf8CharacterLength(std::string_view text) {
  const auto byte = [&text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t index = 1; index < length; ++index)
    if ((byte(index) & 0xC0) != 0x80) return 0;
  // Neither a longer form of a shorter character, a surrogate, nor past U+10FFFF.
  const unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  return length;
}

// Whether the character of `length` bytes at the start of `text` is a control character (C0,
// DEL, C1): the alert shows it as nothing or as a line break, and a copy of its text may turn a
// carriage return into a line feed.
bool isControlCharacter(std::string_view text, std::size_t length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (length == 1) return lead < 0x20 || lead == 0x7F;
  return length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0;
}

}  // namespace

std::string sentenceOfFileFailure(int code, const std::string& reason, const std::filesystem::path& path, bool reading,
                                  const DocumentTexts& texts) {
  switch (code) {
    case ENOENT:
    case ENOTDIR:
      return reading ? fillingDocumentNamePlaceholder(texts.missingFileText, path.string())
                     : fillingDocumentNamePlaceholder(texts.missingFolderText, path.parent_path().string());
    case EACCES:
    case EPERM:
      if (reading) {
        // As a save's refusal says it: which file, in which folder.
        std::string sentence = texts.permissionToOpenText;
        if (const std::size_t first = sentence.find("%@"); first != std::string::npos)
          sentence.replace(first, 2, path.filename().string());
        std::error_code ignored;
        return fillingDocumentNamePlaceholder(
            sentence, std::filesystem::absolute(path.parent_path(), ignored).lexically_normal().string());
      }
      break;
    case ENOSPC:
    case EDQUOT: return texts.noRoomText;
    case ENOMEM: return texts.noMemoryText;
    default: break;
  }
  if (reason != std::strerror(code)) return reason;
  return fillingDocumentNamePlaceholder(reading ? texts.readFailedText : texts.writeFailedText, reason);
}

namespace {

// A failure of the writer's, at a save of `path`.
std::string sentenceOfWriteFailure(const basewerk::FileWriteError& error, const std::filesystem::path& path,
                                   const DocumentTexts& texts) {
  return sentenceOfFileFailure(error.code, error.reason, path, false, texts);
}

}  // namespace

std::string fillingDocumentNamePlaceholder(const std::string& format, const std::string& name) {
  std::string filled;
  filled.reserve(format.size() + name.size());
  for (std::size_t index = 0; index < format.size(); ++index) {
    if (format[index] == '%' && index + 1 < format.size() && format[index + 1] == '@') {
      filled += name;
      ++index;
    } else {
      filled += format[index];
    }
  }
  return filled;
}

std::string quotedForTheShell(const std::string& path) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string quoted = "'";
  const std::string_view text = path;
  for (std::size_t index = 0; index < text.size();) {
    if (text[index] == '\'') {
      quoted += "'\\''";
      ++index;
      continue;
    }
    std::size_t length = utf8CharacterLength(text.substr(index));
    if (length > 0 && !isControlCharacter(text.substr(index), length)) {
      quoted.append(text.substr(index, length));
      index += length;
      continue;
    }
    quoted += "'$'";
    for (const std::size_t end = index + std::max<std::size_t>(length, 1); index < end; ++index) {
      const auto byte = static_cast<unsigned char>(text[index]);
      quoted += std::string("\\x") + digits[byte >> 4] + digits[byte & 0xF];
    }
    quoted += "''";
  }
  return quoted + "'";
}

namespace {

// The reason of a save without the copy that left the file cut: the system's reason, then what
// is left where, and how to open the last saved version kept beside the file (its name ends in
// "~", which desktops hide as a backup).
// The sentence of what made the write fail comes first; what the failure left follows it.
std::string leftCutFileSaying(const basewerk::FileWriteError& error, const std::filesystem::path& path,
                              const DocumentTexts& texts) {
  std::string reason = sentenceOfWriteFailure(error, path, texts);
  if (!reason.empty() && reason.back() != '.') reason += '.';
  reason += (reason.empty() ? "" : " ") + texts.fileLeftCutText;
  if (!error.oldBytesCopy.empty())
    reason += " " + fillingDocumentNamePlaceholder(texts.fileLeftCutCopyText, error.oldBytesCopy.string()) + " " +
              fillingDocumentNamePlaceholder(texts.interruptedSaveOpenCopyText,
                                             quotedForTheShell(error.oldBytesCopy.string()));
  return reason;
}

}  // namespace

struct Document::WriteOutcome {
  std::expected<std::optional<DocumentFileStamp>, DocumentError> result;
  // The file written, once written.
  std::optional<basewerk::WrittenFile> written;
  // The file held another version than the one checked when its turn came: nothing was written.
  bool changedOnDisk = false;
  // The file had to be written into itself and Plexa's state folder is refused: nothing was written.
  bool journalRefused = false;
  // Nothing stood at the name when the write was decided: the file written is a new one there.
  bool nameWasEmpty = false;
  // A new file took the name of a document whose file's owner, group and mode were not known (a
  // recovered one whose file was gone): it is the saver's.
  bool ownershipNotKnown = false;
  // The write was checked against the document's version (not Save Anyway's over another one).
  bool versionChecked = true;
  // What a write that left the document's own file cut left there: the version the document
  // knows from then on, so that its next save does not take that for another program's change.
  std::optional<DocumentFileStamp> cutFile{};
};

struct Document::PendingWrite {
  DocumentSaveOperation operation = DocumentSaveOperation::save;
  std::thread worker;
  std::optional<WriteOutcome> outcome;
  std::function<void(const WriteOutcome&)> finish;
  bool delivered = false;
};

Document::Document(DocumentController& controller, DocumentTexts texts)
    : controller_(controller), texts_(std::move(texts)), mainThreadContext_(std::make_unique<QObject>()) {
  changeTracker_.reset();
}

Document::~Document() {
  // Subclasses wait in their own destructor, while their job may still need them; this only
  // makes sure no thread outlives the document.
  if (pendingWrite_ && pendingWrite_->worker.joinable()) pendingWrite_->worker.join();
  // Those waiting for the writes hear of the document's end; none of them touches it.
  std::vector<std::function<void()>> waiters = std::exchange(writesDeliveredWaiters_, {});
  for (const std::function<void()>& waiter : waiters) waiter();
  if (inputWatcher_ && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(inputWatcher_.get());
  if (window_) delete window_.data();
}

// --- Name and edited state

std::string Document::displayName() const {
  if (fileUrl()) return fileUrl()->filename().string();
  if (!untitledName_.empty()) return untitledName_;
  return texts_.draftName;
}

void Document::setUntitledName(std::string name) {
  untitledName_ = std::move(name);
  updateWindowTitle();
}

void Document::updateChangeCount(DocumentChangeKind kind) {
  changeTracker_.update(kind);
  updateWindowTitle();
  if (isDocumentEdited())
    scheduleRecoveryCopy();
  else if (recoveryTimer_)
    recoveryTimer_->stop();
}

void Document::updateWindowTitle() {
  if (!window_) return;
  window_->setWindowTitle(QString::fromStdString(displayName()) + QStringLiteral("[*]"));
  window_->setWindowModified(isDocumentEdited());
}

// --- Window

void Document::makeWindowControllers() {
  if (window_) return;
  window_ = makeWindow();
  if (!window_) return;
  closeInterceptor_ = std::make_unique<DocumentWindowCloseInterceptor>(*this);
  window_->installEventFilter(closeInterceptor_.get());
  updateWindowTitle();
}

void Document::showWindows() {
  makeWindowControllers();
  if (!window_) return;
  window_->show();
  window_->raise();
  window_->activateWindow();
}

// --- Reading

DocumentWithInitHooks::Result Document::readFromUrl(const std::filesystem::path& contentsUrl,
                                                    const std::string& typeName) {
  // Read again (a revert), only the way it had counts, as for a save.
  const DocumentControllerConfiguration& configuration = controller_.configuration();
  std::expected<DocumentFile::Contents, DocumentFile::ReadFailure> contents =
      file_.read(contentsUrl, fileUrl().has_value(), std::exchange(nextPathIsResolved_, false),
                 configuration.fileWriteCalls, configuration.maximumFileSize);
  const std::string name = nameOfContents(contentsUrl);
  if (!contents) {
    const DocumentFile::ReadFailure& failure = contents.error();
    if (failure.notAFile)
      return std::unexpected(DocumentError{documentLayerErrorDomain, 1, fillingDocumentNamePlaceholder(texts_.notAFileMessage, name)});
    if (failure.tooLarge)
      return std::unexpected(DocumentError{documentLayerErrorDomain, 1, fillingDocumentNamePlaceholder(texts_.tooLargeMessage, name)});
    return std::unexpected(DocumentError{
        documentLayerErrorDomain, failure.changed ? changedWhileOpenedErrorCode : 1,
        fillingDocumentNamePlaceholder(texts_.readErrorMessage, name),
        failure.changed ? texts_.changedWhileOpenedText
                        : sentenceOfFileFailure(failure.code, failure.reason, contentsUrl, true, texts_)});
  }
  // A document too large for the memory left is refused as a file would be, never the end of Plexa.
  try {
    if (Result read = readFromData(contents->bytes, contentsUrl, typeName); !read) return read;
  } catch (const std::bad_alloc&) {
    return std::unexpected(DocumentError{documentLayerErrorDomain, 1, fillingDocumentNamePlaceholder(texts_.readErrorMessage, name),
                                         texts_.noMemoryText});
  }
  fileStamp_ = contents->stamp;
  file_.took(std::move(*contents));
  changeTracker_.reset();
  updateWindowTitle();
  return {};
}

DocumentWithInitHooks::Result Document::revertToContentsOfUrl(const std::filesystem::path& path) {
  // A completion of the write waited for may close and end the document.
  if (!waitForPendingWrite())
    return std::unexpected(DocumentError{documentLayerErrorDomain, 5, "The document was closed."});
  if (Result read = readFromUrl(path, fileType()); !read) return read;
  removeRecoveryCopy();
  controller_.noteSessionChanged();
  return {};
}

// --- Commands

bool Document::refusesCommandWhileSavingToClose(const Completion& completion) const {
  if (!isHeldForClose()) return false;
  if (completion) completion(false);
  return true;
}

void Document::saveDocument(Completion completion) {
  if (refusesCommandWhileSavingToClose(completion)) return;
  save(std::move(completion));
}

void Document::save(Completion completion) {
  commitPendingEdits();
  if (!fileUrl()) {
    runRelocation(DocumentSaveOperation::saveAs, texts_.savePanelTitle, std::move(completion));
    return;
  }
  // Decided here, and carried to the write: a link or folder put on the way later is never
  // written through. One put there since the file was read or saved is a change of the file.
  std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place = file_.placeFor(*fileUrl());
  // Its owner protected the file: Save never replaces it, and says so. A link put at the name,
  // which a save replaces, protects nothing of the document's.
  if ((!place || place->entry != basewerk::FileWritePlace::Entry::link) && isWriteProtected(*fileUrl())) {
    refuseWriteProtectedFile(*fileUrl(), std::move(completion));
    return;
  }
  std::optional<DocumentFileStamp> checkedVersion = fileStamp_;
  if (file_.changedAt(*fileUrl(), place, fileStamp_)) {
    if (!savesOverChangedFile()) {
      if (completion) completion(false);
      return;
    }
    checkedVersion.reset();
  }
  writeCheckedSave(std::move(place), std::move(checkedVersion), std::move(completion));
}

bool Document::savesOverChangedFile() {
  // Return, the habit of every save, keeps the other application's version.
  DocumentAlert alert{fill(texts_.changedOnDiskMessage), texts_.changedOnDiskInformativeText,
                      {texts_.changedOnDiskSaveAnywayButton, texts_.changedOnDiskCancelButton}};
  alert.defaultButton = 1;
  return runAlertWhileOpen(alert) == 0;
}

void Document::writeCheckedSave(std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> place,
                                std::optional<DocumentFileStamp> checkedVersion, Completion completion) {
  if (!place) {
    // Not done, as a failed write is: a close or quit waiting for this save gives up.
    ++savesNotDone_;
    savesWithoutTheCopy_ = false;
    presentError(DocumentError{documentLayerErrorDomain, 3, saveErrorMessage(*fileUrl(), DocumentSaveOperation::save),
                               sentenceOfWriteFailure(place.error(), *fileUrl(), texts_)});
    if (completion) completion(false);
    return;
  }
  write(*fileUrl(), DocumentSaveOperation::save, std::move(completion), std::nullopt, std::move(*place),
        std::move(checkedVersion));
}

std::optional<std::size_t> Document::runAlertWhileOpen(const DocumentAlert& alert) {
  const std::weak_ptr<void> alive = life();
  ++questionsStanding_;
  const std::size_t chosen = controller_.dialogs().runAlert(alert, window_);
  // A write's completion handed over while the alert was up may have closed the document, or
  // ended it: then nothing of it is read.
  if (alive.expired()) return std::nullopt;
  questionAnswered();
  if (isClosed_) return std::nullopt;
  return chosen;
}

void Document::questionAnswered() {
  if (--questionsStanding_ > 0 || alertsAfterQuestions_.empty()) return;
  // A turn later, out of what the answer does next (a save, a close), which may ask again.
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this] {
        while (questionsStanding_ == 0 && !alertsAfterQuestions_.empty() && !isClosed_) {
          const DocumentAlert alert = alertsAfterQuestions_.front();
          alertsAfterQuestions_.pop_front();
          const std::weak_ptr<void> alive = life();
          controller_.dialogs().runAlert(alert, window_);
          if (alive.expired()) return;
        }
      },
      Qt::QueuedConnection);
}

void Document::tellWhenNoQuestionStands(DocumentAlert alert) {
  // One question on the window at a time: an alert that only tells, coming while one is up
  // (delivered by the question's own event loop), would be answered by the keys meant for it.
  if (questionsStanding_ > 0) {
    alertsAfterQuestions_.push_back(std::move(alert));
    return;
  }
  controller_.dialogs().runAlert(alert, window_);
}

void Document::saveDocumentAs(Completion completion) {
  if (refusesCommandWhileSavingToClose(completion)) return;
  commitPendingEdits();
  runRelocation(DocumentSaveOperation::saveAs, texts_.savePanelTitle, std::move(completion));
}

void Document::renameDocument(Completion completion) {
  if (refusesCommandWhileSavingToClose(completion)) return;
  commitPendingEdits();
  runRelocation(fileUrl() ? DocumentSaveOperation::rename : DocumentSaveOperation::saveAs, texts_.renamePanelTitle,
                std::move(completion));
}

void Document::moveDocument(Completion completion) {
  if (refusesCommandWhileSavingToClose(completion)) return;
  commitPendingEdits();
  runRelocation(fileUrl() ? DocumentSaveOperation::moveTo : DocumentSaveOperation::saveAs, texts_.moveToPanelTitle,
                std::move(completion));
}

void Document::runRelocation(DocumentSaveOperation operation, const std::string& title, Completion completion) {
  DocumentSavePanel panel;
  panel.title = title;
  panel.nameFilter = texts_.nameFilter;
  panel.defaultSuffix = texts_.fileSuffix;
  if (fileUrl()) {
    panel.directory = fileUrl()->parent_path();
    panel.suggestedFileName = fileUrl()->filename().string();
  } else {
    panel.suggestedFileName = displayName() + (texts_.fileSuffix.empty() ? "" : "." + texts_.fileSuffix);
  }
  const std::weak_ptr<void> alive = life();
  ++questionsStanding_;
  std::optional<std::filesystem::path> chosen = controller_.dialogs().runSavePanel(panel, window_);
  if (!alive.expired()) questionAnswered();
  // A write's completion handed over while the panel was up may have closed the document.
  if (alive.expired() || isClosed_) {
    if (completion) completion(false);
    return;
  }
  // Called off in the panel, or refused after it: not done, as the question's Cancel is, so that
  // a close or quit waiting for this save gives up rather than asking on.
  auto notDone = [this, &completion] {
    ++savesNotDone_;
    if (completion) completion(false);
  };
  if (!chosen) return notDone();
  if (!texts_.fileSuffix.empty() && chosen->extension() != "." + texts_.fileSuffix) {
    *chosen += "." + texts_.fileSuffix;
    const bool mayWrite = mayWriteFileNamedByAddedSuffix(*chosen);
    if (alive.expired() || isClosed_) {
      if (completion) completion(false);
      return;
    }
    if (!mayWrite) return notDone();
  }
  // Another open document of that file would be overwritten under its feet.
  if (std::shared_ptr<Document> other = controller_.documentForUrl(*chosen); other && other.get() != this) {
    presentError(DocumentError{documentLayerErrorDomain, 2, fill(texts_.saveErrorMessage),
                               "Another open document uses “" + chosen->filename().string() + "”."});
    return notDone();
  }
  // Nor does a save under another name replace a protected file.
  if (isWriteProtected(*chosen)) {
    refuseWriteProtectedFile(*chosen, std::move(completion));
    return;
  }
  saveToUrl(*chosen, operation, std::move(completion));
}

void Document::refuseWriteProtectedFile(const std::filesystem::path& file, Completion completion) {
  DocumentAlert alert{fillingDocumentNamePlaceholder(texts_.writeProtectedMessage, file.filename().string()),
                      texts_.writeProtectedInformativeText,
                      {texts_.writeProtectedSaveAsButton, texts_.writeProtectedCancelButton}};
  if (runAlertWhileOpen(alert) == 0)
    runRelocation(DocumentSaveOperation::saveAs, texts_.savePanelTitle, std::move(completion));
  else if (completion)
    completion(false);
}

bool Document::mayWriteFileNamedByAddedSuffix(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error) || path == fileUrl()) return true;
  DocumentAlert alert{fillingDocumentNamePlaceholder(texts_.replaceMessage, path.filename().string()),
                      texts_.replaceInformativeText,
                      {texts_.replaceButton, texts_.replaceCancelButton},
                      DocumentAlert::Style::warning,
                      true};
  return runAlertWhileOpen(alert) == 0u;
}

void Document::saveToUrl(const std::filesystem::path& path, DocumentSaveOperation operation, Completion completion) {
  write(path, operation, std::move(completion));
}

void Document::revertDocumentToSaved(Completion completion) {
  if (refusesCommandWhileSavingToClose(completion)) return;
  commitPendingEdits();
  if (!fileUrl()) {
    if (completion) completion(false);
    return;
  }
  DocumentAlert alert{fill(texts_.revertMessage), texts_.revertInformativeText,
                      {texts_.revertButton, texts_.revertCancelButton}};
  if (runAlertWhileOpen(alert) != 0) {
    if (completion) completion(false);
    return;
  }
  const std::weak_ptr<void> alive = life();
  Result reverted = revertToContentsOfUrl(*fileUrl());
  // So may the one of the write it waited for.
  if (alive.expired()) {
    if (completion) completion(false);
    return;
  }
  // Another file or a link took the name: never shown in place of the document's, which the
  // user may still save over it.
  if (!reverted && reverted.error().domain == documentLayerErrorDomain && reverted.error().code == changedWhileOpenedErrorCode) {
    if (savesOverChangedFile()) {
      writeCheckedSave(file_.placeFor(*fileUrl()), std::nullopt, std::move(completion));
    } else if (completion) {
      completion(false);
    }
    return;
  }
  if (!reverted) presentError(reverted.error());
  if (completion) completion(static_cast<bool>(reverted));
}

void Document::canClose(Completion completion) {
  isClosing_ = true;
  commitPendingEdits();
  const std::weak_ptr<void> alive = life();
  // Cleared before answering, whichever way, so that a refused close leaves no trace. A document
  // that a write's completion closed and ended meanwhile is closed.
  auto answer = [this, alive, completion = std::move(completion)](bool shouldClose) {
    if (alive.expired())
      shouldClose = true;
    else
      isClosing_ = false;
    if (completion) completion(shouldClose);
  };
  if (!isDocumentEdited()) {
    waitForPendingSave();
    answer(true);
    return;
  }
  DocumentAlert alert{fill(texts_.closeMessage), texts_.closeInformativeText,
                      {texts_.closeSaveButton, texts_.closeDontSaveButton, texts_.closeCancelButton}};
  const std::optional<std::size_t> chosen = runAlertWhileOpen(alert);
  if (!chosen) {
    answer(true);
    return;
  }
  switch (*chosen) {
    case 0:
      // Until the save is done the window takes nothing: an edit or a command now would be
      // closed away unsaved.
      isSavingToClose_ = true;
      setWindowTakesInput(false);
      save([this, alive, answer = std::move(answer)](bool saved) {
        if (!alive.expired()) {
          isSavingToClose_ = false;
          // A change that came in after the snapshot is not in the file: the close is given up.
          if (saved && isDocumentEdited()) saved = false;
          if (!saved) setWindowTakesInput(true);
        }
        answer(saved);
      });
      return;
    case 1:
      waitForPendingSave();
      answer(true);
      return;
    default: answer(false); return;
  }
}

void Document::performClose(Completion completion) {
  if (isClosing_ || isWaitingToClose_) {
    if (completion) completion(false);
    return;
  }
  std::weak_ptr<Document> weakSelf = weak_from_this();
  if (!isHeldForClose_) {
    // From here until it is answered or done the window takes nothing but the question's: a key
    // meant for the question must not reach the document, nor an edit the close would drop.
    isHeldForClose_ = true;
    setWindowTakesInput(false);
    closeJoiners_ = std::make_shared<std::vector<Completion>>();
    completion = [weakSelf, joiners = closeJoiners_, completion = std::move(completion)](bool closed) {
      if (std::shared_ptr<Document> self = weakSelf.lock()) {
        self->closeJoiners_.reset();
        if (!closed) {
          self->isHeldForClose_ = false;
          self->setWindowTakesInput(true);
          self->controller_.noteCloseGivenUp(*self);
        }
      }
      const std::vector<Completion> joined = std::exchange(*joiners, {});
      if (completion) completion(closed);
      for (const Completion& each : joined) each(closed);
    };
  }
  if (hasPendingSave()) {
    // Closed once the saves under way were delivered, out of their delivery: the window never
    // waits on the disk for them, and the changes a save holds are not asked about. A recovery
    // copy under way is not waited for: close() leaves it to its worker.
    isWaitingToClose_ = true;
    QPointer<QObject> context = mainThreadContext_.get();
    whenWritesDelivered([weakSelf, context, failedBefore = savesNotDone_, completion = std::move(completion)]() mutable {
      auto closeNow = [weakSelf, failedBefore, completion = std::move(completion)]() mutable {
        std::shared_ptr<Document> self = weakSelf.lock();
        if (!self) {
          if (completion) completion(false);
          return;
        }
        self->isWaitingToClose_ = false;
        // A save that failed or was called off meanwhile gives the close up: its error (or the
        // user's Cancel) is the answer, and the window stays with its changes.
        if (self->savesNotDone_ != failedBefore) {
          if (completion) completion(false);
          return;
        }
        self->performClose(std::move(completion));
      };
      // Dropped with the document when it ends first.
      if (context) QMetaObject::invokeMethod(context.data(), std::move(closeNow), Qt::QueuedConnection);
    });
    return;
  }
  canClose([weakSelf, completion = std::move(completion)](bool shouldClose) {
    std::shared_ptr<Document> self = weakSelf.lock();
    if (self && shouldClose) self->close();
    if (completion) completion(self && shouldClose);
  });
}

void Document::joinClose(Completion completion) {
  if (isClosed_) {
    if (completion) completion(true);
    return;
  }
  if (!closeJoiners_) return performClose(std::move(completion));
  closeJoiners_->push_back(std::move(completion));
}

void Document::close() {
  if (isClosed_) return;
  isClosed_ = true;
  // The controller may hold the last reference.
  std::shared_ptr<Document> keepAlive = weak_from_this().lock();
  const std::weak_ptr<void> alive = life();
  // A recovery copy under way ends on its worker and is removed once delivered: the window goes
  // now, and the controller keeps the document until then.
  if (pendingWrite_ && pendingWrite_->operation == DocumentSaveOperation::recoveryCopy)
    controller_.keepUntilWritten(keepAlive);
  else if (!waitForPendingWrite())
    return;
  // Asked for behind the write whose completion closes the document: none of them starts.
  while (!queuedWrites_.empty()) {
    std::function<void(bool)> dropped = std::move(queuedWrites_.front());
    queuedWrites_.pop_front();
    dropped(false);
    if (alive.expired()) return;
  }
  willClose();
  if (recoveryTimer_) recoveryTimer_->stop();
  removeRecoveryCopy();
  if (window_) {
    // Nothing of the window stays on screen without it.
    closeWindowPopups();
    if (alive.expired()) return;
    window_->removeEventFilter(closeInterceptor_.get());
    window_->hide();
    window_->deleteLater();
    window_ = nullptr;
  }
  notifyWritesDelivered();
  if (alive.expired()) return;
  controller_.removeDocument(*this);
}

void Document::setWindowTakesInput(bool takesInput) {
  if (!window_ || takesInput != windowHeld_) return;
  windowHeld_ = !takesInput;
  if (takesInput) {
    for (const QPointer<QWidget>& widget : disabledForClosingSave_)
      if (widget) widget->setEnabled(true);
    disabledForClosingSave_.clear();
    window_->unsetCursor();
    if (focusBeforeClosingSave_) focusBeforeClosingSave_->setFocus();
    return;
  }
  closeWindowPopups();
  if (!window_) return;
  focusBeforeClosingSave_ = window_->focusWidget();
  // Its content, menu bar and tool bars; not the window itself, whose dialogs (the close's Save
  // panel, the error of a failed save) must still answer.
  for (QObject* child : window_->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget == nullptr || widget->isWindow() || !widget->isEnabled()) continue;
    widget->setEnabled(false);
    disabledForClosingSave_.emplace_back(widget);
  }
  window_->setCursor(Qt::BusyCursor);
}

std::vector<QPointer<QWidget>> Document::windowPopups() const {
  std::vector<QPointer<QWidget>> shown;
  if (!window_) return shown;
  auto belongsToWindow = [window = window_.data()](const QWidget* widget) {
    for (const QWidget* parent = widget->parentWidget(); parent != nullptr; parent = parent->parentWidget())
      if (parent == window) return true;
    return false;
  };
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && belongsToWindow(widget)) shown.emplace_back(widget);
  return shown;
}

QWidget* Document::windowHoldingUnkeptChanges() const {
  for (const QPointer<QWidget>& widget : windowPopups())
    if (widget->property(holdsUnkeptChangesProperty).toBool()) return widget;
  return nullptr;
}

void Document::closeWindowPopups() {
  if (!window_) return;
  // Collected first: closing one may delete others (a dialog's own question goes with it).
  const std::vector<QPointer<QWidget>> shown = windowPopups();
  for (const QPointer<QWidget>& widget : shown) {
    if (!widget) continue;
    if (auto* dialog = qobject_cast<QDialog*>(widget.data()))
      dialog->reject();
    else
      widget->close();
  }
}

void Document::whenWritesDelivered(std::function<void()> delivered) {
  if (!delivered) return;
  if (!hasPendingWrite() && queuedWrites_.empty()) {
    delivered();
    return;
  }
  writesDeliveredWaiters_.push_back(std::move(delivered));
}

bool Document::hasPendingSave() const {
  const std::size_t queuedCopies = isRecoveryCopyQueued_ ? 1 : 0;
  return (pendingWrite_ && pendingWrite_->operation != DocumentSaveOperation::recoveryCopy) || isAskingOverChangedFile_ ||
         queuedWrites_.size() > queuedCopies;
}

void Document::waitForPendingSave() {
  if (hasPendingSave()) waitForPendingWrite();
}

void Document::notifyWritesDelivered() {
  std::vector<std::function<void()>> waiters = std::exchange(writesDeliveredWaiters_, {});
  for (const std::function<void()>& waiter : waiters) waiter();
}

// --- Writing

void Document::write(std::filesystem::path path, DocumentSaveOperation operation, Completion completion,
                     std::optional<RecoveryCopyLink> note, std::optional<basewerk::FileWritePlace> place,
                     std::optional<DocumentFileStamp> checkedVersion) {
  if (pendingWrite_) {
    // A slow disk or a network folder must not stop the window: this one starts once the running
    // write is delivered, with the content of then.
    queuedWrites_.push_back([this, path = std::move(path), operation, completion = std::move(completion),
                             note = std::move(note), place = std::move(place),
                             checkedVersion = std::move(checkedVersion)](bool start) mutable {
      if (!start) {
        if (completion) completion(false);
        return;
      }
      if (place) {
        // The same way as the check decided, to the file the running write may have left there,
        // whose version is the one the document knows by then.
        std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> now =
            basewerk::chooseFileWritePlace(path, &place->links);
        if (!now || now->leadsElsewhereThan(*place)) {
          failWrite(path, operation,
                    DocumentError{documentLayerErrorDomain, 3, {},
                                  now ? "It changed while it was being saved."
                                      : sentenceOfWriteFailure(now.error(), path, texts_)},
                    completion);
          return;
        }
        place = std::move(*now);
        if (checkedVersion) checkedVersion = fileStamp_;
      }
      write(std::move(path), operation, std::move(completion), std::move(note), std::move(place),
            std::move(checkedVersion));
    });
    return;
  }
  const bool withoutTheCopy = operation == DocumentSaveOperation::save && std::exchange(savesWithoutTheCopy_, false);
  std::expected<WriteJob, DocumentError> job = makeWriteJob(operation);
  if (!job) {
    job.error().localizedDescription = saveErrorMessage(path, operation);
    failWrite(path, operation, job.error(), completion);
    return;
  }
  if (!place) {
    // Decided now, on the main thread: the worker writes there or nowhere. A link someone else
    // put at a name chosen in the Save panel is replaced, never written through.
    std::expected<basewerk::FileWritePlace, basewerk::FileWriteError> chosen = file_.placeFor(path);
    if (!chosen) {
      failWrite(path, operation,
                DocumentError{documentLayerErrorDomain, 3, {},
                              sentenceOfWriteFailure(chosen.error(), path, texts_)},
                completion);
      return;
    }
    place = std::move(*chosen);
  }
  const DocumentChangeTracker::State state = changeTracker_.currentState();
  auto pending = std::make_shared<PendingWrite>();
  pending->operation = operation;
  pending->finish = [this, path, operation, state, note, completion = std::move(completion)](const WriteOutcome& outcome) {
    if (note && outcome.result) notedRecoveryCopyLink_ = note;
    finishWrite(path, operation, state, outcome, completion);
  };
  pendingWrite_ = pending;
  QPointer<QObject> context = mainThreadContext_.get();
  std::string errorMessage = saveErrorMessage(path, operation);
  basewerk::FileWriteCalls calls = controller_.configuration().fileWriteCalls;
  std::filesystem::path journalFolder = controller_.configuration().journalFolder;
  pending->worker = std::thread([this, pending, context, path, operation, job = std::move(*job), errorMessage,
                                 calls = std::move(calls),
                                 journalFolder = std::move(journalFolder), note = std::move(note),
                                 place = std::move(*place), checkedVersion = std::move(checkedVersion),
                                 ownership = file_.ownershipFor(path),
                                 ownershipIsTheSavers = operation == DocumentSaveOperation::save &&
                                                        file_.ownershipIsTheSaversFor(path),
                                 withoutTheCopy, texts = texts_,
                                 maximumFileSize = controller_.configuration().maximumFileSize]() mutable {
    WriteOutcome outcome{std::optional<DocumentFileStamp>{}, std::nullopt, false};
    std::expected<Bytes, DocumentError> bytes = job();
    job = nullptr;  // the snapshot is released here, off the main thread
    // Never a file that Plexa or its tools would refuse to read: nothing is written.
    if (bytes && bytes->size() > maximumFileSize)
      bytes = std::unexpected(DocumentError{documentLayerErrorDomain, 3, {}, texts.tooLargeToSaveText});
    // Before the copy, so that a copy is never found without its document's file.
    std::expected<void, basewerk::FileWriteError> noted;
    if (note && bytes) noted = RecoveryFolders::noteDocumentLocation(path, note->document, note->version, calls);
    if (!bytes) {
      bytes.error().localizedDescription = errorMessage;
      outcome.result = std::unexpected(std::move(bytes.error()));
    } else if (!noted) {
      outcome.result =
          std::unexpected(DocumentError{documentLayerErrorDomain, 3, errorMessage, recoveryCopyFailure(noted.error(), path)});
    } else {
      basewerk::FileWriteOptions options;
      options.calls = std::move(calls);
      options.journalFolder = std::move(journalFolder);
      options.ownershipOfNewFile = ownership;
      options.writesInPlaceWithoutJournal = withoutTheCopy;
      // Recovery copies hold the user's work: nobody else reads them.
      if (operation == DocumentSaveOperation::recoveryCopy) options.newFileMode = 0600;
      // Another program's save may have finished since the check (another Plexa's, which held
      // the file's lock meanwhile): never written over unasked.
      if (checkedVersion)
        options.isStillTheVersionChecked = [version = *checkedVersion](int file) { return !version.isOutdatedBy(file); };
      auto written = basewerk::writeFileAtomically(place, *bytes, options);
      if (!written) {
        // "Permission denied" would leave the user looking at the document's own permissions.
        const basewerk::FileWriteError& error = written.error();
        std::string reason = !error.refusingFolder.empty()
                                 ? fillingDocumentNamePlaceholder(texts.folderRefusesNewFilesText, error.refusingFolder.string())
                             : operation == DocumentSaveOperation::recoveryCopy ? recoveryCopyFailure(error, path)
                             : error.fileLeftCut ? leftCutFileSaying(error, path, texts)
                                                 : sentenceOfWriteFailure(error, path, texts);
        outcome.result = std::unexpected(DocumentError{documentLayerErrorDomain, 3, errorMessage, std::move(reason)});
        outcome.changedOnDisk = error.changedOnDisk;
        outcome.journalRefused = error.journalRefused;
        outcome.versionChecked = checkedVersion.has_value();
        if (error.fileLeftCut) outcome.cutFile = DocumentFileStamp::of(path);
      } else {
        // Of the file written, not of whatever the name shows by now.
        outcome.result = DocumentFileStamp::of(written->status, *bytes);
        outcome.written = std::move(*written);
        outcome.nameWasEmpty = place.entry == basewerk::FileWritePlace::Entry::none;
        outcome.ownershipNotKnown = ownershipIsTheSavers;
      }
    }
    pending->outcome = std::move(outcome);
    // Dropped by Qt when the document is gone by then.
    QMetaObject::invokeMethod(
        context.data(),
        [this, pending] {
          if (deliverWrite(pending) && isClosed_ && !pendingWrite_) controller_.writtenAfterClose(*this);
        },
        Qt::QueuedConnection);
  });
}

bool Document::deliverWrite(const std::shared_ptr<PendingWrite>& pending) {
  if (pending->delivered) return true;
  pending->delivered = true;
  if (pending->worker.joinable()) pending->worker.join();
  if (pendingWrite_ == pending) pendingWrite_.reset();
  const std::weak_ptr<void> alive = life();
  ++deliveringWrites_;
  pending->finish(*pending->outcome);
  // The completion may have closed and ended the document (Close, then Save).
  if (alive.expired()) return false;
  const bool stays = startQueuedWrites();
  if (stays) {
    if (!hasPendingWrite() && queuedWrites_.empty()) notifyWritesDelivered();
    if (alive.expired()) return false;
  }
  --deliveringWrites_;
  return stays;
}

bool Document::startQueuedWrites() {
  const std::weak_ptr<void> alive = life();
  while (!pendingWrite_ && !queuedWrites_.empty()) {
    std::function<void(bool)> next = std::move(queuedWrites_.front());
    queuedWrites_.pop_front();
    next(true);
    // A write that cannot begin answers at once, and its completion may end the document too.
    if (alive.expired()) return false;
  }
  return true;
}

bool Document::waitForPendingWrite() {
  while (std::shared_ptr<PendingWrite> pending = pendingWrite_)
    if (!deliverWrite(pending)) return false;
  return true;
}

void Document::finishWrite(const std::filesystem::path& path, DocumentSaveOperation operation,
                           DocumentChangeTracker::State state, const WriteOutcome& outcome, const Completion& completion) {
  if (operation == DocumentSaveOperation::recoveryCopy && isClosed_) {
    // The copy a close left to its worker: a document closed unsaved keeps none.
    if (outcome.result) RecoveryFolders::removeCopy(path);
    if (completion) completion(false);
    return;
  }
  if (!outcome.result) {
    if (outcome.changedOnDisk && operation == DocumentSaveOperation::save && fileUrl() == path) {
      // Found changed only once its turn came: the same question as the check's, asked once this
      // delivery has returned.
      askAgainOverChangedFileOnceDelivered(path, completion);
      return;
    }
    if (outcome.journalRefused && operation == DocumentSaveOperation::save && fileUrl() == path) {
      askToSaveWithoutTheCopyOnceDelivered(path, outcome.result.error().recoverySuggestion, outcome.versionChecked,
                                           completion);
      return;
    }
    // Only where the name still leads to the file the document knows (its inode): never a file
    // someone put there since.
    if (outcome.cutFile && operation == DocumentSaveOperation::save && fileUrl() == path && fileStamp_ &&
        fileStamp_->inode == outcome.cutFile->inode)
      fileStamp_ = outcome.cutFile;
    failWrite(path, operation, outcome.result.error(), completion);
    return;
  }
  if (operation == DocumentSaveOperation::recoveryCopy) {
    recoveryCopy_ = path;
    controller_.noteSessionChanged();
    if (completion) completion(true);
    return;
  }
  std::optional<std::filesystem::path> previous = fileUrl();
  setFileUrl(path);
  fileStamp_ = *outcome.result;
  file_.wrote(*outcome.written);
  tellWhatTheSaveFound(*outcome.written, outcome);
  // Clean only while nothing changed after the snapshot that was written.
  changeTracker_.markClean(state);
  if ((operation == DocumentSaveOperation::rename || operation == DocumentSaveOperation::moveTo) && previous &&
      *previous != path) {
    std::error_code ignored;
    std::filesystem::remove(*previous, ignored);
  }
  if (!isDocumentEdited()) removeRecoveryCopy();
  updateWindowTitle();
  controller_.noteNewRecentDocumentUrl(path);
  controller_.noteSessionChanged();
  didSave(operation);
  if (completion) completion(true);
}

void Document::tellWhatTheSaveFound(const basewerk::WrittenFile& written, const WriteOutcome& outcome) {
  const bool nameWasEmpty = outcome.nameWasEmpty;
  std::optional<DocumentAlert> alert;
  if (!written.repairCopy.empty())
    // The copy ends in "~", which desktops take for a backup: told how to open it, as an open's repair does.
    alert = DocumentAlert{fill(texts_.interruptedSaveMessage),
                          fillingDocumentNamePlaceholder(texts_.interruptedSaveChangedSinceSavedText, written.repairCopy.string()) +
                              " " +
                              fillingDocumentNamePlaceholder(texts_.interruptedSaveOpenCopyText,
                                                             quotedForTheShell(written.repairCopy.string())),
                          {},
                          DocumentAlert::Style::warning,
                          false};
  else if (written.groupNotKept)
    alert = DocumentAlert{fill(written.ownerNotKept ? texts_.ownerAndGroupNotKeptMessage : texts_.groupNotKeptMessage),
                          nameWasEmpty ? texts_.groupNotKeptFileGoneInformativeText : texts_.groupNotKeptInformativeText, {},
                          DocumentAlert::Style::warning, false};
  else if (written.ownerNotKept)
    alert = DocumentAlert{fill(texts_.ownerNotKeptMessage),
                          nameWasEmpty ? texts_.ownerNotKeptFileGoneInformativeText : texts_.ownerNotKeptInformativeText, {},
                          DocumentAlert::Style::warning, false};
  else if (outcome.ownershipNotKnown)
    alert = DocumentAlert{fill(texts_.ownershipNotKnownMessage), texts_.ownershipNotKnownInformativeText, {},
                          DocumentAlert::Style::warning, false};
  if (!alert) return;
  // A turn later, as the write's own error would be: never a dialog inside the delivery of a write.
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this, alert = std::move(*alert)] {
        if (!isClosed_) tellWhenNoQuestionStands(alert);
      },
      Qt::QueuedConnection);
}

void Document::failWrite(const std::filesystem::path& path, DocumentSaveOperation operation, DocumentError error,
                         const Completion& completion) {
  if (error.localizedDescription.empty()) error.localizedDescription = saveErrorMessage(path, operation);
  if (operation != DocumentSaveOperation::recoveryCopy) {
    ++savesNotDone_;
    presentWriteErrorOnceDelivered(std::move(error), completion);
    return;
  }
  reportRecoveryCopyFailure(error.recoverySuggestion);
  if (completion) completion(false);
}

void Document::askAgainOverChangedFileOnceDelivered(const std::filesystem::path& path, Completion completion) {
  // Counts as a write under way until answered, so that a quit does not ask about the document
  // meanwhile.
  isAskingOverChangedFile_ = true;
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this, path, completion = std::move(completion)] {
        const std::weak_ptr<void> alive = life();
        const bool savesAnyway = fileUrl() == path && savesOverChangedFile();
        if (alive.expired()) return;
        isAskingOverChangedFile_ = false;
        if (savesAnyway) {
          writeCheckedSave(file_.placeFor(path), std::nullopt, completion);
        } else {
          ++savesNotDone_;
          if (completion) completion(false);
        }
        if (alive.expired()) return;
        if (!hasPendingWrite() && queuedWrites_.empty()) notifyWritesDelivered();
      },
      Qt::QueuedConnection);
}

void Document::askToSaveWithoutTheCopyOnceDelivered(const std::filesystem::path& path, std::string why,
                                                    bool versionChecked, Completion completion) {
  logging::Logger("panewerk.document")
      .error("The copy of the last saved version of “" + displayName() + "” cannot be kept during its save. " + why);
  // A question about the save under way, as the changed-file one is: a quit waits for its answer.
  isAskingOverChangedFile_ = true;
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this, path, why = std::move(why), versionChecked, completion = std::move(completion)] {
        const std::weak_ptr<void> alive = life();
        std::optional<std::size_t> answer;
        if (fileUrl() == path) {
          DocumentAlert alert{fill(texts_.journalRefusedMessage),
                              fillingDocumentNamePlaceholder(texts_.journalRefusedInformativeText, why),
                              {texts_.journalRefusedSaveWithoutCopyButton, texts_.journalRefusedSaveAsButton,
                               texts_.journalRefusedCancelButton}};
          alert.defaultButton = 0;
          answer = runAlertWhileOpen(alert);
        }
        if (alive.expired()) return;
        isAskingOverChangedFile_ = false;
        if (answer == 0u) {
          savesWithoutTheCopy_ = true;
          // A Save Anyway stays one: the other version was already agreed to be replaced.
          writeCheckedSave(file_.placeFor(path), versionChecked ? fileStamp_ : std::nullopt, completion);
        } else if (answer == 1u) {
          runRelocation(DocumentSaveOperation::saveAs, texts_.savePanelTitle, completion);
        } else {
          ++savesNotDone_;
          if (completion) completion(false);
        }
        if (alive.expired()) return;
        if (!hasPendingWrite() && queuedWrites_.empty()) notifyWritesDelivered();
      },
      Qt::QueuedConnection);
}

void Document::presentError(const DocumentError& error) { controller_.presentError(error, window_); }

void Document::presentWriteErrorOnceDelivered(DocumentError error, Completion completion) {
  // Dropped by Qt when the document is gone by then, as the delivery itself would be. A document
  // closed meanwhile still says that its save failed, without its window.
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this, error = std::move(error), completion = std::move(completion)] {
        presentError(error);
        if (completion) completion(false);
      },
      Qt::QueuedConnection);
}

std::string Document::saveErrorMessage(const std::filesystem::path& path, DocumentSaveOperation operation) const {
  const bool namesChosenFile = operation == DocumentSaveOperation::saveAs || operation == DocumentSaveOperation::rename ||
                               operation == DocumentSaveOperation::moveTo;
  return namesChosenFile ? fillingDocumentNamePlaceholder(texts_.saveErrorMessage, path.filename().string())
                         : fill(texts_.saveErrorMessage);
}

// --- Recovery copies

bool Document::isRecoveryCopyScheduled() const { return recoveryTimer_ && recoveryTimer_->isActive(); }

void Document::scheduleRecoveryCopy() {
  if (isClosed_ || controller_.configuration().recoveryFolder.empty()) return;
  if (!recoveryTimer_) {
    recoveryTimer_ = std::make_unique<QTimer>();
    recoveryTimer_->setSingleShot(true);
    QObject::connect(recoveryTimer_.get(), &QTimer::timeout, mainThreadContext_.get(), [this] { writeRecoveryCopy(); });
    inputWatcher_ = std::make_unique<DocumentInputWatcher>(*recoveryTimer_);
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(inputWatcher_.get());
  }
  recoveryTimer_->start(recoveryIntervalMilliseconds_);
}

void Document::writeRecoveryCopy(Completion completion) {
  if (isClosed_ || !isDocumentEdited()) {
    if (completion) completion(false);
    return;
  }
  const std::filesystem::path& folder = controller_.recoveryCopyFolderTriedAgain();
  if (folder.empty()) {
    // A folder refused is never written around; each document it leaves unprotected says so, once.
    if (const std::string refused = controller_.recoveryFolderRefusal(); !refused.empty())
      reportRecoveryCopyFailure(refused);
    if (completion) completion(false);
    return;
  }
  if (pendingWrite_) {
    // Its turn comes after the running write (a save may make it needless); one is enough.
    if (isRecoveryCopyQueued_) {
      if (completion) completion(false);
      return;
    }
    isRecoveryCopyQueued_ = true;
    queuedWrites_.push_back([this, completion = std::move(completion)](bool start) mutable {
      isRecoveryCopyQueued_ = false;
      if (start)
        writeRecoveryCopy(std::move(completion));
      else if (completion)
        completion(false);
    });
    return;
  }
  if (!recoveryCopyPath_)
    recoveryCopyPath_ = folder / (QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() +
                                  (texts_.fileSuffix.empty() ? "" : "." + texts_.fileSuffix));
  RecoveryCopyLink link{fileUrl(), fileUrl() ? fileStamp_ : std::nullopt};
  std::optional<RecoveryCopyLink> note;
  if (notedRecoveryCopyLink_ != link) note = std::move(link);
  write(*recoveryCopyPath_, DocumentSaveOperation::recoveryCopy, std::move(completion), std::move(note));
}

void Document::reportRecoveryCopyFailure(const std::string& why) {
  // Said in sentences: the system's words ("Permission denied") made one.
  std::string reason = why;
  if (!reason.empty() && reason.front() >= 'a' && reason.front() <= 'z') reason.front() = static_cast<char>(reason.front() - 'a' + 'A');
  if (!reason.empty() && !reason.ends_with('.')) reason += '.';
  logging::Logger("panewerk.document").error("The recovery copy of “" + displayName() + "” was not written. " + reason);
  // Retried at the next pause: one alert says it, one at each pause would stop the user's work.
  if (hasReportedRecoveryCopyFailure_) return;
  hasReportedRecoveryCopyFailure_ = true;
  DocumentAlert alert{fill(texts_.recoveryCopyFailedMessage),
                      fillingDocumentNamePlaceholder(texts_.recoveryCopyFailedInformativeText, reason),
                      {},
                      DocumentAlert::Style::warning,
                      false};
  // A turn later: the failure may come in the middle of a save or close, which the alert must not interrupt.
  QMetaObject::invokeMethod(
      mainThreadContext_.get(),
      [this, alert = std::move(alert)] {
        if (!isClosed_) tellWhenNoQuestionStands(alert);
      },
      Qt::QueuedConnection);
}

void Document::adoptRecoveryCopy(const std::filesystem::path& copy, const std::optional<DocumentFileStamp>& version) {
  recoveryCopyPath_ = copy;
  recoveryCopy_ = copy;
  // The read stamped the copy. A save compares with the version the edits were made on, so that
  // one made by another program since is not replaced without asking; without a version noted,
  // with one that no file has (inode 0).
  fileStamp_ = fileUrl() ? std::optional(version.value_or(DocumentFileStamp{})) : std::nullopt;
  if (fileUrl()) file_.noteRecoveredFile(*fileUrl(), version);
  RecoveryCopyLink link{fileUrl(), fileStamp_};
  if (RecoveryFolders::noteDocumentLocation(copy, link.document, link.version, controller_.configuration().fileWriteCalls))
    notedRecoveryCopyLink_ = std::move(link);
  // What the copy holds is nowhere else.
  updateChangeCount(DocumentChangeKind::done);
}

void Document::removeRecoveryCopy() {
  // Also the link of a copy that was never written.
  if (!recoveryCopyPath_) return;
  RecoveryFolders::removeCopy(*recoveryCopyPath_);
  recoveryCopy_.reset();
  recoveryCopyPath_.reset();
  notedRecoveryCopyLink_.reset();
}

}  // namespace panewerk
