#include "plexa_qt_shared/resources/PlexaFonts.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include "plexa_qt_shared/resources/ResourceFolder.h"
#include "toolwerk/FatalError.h"
#include "vellox_qt/text/FontRegistry.h"

namespace plexa_qt_shared {

namespace {

// The ".ttf" files of the folder, in name order; none when it does not exist.
QStringList fontFilesIn(const std::filesystem::path& fontsFolder) {
  toolwerk::precondition(QGuiApplication::instance() != nullptr,
                         "Fonts are registered once the QGuiApplication exists.");
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator entry(fontsFolder, error), end; !error && entry != end;
       entry.increment(error)) {
    if (entry->path().extension() == ".ttf") files.push_back(entry->path());
  }
  std::ranges::sort(files);
  QStringList paths;
  for (const auto& file : files) paths.append(QString::fromStdString(file.string()));
  return paths;
}

}  // namespace

std::size_t PlexaFonts::registerFolder(const std::filesystem::path& fontsFolder) {
  auto& registry = vellox_qt::FontRegistry::shared();
  for (const QString& path : fontFilesIn(fontsFolder)) registry.registerFontFile(path);
  return registry.registeredFileCount();
}

std::size_t PlexaFonts::register_() {
  auto folder = resourceFolder();
  if (!folder) return vellox_qt::FontRegistry::shared().registeredFileCount();
  return registerFolder(*folder / "Fonts");
}

PlexaFonts::BackgroundRegistration::~BackgroundRegistration() { vellox_qt::FontRegistry::shared().awaitRegistration(); }

PlexaFonts::BackgroundRegistration PlexaFonts::registerInBackground() {
  if (auto folder = resourceFolder())
    vellox_qt::FontRegistry::shared().registerFontFilesInBackground(fontFilesIn(*folder / "Fonts"));
  return {};
}

}  // namespace plexa_qt_shared
