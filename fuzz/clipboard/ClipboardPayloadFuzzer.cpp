// Feeds arbitrary bytes to the read of the application's private clipboard data: property list,
// payload record, diagram and theme records and their checks, exactly as Paste and a document's
// activation read what another program put on the clipboard. Reading must end in a payload or
// none, never in a crash, a stop or a hang; a payload that reads must write, read back and write
// the same bytes (ClipboardPayloadCheck.h). The normal test run replays seeds/ through the same
// check with GCC (plexa_app_tests).
//
// Build by hand from the repository root with clang 16, as the document target (fuzz/document):
//   clang++-16 -std=c++2b -U__cpp_concepts -D__cpp_concepts=202002L -O1 -g \
//     -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
//     -Ilibs/toolwerk/include -Ilibs/records/include -Ilibs/records/src \
//     -Ilibs/plexa_model/include -Ilibs/plexa_model/src -Ilibs/vellox/include -Ilibs/vellox/src \
//     -Ilibs/plexa_core/include -Ilibs/plexa_core/src -Iplatform/reactive/include -Iplatform/store/include \
//     -Iplatform/logging/include -Ilibs/signalwerk/include -Ifuzz \
//     fuzz/clipboard/ClipboardPayloadFuzzer.cpp fuzz/clipboard/ClipboardPayloadCheck.cpp \
//     $(find libs/toolwerk/src libs/records/src libs/plexa_model/src libs/vellox/src libs/plexa_core/src \
//        platform/reactive/src platform/store/src platform/logging/src libs/signalwerk/src -name '*.cpp') \
//     $(pkg-config --cflags --libs libplist-2.0 libutf8proc) -o build/clipboard-payload-fuzzer
// Run (one core; the document dictionary holds the diagram's keys, the payload adds four):
//   mkdir -p build/clipboard-corpus && build/clipboard-payload-fuzzer build/clipboard-corpus \
//     fuzz/clipboard/seeds -dict=fuzz/document/document.dict -max_total_time=600 \
//     -rss_limit_mb=2048 -timeout=10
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
