// The document's export flow: the sheet, the save dialog and the file.

#include "plexa_app/documents/Document.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_app/export/DocumentExport.h"
#include "plexa_app/export/ExportSheet.h"
#include "plexa_core/presenters/ExportFlowPresenter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

#include <QMainWindow>

#include <system_error>
#include <utility>
#include <vector>

namespace plexa_app {

struct Document::ExportFlow {
  std::shared_ptr<plexa_core::ExportFlowPresenter> presenter;
  std::vector<reactive::ScopedDisposable> observations;
  QPointer<ExportSheetWindow> sheet;
};

ExportSheetWindow* Document::exportSheet() const { return exportFlow_ ? exportFlow_->sheet.data() : nullptr; }

std::string Document::suggestedExportFileName() const {
  if (fileUrl()) return fileUrl()->stem().string();
  return displayName();
}

void Document::exportDocument() {
  if (exportFlow_) return;
  presenter()->commitCanvasInteraction();
  QPointer<QMainWindow> window = documentWindow();
  if (!window) return;

  auto flow = std::make_shared<ExportFlow>();
  flow->presenter = presenter()->makeExportFlowPresenter();
  std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
  std::weak_ptr<ExportFlow> weakFlow = flow;
  flow->observations.emplace_back(flow->presenter->wantsPresentSheetSignal().observe(
      [window, weakFlow](const std::shared_ptr<plexa_core::ExportSheetPresenter>& sheetPresenter) {
        std::shared_ptr<ExportFlow> running = weakFlow.lock();
        if (!window || !running) return;
        auto* sheet = new ExportSheetWindow(sheetPresenter, window);
        running->sheet = sheet;
        sheet->open();
      }));
  flow->observations.emplace_back(
      flow->presenter->wantsPresentSavePanelSignal().observe([weakSelf](const plexa_core::ExportSaveRequest& request) {
        // After the flow has ended: the dialog runs on its own, and a new export may start meanwhile.
        reactive::mainQueueScheduler()->schedule([weakSelf, request] {
          if (auto self = std::static_pointer_cast<Document>(weakSelf.lock())) self->runExportSavePanel(request);
        });
      }));
  flow->observations.emplace_back(flow->presenter->wantsDismissSheetSignal().observe([weakFlow](std::monostate) {
    std::shared_ptr<ExportFlow> running = weakFlow.lock();
    if (!running || !running->sheet) return;
    running->sheet->dismiss();
    running->sheet->deleteLater();
  }));
  flow->observations.emplace_back(flow->presenter->didEndExportFlowSignal().observe([weakSelf](std::monostate) {
    if (auto self = std::static_pointer_cast<Document>(weakSelf.lock())) self->endExportFlow();
  }));
  flow->presenter->start();
  exportFlow_ = std::move(flow);
}

void Document::endExportFlow() {
  // Released a turn later: this runs inside the flow presenter's own signal.
  std::shared_ptr<ExportFlow> ended = std::exchange(exportFlow_, nullptr);
  if (ended) reactive::mainQueueScheduler()->schedule([ended] {});
}

void Document::runExportSavePanel(const plexa_core::ExportSaveRequest& request) {
  // The window as it is: a closed document makes none again.
  QWidget* window = this->window();
  if (!window) return;
  panewerk::DocumentSavePanel panel;
  panel.title = plexa_qt_shared::localizedString("exportPanel.savePanel.title", "Export");
  if (fileUrl()) panel.directory = fileUrl()->parent_path();
  panel.suggestedFileName = suggestedExportFileName();
  panel.nameFilter = exportNameFilter(request.format);
  panel.defaultSuffix = exportFileExtension(request.format);
  std::weak_ptr<panewerk::Document> weakSelf = weak_from_this();
  std::optional<std::filesystem::path> chosen = controller().dialogs().runSavePanel(panel, window);
  // The document may have closed while the dialog was open.
  auto self = std::static_pointer_cast<Document>(weakSelf.lock());
  if (!self || !chosen || !this->window()) return;

  const ExportTarget target = exportTarget(*chosen, request.format);
  if (target.extensionAdded && !mayWriteFileNamedByAddedSuffix(target.path)) return;

  std::expected<void, ExportFailure> written =
      writeExportFile(request, target.path, renderer(), textMeasurer(), plexa_qt_shared::localizedObjectStrings());
  if (!written) {
    if (written.error().kind == ExportFailure::Kind::exporter) {
      const ExportUserError error(written.error().description, documentController().userErrorMailReporter());
      error.attemptRecovery(controller().dialogs().runAlert(error.alert(), this->window()));
    } else {
      controller().dialogs().runAlert(exportWriteFailureAlert(target.path, written.error().description),
                                      this->window());
    }
    return;
  }
  presenter()->recordExportFromPanel();
}

}  // namespace plexa_app
