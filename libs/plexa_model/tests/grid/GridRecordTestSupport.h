#pragma once

#include <optional>
#include <utility>

#include "records/decoding/RecordDecodingError.h"

namespace plexa_model {

// The decoding error that reading throws, or none when it succeeds.
template <class Read>
std::optional<records::RecordDecodingError> decodingErrorOf(Read&& read) {
  try {
    (void)std::forward<Read>(read)();
  } catch (const records::RecordDecodingError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace plexa_model
