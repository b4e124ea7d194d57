#include "plexa_qt_shared/resources/ResourceFolder.h"

#include <system_error>

namespace plexa_qt_shared {

namespace {

constexpr int resourceFolderSearchDepth = 5;

}  // namespace

std::optional<std::filesystem::path> resourceFolderForExecutable(const std::filesystem::path& executable) {
  std::error_code error;
  std::filesystem::path folder = executable.parent_path();
  for (int level = 0; level <= resourceFolderSearchDepth && !folder.empty(); ++level) {
    std::filesystem::path candidate = folder / "share" / "plexa";
    if (std::filesystem::is_directory(candidate, error)) return candidate;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> resourceFolder() {
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return resourceFolderForExecutable(executable);
}

}  // namespace plexa_qt_shared
