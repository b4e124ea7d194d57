#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/routes/RouteAdjustmentQueries.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndChange.h"
#include "plexa_model/routes/RouteEndChangeOptions.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteSourceTargetOrdering.h"

namespace plexa_model {

using ElementIdentifiersToGeometries = ObjectsGeometryChange::ElementGeometries;

// The element geometries an edit is about to write, and the elements it works on, which count as
// drawn in front of all others. A view: it borrows both collections, which must outlive it. The
// default context has neither: stored geometries, nothing in front.
class ElementGeometryContext {
 public:
  ElementGeometryContext() = default;
  ElementGeometryContext(const ElementIdentifiersToGeometries& elementIdentifiersToGeometries,
                         const Diagram::ElementIdentifierSet& frontElementIdentifiers)
      : geometries_(&elementIdentifiersToGeometries), frontElements_(&frontElementIdentifiers) {}

  // The new geometry of the element; null when the context has none for it.
  const ElementGeometry* geometry(const Diagram::ElementIdentifier& element) const {
    if (geometries_ == nullptr) return nullptr;
    auto found = geometries_->find(element);
    return found == geometries_->end() ? nullptr : &found->second;
  }
  const Diagram::ElementIdentifierSet& frontElementIdentifiers() const {
    return frontElements_ != nullptr ? *frontElements_ : noElements();
  }

 private:
  static const Diagram::ElementIdentifierSet& noElements();

  const ElementIdentifiersToGeometries* geometries_ = nullptr;
  const Diagram::ElementIdentifierSet* frontElements_ = nullptr;
};

// A relationship's route after re-routing, with the ends the route now extends into and the loops
// the change cut out.
struct RelationshipReroutingResult {
  RelationshipGeometry geometry;
  // Empty unless the route was extended into its elements' inner anchors.
  std::unordered_set<RouteEnd> extendedEnds;
  // Present only when loops were to be removed and at least one was cut out.
  std::optional<RouteEndChangeHighlight> highlight;
};

// What one end of a stored relationship is bound to, taking the element's geometry from the
// context when it has one: a fixed attachment gives its anchor's outward port, a dynamic one the
// element's frame. Throws relationshipMissing, attachmentMissing, elementMissing.
RouteEndDefinition computeRouteEndDefinition(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                             RelationshipEnd atEnd, const ElementGeometryContext& context = {});

// How one end of a stored relationship is attached: the element's frame and the edge the stored
// route enters it through (also for a fixed attachment, whose anchor is not consulted). Throws
// relationshipMissing, attachmentMissing, elementMissing.
RouteEndAttachmentInfo computeRouteEndAttachmentInfo(const Diagram& diagram,
                                                     const Diagram::RelationshipIdentifier& relationship,
                                                     RelationshipEnd atEnd);

// The stored ordering, unless the context puts elements in front; then the ordering of the two
// elements with those in front. Throws relationshipMissing, attachmentMissing, elementMissing.
RouteSourceTargetOrdering computeRouteSourceTargetOrdering(const Diagram& diagram,
                                                           const Diagram::RelationshipIdentifier& relationship,
                                                           const ElementGeometryContext& context = {});

// Derives the given ends again (from the context's geometries where it has them) and rebuilds the
// route near them, cutting out loops, without extending into inner anchors. No ends give the
// stored geometry; two ends whose elements both moved by one vector, keeping their sizes, give the
// stored route moved by it. Throws relationshipMissing, attachmentMissing, elementMissing.
RelationshipReroutingResult rerouteRelationship(const Diagram& diagram,
                                                const Diagram::RelationshipIdentifier& relationship,
                                                const RelationshipEndSet& ends,
                                                const ElementGeometryContext& context = {});

// Applies the end change to the stored route, ordered by the context's front elements. Throws
// relationshipMissing, attachmentMissing, elementMissing.
RelationshipReroutingResult rerouteRelationship(const Diagram& diagram,
                                                const Diagram::RelationshipIdentifier& relationship,
                                                const RouteEndChange& endChange, const ElementGeometryContext& context,
                                                const RouteEndChangeOptions& options);

}  // namespace plexa_model
