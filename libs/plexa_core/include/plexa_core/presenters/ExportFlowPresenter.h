#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/presenters/ExportFormat.h"
#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/ExportSheetPresenter.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/themes/Theme.h"
#include "reactive/Signal.h"

namespace plexa_core {

// Everything the application needs to write one export: the diagram and theme as they were when
// the sheet was committed, so later edits do not change the file being written.
struct ExportSaveRequest {
  ExportFormat format;
  ExportOptions options;
  plexa_model::Diagram diagram;
  plexa_model::Theme theme;
};

// Runs one export: the sheet, then (on commit) the save panel with a complete request. The
// application subscribes to the four signals, then calls `start()`; it presents and dismisses the
// sheet and runs the save panel as told, and lets the presenter go at the end of the flow. Owned by
// a shared pointer (the sheet's command reaches it weakly); main thread only, every signal sent
// synchronously from `start()` or from the sheet's command.
class ExportFlowPresenter : public std::enable_shared_from_this<ExportFlowPresenter> {
 public:
  ExportFlowPresenter(std::vector<ExportSheetFormat> orderedFormats, std::string systemVersionString,
                      std::shared_ptr<const DocumentStore> store,
                      std::shared_ptr<PreferencesRepository> preferencesRepository);
  ExportFlowPresenter(const ExportFlowPresenter&) = delete;
  ExportFlowPresenter& operator=(const ExportFlowPresenter&) = delete;

  // Makes the sheet and asks for it to be presented.
  void start();

  reactive::Signal<std::shared_ptr<ExportSheetPresenter>> wantsPresentSheetSignal();
  reactive::Signal<std::monostate> wantsDismissSheetSignal();
  reactive::Signal<ExportSaveRequest> wantsPresentSavePanelSignal();
  reactive::Signal<std::monostate> didEndExportFlowSignal();

 private:
  // Dismiss, then (on commit) the save panel, then the end of the flow.
  void handleSheetCommand(const ExportSheetCommand& command);
  ExportSaveRequest makeSaveRequest(const ExportSheetPaneSnapshot& snapshot) const;

  std::vector<ExportSheetFormat> orderedFormats_;
  std::string systemVersionString_;
  std::shared_ptr<const DocumentStore> store_;
  std::shared_ptr<PreferencesRepository> preferencesRepository_;
  // Each made on first use.
  std::optional<reactive::Pipe<std::shared_ptr<ExportSheetPresenter>>> presentSheetPipe_;
  std::optional<reactive::Pipe<std::monostate>> dismissSheetPipe_;
  std::optional<reactive::Pipe<ExportSaveRequest>> presentSavePanelPipe_;
  std::optional<reactive::Pipe<std::monostate>> endOfFlowPipe_;
};

}  // namespace plexa_core
