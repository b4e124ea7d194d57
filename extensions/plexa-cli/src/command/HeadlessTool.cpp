#include "plexa_cli/command/HeadlessTool.h"

#include <cstdio>

#include <QString>
#include <QtGlobal>

namespace plexa_cli {

namespace {

void headlessToolMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void prepareHeadlessTool() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(headlessToolMessageHandler);
}

}  // namespace plexa_cli
