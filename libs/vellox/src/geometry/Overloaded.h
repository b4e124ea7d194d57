#pragma once

namespace vellox::detail {

// One visitor made of several lambdas, one per alternative.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

}  // namespace vellox::detail
