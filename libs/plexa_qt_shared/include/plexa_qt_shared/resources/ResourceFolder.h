#pragma once

#include <filesystem>
#include <optional>

namespace plexa_qt_shared {

// The application's resource folder ("share/plexa", holding "Fonts" and "Strings"), found from
// the running executable: beside it or in one of its parent folders, which covers the install
// tree (bin/ next to share/) and the build tree. Never the working directory.
std::optional<std::filesystem::path> resourceFolder();

// The same search from a given executable path; absent when no folder up to the fifth
// ancestor holds share/plexa.
std::optional<std::filesystem::path> resourceFolderForExecutable(const std::filesystem::path& executable);

}  // namespace plexa_qt_shared
