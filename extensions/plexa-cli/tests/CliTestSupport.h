#pragma once

// Documents, folders and the Qt application the command-line tools' tests share.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/types/Palette.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "records/tree/RecordTree.h"

namespace plexa_cli_test {

namespace fs = std::filesystem;

inline void ensureToolsTestApplication() {
  static int argc = 1;
  static char programName[] = "plexa_tools_tests";
  static char* argv[] = {programName, nullptr};
  static QCoreApplication* application =
      QCoreApplication::instance() != nullptr ? QCoreApplication::instance() : new QGuiApplication(argc, argv);
  static std::size_t fonts = plexa_qt_shared::PlexaFonts::register_();
  (void)application;
  (void)fonts;
}

// What is not a document, put at a document's name once a tool looked at it by that name, as
// another user may swap it in: a FIFO, a device (one of `folder`'s own where the user may make
// one, else /dev/null) and a file of /proc, and how the tool's line says it.
struct NotADocumentKind {
  std::string name;
  fs::path target;
  std::string reason;
};

inline std::vector<NotADocumentKind> notADocumentKinds(const fs::path& folder) {
  const fs::path fifo = folder / "fifo";
  if (!fs::exists(fifo)) {
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  fs::path device = folder / "zero";
  if (!fs::exists(device) && ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 5)) != 0) device = "/dev/null";
  return {{"a FIFO", fifo, "not a regular file"},
          {"a device", device, "not a regular file"},
          {"a file of /proc", "/proc/self/status", "not a file of a disk"}};
}

// Whether `target` was opened (not only looked up) while `run` ran; never for one outside a
// folder of the test's own, which others may open meanwhile.
inline bool openedWhile(const fs::path& target, const fs::path& folder, const std::function<void()>& run) {
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  const bool watched = target.parent_path() == folder && ::inotify_add_watch(watch, target.c_str(), IN_OPEN) >= 0;
  run();
  char events[4096];
  const bool opened = watched && ::read(watch, events, sizeof events) > 0;
  ::close(watch);
  return opened;
}

// A fresh folder under the system's temporary folder, removed with its contents.
class ToolsTestFolder {
 public:
  ToolsTestFolder() {
    path_ = fs::temp_directory_path() / ("plexa_tools_tests_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ToolsTestFolder() { fs::remove_all(path_); }
  ToolsTestFolder(const ToolsTestFolder&) = delete;
  ToolsTestFolder& operator=(const ToolsTestFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// The user's state folder, where Plexa's saves into a file itself keep their journals, in a fresh
// temporary folder for as long as it lives.
class ToolsTestStateHome {
 public:
  ToolsTestStateHome() {
    if (const char* before = std::getenv("XDG_STATE_HOME")) before_ = before;
    ::setenv("XDG_STATE_HOME", folder_.path().c_str(), 1);
  }
  ~ToolsTestStateHome() {
    if (before_)
      ::setenv("XDG_STATE_HOME", before_->c_str(), 1);
    else
      ::unsetenv("XDG_STATE_HOME");
  }
  ToolsTestStateHome(const ToolsTestStateHome&) = delete;
  ToolsTestStateHome& operator=(const ToolsTestStateHome&) = delete;

 private:
  ToolsTestFolder folder_;
  std::optional<std::string> before_;
};

inline void writeToolsTestFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeToolsTestFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::uint8_t> readToolsTestFile(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Elements of the universal palette's first type, captioned, at the given frames.
inline plexa_model::Diagram elementsDiagram(const std::vector<std::pair<std::string, plexa_model::GridRect>>& elements) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  int index = 0;
  for (const auto& [caption, frame] : elements)
    insertion.elementSpecifications.emplace_back(Diagram::ElementIdentifier("e" + std::to_string(index++)),
                                                 palette.elementTypes().front().identifier, ElementCaption(caption),
                                                 ElementGeometry(frame, SubGridSize(2, 1)), InsertionMode::append());
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// One element captioned "Hello Plexa" at (2, 3), 10 × 4 grid units: a 270 × 162 point picture.
inline plexa_model::Diagram oneElementDiagram() { return elementsDiagram({{"Hello Plexa", plexa_model::GridRect(2, 3, 10, 4)}}); }

// The bytes of a document file of the given format version holding the diagram. The current
// record reads as version 23 too: the last upgrade step leaves it as it is.
inline std::vector<std::uint8_t> documentBytes(const plexa_model::Diagram& diagram, std::int64_t version = 24) {
  auto bytes = records::encodeRecordTree({{version}, plexa_model::DocumentContent(diagram).makeRecord()});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

inline QImage decodedToolsTestPNG(const std::vector<std::uint8_t>& bytes) {
  return QImage::fromData(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), "PNG")
      .convertToFormat(QImage::Format_ARGB32);
}

// Whether two colours match within a few steps per channel (anti-aliasing, rounding).
inline bool nearlyEqualRgba(QRgb pixel, QRgb expected, int tolerance = 2) {
  return std::abs(qRed(pixel) - qRed(expected)) <= tolerance && std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
         std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance && std::abs(qAlpha(pixel) - qAlpha(expected)) <= tolerance;
}

// Environments naming platforms a tool must not draw on, each with what it names: X11 without a
// display (a shell over ssh from a desktop session), Wayland without a compositor (a socket in
// `runtime` that nothing listens at), a misspelt name, and a Wayland session. The first has no
// platform named at all, what the tools' output is compared with.
struct PlatformEnvironment {
  std::string description;
  QProcessEnvironment environment;
};

inline std::vector<PlatformEnvironment> platformEnvironments(const fs::path& runtime) {
  QProcessEnvironment plain = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE"}) plain.remove(name);
  plain.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
  auto with = [&plain](std::vector<std::pair<QString, QString>> variables) {
    QProcessEnvironment environment = plain;
    for (const auto& [name, value] : variables) environment.insert(name, value);
    return environment;
  };
  return {{"no platform named", plain},
          {"QT_QPA_PLATFORM=xcb without DISPLAY", with({{"QT_QPA_PLATFORM", "xcb"}})},
          {"QT_QPA_PLATFORM=wayland without a compositor", with({{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-9"}})},
          {"QT_QPA_PLATFORM=bogus", with({{"QT_QPA_PLATFORM", "bogus"}})},
          {"XDG_SESSION_TYPE=wayland without a compositor", with({{"XDG_SESSION_TYPE", "wayland"}})}};
}

// Runs a tool that writes `output` once in each of the platform environments: each run ends with
// status 0 and nothing on stderr, and writes the same bytes as the first; those bytes.
inline std::vector<std::uint8_t> expectTheSameOutputWhateverPlatformIsNamed(const fs::path& program, const QStringList& arguments,
                                                                            const fs::path& output, const fs::path& runtime) {
  std::optional<std::vector<std::uint8_t>> first;
  for (const PlatformEnvironment& platform : platformEnvironments(runtime)) {
    SCOPED_TRACE(platform.description);
    fs::remove(output);
    QProcess process;
    process.setProcessEnvironment(platform.environment);
    process.start(QString::fromStdString(program.string()), arguments);
    EXPECT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    const std::vector<std::uint8_t> bytes = readToolsTestFile(output);
    EXPECT_FALSE(bytes.empty());
    if (!first) first = bytes;
    EXPECT_EQ(bytes, *first);
  }
  return first.value_or(std::vector<std::uint8_t>{});
}

// The shared libraries the program loads when it starts, one "name => path" a line, as the
// dynamic loader lists them when asked to trace them (it then exits without running the program).
inline std::string librariesLoadedBy(const fs::path& program) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
  process.setProcessEnvironment(environment);
  process.start(QString::fromStdString(program.string()), {});
  if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) return {};
  return process.readAllStandardOutput().toStdString();
}

}  // namespace plexa_cli_test
