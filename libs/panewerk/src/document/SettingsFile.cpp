#include "panewerk/document/SettingsFile.h"

#include <cerrno>

#include <QFile>

#include "basewerk/UserStateFolder.h"

namespace panewerk {

namespace {

// Qt never writes into its resources, nor makes a folder there: settings by a name in them that
// no resource has are kept in memory, shared by every QSettings of that name in the process.
QString keptInMemory(const QString& organization, const QString& application) {
  return QStringLiteral(":/settings-kept-in-memory/") + organization + QLatin1Char('/') + application +
         QStringLiteral(".conf");
}

}  // namespace

SettingsFilePlace settingsFilePlace(const std::filesystem::path& settingsFolder, const QString& organization,
                                    const QString& application) {
  const std::string kept = "The settings are kept only until " + application.toStdString() + " quits. ";
  // Never a folder relative to where the program runs.
  if (settingsFolder.empty())
    return {keptInMemory(organization, application),
            kept + basewerk::OwnFolderRefusal{ENOENT, {}, "cannot be named"}.sentence()};
  const std::filesystem::path folder = settingsFolder / QFile::encodeName(organization).toStdString();
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openOwnFolder(folder, true, 022);
  if (!own) return {keptInMemory(organization, application), kept + own.error().sentence()};
  return {QFile::decodeName((folder / (QFile::encodeName(application).toStdString() + ".conf")).c_str()), {}};
}

std::shared_ptr<QSettings> openSettings(const SettingsFilePlace& place) {
  return std::make_shared<QSettings>(place.fileName, QSettings::NativeFormat);
}

}  // namespace panewerk
