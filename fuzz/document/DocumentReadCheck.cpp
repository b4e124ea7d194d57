#include "document/DocumentReadCheck.h"

#include "plexa_model/format/DocumentSerializer.h"

namespace documentfuzz {

namespace {

std::string describeReadError(const plexa_model::DocumentDeserializationError& error) {
  return error.underlyingError.debugDescription();
}

}  // namespace

std::string checkDocumentRead(std::span<const std::uint8_t> bytes) {
  // The serializer serves any number of reads; building its migration table once keeps runs fast.
  static const plexa_model::DocumentSerializer serializer;
  auto content = serializer.deserialize(bytes, true);
  if (!content) return {};

  auto written = serializer.serialize(*content);
  if (!written) return "A document that was read does not write: " + written.error().underlyingError.debugDescription();
  auto reread = serializer.deserialize(*written, false);
  if (!reread) return "A written document does not read back: " + describeReadError(reread.error());
  auto rewritten = serializer.serialize(*reread);
  if (!rewritten) return "A document read back does not write: " + rewritten.error().underlyingError.debugDescription();
  if (*rewritten != *written) return "A document read back writes other bytes";
  return {};
}

}  // namespace documentfuzz
