#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panewerk/document/DocumentController.h"
#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
class PreferencesRepository;
class ReviewDialogTriggerer;
}  // namespace plexa_core

namespace plexa_app {

class Document;

// The application's document controller: holds what every document's presenter shares (the
// preferences and the review prompt), makes every new document from a palette and refuses an
// untitled document that no palette configured. Main thread only.
class DocumentController final : public panewerk::DocumentController {
 public:
  struct Services {
    std::shared_ptr<plexa_core::PreferencesRepository> preferencesRepository;
    std::shared_ptr<plexa_core::ReviewDialogTriggerer> reviewDialogTriggerer;
    // Fills "Contact Support" of a failed upgrade; the mail hand-off joins later.
    UserErrorMailReporter userErrorMailReporter;
  };

  // The layer's settings, recovery folder and dialogs; type and file filter are the application's.
  DocumentController(panewerk::DocumentControllerConfiguration configuration, Services services);
  ~DocumentController() override;

  // "plexa/recovery" in the user's state folder (basewerk::userStateFolder); empty without one.
  static std::filesystem::path defaultRecoveryFolder();
  // The default recovery folder and the real dialogs; the settings are the application's
  // (ApplicationControllerServices::standard).
  static panewerk::DocumentControllerConfiguration standardConfiguration();
  // The application's document type name.
  static constexpr const char* documentTypeName = "app.plexa.diagram";

  const std::shared_ptr<plexa_core::PreferencesRepository>& preferencesRepository() const {
    return services_.preferencesRepository;
  }
  const std::shared_ptr<plexa_core::ReviewDialogTriggerer>& reviewDialogTriggerer() const {
    return services_.reviewDialogTriggerer;
  }
  const UserErrorMailReporter& userErrorMailReporter() const { return services_.userErrorMailReporter; }

  // Makes, configures with the palette and shows a new untitled document.
  std::shared_ptr<Document> createNewDocument(const plexa_model::Palette& palette);
  // Opens and shows a file, or raises the document that shows it; none when it did not open.
  std::shared_ptr<Document> openFile(const std::filesystem::path& path);
  // The files a second launch handed over: each opens, or its window comes forward, and the Open
  // dialog closes once one did. No file: the application comes forward (its active window, else
  // the newest document's, else the Open dialog).
  void openHandedOverFiles(const std::vector<std::filesystem::path>& files);

  // What the Open panel's New Document button does (the palette chooser, later).
  void setNewDocumentRequestHandler(std::function<void()> handler) { newDocumentRequestHandler_ = std::move(handler); }

 protected:
  std::shared_ptr<panewerk::Document> makeDocument() override;
  std::expected<std::shared_ptr<panewerk::Document>, panewerk::DocumentError> makeUntitledDocument(
      const std::string& typeName) override;
  void openPanelDidChooseNewDocument() override;

 private:
  Services services_;
  std::function<void(Document&)> untitledDocumentConfigurationHandler_;
  std::function<void()> newDocumentRequestHandler_;
};

}  // namespace plexa_app
