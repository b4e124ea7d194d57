#pragma once

// Lets GoogleTest print grid values by their debug text in failure messages.

#include <ostream>
#include <string_view>
#include <type_traits>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

template <class T>
  requires toolwerk::HasDebugDescription<T> || toolwerk::HasDescription<T> || toolwerk::HasToStringCase<T>
void PrintTo(const T& value, std::ostream* stream) {
  *stream << toolwerk::debugText(value);
}

}  // namespace plexa_model
