// plexa-thumbnailer: the freedesktop thumbnailer of Plexa documents (see plexa.thumbnailer).
// Headless and sandbox-friendly: no display, no network; reads only the document and the
// resource folder, writes only the thumbnail, one request per process.
#include <iostream>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "plexa_cli/command/HeadlessTool.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "plexa_thumbnailer/command/ThumbnailerCommand.h"

int main(int argc, char** argv) {
  auto command = plexa_thumbnailer::parseThumbnailerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!command) {
    std::cerr << "plexa-thumbnailer: " << command.error() << "; " << plexa_thumbnailer::thumbnailerUsage << '\n';
    return plexa_thumbnailer::thumbnailerUsageStatus;
  }
  plexa_cli::prepareHeadlessTool();
  plexa_cli::HeadlessToolArguments qtArguments(argv[0]);
  QGuiApplication application(qtArguments.argc(), qtArguments.argv());
  plexa_qt_shared::PlexaFonts::register_();
  return plexa_thumbnailer::runThumbnailerCommand(*command, std::cerr);
}
