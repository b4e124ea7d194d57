#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "CliTestSupport.h"
#include "basewerk/test_support/InterruptedInPlaceWrite.h"
#include "plexa_cli/command/ExportCommand.h"
#include "plexa_cli/command/NewCommand.h"
#include "plexa_cli/intents/NewDocumentIntents.h"
#include "plexa_qt_shared/handoff/HandoffCodec.h"
#include "plexa_qt_shared/handoff/test_support/HandoffTestEndpoint.h"

namespace plexa_test_paths {
extern const char* const cliProgram;
extern const char* const mimePackage;
}  // namespace plexa_test_paths

namespace plexa_cli {
namespace {

using namespace plexa_cli_test;
using plexa_qt_shared::HandoffDelivery;
using plexa_qt_shared::UserActivity;

// ---- The intents ----------------------------------------------------------------------------

TEST(NewDocumentIntents, PresetRequestsAreCheckedExactly) {
  using Code = NewDocumentWithPalettePresetIntentResponseCode;
  const NewDocumentWithPalettePresetIntentHandler handler;
  EXPECT_EQ(handler.handle({}), (NewDocumentWithPalettePresetIntentResponse{Code::noPreset, std::nullopt}));
  for (const char* unknown : {"Universal", "grayscale ", "", "empty"})
    EXPECT_EQ(handler.handle({IntentsPalettePreset{unknown, "x"}}).code, Code::unknownPreset) << unknown;
  EXPECT_EQ(handler.handle({IntentsPalettePreset{std::nullopt, "Universal"}}).code, Code::unknownPreset);
  const auto taken = handler.handle({IntentsPalettePreset{"flowchart", "Flowchart"}});
  EXPECT_EQ(taken.code, Code::continueInApp);
  EXPECT_EQ(taken.userActivity,
            (UserActivity{"NewDocumentWithPalettePresetIntent", plexa_qt_shared::UserActivityInfo{{"presetString", std::string("flowchart")}}}));
}

TEST(NewDocumentIntents, TemplateRequestsCarryTheBytesOfTheDocumentTypeOnly) {
  using Code = NewDocumentWithExistingPaletteIntentResponseCode;
  const NewDocumentWithExistingPaletteIntentHandler handler;
  EXPECT_EQ(handler.handle({}).code, Code::noTemplateFile);
  for (const char* type : {"", "application/octet-stream", "application/x-plexa-diagram+xml", "application/x-plexa"})
    EXPECT_EQ(handler.handle({IntentFile{{1, 2}, "t.plexa", type}}), (NewDocumentWithExistingPaletteIntentResponse{Code::notADocument, std::nullopt}))
        << type;
  // Not a document inside: handed over as it is; the application judges the bytes.
  const auto taken = handler.handle({IntentFile{{'j', 'u', 'n', 'k'}, "junk.plexa", "application/x-plexa-diagram"}});
  EXPECT_EQ(taken.code, Code::continueInApp);
  EXPECT_EQ(taken.userActivity,
            (UserActivity{"NewDocumentWithExistingPaletteIntent",
                          plexa_qt_shared::UserActivityInfo{{"templateDocumentData", std::vector<std::uint8_t>{'j', 'u', 'n', 'k'}}}}));
}

TEST(NewDocumentIntents, PresetOptionsAndResponseCodes) {
  const auto options = NewDocumentWithPalettePresetIntentHandler().providePresetOptions();
  EXPECT_EQ(options, (std::vector<IntentsPalettePreset>{
                         {"universal", "Universal"}, {"grayscale", "Grayscale"}, {"flowchart", "Flowchart"}}));
  for (std::int64_t raw : {0, 2, 6, 100, 101}) {
    EXPECT_TRUE(newDocumentWithPalettePresetIntentResponseCode(raw).has_value()) << raw;
    EXPECT_TRUE(newDocumentWithExistingPaletteIntentResponseCode(raw).has_value()) << raw;
  }
  for (std::int64_t raw : {-1, 7, 99, 102}) {
    EXPECT_FALSE(newDocumentWithPalettePresetIntentResponseCode(raw).has_value()) << raw;
    EXPECT_FALSE(newDocumentWithExistingPaletteIntentResponseCode(raw).has_value()) << raw;
  }
}

// ---- The command line -----------------------------------------------------------------------

TEST(NewCommandLine, ParsesExactlyOneSource) {
  using Preset = NewCommand::Preset;
  using Template = NewCommand::Template;
  const std::vector<std::pair<std::vector<std::string>, Command>> cases = {
      {{"new", "--preset", "grayscale"}, NewCommand{Preset{"grayscale"}}},
      {{"new", "--preset=flowchart"}, NewCommand{Preset{"flowchart"}}},
      {{"new", "--preset"}, NewCommand{Preset{std::nullopt}}},
      {{"new", "--preset="}, NewCommand{Preset{std::nullopt}}},
      {{"new", "--template", "a b.plexa"}, NewCommand{Template{fs::path("a b.plexa")}}},
      {{"new", "--template=/t/s.plexa"}, NewCommand{Template{fs::path("/t/s.plexa")}}},
      {{"new", "--template"}, NewCommand{Template{std::nullopt}}},
      {{"new", "--help"}, NewHelpCommand{}},
      {{"new", "--preset", "x", "-h"}, NewHelpCommand{}},
  };
  for (const auto& [arguments, expected] : cases) {
    auto parsed = parseCommandLine(arguments);
    ASSERT_TRUE(parsed.has_value()) << parsed.error().message;
    EXPECT_EQ(*parsed, expected);
  }
  const std::vector<std::pair<std::vector<std::string>, std::string>> refused = {
      {{"new"}, "new needs --preset or --template"},
      {{"new", "--preset", "universal", "--template", "s.plexa"}, "--preset and --template exclude each other"},
      {{"new", "--preset", "universal", "extra"}, "unexpected argument 'extra'"},
      {{"new", "--preset", "--palette"}, "unknown option '--palette'"},
      {{"new", "--preset=a", "--preset=b"}, "--preset given twice"},
  };
  for (const auto& [arguments, message] : refused) {
    auto parsed = parseCommandLine(arguments);
    ASSERT_FALSE(parsed.has_value()) << message;
    EXPECT_EQ(parsed.error().message, message);
    EXPECT_EQ(parsed.error().usage, newCommandUsage);
  }
}

TEST(NewCommandLine, HelpListsThePresetsAndTheStatuses) {
  std::ostringstream output, errors;
  EXPECT_EQ(runCommandLine({"new", "--help"}, output, errors), 0);
  const std::string text = output.str();
  EXPECT_EQ(errors.str(), "");
  const std::size_t universal = text.find("universal   Universal");
  const std::size_t grayscale = text.find("grayscale   Grayscale");
  const std::size_t flowchart = text.find("flowchart   Flowchart");
  ASSERT_NE(flowchart, std::string::npos) << text;
  EXPECT_LT(universal, grayscale);
  EXPECT_LT(grayscale, flowchart);
  for (const char* status : {"\n  0 ", "\n  1 ", "\n  2 ", "\n  100 ", "\n  101 "})
    EXPECT_NE(text.find(status), std::string::npos) << status;
  std::ostringstream general;
  EXPECT_EQ(runCommandLine({"--help"}, general, errors), 0);
  EXPECT_NE(general.str().find(newCommandUsage), std::string::npos);
}

// ---- Running it, with stand-ins for the endpoint, the launcher and the type database --------

class NewCommandRunTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureToolsTestApplication();
    document = folder / "s.plexa";
    documentData = documentBytes(oneElementDiagram());
    writeToolsTestFile(document, documentData);
    services.send = [this](const UserActivity& activity) {
      sent.push_back(activity);
      return plexa_qt_shared::HandoffReply{delivery, delivery == HandoffDelivery::declined ? declineReason : ""};
    };
    services.startApplication = [this](const std::vector<std::string>& arguments) {
      started.push_back(arguments);
      return starts;
    };
  }

  int run(const std::vector<std::string>& arguments) {
    errors.str("");
    sent.clear();
    started.clear();
    auto command = parseCommandLine(arguments);
    EXPECT_TRUE(command.has_value());
    return runNewCommand(std::get<NewCommand>(*command), errors, services);
  }
  void expectOneLine(const std::string& start) {
    const std::string text = errors.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind(start, 0), 0u) << text;
  }

  ToolsTestFolder folder;
  fs::path document;
  std::vector<std::uint8_t> documentData;
  NewCommandServices services;
  HandoffDelivery delivery = HandoffDelivery::taken;
  std::string declineReason;
  bool starts = true;
  std::vector<UserActivity> sent;
  std::vector<std::vector<std::string>> started;
  std::ostringstream errors;
};

TEST_F(NewCommandRunTest, RefusedRequestsAreNeitherSentNorStarted) {
  writeToolsTestFile(folder / "notes.txt", std::string("notes"));
  fs::create_directories(folder / "folder.plexa");
  // Larger than a request may be, without writing 64 MiB: a file with a hole.
  const fs::path large = folder / "large.plexa";
  writeToolsTestFile(large, std::string("x"));
  fs::resize_file(large, plexa_qt_shared::maximumTemplateDocumentSize + 1);
  // A template whose save into the file itself was cut short.
  const fs::path cut = folder / "cut.plexa";
  writeToolsTestFile(cut, documentData);
  fs::create_hard_link(cut, folder / "cut link.plexa");
  ASSERT_TRUE(basewerk::test_support::writeInPlaceKilledOnceTheFileIsCut(cut, std::string(documentData.size() * 2, 'n')));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"new", "--preset"}, 100, "plexa-cli: new: no preset given (universal, grayscale or flowchart)"},
      {{"new", "--preset", "sepia"}, 101, "plexa-cli: new: unknown preset 'sepia' (universal, grayscale or flowchart)"},
      {{"new", "--template"}, 100, "plexa-cli: new: no template document given"},
      {{"new", "--template", (folder / "missing.plexa").string()}, 100, "plexa-cli: " + (folder / "missing.plexa").string() + ": cannot read: "},
      {{"new", "--template", (folder / "folder.plexa").string()}, 100, "plexa-cli: " + (folder / "folder.plexa").string() + ": cannot read: "},
      {{"new", "--template", (folder / "notes.txt").string()}, 101, "plexa-cli: " + (folder / "notes.txt").string() + ": not a Plexa document (neither named *.plexa nor holding one)"},
      {{"new", "--template", large.string()}, 101, "plexa-cli: " + large.string() + ": too large for a new document request (over 64 MiB)"},
      {{"new", "--template", cut.string()}, 101, "plexa-cli: " + cut.string() + ": a save of it was interrupted; opening it in Plexa puts it back to its last saved version"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.arguments), c.status) << c.line;
    expectOneLine(c.line);
    EXPECT_TRUE(sent.empty()) << c.line;
    EXPECT_TRUE(started.empty()) << c.line;
  }
}

TEST_F(NewCommandRunTest, TheEndpointsAnswerIsTheStatus) {
  struct Case {
    HandoffDelivery delivery;
    std::string reason;
    bool starts;
    int status;
    const char* line;
    bool startsApplication;
  };
  const std::vector<Case> cases = {
      {HandoffDelivery::taken, "", true, 0, nullptr, false},
      {HandoffDelivery::declined, "", true, 1, "plexa-cli: new: the running Plexa declined the request\n", false},
      {HandoffDelivery::declined, "Couldn\u2019t create it.", true, 1,
       "plexa-cli: new: the running Plexa declined the request: Couldn\u2019t create it.\n", false},
      {HandoffDelivery::noReply, "", true, 1, "plexa-cli: new: the running Plexa did not answer\n", false},
      {HandoffDelivery::noEndpoint, "", true, 0, nullptr, true},
      {HandoffDelivery::noEndpoint, "", false, 1, "plexa-cli: new: Plexa is not running and could not be started\n", true},
  };
  for (const Case& c : cases) {
    delivery = c.delivery;
    declineReason = c.reason;
    starts = c.starts;
    EXPECT_EQ(run({"new", "--preset", "grayscale"}), c.status);
    EXPECT_EQ(errors.str(), c.line ? c.line : "");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), plexa_qt_shared::newDocumentWithPalettePresetActivity("grayscale"));
    EXPECT_EQ(started, c.startsApplication ? std::vector<std::vector<std::string>>{{"--new-preset=grayscale"}}
                                           : std::vector<std::vector<std::string>>{});
  }
}

TEST_F(NewCommandRunTest, TemplatesGoUndecodedAndStartTheApplicationWithTheirAbsolutePath) {
  // A document by its name (in any case) or by what it holds; the rest of it is the application's
  // to judge.
  writeToolsTestFile(folder / "junk.plexa", std::string("just text"));
  writeToolsTestFile(folder / "JUNK.PLEXA", std::string("just text"));
  writeToolsTestFile(folder / "document.bin", documentData);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> taken = {
      {"junk.plexa", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}},
      {"JUNK.PLEXA", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}},
      {"document.bin", documentData},
  };
  for (const auto& [name, bytes] : taken) {
    EXPECT_EQ(run({"new", "--template", (folder / name).string()}), 0) << name << ": " << errors.str();
    ASSERT_EQ(sent.size(), 1u) << name;
    EXPECT_EQ(sent.front(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(bytes)) << name;
  }

  delivery = HandoffDelivery::noEndpoint;
  const fs::path workingFolder = fs::current_path();
  fs::current_path(folder.path());
  const int status = run({"new", "--template", "s.plexa"});
  fs::current_path(workingFolder);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent.front(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(documentData));
  EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"--new-template=" + document.string()}}));
  EXPECT_EQ(readToolsTestFile(document), documentData);
}

// ---- The program, with a recording stand-in for the application ----------------------------

// A folder holding a `plexa` that records its arguments (one per line) in `record` and its
// environment in `environment` (as `env` prints it), then signals on the FIFO `started`, so that
// a test can wait for it without sleeping.
class RecordingApplicationStub {
 public:
  explicit RecordingApplicationStub(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    EXPECT_EQ(::mkfifo((folder_ / "started").c_str(), 0600), 0);
    writeToolsTestFile(folder_ / "plexa", "#!/bin/sh\nenv > '" + (folder_ / "environment").string() +
                                              "'\nprintf '%s\\n' \"$@\" >> '" + (folder_ / "record").string() +
                                              "'\necho done > '" + (folder_ / "started").string() + "'\n");
    fs::permissions(folder_ / "plexa", fs::perms::owner_all);
    // Opened now, without waiting for a writer, so that the stub's write finds a reader.
    started_ = ::open((folder_ / "started").c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~RecordingApplicationStub() {
    if (started_ >= 0) ::close(started_);
  }

  const fs::path& folder() const { return folder_; }

  // The arguments of every run so far, once the next run signalled (at most 120 s).
  std::vector<std::string> waitForRun() {
    pollfd entry{started_, POLLIN, 0};
    if (::poll(&entry, 1, 120'000) != 1) return {};
    char buffer[16];
    while (::read(started_, buffer, sizeof buffer) > 0) {
    }
    // Once its writer has gone, the FIFO reads as at its end for good, and a later wait would
    // return before the next run recorded anything: a fresh reader waits for the next writer.
    ::close(started_);
    started_ = ::open((folder_ / "started").c_str(), O_RDONLY | O_NONBLOCK);
    return recorded();
  }
  std::vector<std::string> recorded() const { return lines(folder_ / "record"); }
  // The value of the variable in the run's environment; none when it was not set.
  std::optional<std::string> environmentValue(const std::string& name) const {
    for (const std::string& line : lines(folder_ / "environment"))
      if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
    return std::nullopt;
  }

 private:
  static std::vector<std::string> lines(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = readToolsTestFile(file);
    std::istringstream text(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> result;
    for (std::string line; std::getline(text, line);) result.push_back(line);
    return result;
  }

  fs::path folder_;
  int started_ = -1;
};

class NewCommandProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    ensureToolsTestApplication();
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The document type from its definition, beside the system's types.
    fs::create_directories(folder / "data" / "mime" / "packages");
    fs::copy_file(plexa_test_paths::mimePackage, folder / "data" / "mime" / "packages" / "plexa.xml");
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder / "runtime").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((folder / "data").string()));
    environment.insert("XDG_DATA_DIRS", "/usr/share");
    environment.insert("PATH", QString::fromStdString(stub.folder().string()) + ":/usr/bin:/bin");
  }

  // Runs plexa-cli to its end: its status and standard error.
  std::pair<int, std::string> runProgram(const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(plexa_test_paths::cliProgram), arguments);
    EXPECT_TRUE(process.waitForFinished(120'000));
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    return {process.exitCode(), process.readAllStandardError().toStdString()};
  }

  ToolsTestFolder folder;
  RecordingApplicationStub stub{folder / "stub"};
  QProcessEnvironment environment;
};

TEST_F(NewCommandProgramTest, WithNoApplicationRunningOnlyAUsableRequestStartsIt) {
  writeToolsTestFile(folder / "notes.txt", std::string("notes"));
  // A binary property list that is no document: its name says what it is.
  writeToolsTestFile(folder / "settings.plist", std::string("bplist00\xd0\x08\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x09", 42));
  const std::vector<std::uint8_t> document = documentBytes(oneElementDiagram());
  writeToolsTestFile(folder / "s.plexa", document);
  auto path = [&](const char* name) { return QString::fromStdString((folder / name).string()); };
  struct Case {
    QStringList arguments;
    int status;
  };
  const std::vector<Case> refused = {
      {{"new", "--template"}, 100},
      {{"new", "--template", path("missing.plexa")}, 100},
      {{"new", "--template", path("notes.txt")}, 101},
      {{"new", "--template", path("settings.plist")}, 101},
      {{"new"}, 2},
  };
  for (const Case& c : refused) {
    auto [status, errorText] = runProgram(c.arguments);
    EXPECT_EQ(status, c.status) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(std::count(errorText.begin(), errorText.end(), '\n'), 1) << errorText;
    EXPECT_EQ(errorText.rfind("plexa-cli: ", 0), 0u) << errorText;
  }
  // The refusals started nothing: the one recorded run is the next one's.
  auto [status, errorText] = runProgram({"new", "--template", path("s.plexa")});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errorText, "");
  EXPECT_EQ(stub.waitForRun(), std::vector<std::string>{"--new-template=" + (folder / "s.plexa").string()});
  EXPECT_EQ(readToolsTestFile(folder / "s.plexa"), document);
}

// Before the document type is installed, the MIME database knows nothing of it: a template is
// still told by its name or contents.
TEST_F(NewCommandProgramTest, TemplatesAreToldWithoutTheTypeInTheMimeDatabase) {
  fs::create_directories(folder / "empty");
  environment.insert("XDG_DATA_HOME", QString::fromStdString((folder / "empty").string()));
  environment.insert("XDG_DATA_DIRS", QString::fromStdString((folder / "empty").string()));
  writeToolsTestFile(folder / "notes.txt", std::string("notes\n"));
  const std::vector<std::uint8_t> document = documentBytes(oneElementDiagram());
  writeToolsTestFile(folder / "s.plexa", document);
  writeToolsTestFile(folder / "s.bin", document);

  auto [refusedStatus, refusal] = runProgram({"new", "--template", QString::fromStdString((folder / "notes.txt").string())});
  EXPECT_EQ(refusedStatus, 101);
  EXPECT_EQ(refusal, "plexa-cli: " + (folder / "notes.txt").string() + ": not a Plexa document (neither named *.plexa nor holding one)\n");
  EXPECT_TRUE(stub.recorded().empty());

  for (const char* name : {"s.plexa", "s.bin"}) {
    auto [status, errorText] = runProgram({"new", "--template", QString::fromStdString((folder / name).string())});
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(errorText, "") << name;
    const std::vector<std::string> runs = stub.waitForRun();
    ASSERT_FALSE(runs.empty()) << name;
    EXPECT_EQ(runs.back(), "--new-template=" + (folder / name).string());
  }
}

TEST_F(NewCommandProgramTest, WithoutARuntimeFolderTheApplicationStarts) {
  environment.remove("XDG_RUNTIME_DIR");
  auto [status, errorText] = runProgram({"new", "--preset", "flowchart"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errorText, "");
  EXPECT_EQ(stub.waitForRun(), std::vector<std::string>{"--new-preset=flowchart"});
}

// The tool itself draws offscreen; the application it starts must get the user's display
// platform, or it would run without a visible window and take every later request.
TEST_F(NewCommandProgramTest, TheStartedApplicationGetsTheUsersPlatformChoice) {
  const std::vector<std::optional<std::string>> platforms = {std::nullopt, "xcb", "wayland;xcb", ""};
  int run = 0;
  for (const std::optional<std::string>& platform : platforms) {
    RecordingApplicationStub application(folder / ("application" + std::to_string(run++)));
    environment.insert("PATH", QString::fromStdString(application.folder().string()) + ":/usr/bin:/bin");
    environment.insert("PLEXA_TEST_MARK", "kept");
    if (platform) environment.insert("QT_QPA_PLATFORM", QString::fromStdString(*platform));
    else environment.remove("QT_QPA_PLATFORM");
    auto [status, errorText] = runProgram({"new", "--preset", "flowchart"});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(application.waitForRun(), std::vector<std::string>{"--new-preset=flowchart"});
    EXPECT_EQ(application.environmentValue("QT_QPA_PLATFORM"), platform) << platform.value_or("(unset)");
    EXPECT_EQ(application.environmentValue("PLEXA_TEST_MARK"), "kept");
  }
}

TEST_F(NewCommandProgramTest, AnEndpointThatDeclinesFailsTheCommand) {
  const fs::path endpoint = folder / "runtime" / "plexa" / "handoff";
  fs::create_directories(endpoint.parent_path());
  using plexa_qt_shared::test_support::FakeHandoffEndpoint;
  FakeHandoffEndpoint fake(endpoint, FakeHandoffEndpoint::Answer::declined, FakeHandoffEndpoint::Queue::open,
                           "Couldn\u2019t create a new document.\nIt is damaged.");
  ASSERT_TRUE(fake.isListening());
  auto [status, errorText] = runProgram({"new", "--preset", "universal"});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errorText, "plexa-cli: new: the running Plexa declined the request: Couldn\u2019t create a new document. It is damaged.\n");
  EXPECT_EQ(fake.received(), plexa_qt_shared::newDocumentWithPalettePresetActivity("universal"));
  EXPECT_TRUE(stub.recorded().empty());
}

}  // namespace
}  // namespace plexa_cli
