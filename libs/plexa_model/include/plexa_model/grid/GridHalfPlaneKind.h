#pragma once

#include <concepts>
#include <cstdint>
#include <string_view>

namespace plexa_model {

// Whether the boundary belongs to a region: `closed` includes it, `open` does not. Half planes,
// half stripes and rays each have their own kind; a region made from another takes the kind of
// the same case (sameCaseKind).
enum class GridHalfPlaneKind : std::uint8_t { closed, open };
enum class GridHalfStripeKind : std::uint8_t { closed, open };
enum class GridRayKind : std::uint8_t { closed, open };

template <class Kind>
concept GridRegionKind =
    std::same_as<Kind, GridHalfPlaneKind> || std::same_as<Kind, GridHalfStripeKind> || std::same_as<Kind, GridRayKind>;

template <GridRegionKind Kind>
constexpr std::string_view toString(Kind kind) {
  return kind == Kind::closed ? "closed" : "open";
}

template <GridRegionKind Kind>
constexpr Kind inversed(Kind kind) {
  return kind == Kind::closed ? Kind::open : Kind::closed;
}

template <GridRegionKind To, GridRegionKind From>
constexpr To sameCaseKind(From kind) {
  return kind == From::closed ? To::closed : To::open;
}

}  // namespace plexa_model
