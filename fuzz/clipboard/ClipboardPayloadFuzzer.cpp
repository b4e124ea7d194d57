// Feeds arbitrary bytes to the read of the application's private clipboard data: property list,
// payload record, diagram and theme records and their checks, exactly as Paste and a document's
// activation read what another program put on the clipboard. Reading must end in a payload or
// none, never in a crash, a stop or a hang; a payload that reads must write, read back and write
// the same bytes (ClipboardPayloadCheck.h). The normal test run replays seeds/ through the same
// check with GCC (plexa_app_tests).
//
// Build and run (clang 16, one core, from its seeds; 600 s unless given):
//   scripts/fuzz clipboard [SECONDS]
// New seeds: run plexa_app_tests with PLEXA_WRITE_CLIPBOARD_FUZZ_SEEDS=fuzz/clipboard/seeds set.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "clipboard/ClipboardPayloadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string failure = clipboardfuzz::checkClipboardPayloadRead(std::span<const std::uint8_t>(data, size));
  if (!failure.empty()) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
