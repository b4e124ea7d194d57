#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/documents/Document.h"
#include "plexa_app/documents/DocumentController.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/PaletteCustomization.h"
#include "plexa_model/types/Palette.h"
#include "panewerk/document/test_support/ScriptedDocumentDialogRunner.h"
#include "records/tree/RecordTree.h"

#include <QCoreApplication>
#include <QRectF>
#include <QSettings>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"
#include "../AppTestSupport.h"

namespace plexa_test_paths {
extern const char* const samplesFolder;
}

namespace plexa_app_document_test {

using plexa_app::Document;
using plexa_app::DocumentController;

using ScriptedDocumentDialogs = panewerk::test_support::ScriptedDocumentDialogRunner;

inline std::vector<std::uint8_t> documentFileBytes(std::int64_t version, const plexa_model::Diagram& diagram) {
  auto bytes = records::encodeRecordTree({{version}, plexa_model::DocumentContent(diagram).makeRecord()});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// A diagram of the universal palette holding one box of its first element type per name, at the
// given grid frame, captioned with its name; no relationships.
struct BoxPlacement {
  std::string name;
  plexa_model::GridRect frame;
};
// With another palette, the boxes take its first element type.
inline plexa_model::Diagram boxesDiagram(const std::vector<BoxPlacement>& boxes,
                                         const plexa_model::Palette& palette = plexa_model::Palette::universal()) {
  plexa_model::Diagram diagram(palette);
  plexa_model::ObjectsInsertionSpecification insertion;
  if (boxes.empty()) return diagram;
  const auto type = palette.elementTypes().front().identifier;
  for (const BoxPlacement& box : boxes)
    insertion.elementSpecifications.emplace_back(
        plexa_model::Diagram::ElementIdentifier(box.name), type, plexa_model::ElementCaption(box.name),
        plexa_model::ElementGeometry(box.frame, plexa_model::SubGridSize(2, 1)), plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

inline std::vector<std::uint8_t> readDocumentFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeDocumentFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> elementTypeIdentifiers(const plexa_model::Diagram& diagram) {
  std::vector<std::string> identifiers;
  const plexa_model::Palette palette = plexa_model::palette(diagram);
  for (const plexa_model::ElementType& type : palette.elementTypes())
    identifiers.push_back(type.identifier.rawIdentifier());
  return identifiers;
}

// The view rectangle of an element's frame, at the document's current zoom.
inline QRectF elementViewFrame(Document& document, const plexa_model::Diagram::ElementIdentifier& element) {
  const auto& presenter = document.presenter();
  const plexa_core::DocumentState& state = presenter->store()->state();
  const plexa_model::GridRect frame = state.diagram.loadElement(element).geometry.frame;
  const float grid = state.canvasState.scale.gridSize();
  const vellox::Point origin = presenter->canvasViewPresenter()->currentGeometryProperty().value().boundingRectOrigin;
  return QRectF(origin.x + grid * float(frame.x().value), origin.y + grid * float(frame.y().value),
                grid * float(frame.width().value), grid * float(frame.height().value));
}

// The real event loop, a temporary folder for files, settings and copies, scripted dialogs.
class DocumentsTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void TearDown() override {
    controllerHolder.reset();
    QCoreApplication::processEvents();
    QtEventLoopTest::TearDown();
  }

  DocumentController& controller() {
    if (!controllerHolder) {
      panewerk::DocumentControllerConfiguration configuration;
      configuration.settings = std::make_shared<QSettings>(
          QString::fromStdString((folder.path() / "settings.ini").string()), QSettings::IniFormat);
      configuration.recoveryFolder = folder.path() / "recovery";
      configuration.dialogs = dialogs;
      configuration.fileWriteCalls = fileWriteCalls;
      configuration.syncSettings = syncSettings;
      controllerHolder = std::make_unique<DocumentController>(
          configuration, DocumentController::Services{preferences, triggerer, [this](const std::string& details) {
                                                        mails.push_back(details);
                                                      }});
    }
    return *controllerHolder;
  }

  std::filesystem::path sampleCopy(const std::string& name = "flowchart.plexa") {
    std::filesystem::path copy = folder.path() / name;
    std::filesystem::copy_file(std::filesystem::path(plexa_test_paths::samplesFolder) / "flowchart.plexa", copy,
                               std::filesystem::copy_options::overwrite_existing);
    return copy;
  }
  std::filesystem::path file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    writeDocumentFileBytes(folder.path() / name, bytes);
    return folder.path() / name;
  }

  // One undoable edit: the element types in reverse order.
  static void reverseElementTypes(Document& document) {
    const auto& store = document.presenter()->store();
    plexa_model::Palette before = plexa_model::palette(store->state().diagram);
    std::vector<plexa_model::ElementType> reversed(before.elementTypes().rbegin(), before.elementTypes().rend());
    plexa_model::PaletteCustomizationForwardSpecification forward(plexa_model::Palette(reversed, before.relationshipTypes()));
    store->dispatch(plexa_core::PaletteCustomizationAction{
        forward, plexa_model::computeBackwardPaletteCustomizationSpecification(store->state().diagram, forward)});
  }
  static bool isModified(Document& document) { return document.window()->isWindowModified(); }

  plexa_app_test::TemporaryFolder folder;
  // The documents' error capturer opens the application's log file there, never in the home folder.
  plexa_app_test::EnvironmentVariableScope stateHome{"XDG_STATE_HOME", (folder.path() / "state").string()};
  std::shared_ptr<ScriptedDocumentDialogs> dialogs = std::make_shared<ScriptedDocumentDialogs>();
  std::shared_ptr<plexa_core::PreferencesRepository> preferences =
      std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  std::shared_ptr<plexa_core::ReviewDialogTriggerer> triggerer = std::make_shared<plexa_core::ReviewDialogTriggerer>(
      plexa_core::ReviewDialogTriggerThresholdChecker({100}), preferences);
  std::vector<std::string> mails;
  // Under the documents' writes, set before the controller is made: a test holds a sync there.
  basewerk::FileWriteCalls fileWriteCalls = basewerk::FileWriteCalls::system();
  // How the settings writer syncs the file (QSettings::sync when empty), set before the controller is made.
  std::function<void(QSettings&)> syncSettings;
  std::unique_ptr<DocumentController> controllerHolder;
};

}  // namespace plexa_app_document_test
