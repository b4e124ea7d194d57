#include "basewerk/UserStateFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace basewerk {

namespace {

std::filesystem::path absoluteOrNothing(const char* path) {
  return path && path[0] == '/' ? std::filesystem::path(path) : std::filesystem::path();
}

// The home in the user's own entry, which a session's environment cannot take away.
std::filesystem::path homeOfTheUser() {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return absoluteOrNothing(found->pw_dir);
}

}  // namespace

std::filesystem::path userStateFolder() {
  if (std::filesystem::path state = absoluteOrNothing(std::getenv("XDG_STATE_HOME")); !state.empty()) return state;
  std::filesystem::path home = absoluteOrNothing(std::getenv("HOME"));
  if (home.empty()) home = homeOfTheUser();
  return home.empty() ? home : home / ".local" / "state";
}

}  // namespace basewerk
