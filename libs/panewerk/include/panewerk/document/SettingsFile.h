#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <QSettings>
#include <QString>

#include "basewerk/UserStateFolder.h"

namespace panewerk {

// Where an application's settings are kept: "<application>.conf" in "<organization>" in the
// user's settings folder (basewerk::userSettingsFolder()), that folder one of the user's own
// (basewerk::openOwnFolder: made when missing, only the user may enter it, every folder above it
// the user's or the system's). The settings hold the paths of the user's documents: where the
// folder is refused, or there is no home, they are kept in memory for the life of the process
// and never written anywhere else.
struct SettingsFilePlace {
  // The settings file, or the name the settings kept in memory go by.
  QString fileName;
  // Empty when the file is used; else why not, in sentences.
  std::string refusal;
  // The folder refused and why, where one was (none without a home).
  std::optional<basewerk::OwnFolderRefusal> refusedFolder;
  // Where the other settings Qt keeps for the user in the process go (the history of its Open
  // and Save panels): the user's settings folder when the file is used and that folder could be
  // one of Plexa's own as it is (basewerk::openFolderOnlyTheUserWrites), else kept in memory too.
  QString otherSettingsFolder;
};

// The place in `settingsFolder` (the user's settings folder; empty when there is none).
SettingsFilePlace settingsFilePlace(const std::filesystem::path& settingsFolder, const QString& organization,
                                    const QString& application);

// The settings of the place: its file's, or kept in memory.
std::shared_ptr<QSettings> openSettings(const SettingsFilePlace& place);

// Sends every settings Qt itself keeps for the user in this process (its panels' history) to the
// place's folder, so that none is written where the application's own may not be. Before the
// first panel is shown.
void placeOtherSettingsOfTheProcess(const SettingsFilePlace& place);

}  // namespace panewerk
