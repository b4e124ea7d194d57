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
            kept + basewerk::OwnFolderRefusal{ENOENT, {}, "cannot be named"}.sentence(), std::nullopt, keptInMemoryFolder};
  const std::filesystem::path folder = settingsFolder / QFile::encodeName(organization).toStdString();
  std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openOwnFolder(folder, true, 022);
  if (!own) return {keptInMemory(organization, application), kept + own.error().sentence(), own.error(), keptInMemoryFolder};
  // Qt writes its own file straight into the settings folder, by a name anyone who may write
  // there could have put a link at: only into one nobody else can write in.
  const bool onlyTheUserWrites = basewerk::openFolderOnlyTheUserWrites(settingsFolder).has_value();
  return {QFile::decodeName((folder / (QFile::encodeName(application).toStdString() + ".conf")).c_str()), {}, std::nullopt,
          onlyTheUserWrites ? QFile::decodeName(settingsFolder.c_str()) : keptInMemoryFolder};
}

std::shared_ptr<QSettings> openSettings(const SettingsFilePlace& place) {
  return std::make_shared<QSettings>(place.fileName, QSettings::NativeFormat);
}

void placeOtherSettingsOfTheProcess(const SettingsFilePlace& place) {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, place.otherSettingsFolder);
}

}  // namespace panewerk
