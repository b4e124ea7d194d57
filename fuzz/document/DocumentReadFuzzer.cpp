// Feeds arbitrary bytes to the whole document read: property list, record tree, format
// migrations, diagram record and its checks, with the repair of route ends an upgrade left off
// their elements. Reading must end in a document or an error, never in a crash, a stop or a hang;
// a document that reads must write, read back and write the same bytes (DocumentReadCheck.h).
// The normal test run replays seeds/ through the same check with GCC.
//
// Build and run (clang 16, one core, from its seeds; 600 s unless given):
//   scripts/fuzz document [SECONDS]
// New seeds: run plexa_model_tests with PLEXA_WRITE_FUZZ_SEEDS=fuzz/document/seeds set.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "document/DocumentReadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string failure = documentfuzz::checkDocumentRead(std::span<const std::uint8_t>(data, size));
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
