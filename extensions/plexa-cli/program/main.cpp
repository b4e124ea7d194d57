// plexa-cli: exports Plexa documents as PDF or PNG from a shell, and asks the running Plexa for a
// new document (starting it when none runs). Headless: no display is needed or used; an export
// reads nothing but the input and the resource folder and writes nothing but the output.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>

#include "basewerk/ProcessHeap.h"
#include "plexa_cli/command/ExportCommand.h"
#include "plexa_cli/command/HeadlessTool.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_qt_shared/resources/PlexaFonts.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // Usage errors and help need no Qt at all.
  auto command = plexa_cli::parseCommandLine(arguments);
  if (!command || std::holds_alternative<plexa_cli::HelpCommand>(*command) ||
      std::holds_alternative<plexa_cli::NewHelpCommand>(*command))
    return plexa_cli::runCommandLine(arguments, std::cout, std::cerr);

  // A document too large is refused before Qt starts: at once, in little memory.
  if (const auto* exportCommand = std::get_if<plexa_cli::ExportCommand>(&*command); exportCommand && exportCommand->input) {
    if (std::optional<std::string> refusal = plexa_cli::documentFileSizeRefusal(*exportCommand->input)) {
      std::cerr << "plexa-cli: " << exportCommand->input->string() << ": cannot read: " << *refusal << '\n';
      return static_cast<int>(plexa_cli::ExitStatus::noInput);
    }
  }
  plexa_cli::prepareHeadlessTool();
  // A new document is the running application's to draw: no platform, no fonts, no drawing here.
  if (const auto* newCommand = std::get_if<plexa_cli::NewCommand>(&*command)) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QCoreApplication application(qtArgc, qtArgv);
    return plexa_cli::runNewCommand(*newCommand, std::cerr, plexa_cli::NewCommandServices::standard());
  }
  plexa_cli::HeadlessToolArguments qtArguments(argv[0]);
  QGuiApplication application(qtArguments.argc(), qtArguments.argv());
  int status = 0;
  {
    // The fonts are registered while the document is read; the export's text waits for them.
    const auto fonts = plexa_qt_shared::PlexaFonts::registerInBackground();
    status = static_cast<int>(plexa_cli::runExportCommand(std::get<plexa_cli::ExportCommand>(*command), std::cerr));
  }
  // The file is written and the fonts' registration over: the process ends without a teardown.
  return basewerk::endProcessOnceDone(status);
}
