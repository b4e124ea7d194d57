#include "panewerk/document/DocumentController.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QObject>
#include <QSettings>
#include <QUuid>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <set>
#include <system_error>
#include <utility>

#include "panewerk/document/Document.h"
#include "panewerk/document/SettingsWriter.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"

namespace panewerk {

namespace {

std::filesystem::path documentCanonicalPath(const std::filesystem::path& path) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : canonical;
}

// A path as the settings keep it: as text, as it always was, or, when its bytes are not UTF-8
// (which text cannot carry), as those bytes.
QVariant documentPathSetting(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  const QString text = QString::fromStdString(bytes);
  if (text.toStdString() == bytes) return text;
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::filesystem::path documentPathFromSetting(const QVariant& value) {
  if (value.typeId() == QMetaType::QByteArray) {
    const QByteArray bytes = value.toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  }
  return value.toString().toStdString();
}

// A list of paths in the settings: one path alone reads back as a single value.
std::vector<std::filesystem::path> documentPathsFromSetting(const QVariant& value) {
  std::vector<std::filesystem::path> paths;
  if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
    for (const QVariant& each : value.toList())
      if (std::filesystem::path path = documentPathFromSetting(each); !path.empty()) paths.push_back(std::move(path));
  } else if (std::filesystem::path path = documentPathFromSetting(value); !path.empty()) {
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

DocumentController::DocumentController(DocumentControllerConfiguration configuration)
    : configuration_(std::move(configuration)), deferredCalls_(std::make_unique<QObject>()) {
  if (configuration_.settings) {
    if (!configuration_.settingsWriter)
      configuration_.settingsWriter = std::make_shared<SettingsWriter>(
          configuration_.settings->fileName(), configuration_.settings->format(), configuration_.syncSettings);
    settingsWriter_ = configuration_.settingsWriter;
    recentDocumentsWritten_->paths = documentPathsFromSetting(configuration_.settings->value(recentDocumentsKey));
  }
  if (!configuration_.recoveryFolder.empty())
    recoveryFolders_ = std::make_unique<RecoveryFolders>(configuration_.recoveryFolder);
}

DocumentController::~DocumentController() {
  if (presentedOpenPanel_) delete presentedOpenPanel_.data();
  // Documents end with the controller without closing: their copies and the session list stay
  // for the next start, and the folder's lock goes, as when the process ends. A write delivered
  // here may close its document, which leaves the list.
  for (const std::shared_ptr<Document>& document : std::vector(documents_)) document->waitForPendingWrite();
  // The copies of documents closed while they were written are removed once written.
  for (const std::shared_ptr<Document>& document : std::vector(closedWhileWriting_)) document->waitForPendingWrite();
  closedWhileWriting_.clear();
  // The lists still being written reach the disk before the process ends, also where others
  // share the writer.
  if (settingsWriter_) settingsWriter_->finish();
  settingsWriter_.reset();
  configuration_.settingsWriter.reset();
  recoveryFolders_.reset();
}

const std::filesystem::path& DocumentController::recoveryCopyFolder() const {
  static const std::filesystem::path none;
  return recoveryFolders_ ? recoveryFolders_->ownFolder() : none;
}

const std::filesystem::path& DocumentController::recoveryCopyFolderTriedAgain() {
  if (recoveryFolders_) recoveryFolders_->tryAgain();
  return recoveryCopyFolder();
}

std::string DocumentController::recoveryFolderRefusal() const {
  return recoveryFolders_ ? recoveryFolders_->refusal() : std::string();
}

// --- Documents

std::shared_ptr<Document> DocumentController::documentForUrl(const std::filesystem::path& url) const {
  std::filesystem::path wanted = documentCanonicalPath(url);
  for (const std::shared_ptr<Document>& document : documents_)
    if (document->fileUrl() && documentCanonicalPath(*document->fileUrl()) == wanted) return document;
  return nullptr;
}

void DocumentController::addDocument(std::shared_ptr<Document> document) {
  if (std::find(documents_.begin(), documents_.end(), document) != documents_.end()) return;
  documents_.push_back(std::move(document));
  noteSessionChanged();
}

void DocumentController::removeDocument(Document& document) {
  auto found = std::find_if(documents_.begin(), documents_.end(),
                            [&document](const std::shared_ptr<Document>& each) { return each.get() == &document; });
  if (found == documents_.end()) return;
  std::shared_ptr<Document> removed = *found;
  documents_.erase(found);
  noteSessionChanged();
  std::vector<std::filesystem::path> again = takeOpensAfterClose(document);
  if (again.empty()) return;
  // Out of the close, which may be a save's delivery: a read there would go before its end.
  QMetaObject::invokeMethod(
      deferredCalls_.get(),
      [this, again = std::move(again)] {
        for (const std::filesystem::path& file : again) openDocumentWithContentsOfUrl(file);
      },
      Qt::QueuedConnection);
}

std::vector<std::filesystem::path> DocumentController::takeOpensAfterClose(const Document& document) {
  std::vector<std::filesystem::path> files;
  std::erase_if(openAfterClose_, [&document, &files](const OpenAfterClose& open) {
    const std::shared_ptr<Document> closing = open.closing.lock();
    if (closing && closing.get() != &document) return false;
    if (closing) files.push_back(open.file);
    return true;
  });
  return files;
}

void DocumentController::noteCloseGivenUp(Document& document) {
  if (!takeOpensAfterClose(document).empty()) document.showWindows();
}

void DocumentController::keepUntilWritten(std::shared_ptr<Document> document) {
  if (document) closedWhileWriting_.push_back(std::move(document));
}

void DocumentController::writtenAfterClose(Document& document) {
  auto found = std::find_if(closedWhileWriting_.begin(), closedWhileWriting_.end(),
                            [&document](const std::shared_ptr<Document>& each) { return each.get() == &document; });
  if (found == closedWhileWriting_.end()) return;
  // Ends a turn later: this is called from inside the document.
  QMetaObject::invokeMethod(deferredCalls_.get(), [kept = std::move(*found)] {}, Qt::QueuedConnection);
  closedWhileWriting_.erase(found);
}

// --- Open

void DocumentController::openDocument() {
  if (presentedOpenPanel_) {
    presentedOpenPanel_->show();
    presentedOpenPanel_->raise();
    presentedOpenPanel_->activateWindow();
    return;
  }
  DocumentOpenPanel panel;
  panel.nameFilter = configuration_.nameFilter;
  panel.newDocumentButtonTitle = configuration_.newDocumentButtonTitle;
  std::vector<std::filesystem::path> recent = recentDocumentUrls();
  if (!recent.empty()) panel.directory = recent.front().parent_path();
  DocumentDialogRunner::OpenPanelAnswers answers;
  answers.fileChosen = [this](const std::filesystem::path& file) { openDocumentWithContentsOfUrl(file); };
  answers.newDocumentChosen = [this] { openPanelDidChooseNewDocument(); };
  presentedOpenPanel_ = configuration_.dialogs->presentOpenPanel(panel, std::move(answers));
}

std::shared_ptr<Document> DocumentController::openDocumentWithContentsOfUrl(const std::filesystem::path& url) {
  if (std::shared_ptr<Document> open = documentForUrl(url)) {
    // Its window is on its way out, or may be: the file opens again once it went.
    if (open->isHeldForClose()) {
      const bool asked = std::ranges::any_of(openAfterClose_, [&open](const OpenAfterClose& each) {
        return each.closing.lock() == open;
      });
      if (!asked) openAfterClose_.push_back({open, url});
      return open;
    }
    open->showWindows();
    return open;
  }
  std::shared_ptr<Document> recovered;
  if (recoveryFolders_)
    recoveryFolders_->restoreOrphanedCopies(documentCanonicalPath(url), [this, &recovered](const RecoveredCopy& copy) {
      // Restored, or set aside and reported: either way the file itself is not opened as well.
      recovered = restoreFromCopy(copy);
      return true;
    });
  if (recovered) return recovered;
  return openFileItself(url);
}

std::shared_ptr<Document> DocumentController::openFileItself(const std::filesystem::path& url) {
  std::shared_ptr<Document> document = makeDocument();
  const std::filesystem::path file = documentCanonicalPath(url);
  InterruptedSaveAftermath interrupted = putRightInterruptedSave(file, document->texts());
  document->takeNextPathAsResolved();
  DocumentWithInitHooks::Result read = document->initWithContents(file, configuration_.documentType);
  if (!read) {
    finishInterruptedSave(std::move(interrupted), nullptr);
    presentError(read.error(), nullptr);
    return nullptr;
  }
  addDocument(document);
  noteNewRecentDocumentUrl(*document->fileUrl());
  // A document that closed itself while reading (a declined upgrade does, a turn later) is
  // still shown until then, as its window may already be up.
  document->showWindows();
  finishInterruptedSave(std::move(interrupted), document->window());
  return document;
}

basewerk::FileWriteOptions DocumentController::fileWriteOptions() const {
  basewerk::FileWriteOptions options;
  options.calls = configuration_.fileWriteCalls;
  options.journalFolder = configuration_.journalFolder;
  return options;
}

DocumentController::InterruptedSaveAftermath DocumentController::putRightInterruptedSave(
    const std::filesystem::path& file, const DocumentTexts& texts) {
  std::optional<basewerk::InterruptedWriteRecovery> recovery = basewerk::recoverInterruptedWrite(file, fileWriteOptions());
  if (!recovery) return {};
  return aftermathOf(std::move(*recovery), texts);
}

DocumentController::InterruptedSaveAftermath DocumentController::aftermathOf(
    basewerk::InterruptedWriteRecovery recovery, const DocumentTexts& texts) {
  // A file that held its old or its new bytes whole is as it should be: nothing to tell.
  if (!recovery.isWorthTelling()) return {};
  using Outcome = basewerk::InterruptedWriteRecovery::Outcome;
  InterruptedSaveAftermath aftermath;
  const bool keptUntitled = recovery.oldBytes.has_value();
  // The name the untitled document will get, once it is made.
  const std::string untitledName = keptUntitled ? nextUntitledName(texts.draftName) : std::string();
  std::string informativeText;
  switch (recovery.outcome) {
    case Outcome::rolledBack:
    case Outcome::keptOldBytes:
    case Outcome::keptNewBytes: informativeText = texts.interruptedSaveRestoredText; break;
    case Outcome::leftChangedFile:
      informativeText = keptUntitled
                            ? fillingDocumentNamePlaceholder(texts.interruptedSaveChangedSinceUntitledText, untitledName)
                            : fillingDocumentNamePlaceholder(texts.interruptedSaveChangedSinceText, recovery.copy.string());
      break;
    case Outcome::failed:
      informativeText = keptUntitled
                            ? fillingDocumentNamePlaceholder(texts.interruptedSaveNotRestoredUntitledText, untitledName)
                            : fillingDocumentNamePlaceholder(texts.interruptedSaveNotRestoredText, recovery.copy.string());
      if (!recovery.reason.empty()) informativeText += " (" + recovery.reason + ")";
      break;
  }
  // A copy beside the file ends in "~", which desktops take for a backup: the user is told how to
  // open it. A damaged journal kept in its folder is no document.
  const bool copyBesideTheFile = !keptUntitled && !recovery.copy.empty() && recovery.copy != recovery.journal;
  if (copyBesideTheFile && (recovery.outcome == Outcome::leftChangedFile || recovery.outcome == Outcome::failed))
    informativeText += " " + fillingDocumentNamePlaceholder(texts.interruptedSaveOpenCopyText,
                                                            quotedForTheShell(recovery.copy.string()));
  const std::filesystem::path& named = recovery.file.empty() ? recovery.journal : recovery.file;
  aftermath.alert = DocumentAlert{fillingDocumentNamePlaceholder(texts.interruptedSaveMessage, named.filename().string()),
                                  std::move(informativeText),
                                  {},
                                  DocumentAlert::Style::warning,
                                  false};
  aftermath.oldBytes = std::move(recovery.oldBytes);
  aftermath.journal = std::move(recovery.journal);
  return aftermath;
}

void DocumentController::finishInterruptedSave(InterruptedSaveAftermath aftermath, QWidget* window) {
  // The version no copy beside the file could keep: an untitled document, whose recovery copy
  // holds it from now on; only then does the journal go.
  if (aftermath.oldBytes && openUntitledDocumentFromData(*aftermath.oldBytes))
    basewerk::discardInterruptedWriteJournal(aftermath.journal);
  if (aftermath.alert) configuration_.dialogs->runAlert(*aftermath.alert, window);
}

void DocumentController::putRightEveryInterruptedSave() {
  std::vector<basewerk::InterruptedWriteRecovery> recoveries = basewerk::recoverEveryInterruptedWrite(fileWriteOptions());
  if (recoveries.empty()) return;
  // The application's texts come with its documents.
  const DocumentTexts texts = makeDocument()->texts();
  for (basewerk::InterruptedWriteRecovery& recovery : recoveries)
    finishInterruptedSave(aftermathOf(std::move(recovery), texts), nullptr);
}

// --- New

std::expected<std::shared_ptr<Document>, DocumentError> DocumentController::makeUntitledDocument(
    const std::string& typeName) {
  std::shared_ptr<Document> document = makeDocument();
  if (DocumentWithInitHooks::Result made = document->initWithType(typeName); !made) return std::unexpected(made.error());
  return document;
}

std::shared_ptr<Document> DocumentController::openUntitledDocumentAndDisplay() {
  std::expected<std::shared_ptr<Document>, DocumentError> made = makeUntitledDocument(configuration_.documentType);
  if (!made) {
    presentError(made.error(), nullptr);
    return nullptr;
  }
  std::shared_ptr<Document> document = *made;
  document->setUntitledName(nextUntitledName(document->texts().draftName));
  addDocument(document);
  document->showWindows();
  return document;
}

std::shared_ptr<Document> DocumentController::openUntitledDocumentFromData(const std::vector<std::uint8_t>& bytes) {
  std::error_code error;
  if (recoveryCopyFolder().empty()) {
    presentError(DocumentError{"panewerk.document", 4, "There is no folder for recovery copies."}, nullptr);
    return nullptr;
  }
  std::filesystem::path copy = recoveryCopyFolder() /
                               (QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + ".copy");
  basewerk::FileWriteOptions options;
  options.newFileMode = 0600;
  options.calls = configuration_.fileWriteCalls;
  if (auto written = basewerk::writeFileAtomically(copy, bytes, options); !written) {
    // A full disk (the user's own, where the copy goes) is said as any save's refusal is.
    const basewerk::FileWriteError& failure = written.error();
    presentError(DocumentError{"panewerk.document", 4,
                               sentenceOfFileFailure(failure.code, failure.reason, copy, false, makeDocument()->texts())},
                 nullptr);
    return nullptr;
  }
  std::shared_ptr<Document> document = makeDocument();
  DocumentWithInitHooks::Result read = document->initFor(std::nullopt, copy, configuration_.documentType);
  if (!read) {
    std::filesystem::remove(copy, error);
    presentError(read.error(), nullptr);
    return nullptr;
  }
  document->setUntitledName(nextUntitledName(document->texts().draftName));
  document->adoptRecoveryCopy(copy, std::nullopt);
  addDocument(document);
  document->showWindows();
  return document;
}

std::string DocumentController::nextUntitledName(const std::string& draftName) const {
  std::set<std::string> used;
  for (const std::shared_ptr<Document>& document : documents_)
    if (!document->fileUrl()) used.insert(document->displayName());
  if (!used.contains(draftName)) return draftName;
  for (std::size_t number = 2;; ++number) {
    std::string name = draftName + " " + std::to_string(number);
    if (!used.contains(name)) return name;
  }
}

// --- Recent files

std::vector<std::filesystem::path> DocumentController::recentDocumentUrls() const {
  // Once everything handed over is on disk, the file answers, with the files the user's other
  // processes put there since: read anew (the main thread's settings are never written, so that
  // is a read alone), never while the writer's sync is on its way.
  if (settingsWriter_ && settingsWriter_->isIdle()) {
    configuration_.settings->sync();
    return documentPathsFromSetting(configuration_.settings->value(recentDocumentsKey));
  }
  std::vector<std::filesystem::path> paths;
  std::uint64_t written = 0;
  {
    std::lock_guard lock(recentDocumentsWritten_->mutex);
    paths = recentDocumentsWritten_->paths;
    written = recentDocumentsWritten_->change;
  }
  // The changes the writer has not come to yet, over what it wrote.
  for (const RecentDocumentsChange& change : recentDocumentsChanges_)
    if (change.number > written) applyRecentDocumentsChange(paths, change.added);
  return paths;
}

void DocumentController::applyRecentDocumentsChange(std::vector<std::filesystem::path>& paths,
                                                    const std::optional<std::filesystem::path>& added) {
  if (!added) {
    paths.clear();
    return;
  }
  std::erase(paths, *added);
  paths.insert(paths.begin(), *added);
  if (paths.size() > maximumRecentDocumentCount) paths.resize(maximumRecentDocumentCount);
}

void DocumentController::noteNewRecentDocumentUrl(const std::filesystem::path& url) {
  changeRecentDocuments(documentCanonicalPath(url));
}

void DocumentController::clearRecentDocuments() { changeRecentDocuments(std::nullopt); }

void DocumentController::changeRecentDocuments(std::optional<std::filesystem::path> added) {
  // No writer: no settings, or the controller is ending.
  if (!settingsWriter_) return;
  {
    std::lock_guard lock(recentDocumentsWritten_->mutex);
    std::erase_if(recentDocumentsChanges_, [written = recentDocumentsWritten_->change](const RecentDocumentsChange& change) {
      return change.number <= written;
    });
  }
  const std::uint64_t number = ++lastRecentDocumentsChange_;
  recentDocumentsChanges_.push_back({number, added});
  // Made to the list as the file holds it when written, so that what another process of the user
  // put there stays, behind this one's newer entries.
  settingsWriter_->writeAfter(
      recentDocumentsKey, [written = recentDocumentsWritten_, number, added = std::move(added)](QSettings& settings) {
        std::vector<std::filesystem::path> paths = documentPathsFromSetting(settings.value(recentDocumentsKey));
        applyRecentDocumentsChange(paths, added);
        if (paths.empty()) {
          settings.remove(recentDocumentsKey);
        } else {
          QVariantList values;
          for (const std::filesystem::path& path : paths) values.push_back(documentPathSetting(path));
          settings.setValue(recentDocumentsKey, values);
        }
        std::lock_guard lock(written->mutex);
        written->paths = std::move(paths);
        written->change = number;
      });
}

// --- Session

namespace {

std::vector<std::filesystem::path> openDocumentPaths(QSettings& settings) {
  std::vector<std::filesystem::path> paths;
  const int count = settings.beginReadArray(DocumentController::openDocumentsKey);
  for (int index = 0; index < count; ++index) {
    settings.setArrayIndex(index);
    if (std::filesystem::path path = documentPathFromSetting(settings.value("path")); !path.empty())
      paths.push_back(std::move(path));
  }
  settings.endArray();
  return paths;
}

}  // namespace

std::vector<DocumentController::SessionEntry> DocumentController::readSessionEntries() const {
  if (sessionEntries_) return *sessionEntries_;
  std::vector<SessionEntry> entries;
  if (!configuration_.settings) return entries;
  for (std::filesystem::path& path : openDocumentPaths(*configuration_.settings)) entries.push_back({std::move(path)});
  return entries;
}

void DocumentController::writeSessionEntries(const std::vector<SessionEntry>& entries) {
  if (!settingsWriter_) return;
  sessionEntries_ = entries;
  // Merged with the list as the file holds it when written, as the recent files are: what another
  // process of the user listed stays, whether it still runs or quit with those documents open;
  // only what this process listed and closed since leaves.
  settingsWriter_->write(openDocumentsKey, [entries, listedBefore = sessionListed_](QSettings& settings) {
    std::vector<std::filesystem::path> paths;
    for (const SessionEntry& entry : entries)
      if (std::ranges::find(paths, entry.path) == paths.end()) paths.push_back(entry.path);
    std::lock_guard lock(listedBefore->mutex);
    for (std::filesystem::path& path : openDocumentPaths(settings))
      if (std::ranges::find(listedBefore->paths, path) == listedBefore->paths.end() &&
          std::ranges::find(paths, path) == paths.end())
        paths.push_back(std::move(path));
    settings.remove(openDocumentsKey);
    settings.beginWriteArray(openDocumentsKey, static_cast<int>(paths.size()));
    for (int index = 0; index < static_cast<int>(paths.size()); ++index) {
      settings.setArrayIndex(index);
      settings.setValue("path", documentPathSetting(paths[static_cast<std::size_t>(index)]));
    }
    settings.endArray();
    listedBefore->paths.clear();
    for (const SessionEntry& entry : entries) listedBefore->paths.push_back(entry.path);
  });
}

void DocumentController::finishSettingsWrites() {
  if (settingsWriter_) settingsWriter_->finish();
}

void DocumentController::noteSessionChanged() {
  std::vector<SessionEntry> entries;
  for (const std::shared_ptr<Document>& document : documents_)
    if (document->fileUrl()) entries.push_back(SessionEntry{*document->fileUrl()});
  writeSessionEntries(entries);
}

std::shared_ptr<Document> DocumentController::restoreFromCopy(const RecoveredCopy& copy) {
  std::shared_ptr<Document> document = makeDocument();
  const std::string name =
      copy.document ? copy.document->filename().string() : nextUntitledName(document->texts().draftName);
  InterruptedSaveAftermath interrupted =
      copy.document ? putRightInterruptedSave(*copy.document, document->texts()) : InterruptedSaveAftermath{};
  DocumentWithInitHooks::Result read = document->initFor(copy.document, copy.copy, configuration_.documentType);
  if (!read) {
    finishInterruptedSave(std::move(interrupted), nullptr);
    // Never offered again, so that it is reported once; kept, for the user to look at. Where it
    // cannot be moved (a full disk), it stays where it was offered.
    auto aside = recoveryFolders_->setAside(copy.copy);
    reportUnrecoveredChanges(*document, name, read.error(), aside.value_or(copy.copy));
    return nullptr;
  }
  if (!copy.document) document->setUntitledName(name);
  // Also forgets a damaged note of the file: the copy is untitled from now on, and said so once.
  document->adoptRecoveryCopy(copy.copy, copy.documentVersion);
  addDocument(document);
  document->showWindows();
  finishInterruptedSave(std::move(interrupted), document->window());
  if (copy.hasDamagedLocation) {
    const DocumentTexts& texts = document->texts();
    configuration_.dialogs->runAlert(DocumentAlert{fillingDocumentNamePlaceholder(texts.recoveredWithoutFileMessage, name),
                                                   texts.recoveredWithoutFileInformativeText,
                                                   {},
                                                   DocumentAlert::Style::warning,
                                                   false},
                                     document->window());
  }
  return document;
}

void DocumentController::reportUnrecoveredChanges(const Document& document, const std::string& name,
                                                  const DocumentError& error, const std::filesystem::path& copy) {
  const DocumentTexts& texts = document.texts();
  // The alert says where the copy lies already: a description that names the copy again ("“….plexa”
  // could not be opened") gives way to the reason behind it.
  const bool descriptionNamesCopy =
      error.localizedDescription.find(copy.filename().string()) != std::string::npos;
  std::string reason = descriptionNamesCopy && !error.recoverySuggestion.empty() ? std::string()
                                                                                 : error.localizedDescription;
  if (!error.recoverySuggestion.empty()) reason += (reason.empty() ? "" : " ") + error.recoverySuggestion;
  DocumentAlert alert{fillingDocumentNamePlaceholder(texts.unrecoveredChangesMessage, name),
                      fillingDocumentNamePlaceholder(texts.unrecoveredChangesInformativeText, copy.string()) +
                          (reason.empty() ? "" : "\n\n" + reason),
                      {},
                      DocumentAlert::Style::warning,
                      false};
  configuration_.dialogs->runAlert(alert, nullptr);
}

void DocumentController::reopenDocumentsOfLastSession() {
  // Read first: restoring documents rewrites the list.
  const std::vector<SessionEntry> entries = readSessionEntries();
  putRightEveryInterruptedSave();
  // Each file is tried once: one that could not be read as a copy's own file is not met again
  // as a file listed, and told once.
  std::set<std::filesystem::path> tried;
  if (recoveryFolders_) {
    recoveryFolders_->restoreOrphanedCopies(std::nullopt, [this, &tried](const RecoveredCopy& copy) {
      // A second copy of a document already restored stays for a later start.
      if (copy.document && documentForUrl(*copy.document)) return false;
      if (restoreFromCopy(copy)) return true;
      std::error_code error;
      if (copy.document && std::filesystem::is_regular_file(*copy.document, error)) {
        tried.insert(documentCanonicalPath(*copy.document));
        openFileItself(*copy.document);
      }
      return true;
    });
  }
  // The files another running application lists are its own.
  if (!recoveryFolders_ || !recoveryFolders_->anotherProcessHoldsAFolder()) {
    // This process's from now on: those that do not open again leave the list.
    {
      std::lock_guard lock(sessionListed_->mutex);
      for (const SessionEntry& entry : entries) sessionListed_->paths.push_back(entry.path);
    }
    for (const SessionEntry& entry : entries) {
      std::error_code error;
      if (!documentForUrl(entry.path) && !tried.contains(documentCanonicalPath(entry.path)) &&
          std::filesystem::is_regular_file(entry.path, error))
        openDocumentWithContentsOfUrl(entry.path);
    }
  }
  noteSessionChanged();
}

void DocumentController::closeAllDocuments(bool forQuit, Completion completion) {
  auto closing = std::make_shared<ClosingAll>();
  closing->forQuit = forQuit;
  closing->completion = std::move(completion);
  for (const std::shared_ptr<Document>& document : documents_) {
    closing->before.push_back({document, document->savesNotDone()});
    if (document->isHeldForClose()) closing->closingByThemselves.push_back(document);
  }
  closeAllDocumentsOnceSaved(std::move(closing));
}

std::vector<std::shared_ptr<Document>> DocumentController::documentsToClose(const ClosingAll& closing) const {
  if (closing.forQuit) return documents_;
  std::vector<std::shared_ptr<Document>> listed;
  for (const SavesNotDoneBefore& each : closing.before)
    if (std::shared_ptr<Document> document = each.document.lock();
        document && std::ranges::find(documents_, document) != documents_.end())
      listed.push_back(std::move(document));
  return listed;
}

void DocumentController::closeAllDocumentsOnceSaved(std::shared_ptr<ClosingAll> closing) {
  // A save that failed or was called off meanwhile, whichever document's, stops it: its error, or
  // the user's Cancel, is the answer, and no question comes over it.
  for (const SavesNotDoneBefore& each : closing->before)
    if (std::shared_ptr<Document> document = each.document.lock(); document && document->savesNotDone() != each.count) {
      if (closing->completion) closing->completion(false);
      return;
    }
  const std::vector<std::shared_ptr<Document>> toClose = documentsToClose(*closing);
  for (const std::shared_ptr<Document>& document : toClose) {
    // A recovery copy under way is not waited for: the close asks at once, and drops it.
    if (!document->hasPendingSave()) continue;
    // Asked again once its writes were delivered, out of the delivery: the writes of the others
    // may have ended meanwhile, and closes their saves belonged to ended their documents.
    QPointer<QObject> context = deferredCalls_.get();
    document->whenWritesDelivered([this, context, closing] {
      if (!context) return;
      QMetaObject::invokeMethod(
          context.data(), [this, closing] { closeAllDocumentsOnceSaved(closing); }, Qt::QueuedConnection);
    });
    return;
  }
  closeNext(toClose, {}, std::move(closing));
}

QWidget* DocumentController::windowStandingBefore(const Document& next,
                                                  const std::vector<std::shared_ptr<Document>>& remaining) const {
  // An error or a question of Plexa's on screen is answered first, whichever window it stands on;
  // any other modal window (an export sheet) only where closing would drop edits.
  if (QWidget* modal = configuration_.dialogs->modalWindowOnScreen()) {
    const bool asks = qobject_cast<QMessageBox*>(modal) != nullptr || qobject_cast<QFileDialog*>(modal) != nullptr ||
                      modal->property(holdsUnkeptChangesProperty).toBool();
    if (asks || next.isDocumentEdited()) return modal;
  }
  for (const std::shared_ptr<Document>& document : remaining)
    if (QWidget* sheet = document->windowHoldingUnkeptChanges()) return sheet;
  return nullptr;
}

void DocumentController::closeNext(std::vector<std::shared_ptr<Document>> remaining, std::vector<SessionEntry> listed,
                                   std::shared_ptr<ClosingAll> closing) {
  // Documents opened while the others closed (handed over, chosen in Open Recent) are asked about
  // too: none is left open behind a quit. A Close All leaves them open: the user asked for them
  // after it began (a file opened again while its close was saving).
  if (remaining.empty() && closing->forQuit) remaining = documents_;
  if (remaining.empty()) {
    if (closing->forQuit) writeSessionEntries(listed);
    if (closing->completion) closing->completion(true);
    return;
  }
  // A document whose own close is being answered (its question is up over its window, the quit
  // came from another) goes first, with that answer, as if asked now: no other question is put up
  // while it stands.
  auto nextOne =
      std::ranges::find_if(remaining, [](const std::shared_ptr<Document>& each) { return each->isHeldForClose(); });
  if (nextOne == remaining.end()) nextOne = remaining.begin();
  std::shared_ptr<Document> next = *nextOne;
  // Whatever is not kept yet is answered first: the quit or Close All stops there and brings it
  // forward rather than asking over it, or closing it away with a document that lost nothing.
  if (!next->isHeldForClose() && !next->isClosed()) {
    if (QWidget* standing = windowStandingBefore(*next, remaining)) {
      configuration_.dialogs->bringForward(*standing);
      if (closing->completion) closing->completion(false);
      return;
    }
  }
  remaining.erase(nextOne);
  // Closed already, or by a close of its own that was under way when this began: the user's, not
  // this quit's, and not reopened at the next start.
  const bool closesByItself =
      next->isClosed() || std::ranges::any_of(closing->closingByThemselves, [&next](const std::weak_ptr<Document>& each) {
        return each.lock() == next;
      });
  next->joinClose([this, next, closesByItself, remaining = std::move(remaining), listed = std::move(listed),
                   closing = std::move(closing)](bool closed) mutable {
    if (!closed) {
      if (closing->completion) closing->completion(false);
      return;
    }
    // Saved while closing, an untitled document has its file by now.
    if (next->fileUrl() && !closesByItself) listed.push_back(SessionEntry{*next->fileUrl()});
    if (!next->isDeliveringWrite()) {
      closeNext(std::move(remaining), std::move(listed), std::move(closing));
      return;
    }
    // Answered by the save's delivery: the next question is put up once it returned.
    QMetaObject::invokeMethod(
        deferredCalls_.get(),
        [this, remaining = std::move(remaining), listed = std::move(listed), closing = std::move(closing)]() mutable {
          closeNext(std::move(remaining), std::move(listed), std::move(closing));
        },
        Qt::QueuedConnection);
  });
}

void DocumentController::presentError(const DocumentError& error, QWidget* window) {
  DocumentAlert alert{error.localizedDescription, error.recoverySuggestion, error.recoveryOptions};
  // Escape answers with the last of several options (the one that gives up: "Close Document",
  // "Cancel"), never with the first, which usually acts (e.g. writes a mail to support).
  alert.lastButtonCancels = error.recoveryOptions.size() > 1;
  std::size_t chosen = configuration_.dialogs->runAlert(alert, window);
  if (!error.recoveryOptions.empty() && error.recoveryAttempter) error.recoveryAttempter(chosen);
}

}  // namespace panewerk
