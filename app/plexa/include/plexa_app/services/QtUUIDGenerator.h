#pragma once

#include <string>

#include "plexa_core/services/UUIDGenerator.h"

namespace plexa_app {

// A new random (version 4) identifier for every call: 36 upper-case hexadecimal characters in
// groups of 8, 4, 4, 4 and 12, without braces.
class QtUUIDGenerator final : public plexa_core::UUIDGenerator {
 public:
  std::string generate() override;
};

}  // namespace plexa_app
