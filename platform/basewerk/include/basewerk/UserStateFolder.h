#pragma once

#include <filesystem>

namespace basewerk {

// The one place that names the user's folder for what the programs keep between runs (the
// journals of saves, the recovery copies of documents, the log), "plexa" in it being theirs:
// $XDG_STATE_HOME when it is absolute, else $HOME/.local/state when HOME is absolute, else the
// same under the home in the user's entry in the system's list of users. Never a shared folder,
// never one relative to wherever a program runs: empty when no home can be found.
std::filesystem::path userStateFolder();

}  // namespace basewerk
