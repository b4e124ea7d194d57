#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>

#include "toolwerk/Hasher.h"
#include "toolwerk/IdentifierOf.h"

namespace toolwerk {

// Replaces identifiers consistently while objects are pasted or duplicated: the same old raw
// value always gets the same new one, whatever the identifier's kind, so references between
// copied objects stay consistent. Copies share one memo; use them from one thread at a time.
template <Hashable RawIdentifier>
class IdentifierSubstitutor {
 public:
  explicit IdentifierSubstitutor(std::function<RawIdentifier(const RawIdentifier&)> substitution)
      : memo_(std::make_shared<Memo>(std::move(substitution))) {}

  template <IdentifierProtocol Identifier>
    requires std::same_as<typename Identifier::RawIdentifier, RawIdentifier>
  Identifier substitute(const Identifier& identifier) const {
    return Identifier(memo_->substitute(identifier.rawIdentifier()));
  }

 private:
  struct Memo {
    explicit Memo(std::function<RawIdentifier(const RawIdentifier&)> substitution)
        : substitution(std::move(substitution)) {}

    const RawIdentifier& substitute(const RawIdentifier& raw) {
      if (auto found = cache.find(raw); found != cache.end()) return found->second;
      RawIdentifier replacement = substitution(raw);
      return cache.emplace(raw, std::move(replacement)).first->second;
    }

    std::function<RawIdentifier(const RawIdentifier&)> substitution;
    std::unordered_map<RawIdentifier, RawIdentifier> cache;
  };

  std::shared_ptr<Memo> memo_;
};

}  // namespace toolwerk
