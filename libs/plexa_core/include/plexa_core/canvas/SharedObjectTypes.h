#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace plexa_core {

// `shared`'s value, counted apart: the pointer's copies count their references on a count of
// their own, which keeps `shared` itself. Objects built on several threads at once, each holding
// the same few shared values, otherwise all count on one count, and its cache line passes from
// processor to processor at every copy.
template <class Value>
std::shared_ptr<const Value> heldApart(const std::shared_ptr<const Value>& shared) {
  if (!shared) return shared;
  auto hold = std::make_shared<const std::shared_ptr<const Value>>(shared);
  return std::shared_ptr<const Value>(hold, shared.get());
}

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

  // The same copies, each held through a count of its own (see heldApart): for the objects one
  // thread builds while others build theirs.
  SharedObjectTypes heldApart() const {
    SharedObjectTypes held;
    held.known_.reserve(known_.size());
    for (const auto& [place, shared] : known_) held.known_.emplace_back(place, plexa_core::heldApart(shared));
    return held;
  }

 private:
  std::vector<std::pair<const Type*, std::shared_ptr<const Type>>> known_;
};

}  // namespace plexa_core
