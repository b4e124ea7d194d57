#pragma once

#include <concepts>
#include <expected>

#include "plexa_core/presenters/ExportScene.h"

namespace plexa_core {

// A back end that turns a scene into a file's contents: it draws the scene's operation onto a
// surface of exactly the scene's size and encodes it, on the caller's thread. `Output` is what
// a write gives (bytes, say) and `Error` what a failed one reports.
template <class W>
concept ExportWriter = requires(W& writer, const ExportScene& scene) {
  typename W::Output;
  typename W::Error;
  { writer.writeScene(scene) } -> std::same_as<std::expected<typename W::Output, typename W::Error>>;
};

}  // namespace plexa_core
