#include "records/decoding/RecordAccessError.h"

namespace records {

std::string RecordAccessContainerTypeMismatch::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("expectedType", expectedType)
      .addBodyComponent("actualType", actualType)
      .build();
}

RecordDecodingError RecordAccessError::asDecodingError() const {
  if (const auto* missing = std::get_if<KeyNotFound>(&case_)) return RecordDecodingError::keyNotFound(missing->key);
  return std::get<ContainerTypeMismatch>(case_).underlyingError;
}

std::string_view RecordAccessError::caseName() const {
  return std::holds_alternative<ContainerTypeMismatch>(case_) ? "containerTypeMismatch" : "keyNotFound";
}

std::string RecordAccessError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const auto* mismatch = std::get_if<ContainerTypeMismatch>(&case_))
    builder.addBodyComponent(mismatch->mismatch).addBodyComponent("underlyingError", mismatch->underlyingError);
  else
    builder.addBodyComponent(std::get<KeyNotFound>(case_).key);
  return builder.build();
}

}  // namespace records
