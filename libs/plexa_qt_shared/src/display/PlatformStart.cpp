#include "plexa_qt_shared/display/PlatformStart.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <string_view>
#include <utility>

#include <QGuiApplication>
#include <QMessageLogContext>
#include <QString>

#include "OneLine.h"

namespace plexa_qt_shared {

namespace {

// Qt's last word when every platform it was given failed: the platform's own messages come before.
constexpr char noPlatformInitialized[] = "no Qt platform plugin could be initialized";

// How Qt's platforms begin the warning they give when their connection to the display breaks,
// before they end the process themselves (Wayland's with _exit): no fatal message follows, and
// nothing held would come out.
constexpr std::string_view connectionBroke[] = {"The Wayland connection ", "The X11 connection broke"};

bool endsTheProcess(QtMsgType type, const QString& text) {
  if (type == QtFatalMsg) return true;
  const std::string said = text.toStdString();
  return std::any_of(std::begin(connectionBroke), std::end(connectionBroke),
                     [&said](std::string_view start) { return said.starts_with(start); });
}

// A message held back, with what its context pointed at.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  std::string file;
  std::string function;
  int line;
  QString text;
};

struct Watch {
  std::string platform;
  std::function<void(const std::string&)> failed;
  QtMessageHandler previous = nullptr;
  std::mutex mutex;
  std::vector<HeldMessage> held;
};

Watch* watch = nullptr;

std::vector<PlatformStartMessage> heldSaid(const std::vector<HeldMessage>& held) {
  std::vector<PlatformStartMessage> said;
  for (const HeldMessage& message : held)
    said.push_back({static_cast<int>(message.type), message.category, message.text.toStdString()});
  return said;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  std::unique_lock lock(watch->mutex);
  if (!endsTheProcess(type, text)) {
    watch->held.push_back({type, context.category != nullptr ? context.category : "",
                           context.file != nullptr ? context.file : "", context.function != nullptr ? context.function : "",
                           context.line, text});
    return;
  }
  // Qt ends the process once this returns: the line, and the end, come first.
  const std::string line = platformStartFailure(watch->platform, heldSaid(watch->held), text.toStdString());
  lock.unlock();
  watch->failed(line);
  std::_Exit(1);
}

}  // namespace

std::string platformStartFailure(const std::string& platform, const std::vector<PlatformStartMessage>& said,
                                 const std::optional<std::string>& fatal) {
  std::string what;
  if (fatal && fatal->find(noPlatformInitialized) == std::string::npos) {
    what = oneLine(*fatal);
  } else {
    for (const PlatformStartMessage& message : said) {
      // The plugin loader's lines say only that the platform did not load; notices are no reason.
      if (message.type != QtWarningMsg && message.type != QtCriticalMsg) continue;
      if (message.category.starts_with("qt.qpa.plugin")) continue;
      const std::string text = oneLine(message.text);
      if (!text.empty()) what += (what.empty() ? "" : "; ") + text;
    }
    if (what.empty()) what = fatal ? oneLine(*fatal) : "it has no screen";
  }
  return "Qt platform " + platform + " cannot start: " + what;
}

PlatformStartWatch::PlatformStartWatch(std::string platform, std::function<void(const std::string& line)> failed) {
  watch = new Watch{std::move(platform), std::move(failed), nullptr, {}, {}};
  watch->previous = qInstallMessageHandler(holdMessage);
}

PlatformStartWatch::~PlatformStartWatch() {
  if (!finished_) finish();
}

std::optional<std::string> PlatformStartWatch::finish() {
  if (finished_) return std::nullopt;
  finished_ = true;
  qInstallMessageHandler(watch->previous);
  std::vector<HeldMessage> held;
  {
    std::lock_guard lock(watch->mutex);
    held = std::move(watch->held);
  }
  std::optional<std::string> failure;
  if (QGuiApplication::instance() != nullptr && QGuiApplication::screens().isEmpty())
    failure = platformStartFailure(watch->platform, heldSaid(held), std::nullopt);
  else if (watch->previous != nullptr)
    for (const HeldMessage& message : held)
      watch->previous(message.type,
                      QMessageLogContext(message.file.c_str(), message.line, message.function.c_str(), message.category.c_str()),
                      message.text);
  delete watch;
  watch = nullptr;
  return failure;
}

}  // namespace plexa_qt_shared
