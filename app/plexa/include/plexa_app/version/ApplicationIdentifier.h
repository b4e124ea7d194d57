#pragma once

#include <string_view>

namespace plexa_app {

// The application's reverse-domain identifier, the stem of its error domains, settings and
// private data types; the thumbnailer's error domains share it.
constexpr std::string_view applicationIdentifier() { return "org.plexa.Plexa"; }

}  // namespace plexa_app
