// plexa-thumbnailer: the freedesktop thumbnailer of Plexa documents (see plexa.thumbnailer).
// Headless and sandbox-friendly: no display, no network; reads only the document and the
// resource folder, writes only the thumbnail, one request per process.
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QGuiApplication>

#include "basewerk/ProcessHeap.h"
#include "plexa_cli/command/HeadlessTool.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"
#include "plexa_thumbnailer/command/ThumbnailerCommand.h"
#include "plexa_thumbnailer/quicklook/QuickLookError.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (plexa_thumbnailer::thumbnailerHelpRequested(arguments)) {
    std::cout << plexa_thumbnailer::thumbnailerHelp;
    return plexa_thumbnailer::thumbnailerSuccessStatus;
  }
  auto command = plexa_thumbnailer::parseThumbnailerCommandLine(arguments);
  if (!command) {
    std::cerr << "plexa-thumbnailer: " << command.error() << "; " << plexa_thumbnailer::thumbnailerUsage << '\n';
    return plexa_thumbnailer::thumbnailerUsageStatus;
  }
  // A document too large is refused before Qt starts: file managers ask for every file they list.
  if (std::optional<std::string> refusal = plexa_cli::documentFileSizeRefusal(command->input)) {
    const auto error = plexa_thumbnailer::QuickLookThumbnailError::dataLoadingFailure(std::move(*refusal));
    std::cerr << "plexa-thumbnailer: " << command->input.string() << ": " << plexa_thumbnailer::describe(error) << '\n';
    return error.errorCode();
  }
  // A thumbnail is made in the background for a file manager waiting on it, and its process lives
  // a fraction of a second: the document's record tree and canvas content are left to its end too.
  plexa_cli::prepareHeadlessTool(basewerk::KeptUntilExit::resultsAndWork);
  plexa_cli::HeadlessToolArguments qtArguments(argv[0]);
  QGuiApplication application(qtArguments.argc(), qtArguments.argv());
  int status = 0;
  {
    // The fonts are registered while the document is read; the thumbnail's text waits for them.
    const auto fonts = plexa_qt_shared::PlexaFonts::registerInBackground();
    status = plexa_thumbnailer::runThumbnailerCommand(*command, std::cerr);
  }
  // The thumbnail is written and the fonts' registration over: the process ends without a teardown.
  return basewerk::endProcessOnceDone(status);
}
