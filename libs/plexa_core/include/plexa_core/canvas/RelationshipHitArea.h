#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>

#include "plexa_core/events/ModifierFlags.h"
#include "plexa_core/store/RelationshipHover.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/routes/RoutePointers.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/HitArea.h"

namespace plexa_core {

// The pointer lies on one part of a relationship's route: an end point, a mid point or a segment.
class RelationshipPartHitArea {
 public:
  RelationshipPartHitArea(toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier,
                          plexa_model::RoutePartPointer partPointer)
      : relationshipIdentifier_(std::move(relationshipIdentifier)), partPointer_(std::move(partPointer)) {}

  const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier() const {
    return relationshipIdentifier_;
  }
  const plexa_model::RoutePartPointer& partPointer() const { return partPointer_; }

  // What hovering the part means: the whole relationship while option or command is held (the
  // gesture then acts on the relationship), else the part itself.
  RelationshipHover hover(ModifierFlags eventModifierFlags) const;

  bool operator==(const RelationshipPartHitArea&) const = default;
  std::string debugDescription() const;

 private:
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier_;
  plexa_model::RoutePartPointer partPointer_;
};

// The pointer or a selection rectangle meets the relationship's line itself.
class RelationshipContourHitArea {
 public:
  explicit RelationshipContourHitArea(toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier)
      : relationshipIdentifier_(std::move(relationshipIdentifier)) {}

  const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier() const {
    return relationshipIdentifier_;
  }

  bool operator==(const RelationshipContourHitArea&) const = default;
  std::string debugDescription() const;

 private:
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier_;
};

// A hit area that names the relationship it was hit on. Hit tests tell hit areas apart by exact
// type, so the two adopters above are the ones event handling asks for.
template <class T>
concept RelationshipHitArea = vellox::HitArea<T> && requires(const T& hitArea) {
  { hitArea.relationshipIdentifier() } -> std::convertible_to<const toolwerk::IdentifierOf<plexa_model::Relationship>&>;
};

static_assert(RelationshipHitArea<RelationshipPartHitArea>);
static_assert(RelationshipHitArea<RelationshipContourHitArea>);

// The relationship of a part or contour hit; none for any other hit area.
std::optional<toolwerk::IdentifierOf<plexa_model::Relationship>> relationshipIdentifierOfHitArea(
    const vellox::AnyHitArea& hitArea);

}  // namespace plexa_core
