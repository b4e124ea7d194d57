#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "toolwerk/IdentifierOf.h"

namespace toolwerk {

// Makes fresh identifiers of any kind from one source of raw values; the caller names the kind:
//   auto identifier = generator.generate<IdentifierOf<Element>>();
template <class RawIdentifier>
class IdentifierGenerator {
 public:
  explicit IdentifierGenerator(std::function<RawIdentifier()> generatorClosure)
      : generatorClosure_(std::move(generatorClosure)) {}

  template <IdentifierProtocol Identifier>
    requires std::same_as<typename Identifier::RawIdentifier, RawIdentifier>
  Identifier generate() const {
    return Identifier(generatorClosure_());
  }

 private:
  std::function<RawIdentifier()> generatorClosure_;
};

// A random (version 4) UUID as 36 characters of upper-case text, e.g.
// "6F9619FF-8B86-4011-B42D-00C04FC964FF".
std::string makeUuidString();

// The application's generator: every identifier is a fresh UUID text.
IdentifierGenerator<std::string> makeUuidIdentifierGenerator();

// A predictable generator for tests: "<prefix>1", "<prefix>2", ... Copies share the count, so a
// copy never hands out a raw value that the original already gave.
IdentifierGenerator<std::string> makeCountingIdentifierGenerator(std::string prefix = "");

}  // namespace toolwerk
