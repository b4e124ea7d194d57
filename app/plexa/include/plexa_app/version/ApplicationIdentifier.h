#pragma once

#include <string_view>

namespace plexa_app {

// The application's reverse-domain identifier, the stem of its error domains, settings and
// private data types.
constexpr std::string_view applicationIdentifier() { return "app.plexa.Plexa"; }

}  // namespace plexa_app
