// The documents' test support first: it includes the core before Qt.
#include "../documents/DocumentTestSupport.h"

#include "plexa_app/handoff/NewDocumentActivity.h"
#include "plexa_app/handoff/NewDocumentRequestEndpoint.h"
#include "plexa_app/handoff/StartupNewDocumentRequest.h"
#include "plexa_app/strings/LocalizedRecords.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>

#include "basewerk/UserStateFolder.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/HandoffSender.h"
#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_test_paths {
extern const char* const cliProgram;
extern const char* const applicationProgram;
extern const char* const mimePackage;
extern const char* const documentFuzzSeedsFolder;
}  // namespace plexa_test_paths

namespace plexa_app_document_test {
namespace {

namespace fs = std::filesystem;
using plexa_qt_shared::HandoffDelivery;
using plexa_qt_shared::UserActivity;

// Spins the event loop until `done` or the deadline.
template <class Done>
bool spinUntil(Done&& done, std::chrono::milliseconds limit = std::chrono::milliseconds(120'000)) {
  QDeadlineTimer deadline(limit);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  }
  return true;
}

// A version-10 document, made from the version-5 seed by the format's own steps 6 to 10.
std::vector<std::uint8_t> version10DocumentBytes() {
  auto tree = records::decodeRecordTree(
      readDocumentFileBytes(fs::path(plexa_test_paths::documentFuzzSeedsFolder) / "version-05-bottom-entry.bplist"));
  EXPECT_TRUE(tree.has_value());
  EXPECT_EQ(tree->header.schemaVersion.number, 5);
  for (std::int64_t version = 6; version <= 10; ++version) plexa_model::formatMigrationTable().at(version)(tree->rootRecord);
  tree->header.schemaVersion.number = 10;
  auto bytes = records::encodeRecordTree(*tree);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

std::vector<std::string> relationshipTypeIdentifiers(const plexa_model::Diagram& diagram) {
  std::vector<std::string> identifiers;
  const plexa_model::Palette palette = plexa_model::palette(diagram);
  for (const plexa_model::RelationshipType& type : palette.relationshipTypes())
    identifiers.push_back(type.identifier.rawIdentifier());
  return identifiers;
}

class NewDocumentRequestEndpointTest : public DocumentsTest {
 protected:
  void SetUp() override {
    DocumentsTest::SetUp();
    fs::create_directories(runtimeFolder);
    fs::permissions(runtimeFolder, fs::perms::owner_all, fs::perm_options::replace);
    continuation = std::make_unique<plexa_app::NewDocumentActivityContinuation>(
        controller(), [this](const plexa_app::NewDocumentActivityUserError& error) {
          presentedErrors.push_back(error.errorDescription());
        });
    endpoint = plexa_app::makeNewDocumentRequestEndpoint([this](const UserActivity& activity) {
      return plexa_app::answerHandedOverRequest(activity, *continuation, controller());
    });
    auto listening = endpoint->listen(endpointPath);
    ASSERT_TRUE(listening.has_value()) << listening.error();
  }
  void TearDown() override {
    endpoint.reset();
    continuation.reset();
    DocumentsTest::TearDown();
  }

  // Runs a program against the endpoint, the event loop turning meanwhile; its status. Nothing
  // named plexa is on its PATH: it can start no application.
  int runAgainstEndpoint(const char* program, const QStringList& arguments) {
    fs::create_directories(folder.path() / "data" / "mime" / "packages");
    fs::copy_file(plexa_test_paths::mimePackage, folder.path() / "data" / "mime" / "packages" / "plexa.xml",
                  fs::copy_options::overwrite_existing);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtimeFolder.string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((folder.path() / "data").string()));
    environment.insert("XDG_DATA_DIRS", "/usr/share");
    environment.insert("XDG_STATE_HOME", QString::fromStdString((folder.path() / "state").string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((folder.path() / "config").string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("PATH", "/usr/bin:/bin");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(program), arguments);
    EXPECT_TRUE(process.waitForStarted(30'000));
    EXPECT_TRUE(spinUntil([&] { return process.state() == QProcess::NotRunning; }));
    // The request runs on a turn after its answer.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    programErrors = process.readAllStandardError().toStdString();
    programOutput = process.readAllStandardOutput().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  // Sends from another thread (the sender blocks) while the endpoint answers here. The sender's
  // timeouts are far beyond a loaded machine's slowest answer: none of these tests checks them.
  plexa_qt_shared::HandoffReply sendFromAnotherThread(const UserActivity& activity) {
    auto delivery = std::async(std::launch::async, [this, activity] {
      return plexa_qt_shared::sendHandoffRequest(activity, endpointPath,
                                                 {std::chrono::seconds(120), std::chrono::seconds(120)});
    });
    EXPECT_TRUE(spinUntil([&] { return delivery.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    QCoreApplication::processEvents();
    return delivery.get();
  }

  std::shared_ptr<Document> onlyDocument() {
    if (controller().documents().size() != 1) return nullptr;
    return std::dynamic_pointer_cast<Document>(controller().documents().front());
  }

  fs::path runtimeFolder = folder.path() / "runtime";
  fs::path endpointPath = runtimeFolder / "plexa" / "handoff";
  std::unique_ptr<plexa_app::NewDocumentActivityContinuation> continuation;
  std::unique_ptr<plexa_app::NewDocumentRequestEndpoint> endpoint;
  std::vector<std::string> presentedErrors;
  std::string programErrors;
  std::string programOutput;
};

TEST_F(NewDocumentRequestEndpointTest, APresetFromTheToolOpensAnUntitledUneditedDocument) {
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::cliProgram, {"new", "--preset", "grayscale"}), 0);
  EXPECT_EQ(programErrors, "");
  std::shared_ptr<Document> document = onlyDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_FALSE(document->fileUrl().has_value());
  EXPECT_FALSE(document->isDocumentEdited());
  ASSERT_NE(document->window(), nullptr);
  EXPECT_TRUE(document->window()->isVisible());
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::grayscale())));
  EXPECT_TRUE(presentedErrors.empty());
  // The endpoint's folder and socket are the user's alone.
  struct stat status {};
  ASSERT_EQ(::stat(endpointPath.parent_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(NewDocumentRequestEndpointTest, AnOlderTemplateGivesItsPaletteAndNoneOfItsElements) {
  const std::vector<std::uint8_t> templateBytes = version10DocumentBytes();
  const fs::path templateFile = file("older.plexa", templateBytes);
  auto upgraded = plexa_model::DocumentSerializer().deserialize(templateBytes, true);
  ASSERT_TRUE(upgraded.has_value());
  ASSERT_FALSE(upgraded->diagram.allElements().empty());

  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::cliProgram, {"new", "--template", QString::fromStdString(templateFile.string())}), 0);
  EXPECT_EQ(programErrors, "");
  std::shared_ptr<Document> document = onlyDocument();
  ASSERT_NE(document, nullptr);
  const plexa_model::Diagram& diagram = document->presenter()->store()->state().diagram;
  EXPECT_EQ(elementTypeIdentifiers(diagram), elementTypeIdentifiers(upgraded->diagram));
  EXPECT_EQ(relationshipTypeIdentifiers(diagram), relationshipTypeIdentifiers(upgraded->diagram));
  EXPECT_TRUE(diagram.allElements().empty());
  EXPECT_TRUE(diagram.allRelationships().empty());
  EXPECT_FALSE(document->fileUrl().has_value());

  // Saving asks where; the template is never written.
  document->saveDocument();
  EXPECT_EQ(dialogs->savePanels.size(), 1u);
  EXPECT_EQ(readDocumentFileBytes(templateFile), templateBytes);
}

// The sender learns what the alert says: the tool and a second launch fail with it, and the
// alert shows all the same (a launcher may have no terminal).
TEST_F(NewDocumentRequestEndpointTest, ATemplateThatIsNoDocumentIsDeclinedWithTheAlertsReason) {
  const fs::path junk = file("junk.plexa", std::vector<std::uint8_t>{'j', 'u', 'n', 'k', '\n'});
  const std::string alert = "Couldn\u2019t create a new document with the palette from the provided template document.";
  const std::string reason = alert + " The template document might be corrupted or in an incompatible format.";
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::cliProgram, {"new", "--template", QString::fromStdString(junk.string())}), 1);
  EXPECT_EQ(programErrors, "plexa-cli: new: the running Plexa declined the request: " + reason + "\n");
  EXPECT_EQ(presentedErrors, std::vector<std::string>{alert});
  EXPECT_TRUE(controller().documents().empty());

  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"--new-template=" + QString::fromStdString(junk.string())}), 1);
  EXPECT_EQ(programErrors, "plexa: the running application did not take the new document request: " + reason + "\n");
  EXPECT_EQ(programOutput, "");
  EXPECT_EQ(presentedErrors, (std::vector<std::string>{alert, alert}));
  EXPECT_TRUE(controller().documents().empty());
}

TEST_F(NewDocumentRequestEndpointTest, TheApplicationStartedAgainHandsItsRequestOverAndEnds) {
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"--new-preset=universal"}), 0);
  EXPECT_EQ(programErrors, "");
  EXPECT_EQ(programOutput, "");
  std::shared_ptr<Document> document = onlyDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::universal())));
}

// The value after a space, as after "="; a preset that is not built in is refused by the launch
// itself, and the running application is not asked.
TEST_F(NewDocumentRequestEndpointTest, ASecondLaunchTakesThePresetAfterASpaceAndRefusesAnUnknownOne) {
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"--new-preset", "nosuch"}), 2);
  EXPECT_EQ(programErrors, "plexa: unknown preset 'nosuch'\n" + plexa_app::startupUsage());
  EXPECT_TRUE(presentedErrors.empty());
  EXPECT_TRUE(controller().documents().empty());

  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"--new-preset", "grayscale"}), 0);
  EXPECT_EQ(programErrors, "");
  std::shared_ptr<Document> document = onlyDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(elementTypeIdentifiers(document->presenter()->store()->state().diagram),
            elementTypeIdentifiers(plexa_model::Diagram(plexa_model::Palette::grayscale())));
}

// Qt's warnings about the options it was given reach standard error and the log file, as the
// application's own lines do, once each.
TEST_F(NewDocumentRequestEndpointTest, QtsWarningsOfALaunchReachStandardErrorAndTheLog) {
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"-style", "NoSuchStyle", "--new-preset=universal"}), 0);
  const std::regex line(R"(\[\d\d:\d\d:\d\d\.\d\d\d\] \[org\.plexa\.Plexa\.Plexa\.qt\] \[warning\] QApplication: invalid style )"
                        R"(override 'NoSuchStyle' passed, ignoring it\. Available styles: [A-Za-z, ]+\n)");
  EXPECT_TRUE(std::regex_match(programErrors, line)) << programErrors;
  std::ifstream log(folder.path() / "state" / "plexa" / "plexa.log", std::ios::binary);
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(logged, programErrors);
  EXPECT_NE(onlyDocument(), nullptr);
}

// One application per user and display: a second launch with files hands them to the running
// one and ends without a window of its own.
TEST_F(NewDocumentRequestEndpointTest, ASecondLaunchOpensItsFilesInTheRunningApplicationAndEnds) {
  const fs::path a = sampleCopy("a.plexa");
  const fs::path b = sampleCopy("b.plexa");
  std::shared_ptr<Document> first = controller().openFile(a);
  ASSERT_NE(first, nullptr);

  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {QString::fromStdString(b.string())}), 0);
  EXPECT_EQ(programErrors, "");
  EXPECT_EQ(programOutput, "");
  ASSERT_EQ(controller().documents().size(), 2u);
  std::shared_ptr<panewerk::Document> second = controller().documentForUrl(b);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->window(), nullptr);
  EXPECT_TRUE(second->window()->isVisible());

  // A file already open comes forward; no second copy of it opens.
  first->window()->hide();
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {QString::fromStdString(a.string())}), 0);
  EXPECT_EQ(controller().documents().size(), 2u);
  EXPECT_EQ(controller().documentForUrl(a), first);
  EXPECT_TRUE(first->window()->isVisible());

  // With no file the running application comes forward; nothing opens, no Open dialog.
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {}), 0);
  EXPECT_EQ(programErrors, "");
  EXPECT_EQ(controller().documents().size(), 2u);
  EXPECT_TRUE(dialogs->openPanels.empty());
  EXPECT_TRUE(dialogs->alerts.empty());
}

// A name is bytes from the command line to the open call: one that is not UTF-8 opens.
TEST_F(NewDocumentRequestEndpointTest, ASecondLaunchOpensAFileWhoseNameIsNotUtf8) {
  const fs::path named = folder.path() / "caf\xe9.plexa";
  fs::rename(sampleCopy("cafe.plexa"), named);
  // Through bash, from a file holding the name: a QString would decode its bytes.
  {
    std::ofstream(folder.path() / "name", std::ios::binary) << named.native();
  }
  EXPECT_EQ(runAgainstEndpoint("/bin/bash", {"-c", "exec \"$1\" \"$(cat \"$2\")\"", "plexa",
                                             QString::fromUtf8(plexa_test_paths::applicationProgram),
                                             QString::fromStdString((folder.path() / "name").string())}),
            0);
  EXPECT_EQ(programErrors, "");
  EXPECT_TRUE(dialogs->alerts.empty());
  std::shared_ptr<Document> document = onlyDocument();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(document->fileUrl().has_value());
  EXPECT_EQ(document->fileUrl()->native(), named.native());
  EXPECT_FALSE(document->presenter()->store()->state().diagram.allElements().empty());
  ASSERT_NE(document->window(), nullptr);
  EXPECT_TRUE(document->window()->isVisible());
}

// A template that cannot be read is said by the launch that was given it, with the system's
// reason; the running application is not asked, and shows nothing.
TEST_F(NewDocumentRequestEndpointTest, ASecondLaunchSaysWhyItsTemplateCannotBeRead) {
  const fs::path missing = folder.path() / "missing.plexa";
  EXPECT_EQ(runAgainstEndpoint(plexa_test_paths::applicationProgram, {"--new-template=" + QString::fromStdString(missing.string())}), 1);
  EXPECT_EQ(programErrors, "plexa: " + missing.string() + ": cannot read: No such file or directory\n");
  EXPECT_EQ(programOutput, "");
  EXPECT_TRUE(presentedErrors.empty());
  EXPECT_TRUE(controller().documents().empty());
}

TEST_F(NewDocumentRequestEndpointTest, RequestsWithoutAPaletteSourceAreDeclined) {
  const plexa_qt_shared::HandoffReply declinedSilently{HandoffDelivery::declined, ""};
  EXPECT_EQ(sendFromAnotherThread(UserActivity{"SomeOtherIntent", std::nullopt}), declinedSilently);
  EXPECT_EQ(sendFromAnotherThread(UserActivity{"NewDocumentWithPalettePresetIntent",
                                               plexa_qt_shared::UserActivityInfo{{"presetString", std::int64_t{1}}}}),
            declinedSilently);
  // Bytes that are no request: declined, and the connection ends.
  auto garbage = std::async(std::launch::async, [this] {
    const std::uint8_t bytes[] = {0, 0, 0, 4, 'j', 'u', 'n', 'k'};
    return plexa_qt_shared::test_support::exchangeWithLocalSocket(endpointPath, bytes);
  });
  EXPECT_TRUE(spinUntil([&] { return garbage.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_EQ(garbage.get(), std::vector<std::uint8_t>{plexa_qt_shared::handoffReplyDeclined});
  QCoreApplication::processEvents();
  EXPECT_TRUE(controller().documents().empty());
  EXPECT_TRUE(presentedErrors.empty());
  // Still serving.
  EXPECT_EQ(sendFromAnotherThread(plexa_qt_shared::newDocumentWithPalettePresetActivity("flowchart")),
            (plexa_qt_shared::HandoffReply{HandoffDelivery::taken, ""}));
  EXPECT_EQ(controller().documents().size(), 1u);
  // A preset it does not know: declined with the alert's text, and the alert shows.
  EXPECT_EQ(sendFromAnotherThread(plexa_qt_shared::newDocumentWithPalettePresetActivity("sepia")),
            (plexa_qt_shared::HandoffReply{HandoffDelivery::declined,
                                           "Couldn\u2019t create a new document with the provided palette preset. "
                                           "The preset value wasn\u2019t specified or is invalid."}));
  QCoreApplication::processEvents();
  EXPECT_EQ(presentedErrors, std::vector<std::string>{"Couldn\u2019t create a new document with the provided palette preset."});
  EXPECT_EQ(controller().documents().size(), 1u);
}

TEST_F(NewDocumentRequestEndpointTest, ASenderThatSaysNothingIsDropped) {
  auto idleEndpoint = std::make_unique<plexa_app::NewDocumentRequestEndpoint>(
      [](const UserActivity&) { return plexa_app::HandoffAnswer{true, {}, {}}; }, std::chrono::milliseconds(100));
  const fs::path idlePath = runtimeFolder / "plexa" / "idle";
  ASSERT_TRUE(idleEndpoint->listen(idlePath).has_value());
  // A length and then nothing: the read ends only when the endpoint hangs up, with no answer.
  auto silent = std::async(std::launch::async, [&] {
    const std::uint8_t prefix[] = {0, 0, 0, 9};
    return plexa_qt_shared::test_support::exchangeWithLocalSocket(idlePath, prefix);
  });
  EXPECT_TRUE(spinUntil([&] { return silent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
                        std::chrono::milliseconds(20'000)));
  EXPECT_EQ(silent.get(), std::vector<std::uint8_t>{});
}

TEST_F(NewDocumentRequestEndpointTest, OnlyOneApplicationServesAndOnlyFromAPrivateFolder) {
  plexa_app::NewDocumentRequestEndpoint second([](const UserActivity&) { return plexa_app::HandoffAnswer{true, {}, {}}; });
  auto refused = second.listen(endpointPath);
  ASSERT_FALSE(refused.has_value());
  // A sentence, as the runtime folder's refusals are: the start says it before what follows.
  EXPECT_EQ(refused.error(), endpointPath.string() + ": another application answers there.");

  // A socket left behind by an application that ended is replaced.
  const fs::path stalePath = folder.path() / "stale" / "handoff";
  fs::create_directories(stalePath.parent_path());
  fs::permissions(stalePath.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
  const int descriptor = plexa_qt_shared::test_support::bindLocalTestSocket(stalePath, false);
  ASSERT_GE(descriptor, 0);
  ::close(descriptor);
  EXPECT_TRUE(second.listen(stalePath).has_value());

  // Plexa's folder in the user's own runtime folder is closed to others, as its other folders are.
  const fs::path openPlexa = folder.path() / "opened" / "plexa";
  fs::create_directories(openPlexa);
  fs::permissions(openPlexa.parent_path(), fs::perms::owner_all, fs::perm_options::replace);
  fs::permissions(openPlexa, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::replace);
  plexa_app::NewDocumentRequestEndpoint fourth([](const UserActivity&) { return plexa_app::HandoffAnswer{true, {}, {}}; });
  EXPECT_TRUE(fourth.listen(openPlexa / "handoff").has_value());
  struct stat status {};
  ASSERT_EQ(::stat(openPlexa.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A runtime folder that is not the user's own of mode 0700 gets no endpoint: nothing is made in
// it, and why is said; the environment names none then, so that a sender starts its own window.
TEST_F(NewDocumentRequestEndpointTest, ARuntimeFolderNotTheUsersOwnOfMode0700HasNoEndpoint) {
  constexpr uid_t someoneElse = 4242;
  const fs::path theirs = folder.path() / "theirs";
  fs::create_directories(theirs);
  fs::permissions(theirs, fs::perms::owner_all, fs::perm_options::replace);
  struct stat theirStatus {};
  ASSERT_EQ(::stat(theirs.c_str(), &theirStatus), 0);
  basewerk::setFolderOwnerOfForTesting([&theirStatus](const struct stat& status) {
    return status.st_dev == theirStatus.st_dev && status.st_ino == theirStatus.st_ino ? someoneElse : status.st_uid;
  });
  const fs::path open = folder.path() / "open";
  fs::create_directories(open);
  fs::permissions(open, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec,
                  fs::perm_options::replace);
  const fs::path missing = folder.path() / "missing";
  struct Case {
    fs::path runtime;
    std::string why;
  };
  const Case cases[] = {
      {theirs, "The folder “" + theirs.string() + "” is not yours."},
      {open, "The folder “" + open.string() + "” is open to others."},
      {missing, "The folder “" + missing.string() + "” cannot be used: No such file or directory."},
  };
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.runtime.string());
    plexa_app::NewDocumentRequestEndpoint refused([](const UserActivity&) { return plexa_app::HandoffAnswer{true, {}, {}}; });
    auto listening = refused.listen(c.runtime / "plexa" / "handoff");
    ASSERT_FALSE(listening.has_value());
    EXPECT_EQ(listening.error(), c.why);
    EXPECT_FALSE(fs::exists(c.runtime / "plexa"));
    ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
    std::string whyNone;
    EXPECT_EQ(plexa_qt_shared::handoffEndpointPath(&whyNone), std::nullopt);
    EXPECT_EQ(whyNone, c.why);
  }
  basewerk::setFolderOwnerOfForTesting({});
  if (saved)
    ::setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
  else
    ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_FALSE(fs::exists(missing));
}

TEST(StartupNewDocumentRequestTest, ArgumentsAndForwarding) {
  auto parse = [](const std::vector<std::string>& arguments) {
    return plexa_app::parseStartupArguments(arguments).value();
  };
  const plexa_app::StartupArguments parsed = parse({"a.plexa", "--new-preset=grayscale", "b.plexa"});
  EXPECT_EQ(plexa_app::startupNewDocumentActivity(parsed).value(), plexa_qt_shared::newDocumentWithPalettePresetActivity("grayscale"));
  EXPECT_EQ(plexa_app::startupNewDocumentActivity(parse({"x.plexa"})).value(), std::nullopt);
  // The files go to a running application; so does a launch that asks for nothing.
  EXPECT_EQ(plexa_app::startupOpenFilesActivity(parsed), plexa_qt_shared::openFilesActivity({"a.plexa", "b.plexa"}));
  EXPECT_EQ(plexa_app::startupOpenFilesActivity(parse({})), plexa_qt_shared::openFilesActivity({}));
  EXPECT_EQ(plexa_app::startupOpenFilesActivity(parse({"--new-preset=grayscale"})), std::nullopt);
  // A template that cannot be read is answered here with the system's reason, and nothing is
  // sent; one that is read goes as its bytes, whatever they hold: the flow judges them.
  plexa_app_test::TemporaryFolder folder;
  std::filesystem::create_directories(folder.path() / "folder.plexa");
  {
    std::ofstream(folder.path() / "junk.plexa") << "junk";
  }
  const std::filesystem::path large = folder.path() / "large.plexa";
  std::ofstream(large).put('x');
  std::filesystem::resize_file(large, plexa_qt_shared::maximumTemplateDocumentSize + 1);
  const std::vector<std::pair<std::filesystem::path, std::string>> unreadable = {
      {"/nonexistent/t.plexa", "cannot read: No such file or directory"},
      {folder.path() / "folder.plexa", "cannot read: Is a directory"},
      {large, "too large for a new document (over 64 MiB)"},
  };
  for (const auto& [file, reason] : unreadable) {
    const auto read = plexa_app::startupNewDocumentActivity(parse({"--new-template=" + file.string()}));
    ASSERT_FALSE(read.has_value()) << file;
    EXPECT_EQ(read.error(), (plexa_app::StartupArgumentsAnswer{1, "", "plexa: " + file.string() + ": " + reason + "\n"}));
  }
  EXPECT_EQ(plexa_app::startupNewDocumentActivity(parse({"--new-template=" + (folder.path() / "junk.plexa").string()})).value(),
            plexa_qt_shared::newDocumentWithExistingPaletteActivity({'j', 'u', 'n', 'k'}));

  using plexa_app::StartupForwarding;
  EXPECT_EQ(plexa_app::startupForwarding(HandoffDelivery::taken), StartupForwarding::taken);
  EXPECT_EQ(plexa_app::startupForwarding(HandoffDelivery::noEndpoint), StartupForwarding::startHere);
  for (HandoffDelivery failed : {HandoffDelivery::declined, HandoffDelivery::noReply, HandoffDelivery::unsendable})
    EXPECT_EQ(plexa_app::startupForwarding(failed), StartupForwarding::failed);

  // What failed, and the application's reason when it gave one.
  const UserActivity files = plexa_qt_shared::openFilesActivity({"/a.plexa"});
  const UserActivity preset = plexa_qt_shared::newDocumentWithPalettePresetActivity("sepia");
  EXPECT_EQ(plexa_app::startupForwardingFailureLine(files, {HandoffDelivery::noReply, ""}),
            "plexa: the running application did not take the files\n");
  EXPECT_EQ(plexa_app::startupForwardingFailureLine(preset, {HandoffDelivery::declined, ""}),
            "plexa: the running application did not take the new document request\n");
  EXPECT_EQ(plexa_app::startupForwardingFailureLine(preset, {HandoffDelivery::declined, "No such preset."}),
            "plexa: the running application did not take the new document request: No such preset.\n");
}

}  // namespace
}  // namespace plexa_app_document_test
