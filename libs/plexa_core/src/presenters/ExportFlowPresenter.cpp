#include "plexa_core/presenters/ExportFlowPresenter.h"

#include <utility>

#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

template <class T>
reactive::Signal<T> exportFlowSignal(std::optional<reactive::Pipe<T>>& pipe) {
  if (!pipe) pipe = reactive::Signal<T>::pipe();
  return pipe->output;
}

template <class T>
void sendOnExportFlowPipe(std::optional<reactive::Pipe<T>>& pipe, const T& value) {
  if (!pipe) pipe = reactive::Signal<T>::pipe();
  pipe->input.send(value);
}

}  // namespace

ExportFlowPresenter::ExportFlowPresenter(std::vector<ExportSheetFormat> orderedFormats, std::string systemVersionString,
                                         std::shared_ptr<const DocumentStore> store,
                                         std::shared_ptr<PreferencesRepository> preferencesRepository)
    : orderedFormats_(std::move(orderedFormats)),
      systemVersionString_(std::move(systemVersionString)),
      store_(std::move(store)),
      preferencesRepository_(std::move(preferencesRepository)) {}

void ExportFlowPresenter::start() {
  std::weak_ptr<ExportFlowPresenter> self = weak_from_this();
  toolwerk::precondition(!self.expired(), "An export flow presenter is owned by a shared pointer");
  auto sheet = std::make_shared<ExportSheetPresenter>(orderedFormats_, systemVersionString_, preferencesRepository_);
  sheet->didPerformCommandCallback = [self](const ExportSheetCommand& command) {
    if (std::shared_ptr<ExportFlowPresenter> flow = self.lock()) flow->handleSheetCommand(command);
  };
  sendOnExportFlowPipe(presentSheetPipe_, sheet);
}

reactive::Signal<std::shared_ptr<ExportSheetPresenter>> ExportFlowPresenter::wantsPresentSheetSignal() {
  return exportFlowSignal(presentSheetPipe_);
}

reactive::Signal<std::monostate> ExportFlowPresenter::wantsDismissSheetSignal() {
  return exportFlowSignal(dismissSheetPipe_);
}

reactive::Signal<ExportSaveRequest> ExportFlowPresenter::wantsPresentSavePanelSignal() {
  return exportFlowSignal(presentSavePanelPipe_);
}

reactive::Signal<std::monostate> ExportFlowPresenter::didEndExportFlowSignal() { return exportFlowSignal(endOfFlowPipe_); }

void ExportFlowPresenter::handleSheetCommand(const ExportSheetCommand& command) {
  // An observer may let this presenter go while it is told.
  std::shared_ptr<ExportFlowPresenter> keepAlive = shared_from_this();
  sendOnExportFlowPipe(dismissSheetPipe_, std::monostate{});
  if (const ExportSheetCommand::Commit* commit = command.getIf<ExportSheetCommand::Commit>())
    sendOnExportFlowPipe(presentSavePanelPipe_, makeSaveRequest(commit->snapshot));
  sendOnExportFlowPipe(endOfFlowPipe_, std::monostate{});
}

ExportSaveRequest ExportFlowPresenter::makeSaveRequest(const ExportSheetPaneSnapshot& snapshot) const {
  // A PDF never has a transparent background.
  ExportFormat format = ExportFormat::pdf;
  ExportOptions options = ExportOptions::forExport(false, false);
  if (const ExportSheetImagePaneState* image = snapshot.getIf<ExportSheetImagePaneState>()) {
    format = ExportFormat::png;
    options = ExportOptions::forExport(image->showGrid, image->transparentBackground);
  } else if (const ExportSheetPDFPaneState* pdf = snapshot.getIf<ExportSheetPDFPaneState>()) {
    options = ExportOptions::forExport(pdf->showGrid, false);
  }
  // One read of the state; the diagram's copy shares its storage until either side changes.
  const DocumentState& state = store_->state();
  return ExportSaveRequest{format, options, state.diagram, state.theme};
}

}  // namespace plexa_core
