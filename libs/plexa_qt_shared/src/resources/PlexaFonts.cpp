#include "plexa_qt_shared/resources/PlexaFonts.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <QGuiApplication>
#include <QString>

#include "plexa_qt_shared/resources/ResourceFolder.h"
#include "toolwerk/FatalError.h"
#include "vellox_qt/text/FontRegistry.h"

namespace plexa_qt_shared {

std::size_t PlexaFonts::registerFolder(const std::filesystem::path& fontsFolder) {
  toolwerk::precondition(QGuiApplication::instance() != nullptr,
                         "Fonts are registered once the QGuiApplication exists.");
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator entry(fontsFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == ".ttf") files.push_back(entry->path());
  }
  std::ranges::sort(files);
  auto& registry = vellox_qt::FontRegistry::shared();
  for (const auto& file : files) registry.registerFontFile(QString::fromStdString(file.string()));
  return registry.registeredFileCount();
}

std::size_t PlexaFonts::register_() {
  auto folder = resourceFolder();
  if (!folder) return vellox_qt::FontRegistry::shared().registeredFileCount();
  return registerFolder(*folder / "Fonts");
}

}  // namespace plexa_qt_shared
