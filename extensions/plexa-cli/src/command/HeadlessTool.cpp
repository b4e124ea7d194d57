#include "plexa_cli/command/HeadlessTool.h"

#include <cstdio>
#include <string>

#include <QString>
#include <QtGlobal>

#include "basewerk/ProcessHeap.h"

namespace plexa_cli {

namespace {

void headlessToolMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void prepareHeadlessTool(basewerk::KeptUntilExit kept) {
  basewerk::keepFromNowOnUntilExit(kept);
  qInstallMessageHandler(headlessToolMessageHandler);
  basewerk::reserveHeapOnHugePages(headlessToolHeapReservation);
  basewerk::freeSmallBlocksAtOnce();
}

HeadlessToolArguments::HeadlessToolArguments(const char* programName) : arguments_{programName, "-platform", "offscreen"} {
  for (std::string& argument : arguments_) pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
  argc_ = static_cast<int>(arguments_.size());
}

}  // namespace plexa_cli
