#include "panewerk/document/SettingsFile.h"

#include <cerrno>

#include <QFile>

#include "basewerk/UserStateFolder.h"

namespace panewerk {

namespace {

// Qt never writes into its resources, nor makes a folder there: settings by a name in them that
// no resource has are kept in memory, shared by every QSettings of that name in the process.
const QString keptInMemoryFolder = QStringLiteral(":/settings-kept-in-memory");

QString keptInMemory(const QString& organization, const QString& application) {
  return keptInMemoryFolder + QLatin1Char('/') + organization + QLatin1Char('/') + application + QStringLiteral(".conf");
}

}  // namespace

SettingsFilePlace settingsFilePlace(const std::filesystem::path& settingsFolder, const QString& organization,
                                    const QString& application) {
  const std::string kept = "The settings are kept only until " + application.toStdString() + " quits. ";
  // Never a folder relative to where the program runs.
  if (settingsFolder.empty())
    return {keptInMemory(organization, application),
            kept + basewerk::OwnFolderRefusal{ENOENT, {}, "cannot be named"}.sentence(), keptInMemoryFolder};
  const std::filesystem::path folder = settingsFolder / QFile::encodeName(organization).toStdString();
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openOwnFolder(folder, true, 022);
  if (!own) return {keptInMemory(organization, application), kept + own.error().sentence(), keptInMemoryFolder};
  // The folders to the application's own passed: the settings folder is the user's too.
  return {QFile::decodeName((folder / (QFile::encodeName(application).toStdString() + ".conf")).c_str()), {},
          QFile::decodeName(settingsFolder.c_str())};
}

std::shared_ptr<QSettings> openSettings(const SettingsFilePlace& place) {
  return std::make_shared<QSettings>(place.fileName, QSettings::NativeFormat);
}

void placeOtherSettingsOfTheProcess(const SettingsFilePlace& place) {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, place.otherSettingsFolder);
}

}  // namespace panewerk
