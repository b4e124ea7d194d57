#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace plexa_core {

// One shared copy of each element or relationship type a build of canvas objects meets, known by
// its place in the diagram (which does not change while the objects are built), so that the
// objects of a type all point at one copy instead of holding one each. A diagram has a handful
// of types.
template <class Type>
class SharedObjectTypes {
 public:
  const std::shared_ptr<const Type>& of(const Type& type) {
    for (const auto& [place, shared] : known_)
      if (place == &type) return shared;
    return known_.emplace_back(&type, std::make_shared<const Type>(type)).second;
  }

 private:
  std::vector<std::pair<const Type*, std::shared_ptr<const Type>>> known_;
};

}  // namespace plexa_core
