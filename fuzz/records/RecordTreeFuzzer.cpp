// Feeds arbitrary bytes to the record-tree reader: whatever the bytes, reading must end in a
// tree or an error, never in a crash, a hang or unbounded memory; and a tree that was read must
// write and read back to the same bytes.
//
// Build by hand from the repository root with clang 16 (Debian: clang-16, libclang-rt-16-dev).
// libstdc++ 12 hides std::expected from clang unless told that the concepts it needs are there:
//   clang++-16 -std=c++2b -U__cpp_concepts -D__cpp_concepts=202002L -O1 -g \
//     -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
//     -Ilibs/records/include -Ilibs/records/src -Ilibs/toolwerk/include \
//     fuzz/records/RecordTreeFuzzer.cpp $(find libs/records/src -name '*.cpp') \
//     libs/toolwerk/src/DebugDescription.cpp libs/toolwerk/src/FatalError.cpp \
//     $(pkg-config --cflags --libs libplist-2.0) -o build/record-tree-fuzzer
// Run:
//   mkdir -p build/record-tree-corpus && build/record-tree-fuzzer build/record-tree-corpus \
//     fuzz/records/seeds -max_total_time=300 -rss_limit_mb=1024 -timeout=5

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "records/serializer/RecordTreeSerializer.h"
#include "records/tree/RecordTree.h"

namespace {

void requireStableRewrite(const records::Record& record) {
  auto bytes = records::encodeRecord(record);
  if (!bytes) return;  // text that cannot be written faithfully is refused, which is fine
  auto again = records::decodeRecord(*bytes);
  if (!again) std::abort();
  auto rewritten = records::encodeRecord(*again);
  if (!rewritten || *rewritten != *bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);

  if (auto tree = records::decodeRecordTree(bytes)) requireStableRewrite(tree->rootRecord);
  if (auto record = records::decodeRecord(bytes)) requireStableRewrite(*record);

  records::RecordTreeSerializer<records::Record> serializer(records::RecordTreeSerializerConfiguration(
      1, 24, {{2, [](records::Record& root) { root.mutateRecordIfPresent(records::RecordPath{"a", "b"}, [](records::Record&) {}); }}}));
  auto value = serializer.deserialize(bytes, [](const auto&) { return true; });
  (void)value;
  return 0;
}
