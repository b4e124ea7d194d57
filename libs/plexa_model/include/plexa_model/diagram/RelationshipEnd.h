#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "plexa_model/routes/RouteEnd.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/Hasher.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Relationship;

// Which end of a relationship: the one it starts from or the one it leads to.
enum class RelationshipEnd : std::uint8_t { source, target };

constexpr std::string_view toString(RelationshipEnd end) {
  switch (end) {
    case RelationshipEnd::source: return "source";
    case RelationshipEnd::target: return "target";
  }
  return "";
}

constexpr RelationshipEnd opposite(RelationshipEnd end) {
  return end == RelationshipEnd::source ? RelationshipEnd::target : RelationshipEnd::source;
}

using RelationshipEndSet = std::unordered_set<RelationshipEnd>;

// {source, target}.
inline RelationshipEndSet bothRelationshipEnds() { return {RelationshipEnd::source, RelationshipEnd::target}; }

// A relationship's ends are the ends of its route, one to one.
constexpr RouteEnd routeEnd(RelationshipEnd end) {
  return end == RelationshipEnd::source ? RouteEnd::source : RouteEnd::target;
}
constexpr RelationshipEnd relationshipEnd(RouteEnd end) {
  return end == RouteEnd::source ? RelationshipEnd::source : RelationshipEnd::target;
}

inline std::unordered_set<RouteEnd> routeEnds(const RelationshipEndSet& ends) {
  std::unordered_set<RouteEnd> result;
  for (RelationshipEnd end : ends) result.insert(routeEnd(end));
  return result;
}
inline RelationshipEndSet relationshipEnds(const std::unordered_set<RouteEnd>& ends) {
  RelationshipEndSet result;
  for (RouteEnd end : ends) result.insert(relationshipEnd(end));
  return result;
}

// One end of one relationship: the key of per-end lookups.
struct RelationshipEndPointer {
  static constexpr std::string_view debugTypeName = "RelationshipEndPointer";

  toolwerk::IdentifierOf<Relationship> relationshipIdentifier;
  RelationshipEnd end;

  RelationshipEndPointer(toolwerk::IdentifierOf<Relationship> relationshipIdentifier, RelationshipEnd end)
      : relationshipIdentifier(std::move(relationshipIdentifier)), end(end) {}

  bool operator==(const RelationshipEndPointer&) const = default;

  std::string debugDescription() const {
    return toolwerk::DebugDescriptionBuilder()
        .addLabelComponentTypeIdentifierFor(*this)
        .addBodyComponent("relationshipIdentifier", relationshipIdentifier)
        .addBodyComponent("end", end)
        .build();
  }
};

// The label slots of a relationship: it has one.
enum class RelationshipLabelPosition : std::uint8_t { body };

constexpr std::string_view toString(RelationshipLabelPosition position) {
  switch (position) {
    case RelationshipLabelPosition::body: return "body";
  }
  return "";
}

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::RelationshipEndPointer> {
  std::size_t operator()(const plexa_model::RelationshipEndPointer& pointer) const noexcept {
    return toolwerk::Hasher().combine(pointer.relationshipIdentifier).combine(pointer.end).finalize();
  }
};
