#include "basewerk/ClassInitializer.h"

#include <algorithm>

namespace basewerk {

std::vector<ClassInitializer::Entry>& ClassInitializer::entries() {
  static std::vector<Entry> registered;
  return registered;
}

void ClassInitializer::add(std::string name, std::function<void()> initializer) {
  auto& all = entries();
  if (std::ranges::any_of(all, [&](const Entry& entry) { return entry.name == name; })) return;
  all.push_back(Entry{std::move(name), std::move(initializer)});
}

void ClassInitializer::performInitialization() {
  // By index: an initializer may register further types, which then run in the same pass.
  auto& all = entries();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].hasRun) continue;
    all[i].hasRun = true;
    std::function<void()> initializer = all[i].initializer;
    initializer();
  }
}

}  // namespace basewerk
