// Feeds arbitrary bytes to the record-tree reader: whatever the bytes, reading must end in a
// tree or an error, never in a crash, a hang or unbounded memory; and a tree that was read must
// write and read back to the same bytes.
//
// Build and run (clang 16, one core, from its seeds; 600 s unless given):
//   scripts/fuzz records [SECONDS]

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
