#include "plexa_core/preferences/PreferencesRepository.h"

namespace plexa_core {

reactive::Signal<std::string> PreferencesRepository::State::announcements() {
  if (!pipe) pipe = reactive::Signal<std::string>::pipe();
  return pipe->output;
}

void PreferencesRepository::State::announce(const std::string& key) {
  if (!pipe) pipe = reactive::Signal<std::string>::pipe();
  pipe->input.send(key);
}

}  // namespace plexa_core
