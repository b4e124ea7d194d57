#include "plexa_cli/command/HeadlessTool.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "basewerk/ProcessHeap.h"

namespace plexa_cli {

namespace {

void headlessToolMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Set by prepareHeadlessTool, before any thread starts.
bool keepingUntilExit = false;

}  // namespace

void prepareHeadlessTool() {
  keepingUntilExit = true;
  qInstallMessageHandler(headlessToolMessageHandler);
  basewerk::reserveHeapOnHugePages(headlessToolHeapReservation);
  basewerk::freeSmallBlocksAtOnce();
}

bool keepsObjectsUntilExit() { return keepingUntilExit; }

void detail::keepUntilExit(std::shared_ptr<const void> object) {
  // Never destroyed: the process's end is what frees it.
  static auto* const kept = new std::vector<std::shared_ptr<const void>>;
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  kept->push_back(std::move(object));
}

HeadlessToolArguments::HeadlessToolArguments(const char* programName) : arguments_{programName} {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) arguments_.insert(arguments_.end(), {"-platform", "offscreen"});
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
}

}  // namespace plexa_cli
