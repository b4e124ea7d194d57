#include "DocumentTestSupport.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <mutex>
#include <ranges>

#include <QAction>
#include <QMainWindow>
#include <QToolBar>

#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_app_document_test {

namespace {

std::size_t storedElementCount(Document& document) {
  return static_cast<std::size_t>(std::ranges::distance(document.presenter()->store()->state().diagram.allElements()));
}

}  // namespace

TEST_F(DocumentsTest, ACurrentFormatFileOpensUneditedAndAgainRaisesTheSameDocument) {
  std::filesystem::path path = sampleCopy();
  std::shared_ptr<Document> document = controller().openFile(path);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->initializationState(), plexa_app::DocumentInitializationState::initializedFromURL());
  EXPECT_EQ(document->window()->windowTitle(), "flowchart.plexa[*]");
  EXPECT_FALSE(isModified(*document));
  EXPECT_TRUE(document->window()->isVisible());
  // The content reaches the store one turn later.
  EXPECT_EQ(storedElementCount(*document), 0u);
  QCoreApplication::processEvents();
  EXPECT_GT(storedElementCount(*document), 0u);
  EXPECT_FALSE(isModified(*document));

  EXPECT_EQ(controller().openFile(folder.path() / "." / "flowchart.plexa"), document);
  EXPECT_EQ(controller().documents().size(), 1u);
  EXPECT_TRUE(dialogs->alerts.empty());
  EXPECT_EQ(controller().recentDocumentUrls(), std::vector<std::filesystem::path>{path});
}

TEST_F(DocumentsTest, NewDocumentsAreNumberedUneditedAndEachHasItsPalette) {
  std::shared_ptr<Document> first = controller().createNewDocument(plexa_model::Palette::universal());
  std::shared_ptr<Document> second = controller().createNewDocument(plexa_model::Palette::grayscale());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->window()->windowTitle(), "Untitled Diagram[*]");
  EXPECT_EQ(second->window()->windowTitle(), "Untitled Diagram 2[*]");
  for (Document* document : {first.get(), second.get()}) {
    EXPECT_FALSE(isModified(*document));
    EXPECT_EQ(document->initializationState(), plexa_app::DocumentInitializationState::initializedUntitled(true));
  }
  EXPECT_EQ(elementTypeIdentifiers(first->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::universal())));
  EXPECT_EQ(elementTypeIdentifiers(second->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::grayscale())));
}

TEST_F(DocumentsTest, AnOlderFileAsksBeforeTheUpgradeAndIsEditedOnceAfterIt) {
  const plexa_model::Diagram diagram(plexa_model::Palette::universal());
  std::filesystem::path path = file("old.plexa", documentFileBytes(23, diagram));
  dialogs->alertAnswers = {0};
  std::shared_ptr<Document> document = controller().openFile(path);
  ASSERT_TRUE(document);
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "Would you like to upgrade this document?");
  EXPECT_EQ(dialogs->alerts[0].buttons, (std::vector<std::string>{"Upgrade", "Cancel"}));
  EXPECT_FALSE(isModified(*document));
  QCoreApplication::processEvents();
  EXPECT_TRUE(isModified(*document));
  EXPECT_EQ(document->changeTracker().changeCount(), 1);

  bool saved = false;
  document->saveDocument([&](bool done) { saved = done; });
  document->waitForPendingWrite();
  EXPECT_TRUE(saved);
  EXPECT_FALSE(isModified(*document));
  auto tree = records::decodeRecordTree(readDocumentFileBytes(path));
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(tree->header.schemaVersion.number, 24);
}

TEST_F(DocumentsTest, TheUpgradeQuestionStandsOnAWindowNamedAfterTheFile) {
  std::filesystem::path path = file("v23.plexa", documentFileBytes(23, plexa_model::Diagram(plexa_model::Palette::universal())));
  dialogs->alertAnswers = {0};
  std::shared_ptr<Document> document = controller().openFile(path);
  ASSERT_TRUE(document);
  EXPECT_EQ(dialogs->alertWindowTitles, std::vector<std::string>{"v23.plexa[*]"});
  EXPECT_EQ(document->window()->windowTitle(), "v23.plexa[*]");
}

TEST_F(DocumentsTest, ACancelledUpgradeClosesTheDocumentOnTheNextTurnSilently) {
  std::filesystem::path path =
      file("old.plexa", documentFileBytes(23, plexa_model::Diagram(plexa_model::Palette::universal())));
  dialogs->alertAnswers = {1};
  std::shared_ptr<Document> document = controller().openFile(path);
  ASSERT_TRUE(document);
  EXPECT_EQ(controller().documents().size(), 1u);
  QCoreApplication::processEvents();
  EXPECT_TRUE(controller().documents().empty());
  EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST_F(DocumentsTest, UnreadableFilesShowTheirLoadErrorAndLeaveNoDocument) {
  dialogs->alertAnswers = {0};
  std::vector<std::uint8_t> randomBytes{0x13, 0x9f, 0x00, 0x42, 0xee, 0x07, 0x61, 0xd2, 0x5a};
  EXPECT_EQ(controller().openFile(file("Überblick.plexa", randomBytes)), nullptr);
  EXPECT_TRUE(controller().documents().empty());
  ASSERT_EQ(dialogs->alerts.size(), 1u);
  EXPECT_EQ(dialogs->alerts[0].message, "“Überblick.plexa” couldn’t be opened because it isn’t in the correct format.");
  EXPECT_EQ(dialogs->alerts[0].informativeText, "The document might be corrupted, truncated, or in an unexpected format.");
  EXPECT_TRUE(dialogs->alerts[0].buttons.empty());

  // A version-1 file whose diagram is no record: its first migration step throws.
  auto failing = records::encodeRecordTree({{1}, records::Record{{"diagram", 5}}});
  ASSERT_TRUE(failing.has_value());
  dialogs->alertAnswers = {0, 0};  // Upgrade, then Contact Support
  EXPECT_EQ(controller().openFile(file("failing.plexa", *failing)), nullptr);
  ASSERT_EQ(dialogs->alerts.size(), 3u);
  EXPECT_EQ(dialogs->alerts[2].message, "An unexpected error occurred while upgrading the document.");
  EXPECT_EQ(dialogs->alerts[2].buttons, (std::vector<std::string>{"Contact Support", "Close Document"}));
  EXPECT_TRUE(mails.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_NE(mails[0].find("org.plexa.Plexa.DocumentLoadUserError 5"), std::string::npos) << mails[0];
  EXPECT_TRUE(controller().documents().empty());
}

TEST(DocumentLoadUserErrorTest, CodesTextsAndRecoveryFollowTheCase) {
  using plexa_core::DocumentLoadError;
  struct Case {
    DocumentLoadError error;
    std::int64_t code;
    std::string message;
    std::size_t optionCount;
  };
  const std::vector<Case> cases{
      {DocumentLoadError::corruptedData(), 1,
       "“Plan é.plexa” couldn’t be opened because it isn’t in the correct format.", 0},
      {DocumentLoadError::createdWithNewerAppVersion(), 2,
       "“Plan é.plexa” couldn’t be opened because it was saved with a newer version of Plexa.", 0},
      {DocumentLoadError::upgradeNotPossible(), 3, "“Plan é.plexa” couldn’t be opened because its format is outdated.", 0},
      {DocumentLoadError::upgradeCancelled(), 4, "", 0},
      {DocumentLoadError::upgradeFailed(records::RecordTreeUnderlyingError::of(1)), 5,
       "An unexpected error occurred while upgrading the document.", 2},
  };
  for (const Case& each : cases) {
    int closes = 0;
    plexa_app::DocumentLoadUserError error(each.error, "Plan é.plexa", [&closes] { ++closes; });
    EXPECT_EQ(error.errorCode(), each.code) << each.message;
    EXPECT_EQ(error.errorDescription(), each.message);
    EXPECT_EQ(error.recoveryOptions().size(), each.optionCount);
    EXPECT_EQ(plexa_app::DocumentLoadUserError::errorDomain(), "org.plexa.Plexa.DocumentLoadUserError");
    // Only a failed upgrade recovers, and either option closes.
    EXPECT_EQ(error.attemptRecovery(1), each.optionCount > 0);
    EXPECT_EQ(closes, each.optionCount > 0 ? 1 : 0);
    EXPECT_EQ(error.documentError().code, each.code);
  }
}

TEST_F(DocumentsTest, OnlyTheHistoryMovesTheModifiedMark) {
  std::shared_ptr<Document> document = controller().openFile(sampleCopy());
  QCoreApplication::processEvents();
  const auto& store = document->presenter()->store();
  store->dispatch(plexa_core::SelectionAction::set(plexa_core::CanvasSelection::ofElements(
      std::vector<plexa_model::Diagram::ElementIdentifier>{store->state().diagram.allElements().begin()->identifier})));
  EXPECT_FALSE(isModified(*document));
  reverseElementTypes(*document);
  EXPECT_TRUE(isModified(*document));
  store->dispatch(plexa_core::DocumentAction::undo());
  EXPECT_FALSE(isModified(*document));
  store->dispatch(plexa_core::DocumentAction::redo());
  EXPECT_TRUE(isModified(*document));
  document->saveDocument();
  document->waitForPendingWrite();
  EXPECT_FALSE(isModified(*document));
  store->dispatch(plexa_core::DocumentAction::undo());
  EXPECT_TRUE(isModified(*document));

  // An edit while the snapshot is written keeps the mark.
  document->saveDocument();
  reverseElementTypes(*document);
  document->waitForPendingWrite();
  EXPECT_TRUE(isModified(*document));
  EXPECT_FALSE(dialogs->alerts.size());
}

TEST_F(DocumentsTest, ACancelledCloseKeepsTheDocumentAndARevertThenUpgradesWithoutAsking) {
  std::filesystem::path path =
      file("old.plexa", documentFileBytes(23, plexa_model::Diagram(plexa_model::Palette::universal())));
  dialogs->alertAnswers = {0};
  std::shared_ptr<Document> document = controller().openFile(path);
  QCoreApplication::processEvents();
  const std::vector<std::string> fileOrder = elementTypeIdentifiers(document->presenter()->store()->state().diagram);
  reverseElementTypes(*document);

  dialogs->alertAnswers = {2};  // Cancel
  bool closed = true;
  document->performClose([&](bool did) { closed = did; });
  EXPECT_FALSE(closed);
  EXPECT_FALSE(document->isClosing());
  EXPECT_EQ(dialogs->alerts.back().buttons, (std::vector<std::string>{"Save", "Don’t Save", "Cancel"}));
  EXPECT_EQ(controller().documents().size(), 1u);

  dialogs->alertAnswers = {0};  // Revert; no upgrade question follows
  const std::size_t asked = dialogs->alerts.size();
  document->revertDocumentToSaved();
  EXPECT_EQ(dialogs->alerts.size(), asked + 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram), fileOrder);
}

TEST_F(DocumentsTest, AfterACrashTheDocumentReopensFromItsCopyEditedButANeverSavedUntitledOneDoesNot) {
  std::filesystem::path path = sampleCopy();
  std::vector<std::string> editedOrder;
  {
    std::shared_ptr<Document> document = controller().openFile(path);
    QCoreApplication::processEvents();
    reverseElementTypes(*document);
    editedOrder = elementTypeIdentifiers(document->presenter()->store()->state().diagram);
    document->writeRecoveryCopy();
    document->waitForPendingWrite();
    ASSERT_TRUE(document->recoveryCopy());
    std::shared_ptr<Document> untitled = controller().createNewDocument(plexa_model::Palette::universal());
    reverseElementTypes(*untitled);
  }
  controllerHolder.reset();  // the crash: nothing is closed

  controller().reopenDocumentsOfLastSession();
  ASSERT_EQ(controller().documents().size(), 1u);
  auto reopened = std::static_pointer_cast<Document>(controller().documents()[0]);
  EXPECT_EQ(reopened->fileUrl(), path);
  EXPECT_TRUE(isModified(*reopened));
  QCoreApplication::processEvents();
  EXPECT_EQ(elementTypeIdentifiers(reopened->presenter()->store()->state().diagram), editedOrder);
}

TEST_F(DocumentsTest, SaveAndCloseWriteTheResultOfADragStillRunning) {
  // One element at grid (0, 0), 6 by 4 units: canvas (0, 0)-(108, 72).
  plexa_model::Diagram diagram(plexa_model::Palette::universal());
  plexa_model::ObjectsInsertionSpecification insertion;
  const plexa_model::Diagram::ElementIdentifier element("e0");
  insertion.elementSpecifications.emplace_back(
      element, plexa_model::Palette::universal().elementTypes().front().identifier, plexa_model::ElementCaption("Box"),
      plexa_model::ElementGeometry(plexa_model::GridRect(0, 0, 6, 4), plexa_model::SubGridSize(2, 1)),
      plexa_model::InsertionMode::append());
  plexa_model::insertObjects(diagram, insertion);

  struct Case {
    const char* name;
    bool throughClose;
  };
  for (const Case& each : {Case{"save", false}, Case{"close", true}}) {
    SCOPED_TRACE(each.name);
    std::filesystem::path path = file(std::string(each.name) + ".plexa", documentFileBytes(24, diagram));
    std::shared_ptr<Document> document = controller().openFile(path);
    QCoreApplication::processEvents();
    const auto& canvas = document->presenter()->canvasViewPresenter();
    const vellox::Point origin = canvas->currentGeometryProperty().value().boundingRectOrigin;
    const auto atCanvas = [&origin](float x, float y) { return vellox::Point(origin.x + x, origin.y + y); };
    canvas->handleEvent(plexa_core::LeftMouseDownEvent(atCanvas(50, 36), plexa_core::ModifierFlags(), 1));
    canvas->handleEvent(plexa_core::LeftMouseDraggedEvent(atCanvas(52, 36), plexa_core::ModifierFlags()));
    canvas->handleEvent(plexa_core::LeftMouseDraggedEvent(atCanvas(88, 36), plexa_core::ModifierFlags()));
    // Mid-drag nothing is edited yet.
    EXPECT_FALSE(isModified(*document));

    if (each.throughClose) {
      dialogs->alertAnswers = {0};  // Save
      bool closed = false;
      document->performClose([&](bool did) { closed = did; });
      document->waitForPendingWrite();
      EXPECT_TRUE(closed);
    } else {
      document->saveDocument();
      document->waitForPendingWrite();
      EXPECT_FALSE(isModified(*document));
    }
    auto content = plexa_model::DocumentSerializer().deserialize(readDocumentFileBytes(path), false);
    ASSERT_TRUE(content.has_value());
    EXPECT_EQ(content->diagram.loadElement(element).geometry.frame.origin, plexa_model::GridPoint(2, 0));
  }
}

// Close, then Save, on a slow disk: until the save is written the document window takes nothing.
// Its canvas and toolbar are disabled, and the document's own commands (Save As, Duplicate, from a
// menu of another window or a shortcut that got through) are off and do nothing; what the close
// saved is what the file holds when the window goes.
TEST_F(DocumentsTest, ACloseSaveHeldOnTheDiskLeavesTheWindowNothingToTake) {
  std::promise<void> reached;
  std::once_flag reachedOnce;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  fileWriteCalls.sync = [&reached, &reachedOnce, released](int descriptor) {
    std::call_once(reachedOnce, [&reached] { reached.set_value(); });
    released.wait_for(std::chrono::seconds(20));
    return ::fsync(descriptor);
  };
  const std::filesystem::path path = sampleCopy();
  std::shared_ptr<Document> document = controller().openFile(path);
  QCoreApplication::processEvents();
  const auto firstTypeSaved =
      plexa_model::palette(document->presenter()->store()->state().diagram).elementTypes().front().identifier;
  reverseElementTypes(*document);
  // The element types in reverse order: the first is another.
  const auto firstTypeEdited =
      plexa_model::palette(document->presenter()->store()->state().diagram).elementTypes().front().identifier;
  ASSERT_FALSE(firstTypeEdited == firstTypeSaved);

  dialogs->alertAnswers = {0};  // Save
  std::optional<bool> closed;
  document->performClose([&closed](bool did) { closed = did; });
  ASSERT_EQ(reached.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  QMainWindow* window = document->documentWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->centralWidget()->isEnabled());
  for (QToolBar* toolbar : window->findChildren<QToolBar*>()) EXPECT_FALSE(toolbar->isEnabled());
  for (const char* name : {"saveDocumentAs:", "duplicateDocument:", "revertDocumentToSaved:", "export:"}) {
    SCOPED_TRACE(name);
    QAction action;
    EXPECT_FALSE(document->validateCommand(plexa_app::Command{name, 0, {}}, action));
    document->performCommand(plexa_app::Command{name, 0, {}});
  }
  EXPECT_TRUE(dialogs->savePanels.empty());
  EXPECT_FALSE(document->isExportFlowRunning());
  EXPECT_EQ(controller().documents().size(), 1u);
  EXPECT_FALSE(closed.has_value());

  release.set_value();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!closed && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  EXPECT_EQ(closed, true);
  EXPECT_TRUE(controller().documents().empty());
  auto content = plexa_model::DocumentSerializer().deserialize(readDocumentFileBytes(path), false);
  ASSERT_TRUE(content.has_value());
  EXPECT_TRUE(plexa_model::palette(content->diagram).elementTypes().front().identifier == firstTypeEdited);
}

TEST_F(DocumentsTest, DuplicateMakesAnEditedUntitledCopy) {
  std::shared_ptr<Document> document = controller().openFile(sampleCopy());
  QCoreApplication::processEvents();
  document->duplicateDocumentAction();
  ASSERT_EQ(controller().documents().size(), 2u);
  auto copy = std::static_pointer_cast<Document>(controller().documents()[1]);
  EXPECT_EQ(copy->fileUrl(), std::nullopt);
  EXPECT_EQ(copy->window()->windowTitle(), "Untitled Diagram[*]");
  EXPECT_TRUE(isModified(*copy));
  QCoreApplication::processEvents();
  EXPECT_EQ(storedElementCount(*copy), storedElementCount(*document));
}

}  // namespace plexa_app_document_test

namespace plexa_app_document_test {

TEST(DocumentControllerRecoveryFolderTest, UnderTheStateHomeElseUnderHome) {
  struct Case {
    std::optional<std::string> stateHome;
    std::string expected;
  };
  plexa_app_test::EnvironmentVariableScope home("HOME", "/home/someone");
  for (const Case& each : {Case{"/var/state", "/var/state/plexa/recovery"},
                           Case{std::nullopt, "/home/someone/.local/state/plexa/recovery"},
                           // A relative value is ignored, as the XDG rules say.
                           Case{"relative", "/home/someone/.local/state/plexa/recovery"}}) {
    plexa_app_test::EnvironmentVariableScope stateHome("XDG_STATE_HOME", each.stateHome);
    EXPECT_EQ(DocumentController::defaultRecoveryFolder(), std::filesystem::path(each.expected));
  }
}

TEST(DocumentControllerRecoveryFolderTest, WithoutAnAbsoluteHomeUnderTheHomeOfTheUsersEntry) {
  const struct passwd* entry = ::getpwuid(::geteuid());
  ASSERT_TRUE(entry);
  plexa_app_test::EnvironmentVariableScope stateHome("XDG_STATE_HOME", std::nullopt);
  for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("relative")}) {
    plexa_app_test::EnvironmentVariableScope home("HOME", value);
    EXPECT_EQ(DocumentController::defaultRecoveryFolder(),
              std::filesystem::path(entry->pw_dir) / ".local" / "state" / "plexa" / "recovery");
  }
}

}  // namespace plexa_app_document_test
