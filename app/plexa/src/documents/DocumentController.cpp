// The document first: it includes the core before Qt.
#include "plexa_app/documents/Document.h"
#include "plexa_app/documents/DocumentController.h"

#include <QApplication>
#include <QSettings>
#include <QWidget>

#include <cstdlib>
#include <utility>

#include "basewerk/UserStateFolder.h"
#include "plexa_app/documents/DocumentTexts.h"
#include "toolwerk/FatalError.h"

namespace plexa_app {

DocumentController::DocumentController(panewerk::DocumentControllerConfiguration configuration, Services services)
    : panewerk::DocumentController([&configuration] {
        panewerk::DocumentTexts texts = localizedDocumentTexts();
        configuration.documentType = documentTypeName;
        configuration.nameFilter = texts.nameFilter;
        configuration.newDocumentButtonTitle = texts.openPanelNewDocumentButton;
        return std::move(configuration);
      }()),
      services_(std::move(services)) {}

DocumentController::~DocumentController() = default;

std::filesystem::path DocumentController::defaultRecoveryFolder() {
  // Without a state folder of the user's, no copies are kept rather than kept where others reach them.
  const std::filesystem::path state = basewerk::userStateFolder();
  return state.empty() ? state : state / "plexa" / "recovery";
}

panewerk::DocumentControllerConfiguration DocumentController::standardConfiguration() {
  panewerk::DocumentControllerConfiguration configuration;
  configuration.recoveryFolder = defaultRecoveryFolder();
  configuration.dialogs = std::make_shared<panewerk::QtDocumentDialogRunner>();
  return configuration;
}

std::shared_ptr<panewerk::Document> DocumentController::makeDocument() { return std::make_shared<Document>(*this); }

std::expected<std::shared_ptr<panewerk::Document>, panewerk::DocumentError> DocumentController::makeUntitledDocument(
    const std::string& typeName) {
  auto made = panewerk::DocumentController::makeUntitledDocument(typeName);
  if (!made) return made;
  auto document = std::dynamic_pointer_cast<Document>(*made);
  if (!document) toolwerk::fatalError("New untitled documents have to be of type Document.");
  if (untitledDocumentConfigurationHandler_) untitledDocumentConfigurationHandler_(*document);
  if (document->initializationState().isBeingSetUp())
    toolwerk::fatalError("A new untitled document has to be configured with a palette.");
  return made;
}

std::shared_ptr<Document> DocumentController::createNewDocument(const plexa_model::Palette& palette) {
  untitledDocumentConfigurationHandler_ = [palette](Document& document) { document.configureNewDocument(palette); };
  std::shared_ptr<panewerk::Document> document = openUntitledDocumentAndDisplay();
  untitledDocumentConfigurationHandler_ = nullptr;
  return std::static_pointer_cast<Document>(document);
}

std::shared_ptr<Document> DocumentController::openFile(const std::filesystem::path& path) {
  return std::static_pointer_cast<Document>(openDocumentWithContentsOfUrl(path));
}

void DocumentController::openHandedOverFiles(const std::vector<std::filesystem::path>& files) {
  bool opened = false;
  for (const std::filesystem::path& file : files)
    if (openFile(file)) opened = true;
  if (opened) {
    if (QWidget* panel = presentedOpenPanel()) panel->close();
    return;
  }
  // Each file that did not open has shown its error.
  if (!files.empty()) return;
  if (QWidget* active = QApplication::activeWindow()) {
    active->raise();
    active->activateWindow();
  } else if (!documents().empty()) {
    documents().back()->showWindows();
  } else {
    openDocument();
  }
}

void DocumentController::openPanelDidChooseNewDocument() {
  if (newDocumentRequestHandler_) newDocumentRequestHandler_();
}

}  // namespace plexa_app
