#include "plexa_core/services/UUIDGenerator.h"

#include "toolwerk/IdentifierGenerator.h"

namespace plexa_core {

std::string RandomUUIDGenerator::generate() { return toolwerk::makeUuidString(); }

}  // namespace plexa_core
