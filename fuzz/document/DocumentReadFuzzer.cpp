// Feeds arbitrary bytes to the whole document read: property list, record tree, format
// migrations, diagram record and its checks, with the repair of route ends an upgrade left off
// their elements. Reading must end in a document or an error, never in a crash, a stop or a hang;
// a document that reads must write, read back and write the same bytes (DocumentReadCheck.h).
// The normal test run replays seeds/ through the same check with GCC.
//
// Build by hand from the repository root with clang 16 (Debian: clang-16, libclang-rt-16-dev; clang
// 14 cannot compile libstdc++ 12's std::variant). libstdc++ 12 hides std::expected from clang
// unless told that the concepts it needs are there:
//   clang++-16 -std=c++2b -U__cpp_concepts -D__cpp_concepts=202002L -O1 -g \
//     -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
//     -Ilibs/toolwerk/include -Ilibs/records/include -Ilibs/records/src \
//     -Ilibs/plexa_model/include -Ilibs/plexa_model/src -Ifuzz \
//     fuzz/document/DocumentReadFuzzer.cpp fuzz/document/DocumentReadCheck.cpp \
//     $(find libs/toolwerk/src libs/records/src libs/plexa_model/src -name '*.cpp') \
//     $(pkg-config --cflags --libs libplist-2.0 libutf8proc) -o build/document-read-fuzzer
// Run (one core; the dictionary holds the format's keys):
//   mkdir -p build/document-corpus && build/document-read-fuzzer build/document-corpus \
//     fuzz/document/seeds -dict=fuzz/document/document.dict -max_total_time=600 \
//     -rss_limit_mb=2048 -timeout=10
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
