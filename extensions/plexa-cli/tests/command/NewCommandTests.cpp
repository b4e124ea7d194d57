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
    // The endpoint answers as told; once an application was started, as `startedDelivery` says
    // from the `answersAfter`th try on.
    services.send = [this](const UserActivity& activity) {
      sent.push_back(activity);
      HandoffDelivery answer = delivery;
      if (started > 0) answer = sent.size() > answersAfter ? startedDelivery : HandoffDelivery::noEndpoint;
      return plexa_qt_shared::HandoffReply{answer, answer == HandoffDelivery::declined ? declineReason : ""};
    };
    services.startRefusal = [this] { return startRefusal; };
    services.startApplication = [this]() -> std::optional<StartedApplication> {
      ++started;
      if (!starts) return std::nullopt;
      return StartedApplication{[this]() -> std::optional<int> {
        if (pauses < endsAfterPauses) return std::nullopt;
        return exitStatus;
      }};
    };
    services.pause = [this] { ++pauses; };
  }

  int run(const std::vector<std::string>& arguments) {
    errors.str("");
    sent.clear();
    started = 0;
    pauses = 0;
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
  std::optional<std::string> startRefusal;
  bool starts = true;
  // The started application: what its endpoint answers, after how many tries, and when it ends.
  HandoffDelivery startedDelivery = HandoffDelivery::taken;
  std::size_t answersAfter = 3;
  std::size_t endsAfterPauses = 1000;
  int exitStatus = 0;
  std::vector<UserActivity> sent;
  int started = 0;
  std::size_t pauses = 0;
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
  ToolsTestStateHome stateHome;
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
    EXPECT_EQ(started, 0) << c.line;
  }
}

TEST_F(NewCommandRunTest, TheEndpointsAnswerIsTheStatus) {
  struct Case {
    HandoffDelivery delivery;
    std::string reason;
    int status;
    const char* line;
  };
  const std::vector<Case> cases = {
      {HandoffDelivery::taken, "", 0, nullptr},
      {HandoffDelivery::declined, "", 1, "plexa-cli: new: the running Plexa declined the request\n"},
      {HandoffDelivery::declined, "Couldn\u2019t create it.", 1,
       "plexa-cli: new: the running Plexa declined the request: Couldn\u2019t create it.\n"},
      {HandoffDelivery::noReply, "", 1, "plexa-cli: new: the running Plexa did not answer\n"},
      {HandoffDelivery::unsendable, "", 1, "plexa-cli: new: the request could not be written\n"},
  };
  for (const Case& c : cases) {
    delivery = c.delivery;
    declineReason = c.reason;
    EXPECT_EQ(run({"new", "--preset", "grayscale"}), c.status);
    EXPECT_EQ(errors.str(), c.line ? c.line : "");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front(), plexa_qt_shared::newDocumentWithPalettePresetActivity("grayscale"));
    EXPECT_EQ(started, 0);
  }
}

// With none running, the application started gets the same request once it answers, and its
// answer is the status: the same request fares the same whether or not one ran.
TEST_F(NewCommandRunTest, AStartedApplicationsAnswerIsTheStatus) {
  delivery = HandoffDelivery::noEndpoint;
  struct Case {
    HandoffDelivery answer;
    std::size_t endsAfterPauses;
    int exitStatus;
    int status;
    const char* line;
    // Once before the start, then after each pause until it answered or ended (and once more then).
    std::size_t tries;
  };
  const std::vector<Case> cases = {
      {HandoffDelivery::taken, 1000, 0, 0, nullptr, 4},
      {HandoffDelivery::declined, 1000, 0, 1, "plexa-cli: new: the running Plexa declined the request: Damaged.\n", 4},
      {HandoffDelivery::noReply, 1000, 0, 1, "plexa-cli: new: the running Plexa did not answer\n", 4},
      // It ended before it answered: no display, another failure at its start, or a signal.
      {HandoffDelivery::taken, 1, 1, 1, "plexa-cli: new: the Plexa started for the request ended (status 1) before taking it\n", 3},
      {HandoffDelivery::taken, 1, 134, 1, "plexa-cli: new: the Plexa started for the request ended (status 134) before taking it\n", 3},
  };
  for (const Case& c : cases) {
    startedDelivery = c.answer;
    declineReason = "Damaged.";
    endsAfterPauses = c.endsAfterPauses;
    exitStatus = c.exitStatus;
    EXPECT_EQ(run({"new", "--template", document.string()}), c.status) << errors.str();
    EXPECT_EQ(errors.str(), c.line ? c.line : "");
    EXPECT_EQ(started, 1);
    ASSERT_FALSE(sent.empty());
    for (const UserActivity& each : sent) EXPECT_EQ(each, plexa_qt_shared::newDocumentWithExistingPaletteActivity(documentData));
    EXPECT_EQ(sent.size(), c.tries);
  }

  // One that ends after handing its start to an application that came up meanwhile: that one's
  // answer counts.
  endsAfterPauses = 2;
  startedDelivery = HandoffDelivery::taken;
  EXPECT_EQ(run({"new", "--preset", "flowchart"}), 0) << errors.str();
  EXPECT_EQ(sent.size(), 4u);

  // One that never answers, within a time made short here.
  services.startTimeout = std::chrono::milliseconds(0);
  answersAfter = 1000;
  EXPECT_EQ(run({"new", "--preset", "flowchart"}), 1);
  EXPECT_EQ(errors.str(), "plexa-cli: new: the Plexa started for the request did not answer within 0 s\n");
}

TEST_F(NewCommandRunTest, NothingStartsWhereAStartedApplicationCouldNotTakeTheRequest) {
  delivery = HandoffDelivery::noEndpoint;
  startRefusal = "Plexa is not running and cannot start: no display to show windows on: tried X11 (DISPLAY is not set)";
  EXPECT_EQ(run({"new", "--preset", "universal"}), 1);
  EXPECT_EQ(errors.str(), "plexa-cli: new: " + *startRefusal + "\n");
  EXPECT_EQ(started, 0);
  EXPECT_EQ(sent.size(), 1u);

  startRefusal.reset();
  starts = false;
  EXPECT_EQ(run({"new", "--preset", "universal"}), 1);
  EXPECT_EQ(errors.str(), "plexa-cli: new: Plexa is not running and could not be started\n");
  EXPECT_EQ(started, 1);
}

TEST_F(NewCommandRunTest, TemplatesGoUndecoded) {
  // A document by its name (in any case) or by what it holds; the rest of it is the application's
  // to judge.
  writeToolsTestFile(folder / "junk.plexa", std::string("just text"));
  writeToolsTestFile(folder / "JUNK.PLEXA", std::string("just text"));
  writeToolsTestFile(folder / "document.bin", documentData);
  // A name that is not UTF-8 is read by its bytes.
  writeToolsTestFile(folder / "caf\xe9.plexa", documentData);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> taken = {
      {"junk.plexa", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}},
      {"JUNK.PLEXA", {'j', 'u', 's', 't', ' ', 't', 'e', 'x', 't'}},
      {"document.bin", documentData},
      {"caf\xe9.plexa", documentData},
  };
  for (const auto& [name, bytes] : taken) {
    EXPECT_EQ(run({"new", "--template", (folder / name).string()}), 0) << name << ": " << errors.str();
    ASSERT_EQ(sent.size(), 1u) << name;
    EXPECT_EQ(sent.front(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(bytes)) << name;
  }

  // Relative to the working folder; the template is never written.
  delivery = HandoffDelivery::noEndpoint;
  const fs::path workingFolder = fs::current_path();
  fs::current_path(folder.path());
  const int status = run({"new", "--template", "s.plexa"});
  fs::current_path(workingFolder);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(started, 1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(documentData));
  EXPECT_EQ(readToolsTestFile(document), documentData);
}

// ---- The program, with a recording stand-in for the application ----------------------------

// A folder holding a `plexa` that records each run (a line "run", then its arguments, one per
// line) in `record` and its environment in `environment` (as `env` prints it), signals on the
// FIFO `started`, so that a test can wait for it without sleeping, then does what it is told: by
// default it moves the socket `endpoint` of its folder to where an application listens, as an
// application does once it is up, and ends.
class RecordingApplicationStub {
 public:
  RecordingApplicationStub(const fs::path& folder, const fs::path& listeningAt, const std::string& then = {})
      : folder_(folder) {
    fs::create_directories(folder_);
    fs::create_directories(listeningAt.parent_path());
    EXPECT_EQ(::mkfifo((folder_ / "started").c_str(), 0600), 0);
    writeToolsTestFile(folder_ / "plexa", "#!/bin/sh\nenv > '" + (folder_ / "environment").string() + "'\n{ echo run; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" +
                                              (folder_ / "record").string() + "'\necho done > '" + (folder_ / "started").string() + "'\n" +
                                              (then.empty() ? "mv '" + endpoint().string() + "' '" + listeningAt.string() + "'\n" : then + "\n"));
    fs::permissions(folder_ / "plexa", fs::perms::owner_all);
    // Opened now, without waiting for a writer, so that the stub's write finds a reader.
    started_ = ::open((folder_ / "started").c_str(), O_RDONLY | O_NONBLOCK);
  }
  ~RecordingApplicationStub() {
    if (started_ >= 0) ::close(started_);
  }

  const fs::path& folder() const { return folder_; }
  // Where the test puts the endpoint the stub moves into place.
  fs::path endpoint() const { return folder_ / "endpoint"; }

  // Every run so far, once the next run signalled (at most 120 s).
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

using plexa_qt_shared::test_support::FakeHandoffEndpoint;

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
    // A platform that needs no display, unless a test chooses another.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"}) environment.remove(name);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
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
  QString path(const char* name) const { return QString::fromStdString((folder / name).string()); }

  ToolsTestFolder folder;
  fs::path endpointPath = folder / "runtime" / "plexa" / "handoff";
  RecordingApplicationStub stub{folder / "stub", endpointPath};
  QProcessEnvironment environment;
};

TEST_F(NewCommandProgramTest, WithNoApplicationRunningOnlyAUsableRequestStartsIt) {
  writeToolsTestFile(folder / "notes.txt", std::string("notes"));
  // A binary property list that is no document: its name says what it is.
  writeToolsTestFile(folder / "settings.plist", std::string("bplist00\xd0\x08\x00\x00\x00\x00\x00\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x09", 42));
  const std::vector<std::uint8_t> document = documentBytes(oneElementDiagram());
  writeToolsTestFile(folder / "s.plexa", document);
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
  // The refusals started nothing: the one recorded run is the next one's, which gets the request
  // once it answers.
  FakeHandoffEndpoint application(stub.endpoint(), FakeHandoffEndpoint::Answer::taken);
  ASSERT_TRUE(application.isListening());
  auto [status, errorText] = runProgram({"new", "--template", path("s.plexa")});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(errorText, "");
  EXPECT_EQ(stub.waitForRun(), std::vector<std::string>{"run"});
  EXPECT_EQ(application.received(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(document));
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

  auto [refusedStatus, refusal] = runProgram({"new", "--template", path("notes.txt")});
  EXPECT_EQ(refusedStatus, 101);
  EXPECT_EQ(refusal, "plexa-cli: " + (folder / "notes.txt").string() + ": not a Plexa document (neither named *.plexa nor holding one)\n");
  EXPECT_TRUE(stub.recorded().empty());

  for (const char* name : {"s.plexa", "s.bin"}) {
    FakeHandoffEndpoint application(stub.endpoint(), FakeHandoffEndpoint::Answer::taken);
    auto [status, errorText] = runProgram({"new", "--template", path(name)});
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(errorText, "") << name;
    EXPECT_FALSE(stub.waitForRun().empty()) << name;
    EXPECT_EQ(application.received(), plexa_qt_shared::newDocumentWithExistingPaletteActivity(document)) << name;
    fs::remove(endpointPath);
  }
}

// The same request fares the same whether an application runs or one is started for it: a
// template its application cannot use is declined either way, with the application's reason.
TEST_F(NewCommandProgramTest, ATemplateTheApplicationDeclinesFailsWhetherOrNotItRan) {
  writeToolsTestFile(folder / "junk.plexa", std::string("junk"));
  const std::string reason = "Couldn\u2019t create a new document. It might be corrupted.";
  const std::string line = "plexa-cli: new: the running Plexa declined the request: " + reason + "\n";
  const UserActivity request = plexa_qt_shared::newDocumentWithExistingPaletteActivity({'j', 'u', 'n', 'k'});
  {
    FakeHandoffEndpoint running(endpointPath, FakeHandoffEndpoint::Answer::declined, FakeHandoffEndpoint::Queue::open, reason);
    ASSERT_TRUE(running.isListening());
    EXPECT_EQ(runProgram({"new", "--template", path("junk.plexa")}), std::make_pair(1, line));
    EXPECT_EQ(running.received(), request);
    EXPECT_TRUE(stub.recorded().empty());
  }
  fs::remove(endpointPath);
  FakeHandoffEndpoint started(stub.endpoint(), FakeHandoffEndpoint::Answer::declined, FakeHandoffEndpoint::Queue::open, reason);
  EXPECT_EQ(runProgram({"new", "--template", path("junk.plexa")}), std::make_pair(1, line));
  EXPECT_EQ(stub.waitForRun(), std::vector<std::string>{"run"});
  EXPECT_EQ(started.received(), request);
}

// An application that ends at once (no display it can reach, a failure at its start) took
// nothing: the command fails, naming how it ended.
TEST_F(NewCommandProgramTest, AnApplicationThatEndsAtOnceFailsTheCommand) {
  RecordingApplicationStub failing(folder / "failing", endpointPath, "exit 3");
  environment.insert("PATH", QString::fromStdString(failing.folder().string()) + ":/usr/bin:/bin");
  auto [status, errorText] = runProgram({"new", "--preset", "flowchart"});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errorText, "plexa-cli: new: the Plexa started for the request ended (status 3) before taking it\n");
  EXPECT_EQ(failing.waitForRun(), std::vector<std::string>{"run"});
}

// Where an application started here could not show a window or could not be reached, none is
// started, and one line says why.
TEST_F(NewCommandProgramTest, NothingStartsWithoutADisplayOrARuntimeFolder) {
  struct Case {
    std::optional<std::string> platform;
    bool runtimeFolder;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {std::nullopt, true, "Plexa is not running and cannot start: no display to show windows on: tried X11 (DISPLAY is not set)"},
      {"xcb", true, "Plexa is not running and cannot start: no display to show windows on: tried X11 (DISPLAY is not set)"},
      {"wayland;xcb", true,
       "Plexa is not running and cannot start: no display to show windows on: tried Wayland display " +
           (folder / "runtime" / "wayland-0").string() + " (cannot connect), X11 (DISPLAY is not set)"},
      {"offscreen", false, "Plexa is not running, and one started here could not be reached. XDG_RUNTIME_DIR is not set."},
  };
  for (const Case& c : cases) {
    if (c.platform) environment.insert("QT_QPA_PLATFORM", QString::fromStdString(*c.platform));
    else environment.remove("QT_QPA_PLATFORM");
    if (!c.runtimeFolder) environment.remove("XDG_RUNTIME_DIR");
    EXPECT_EQ(runProgram({"new", "--preset", "flowchart"}), std::make_pair(1, "plexa-cli: new: " + c.reason + "\n"));
  }
  EXPECT_TRUE(stub.recorded().empty());
}

// The tool itself draws offscreen; the application it starts must get the user's display
// platform, or it would run without a visible window and take every later request.
TEST_F(NewCommandProgramTest, TheStartedApplicationGetsTheUsersPlatformChoice) {
  // A Wayland compositor's socket: the session's default platform can then be reached. A GNOME
  // Wayland session with no X display: Qt starts on Wayland there too.
  const fs::path compositor = folder / "runtime" / "wayland-test";
  const int compositorSocket = plexa_qt_shared::test_support::bindLocalTestSocket(compositor, true);
  ASSERT_GE(compositorSocket, 0);
  environment.insert("WAYLAND_DISPLAY", "wayland-test");
  environment.insert("XDG_SESSION_TYPE", "wayland");
  environment.insert("XDG_CURRENT_DESKTOP", "GNOME");
  const std::vector<std::optional<std::string>> platforms = {std::nullopt, "offscreen", "wayland;xcb", ""};
  int run = 0;
  for (const std::optional<std::string>& platform : platforms) {
    RecordingApplicationStub application(folder / ("application" + std::to_string(run++)), endpointPath);
    FakeHandoffEndpoint endpoint(application.endpoint(), FakeHandoffEndpoint::Answer::taken);
    environment.insert("PATH", QString::fromStdString(application.folder().string()) + ":/usr/bin:/bin");
    environment.insert("PLEXA_TEST_MARK", "kept");
    if (platform) environment.insert("QT_QPA_PLATFORM", QString::fromStdString(*platform));
    else environment.remove("QT_QPA_PLATFORM");
    auto [status, errorText] = runProgram({"new", "--preset", "flowchart"});
    EXPECT_EQ(status, 0) << platform.value_or("(unset)");
    EXPECT_EQ(errorText, "");
    EXPECT_EQ(application.waitForRun(), std::vector<std::string>{"run"});
    EXPECT_EQ(application.environmentValue("QT_QPA_PLATFORM"), platform) << platform.value_or("(unset)");
    EXPECT_EQ(application.environmentValue("PLEXA_TEST_MARK"), "kept");
    EXPECT_EQ(endpoint.received(), plexa_qt_shared::newDocumentWithPalettePresetActivity("flowchart"));
    fs::remove(endpointPath);
  }
  ::close(compositorSocket);
}

TEST_F(NewCommandProgramTest, AnEndpointThatDeclinesFailsTheCommand) {
  fs::create_directories(endpointPath.parent_path());
  FakeHandoffEndpoint fake(endpointPath, FakeHandoffEndpoint::Answer::declined, FakeHandoffEndpoint::Queue::open,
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
