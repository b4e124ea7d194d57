#pragma once

#include <string>

namespace plexa_core {

// Fresh string identifiers for objects, canvas change tokens and undo groups: each differs from
// every earlier one. Supplied by the application.
class UUIDGenerator {
 public:
  virtual ~UUIDGenerator() = default;
  virtual std::string generate() = 0;
};

// A new random UUID in its 36-character text form for every call.
class RandomUUIDGenerator final : public UUIDGenerator {
 public:
  std::string generate() override;
};

}  // namespace plexa_core
