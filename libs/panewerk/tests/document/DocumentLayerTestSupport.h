#pragma once

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../PanewerkTestEnvironment.h"
#include "panewerk/document/Document.h"
#include "panewerk/document/DocumentController.h"
#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/document/test_support/ScriptedDocumentDialogRunner.h"

namespace panewerk_document_layer_test {

using ScriptedDialogRunner = panewerk::test_support::ScriptedDocumentDialogRunner;

// Run by every text document's read once its file is open, before the bytes are taken in.
inline std::function<void()> whileATextDocumentIsRead;

// A document whose content is a line of text; "!" in a file fails the read. Its write job
// copies the text on the main thread, as a snapshot must.
class TextDocument final : public panewerk::Document {
 public:
  using Document::Document;
  ~TextDocument() override { waitForPendingWrite(); }

  std::string text;
  std::vector<std::string> calls;
  // Run by each write on its worker, after the save's check and before the file is written.
  std::function<void()> whileWriting;

  void edit(const std::string& newText) {
    text = newText;
    updateChangeCount(panewerk::DocumentChangeKind::done);
  }

 protected:
  Result readFromData(std::span<const std::uint8_t> bytes, const std::filesystem::path& contentsUrl,
                      const std::string&) override {
    if (whileATextDocumentIsRead) whileATextDocumentIsRead();
    std::string read(bytes.begin(), bytes.end());
    if (read.find('!') != std::string::npos)
      return std::unexpected(
          panewerk::DocumentError{"test", 7, "unreadable " + nameOfContents(contentsUrl), "a damaged line",
                                                          {"Retry", "Close"}, {}});
    text = read;
    calls.push_back("read " + read);
    return {};
  }
  std::expected<WriteJob, panewerk::DocumentError> makeWriteJob(panewerk::DocumentSaveOperation) override {
    calls.push_back("snapshot " + text);
    return [snapshot = text, whileWriting = whileWriting]() -> std::expected<Bytes, panewerk::DocumentError> {
      if (whileWriting) whileWriting();
      return Bytes(snapshot.begin(), snapshot.end());
    };
  }
  void commitPendingEdits() override { calls.push_back("commit"); }
  // A window with its content inside, as a document window has.
  QWidget* makeWindow() override {
    auto* window = new QWidget();
    (new QWidget(window))->setObjectName("content");
    return window;
  }
};

class TextDocumentController final : public panewerk::DocumentController {
 public:
  using DocumentController::DocumentController;
  int newDocumentChoices = 0;

  std::shared_ptr<TextDocument> open(const std::filesystem::path& path) {
    return std::static_pointer_cast<TextDocument>(openDocumentWithContentsOfUrl(path));
  }
  std::shared_ptr<TextDocument> makeNew() {
    return std::static_pointer_cast<TextDocument>(openUntitledDocumentAndDisplay());
  }

 protected:
  std::shared_ptr<panewerk::Document> makeDocument() override {
    panewerk::DocumentTexts texts;
    texts.draftName = "Untitled Text";
    texts.nameFilter = "Text (*.txt)";
    texts.fileSuffix = "txt";
    return std::make_shared<TextDocument>(*this, texts);
  }
  void openPanelDidChooseNewDocument() override { ++newDocumentChoices; }
};

// Syncs to disk held from `hold` until `release`, as on a slow disk or a network folder; never for
// ever, should the main thread wait on a held one after all (then `gaveUp`).
struct HeldSyncs {
  std::mutex mutex;
  std::condition_variable changed;
  bool holding = false;
  bool held = false;
  bool released = false;
  bool gaveUp = false;

  // Where a sync starts: waits there while held.
  void passBy() {
    std::unique_lock lock(mutex);
    if (!holding || released) return;
    held = true;
    changed.notify_all();
    gaveUp = !changed.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
  }
  // The sync of a document's writes.
  std::function<int(int)> fileSync() {
    return [this](int descriptor) {
      passBy();
      return ::fsync(descriptor);
    };
  }
  void hold() {
    std::lock_guard lock(mutex);
    holding = true;
    held = released = false;
  }
  void waitUntilHeld() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return held; });
  }
  void release() {
    std::lock_guard lock(mutex);
    released = true;
    changed.notify_all();
  }
};

// Runs the main thread's event loop, as the application does, until `done`; false when it did
// not come within 20 s.
inline bool deliverQueuedCallsUntil(const std::function<bool()>& done) {
  bool timedOut = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&timedOut] { timedOut = true; });
  guard.start(20'000);
  while (!done() && !timedOut) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return !timedOut;
}

inline std::string readDocumentLayerFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeDocumentLayerFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A temporary folder with a settings file, a recovery folder and scripted dialogs.
class DocumentLayerTest : public panewerk_test::QtTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "panewerk-document-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // The user's state folder, where saves into a file itself keep their journals: apart from the
    // documents' folder, which then shows only what a save left there.
    std::string statePattern = (std::filesystem::temp_directory_path() / "panewerk-state-XXXXXX").string();
    ASSERT_NE(mkdtemp(statePattern.data()), nullptr);
    state = statePattern;
    if (const char* before = std::getenv("XDG_STATE_HOME")) stateHomeBefore = before;
    setenv("XDG_STATE_HOME", state.c_str(), 1);
  }
  void TearDown() override {
    controllerHolder.reset();
    if (stateHomeBefore)
      setenv("XDG_STATE_HOME", stateHomeBefore->c_str(), 1);
    else
      unsetenv("XDG_STATE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::remove_all(state, ignored);
  }
  std::filesystem::path journals() const { return state / "plexa" / "journals"; }

  panewerk::DocumentControllerConfiguration configuration() {
    panewerk::DocumentControllerConfiguration configuration;
    configuration.settings =
        std::make_shared<QSettings>(QString::fromStdString((folder / "settings.ini").string()), QSettings::IniFormat);
    configuration.recoveryFolder = folder / "recovery";
    configuration.dialogs = dialogs;
    configuration.documentType = "text";
    configuration.nameFilter = "Text (*.txt)";
    configuration.newDocumentButtonTitle = "New Document";
    // The journals stay in the state folder, the default one (XDG_STATE_HOME is set above).
    return configuration;
  }
  TextDocumentController& controller() {
    if (!controllerHolder) controllerHolder = std::make_unique<TextDocumentController>(configuration());
    return *controllerHolder;
  }
  // A new controller whose documents' writes sync through `syncs`, which a test holds.
  void useControllerWithHeldSyncs(HeldSyncs& syncs) {
    controllerHolder.reset();
    auto configured = configuration();
    configured.fileWriteCalls.sync = syncs.fileSync();
    controllerHolder = std::make_unique<TextDocumentController>(configured);
  }
  // Another application over the same settings and recovery folder.
  std::unique_ptr<TextDocumentController> anotherController() {
    return std::make_unique<TextDocumentController>(configuration());
  }
  std::filesystem::path file(const std::string& name, const std::string& text) {
    writeDocumentLayerFile(folder / name, text);
    return folder / name;
  }

  std::filesystem::path folder;
  std::filesystem::path state;
  std::optional<std::string> stateHomeBefore;
  std::shared_ptr<ScriptedDialogRunner> dialogs = std::make_shared<ScriptedDialogRunner>();
  std::unique_ptr<TextDocumentController> controllerHolder;
};

// A document in a folder that someone else may write too (its owner's, a shared group folder),
// and a file of the saver's elsewhere, under the same name in a folder of its own, that they must
// never reach through it.
struct DocumentPlacePaths {
  std::filesystem::path folder;
  std::filesystem::path documents() const { return folder / "documents"; }
  std::filesystem::path secrets() const { return folder / "secrets"; }
  std::filesystem::path document() const { return documents() / "a.txt"; }
  std::filesystem::path secret() const { return secrets() / "a.txt"; }

  void putALinkAtTheName() const {
    std::filesystem::remove(document());
    std::filesystem::create_symlink(secret(), document());
  }
  void putAnotherFileAtTheName(const std::string& text) const {
    writeDocumentLayerFile(documents() / ".planted", text);
    std::filesystem::rename(documents() / ".planted", document());
  }
  void putAnotherFileAtTheName() const { putAnotherFileAtTheName("someone else's"); }
  void putALinkInPlaceOfTheFolder() const {
    std::filesystem::rename(documents(), folder / "moved");
    std::filesystem::create_symlink(secrets(), documents());
  }
};

}  // namespace panewerk_document_layer_test
