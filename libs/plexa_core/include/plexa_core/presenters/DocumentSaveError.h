#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_core {

// Why the data for saving a document could not be made: the serializer's error, unchanged.
struct DocumentSaveError : std::runtime_error {
  static constexpr std::string_view debugTypeName = "DocumentSaveError";

  explicit DocumentSaveError(plexa_model::DocumentSerializationError underlyingError)
      : std::runtime_error("the document could not be serialized: " +
                           underlyingError.underlyingError.debugDescription()),
        underlyingError(std::move(underlyingError)) {}

  plexa_model::DocumentSerializationError underlyingError;

  bool operator==(const DocumentSaveError& other) const { return underlyingError == other.underlyingError; }
};

}  // namespace plexa_core
