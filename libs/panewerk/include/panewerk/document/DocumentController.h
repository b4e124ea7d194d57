#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include <QPointer>

#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/document/DocumentWithInitHooks.h"

class QSettings;
class QWidget;

namespace panewerk {

class Document;

// Where the controller keeps its lists and copies, and how it asks.
struct DocumentControllerConfiguration {
  std::shared_ptr<QSettings> settings;
  // Recovery copies of edited documents.
  std::filesystem::path recoveryFolder;
  std::shared_ptr<DocumentDialogRunner> dialogs;
  std::string documentType;
  // "Plexa Diagram (*.plexa)".
  std::string nameFilter;
  // The Open panel's button for a new document instead; none: no button.
  std::optional<std::string> newDocumentButtonTitle;
};

// The application's open documents: opening (one Open panel at a time, a file already open
// raises its window), new untitled documents with their numbered names, the recent files, and
// the list of open documents with their recovery copies, from which the next start reopens them
// after a crash or a quit. Main thread only.
class DocumentController {
 public:
  using Completion = std::function<void(bool succeeded)>;

  static constexpr std::size_t maximumRecentDocumentCount = 10;
  // Settings keys: the recent files (newest first) and the open documents ("path", "copy").
  static constexpr const char* recentDocumentsKey = "RecentDocuments";
  static constexpr const char* openDocumentsKey = "OpenDocuments";

  explicit DocumentController(DocumentControllerConfiguration configuration);
  virtual ~DocumentController();
  DocumentController(const DocumentController&) = delete;
  DocumentController& operator=(const DocumentController&) = delete;

  const DocumentControllerConfiguration& configuration() const { return configuration_; }
  DocumentDialogRunner& dialogs() const { return *configuration_.dialogs; }

  // --- Documents

  const std::vector<std::shared_ptr<Document>>& documents() const { return documents_; }
  // The open document of the file, compared by canonical path.
  std::shared_ptr<Document> documentForUrl(const std::filesystem::path& url) const;
  void addDocument(std::shared_ptr<Document> document);
  void removeDocument(Document& document);

  // --- Open

  // Shows the Open panel, or brings forward the one already on screen.
  void openDocument();
  QWidget* presentedOpenPanel() const { return presentedOpenPanel_; }
  // Opens and shows the file, or raises the window that already shows it. None when it could
  // not be read: the error was presented.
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

  std::vector<std::filesystem::path> recentDocumentUrls() const;
  void noteNewRecentDocumentUrl(const std::filesystem::path& url);
  void clearRecentDocuments();

  // --- Session

  // Reopens the documents listed when the last session ended: from their recovery copies
  // (edited, at their old location) or else from their files. The list is written anew.
  void reopenDocumentsOfLastSession();
  // Rewrites the list of open documents; an untitled document without a copy is not listed.
  void noteSessionChanged();
  // Closes every document in turn, asking about each edited one; stops at the first Cancel.
  // With `forQuit` the documents closed stay listed (without copies) to open at the next start.
  void closeAllDocuments(bool forQuit, Completion completion);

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
    std::optional<std::filesystem::path> path;
    std::optional<std::filesystem::path> copy;
  };
  std::vector<SessionEntry> readSessionEntries() const;
  void writeSessionEntries(const std::vector<SessionEntry>& entries);
  void closeNext(std::vector<std::shared_ptr<Document>> remaining, std::vector<SessionEntry> listed, bool forQuit,
                 Completion completion);

  DocumentControllerConfiguration configuration_;
  std::vector<std::shared_ptr<Document>> documents_;
  QPointer<QWidget> presentedOpenPanel_;
};

}  // namespace panewerk
