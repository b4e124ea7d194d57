#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/diagram/ElementSizingRule.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"

namespace plexa_model {

// ---- An element's own geometry ----
//
// An element holds the smallest geometry its shape's sizing rule allows in which its caption
// fits. The prober decides what fits; these computations only choose where the search starts
// and where the result lies. All of them read the diagram only.

// Recomputes an element's geometry for a new caption. While the caption fits the current geometry
// but not the one just below it in the search order, the geometry stays; when it no longer fits,
// the search goes on upwards from the current geometry (the element only grows); when it also fits
// one step smaller, the element shrinks to the smallest fitting geometry for its width. The top edge
// stays and the horizontal centre stays to within half a unit.
class ElementGeometryComputationAlgorithm {
 public:
  explicit ElementGeometryComputationAlgorithm(ElementGeometryProbing& geometryProber)
      : innerAlgorithm_(geometryProber), geometryProber_(geometryProber) {}

  ElementGeometry computeGeometry(const ElementGeometry& forCurrentGeometry, const ElementSizingRule& sizingRule,
                                  const ElementLayoutSpecification& specification) const;

 private:
  ElementRelativeGeometryComputationAlgorithm innerAlgorithm_;
  ElementGeometryProbing& geometryProber_;
};

// The frame of a relative geometry placed for an element that had `frame`: the top edge kept, the
// horizontal centre kept to within half a unit (the offset truncated toward zero).
ElementGeometry placedKeepingTopAndCenter(const GridRect& frame, const ElementRelativeGeometry& relativeGeometry);

// The element's geometry for the new caption under its type. Throws elementMissing, then
// elementTypeMissing.
ElementGeometry computeElementGeometryForCaptionEdit(const Diagram& diagram,
                                                     const Diagram::ElementIdentifier& elementIdentifiedBy,
                                                     const ElementCaption& caption,
                                                     ElementGeometryProbing& geometryProber);

// The element's geometry for the resized width: the height always the smallest that fits the
// caption at that width (the search may still widen it), the edge opposite the handle or the
// centre kept. Throws elementMissing, then elementTypeMissing.
ElementGeometry computeElementGeometryForResize(const Diagram& diagram,
                                                const Diagram::ElementIdentifier& elementIdentifiedBy,
                                                const ElementResizeParameters& resizeParameters,
                                                ElementGeometryProbing& geometryProber);

// Recomputes many elements from the minimum geometry for their widths under one type's
// attributes, as a type change or a set type does for every element it touches. The search asks
// the prober up to about H²/4 times for a height H, and elements of one type often share width and
// caption, so each (width, caption) pair is searched once per fitting. Lives for one computation.
class ElementMinimumGeometryFitting {
 public:
  ElementMinimumGeometryFitting(const ElementTypeAttributes& typeAttributes, ElementGeometryProbing& geometryProber);

  // The smallest fitting geometry for the element's width and caption, placed with the top edge
  // and the horizontal centre kept; the width is snapped to the rule and may grow in the search.
  ElementGeometry fittedGeometry(const Element& element);

  // How many searches ran, for measuring the cache.
  std::int64_t searchCount() const { return searchCount_; }

 private:
  struct Key {
    std::int64_t width;
    std::string caption;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  const ElementTypeAttributes& typeAttributes_;
  const ElementSizingRule& sizingRule_;
  ElementRelativeGeometryComputationAlgorithm algorithm_;
  std::unordered_map<Key, ElementRelativeGeometry, KeyHash> fitted_;
  std::int64_t searchCount_ = 0;
};

// Adds to `into` the fitted geometry of each element whose fitted geometry differs from its stored
// one. Throws elementMissing.
void addChangedFittedElementGeometries(const Diagram& diagram, ElementMinimumGeometryFitting& fitting,
                                       const Diagram::ElementIdentifierSet& elementIdentifiers,
                                       ObjectsGeometryChange::ElementGeometries& into);

// ---- Completing an edit's geometry change ----

using RelationshipIdentifiersToCollapsedPaths =
    std::unordered_map<Diagram::RelationshipIdentifier, std::optional<std::vector<RouteCollapsedPath>>>;

struct CompletedGeometryChange {
  ObjectsGeometryChange geometryChange;
  // One entry per re-routed relationship: the loops its re-routing cut out, none when it cut none.
  RelationshipIdentifiersToCollapsedPaths relationshipIdentifiersToCollapsedPaths;
};

// The geometry step every edit that changes elements shares: the relationships attached to the
// changed elements are re-routed against their new geometries (with `passingMovedElements` the
// changed elements count as in motion, in front of all others), and the labels of the re-routed
// relationships follow their routes. Relationships the edit places itself (`carriedRelationships`)
// are not re-routed, and labels it places itself (`carriedLabels`) keep its geometry. Labels the
// edit only sizes anew (`resizedLabels`) take its size, and their centre from the re-routing when
// their relationship was re-routed. Reads only. Throws elementMissing, attachmentMissing,
// relationshipMissing, relationshipLabelMissing.
CompletedGeometryChange completeElementGeometryChange(
    const Diagram& diagram, ObjectsGeometryChange::ElementGeometries elementGeometries, bool passingMovedElements,
    ObjectsGeometryChange::RelationshipGeometries carriedRelationships = {},
    ObjectsGeometryChange::RelationshipLabelGeometries carriedLabels = {},
    const ObjectsGeometryChange::RelationshipLabelGeometries& resizedLabels = {});

// The objects an edit touches besides its elements: every relationship attached to them and the
// labels of those relationships. Throws elementMissing, attachmentMissing, relationshipMissing.
struct AttachedObjectIdentifiers {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
};
AttachedObjectIdentifiers identifiersOfObjectsAttachedToElements(const Diagram& diagram,
                                                                 const Diagram::ElementIdentifierSet& elements);

// The geometries of the elements, their attached relationships and those relationships' labels,
// as a backward specification keeps them. Reads only.
ObjectsGeometryChange makeGeometryChangeWithAttachedObjects(const Diagram& diagram,
                                                            const Diagram::ElementIdentifierSet& elements);

// The geometries and drawing positions of the given objects, of every relationship attached to the
// elements and of the labels of all those relationships, for the edits that bring objects to the
// front. Reads only. Throws the missing-object error of the first object not stored.
struct GeometryAndOrderSnapshot {
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};
GeometryAndOrderSnapshot makeGeometryAndOrderSnapshotWithAttachedObjects(
    const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
    const Diagram::RelationshipIdentifierSet& relationships = {},
    const Diagram::RelationshipLabelIdentifierSet& relationshipLabels = {});

// Writes the geometry change and then the order change, or nothing at all: every object the
// geometry change names is checked, and the order change checks itself, before the first write.
// Positions and geometries are independent, so the order is written first to keep its own checks
// ahead of every write. Throws elementMissing, relationshipMissing, relationshipLabelMissing,
// orderChangeFailure.
void applyGeometryAndOrderChange(Diagram& diagram, const ObjectsGeometryChange& geometryChange,
                                 const ObjectsOrderChange& orderChange);

// Throws the kind's missing error for the first object of the change that is not stored.
void checkObjectsOfGeometryChangeStored(const Diagram& diagram, const ObjectsGeometryChange& change);

// ---- Effects ----

// The objects whose geometry an edit wrote: the keys of the geometry change it applied. `Self` is
// the edit's own effect type.
template <class Self>
struct ObjectsGeometryEffectOf {
  Diagram::ElementIdentifierSet elementIdentifiers;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  static Self fromGeometryChange(const ObjectsGeometryChange& change) {
    Self effect;
    effect.elementIdentifiers = change.elementIdentifiers();
    effect.relationshipIdentifiers = change.relationshipIdentifiers();
    effect.relationshipLabelIdentifiers = change.relationshipLabelIdentifiers();
    return effect;
  }

  bool operator==(const ObjectsGeometryEffectOf&) const = default;
};

}  // namespace plexa_model
