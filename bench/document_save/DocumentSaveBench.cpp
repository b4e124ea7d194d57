// Save of a document of about 10k objects through the application's document: the main thread's
// part (committing the interaction, taking the snapshot, handing it to the worker) apart from the
// worker's (serializing the snapshot and writing it through QSaveFile).
//
// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/documents/Document.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/PaletteCustomization.h"
#include "records/tree/RecordTree.h"
#include "support/RowDiagrams.h"

#include <QApplication>
#include <QSaveFile>
#include <QSettings>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "reactive/Scheduler.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace {

// Nothing may be asked during the benchmark.
class SilentDocumentDialogs final : public panewerk::DocumentDialogRunner {
 public:
  std::size_t runAlert(const panewerk::DocumentAlert&, QWidget*) override { std::abort(); }
  std::optional<std::filesystem::path> runSavePanel(const panewerk::DocumentSavePanel&, QWidget*) override {
    return std::nullopt;
  }
  QWidget* presentOpenPanel(const panewerk::DocumentOpenPanel&, OpenPanelAnswers) override { return nullptr; }
};

struct DocumentSaveSetup {
  std::filesystem::path folder;
  std::unique_ptr<plexa_app::DocumentController> controller;
  std::shared_ptr<plexa_app::Document> document;
  std::int64_t objectCount = 0;

  DocumentSaveSetup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char programName[] = "document_save_bench";
    static char* argv[] = {programName, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
    reactive::setMainQueueScheduler(std::make_shared<streamwerk::QtMainQueueScheduler>());

    std::string pattern = (std::filesystem::temp_directory_path() / "document-save-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    // The documents' error capturer opens the application's log file there, not in the home folder.
    setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    // About 5,000 elements, 4,750 relationships and half as many labels: 10k objects and more.
    plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(5000);
    objectCount = static_cast<std::int64_t>(diagram.allElementIdentifiers().size() +
                                            diagram.allRelationshipIdentifiers().size() +
                                            diagram.allRelationshipLabelIdentifiers().size());
    auto bytes = records::encodeRecordTree({{24}, plexa_model::DocumentContent(diagram).makeRecord()});
    std::ofstream(folder / "large.plexa", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));

    auto preferences =
        std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
    panewerk::DocumentControllerConfiguration configuration;
    configuration.settings =
        std::make_shared<QSettings>(QString::fromStdString((folder / "settings.ini").string()), QSettings::IniFormat);
    configuration.recoveryFolder = folder / "recovery";
    configuration.dialogs = std::make_shared<SilentDocumentDialogs>();
    controller = std::make_unique<plexa_app::DocumentController>(
        configuration,
        plexa_app::DocumentController::Services{
            preferences,
            std::make_shared<plexa_core::ReviewDialogTriggerer>(plexa_core::ReviewDialogTriggerThresholdChecker({100}),
                                                                preferences),
            {}});
    document = controller->openFile(folder / "large.plexa");
    QCoreApplication::processEvents();
    // The first save makes the canvas presenter, which the commit needs; a document window has
    // one from the start.
    edit();
    document->saveDocument();
    document->waitForPendingWrite();
  }
  ~DocumentSaveSetup() {
    document.reset();
    controller.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // One undoable edit, so that the store's diagram is no longer the last snapshot's.
  void edit() {
    const auto& store = document->presenter()->store();
    plexa_model::Palette before = plexa_model::palette(store->state().diagram);
    std::vector<plexa_model::ElementType> reversed(before.elementTypes().rbegin(), before.elementTypes().rend());
    plexa_model::PaletteCustomizationForwardSpecification forward(plexa_model::Palette(reversed, before.relationshipTypes()));
    store->dispatch(plexa_core::PaletteCustomizationAction{
        forward, plexa_model::computeBackwardPaletteCustomizationSpecification(store->state().diagram, forward)});
  }
};

DocumentSaveSetup& documentSaveSetup() {
  static DocumentSaveSetup* setup = new DocumentSaveSetup();
  return *setup;
}

// The main thread's part: saveDocument returns once the worker has the snapshot.
void BM_DocumentSave_MainThreadUntilSnapshot(benchmark::State& state) {
  DocumentSaveSetup& setup = documentSaveSetup();
  for (auto _ : state) {
    state.PauseTiming();
    setup.edit();
    state.ResumeTiming();
    setup.document->saveDocument();
    state.PauseTiming();
    setup.document->waitForPendingWrite();
    if (setup.document->isDocumentEdited()) state.SkipWithError("the save did not finish");
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(setup.objectCount);
}
// A fixed count: every iteration also waits, untimed, for the worker and edits again.
BENCHMARK(BM_DocumentSave_MainThreadUntilSnapshot)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(40);

// The worker's part: the snapshot serialized and written through QSaveFile.
void BM_DocumentSave_WorkerSerializeAndWrite(benchmark::State& state) {
  DocumentSaveSetup& setup = documentSaveSetup();
  const std::filesystem::path target = setup.folder / "worker.plexa";
  std::int64_t bytesWritten = 0;
  for (auto _ : state) {
    state.PauseTiming();
    setup.edit();
    plexa_core::DocumentPresenter::SavingSnapshot snapshot = setup.document->presenter()->makeSnapshotForSaving();
    state.ResumeTiming();
    auto bytes = plexa_core::DocumentPresenter::makeDataForSaving(snapshot);
    QSaveFile file(QString::fromStdString(target.string()));
    if (!bytes || !file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes->data()), static_cast<qint64>(bytes->size())) !=
            static_cast<qint64>(bytes->size()) ||
        !file.commit())
      state.SkipWithError("the write failed");
    bytesWritten = bytes ? static_cast<std::int64_t>(bytes->size()) : 0;
  }
  state.counters["objects"] = static_cast<double>(setup.objectCount);
  state.counters["fileBytes"] = static_cast<double>(bytesWritten);
}
BENCHMARK(BM_DocumentSave_WorkerSerializeAndWrite)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
