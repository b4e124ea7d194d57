#pragma once

namespace vellox::detail {

// One visitor made of several lambdas, one per alternative.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};

// Deduced from the lambdas without aggregate deduction, which clang 16 lacks.
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace vellox::detail
