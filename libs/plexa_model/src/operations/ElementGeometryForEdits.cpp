#include "plexa_model/operations/ElementGeometryForEdits.h"

#include <functional>
#include <ranges>

#include "plexa_model/diagram/AttachedGeometryUpdate.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "toolwerk/Hasher.h"

namespace plexa_model {

namespace {

using Start = ElementRelativeGeometryComputationAlgorithm::StartGeometryDescriptor;

struct ElementUnderType {
  const Element& element;
  const ElementTypeAttributes& attributes;
  const ElementSizingRule& sizingRule;
};

// elementMissing before elementTypeMissing.
ElementUnderType loadElementWithType(const Diagram& diagram, const Diagram::ElementIdentifier& identifier) {
  const Element& element = diagram.loadElement(identifier);
  const ElementTypeAttributes& attributes = loadElementType(diagram, element.typeIdentifier).attributes();
  return {element, attributes, ElementSizingRule::forShape(attributes.shape)};
}

}  // namespace

ElementGeometry placedKeepingTopAndCenter(const GridRect& frame, const ElementRelativeGeometry& relativeGeometry) {
  const std::int64_t x = frame.origin.x.value + (frame.size.width.value - relativeGeometry.size.width.value) / 2;
  return ElementGeometry(GridPoint(x, frame.origin.y.value), relativeGeometry);
}

ElementGeometry ElementGeometryComputationAlgorithm::computeGeometry(const ElementGeometry& forCurrentGeometry,
                                                                     const ElementSizingRule& sizingRule,
                                                                     const ElementLayoutSpecification& specification) const {
  const ElementRelativeGeometry current = forCurrentGeometry.relativeGeometry();
  // The geometry the search would have tried just before the current one: when the caption does
  // not fit that, the current geometry is still the smallest and the search may go on from it.
  const std::optional<ElementRelativeGeometry> predecessor =
      ElementRelativeGeometryComputationAlgorithm::computeShrinkCandidate(current, sizingRule);
  const Start start = predecessor && !geometryProber_.fitsElement(specification, *predecessor)
                          ? Start::geometry(current)
                          : Start::minGeometryForWidth(current.size.width);
  return placedKeepingTopAndCenter(forCurrentGeometry.frame, innerAlgorithm_.computeGeometry(start, sizingRule, specification));
}

ElementGeometry computeElementGeometryForCaptionEdit(const Diagram& diagram,
                                                     const Diagram::ElementIdentifier& elementIdentifiedBy,
                                                     const ElementCaption& caption,
                                                     ElementGeometryProbing& geometryProber) {
  const ElementUnderType loaded = loadElementWithType(diagram, elementIdentifiedBy);
  return ElementGeometryComputationAlgorithm(geometryProber)
      .computeGeometry(loaded.element.geometry, loaded.sizingRule, ElementLayoutSpecification(caption, loaded.attributes));
}

ElementGeometry computeElementGeometryForResize(const Diagram& diagram,
                                                const Diagram::ElementIdentifier& elementIdentifiedBy,
                                                const ElementResizeParameters& resizeParameters,
                                                ElementGeometryProbing& geometryProber) {
  const ElementUnderType loaded = loadElementWithType(diagram, elementIdentifiedBy);
  const GridRect& frame = loaded.element.geometry.frame;
  const GridScalar resizedWidth = resizeParameters.computeResizedWidth(frame.size.width, loaded.sizingRule);
  const ElementRelativeGeometry fitted =
      ElementRelativeGeometryComputationAlgorithm(geometryProber)
          .computeGeometry(Start::minGeometryForWidth(resizedWidth), loaded.sizingRule,
                           ElementLayoutSpecification(loaded.element.caption, loaded.attributes));
  if (resizeParameters.alignment == ElementResizeVerticalAlignment::center) return placedKeepingTopAndCenter(frame, fitted);
  const std::int64_t x = resizeParameters.handle == ElementResizeHandle::right
                             ? frame.origin.x.value
                             : frame.origin.x.value + frame.size.width.value - fitted.size.width.value;
  return ElementGeometry(GridPoint(x, frame.origin.y.value), fitted);
}

ElementMinimumGeometryFitting::ElementMinimumGeometryFitting(const ElementTypeAttributes& typeAttributes,
                                                             ElementGeometryProbing& geometryProber)
    : typeAttributes_(typeAttributes),
      sizingRule_(ElementSizingRule::forShape(typeAttributes.shape)),
      algorithm_(geometryProber) {}

std::size_t ElementMinimumGeometryFitting::KeyHash::operator()(const Key& key) const noexcept {
  return toolwerk::Hasher().combine(key.width).combine(key.caption).finalize();
}

ElementGeometry ElementMinimumGeometryFitting::fittedGeometry(const Element& element) {
  const GridRect& frame = element.geometry.frame;
  Key key{frame.size.width.value, element.caption.string};
  auto found = fitted_.find(key);
  if (found == fitted_.end()) {
    ++searchCount_;
    const ElementRelativeGeometry fitted =
        algorithm_.computeGeometry(Start::minGeometryForWidth(frame.size.width), sizingRule_,
                                   ElementLayoutSpecification(element.caption, typeAttributes_));
    found = fitted_.emplace(std::move(key), fitted).first;
  }
  return placedKeepingTopAndCenter(frame, found->second);
}

void addChangedFittedElementGeometries(const Diagram& diagram, ElementMinimumGeometryFitting& fitting,
                                       const Diagram::ElementIdentifierSet& elementIdentifiers,
                                       ObjectsGeometryChange::ElementGeometries& into) {
  for (const auto& identifier : elementIdentifiers) {
    const Element& element = diagram.loadElement(identifier);
    ElementGeometry geometry = fitting.fittedGeometry(element);
    if (geometry != element.geometry) into.emplace(identifier, geometry);
  }
}

CompletedGeometryChange completeElementGeometryChange(const Diagram& diagram,
                                                      ObjectsGeometryChange::ElementGeometries elementGeometries,
                                                      bool passingMovedElements,
                                                      ObjectsGeometryChange::RelationshipGeometries carriedRelationships,
                                                      ObjectsGeometryChange::RelationshipLabelGeometries carriedLabels,
                                                      const ObjectsGeometryChange::RelationshipLabelGeometries& resizedLabels) {
  Diagram::RelationshipIdentifierSet excluded;
  excluded.reserve(carriedRelationships.size());
  for (const auto& [identifier, geometry] : carriedRelationships) excluded.insert(identifier);

  auto rerouted = computeGeometriesOfRelationshipsAttachedToElements(diagram, elementGeometries, passingMovedElements, excluded);
  RelationshipIdentifiersToCollapsedPaths collapsedPaths;
  collapsedPaths.reserve(rerouted.size());
  ObjectsGeometryChange::RelationshipGeometries reroutedGeometries;
  reroutedGeometries.reserve(rerouted.size());
  for (auto& [identifier, result] : rerouted) {
    collapsedPaths.emplace(identifier, std::move(result.collapsedPaths));
    reroutedGeometries.emplace(identifier, std::move(result.geometry));
  }

  // Only re-routed relationships need their labels placed: the edit places the labels of the
  // relationships it carries itself, and its geometries win.
  ObjectsGeometryChange::RelationshipLabelGeometries labelGeometries =
      computeGeometriesOfLabelsAttachedToRelationships(diagram, reroutedGeometries);
  for (auto& [identifier, geometry] : carriedLabels) labelGeometries.insert_or_assign(identifier, std::move(geometry));
  for (const auto& [identifier, geometry] : resizedLabels) {
    auto [placed, inserted] = labelGeometries.try_emplace(identifier, geometry);
    if (!inserted) placed->second.size = geometry.size;
  }
  reroutedGeometries.merge(carriedRelationships);

  return CompletedGeometryChange{
      ObjectsGeometryChange(std::move(elementGeometries), std::move(reroutedGeometries), std::move(labelGeometries)),
      std::move(collapsedPaths)};
}

AttachedObjectIdentifiers identifiersOfObjectsAttachedToElements(const Diagram& diagram,
                                                                 const Diagram::ElementIdentifierSet& elements) {
  AttachedObjectIdentifiers attached{diagram.identifiersOfRelationshipsAttachedToElements(elements), {}};
  attached.relationshipLabelIdentifiers = diagram.identifiersOfLabelsAttachedToRelationships(attached.relationshipIdentifiers);
  return attached;
}

ObjectsGeometryChange makeGeometryChangeWithAttachedObjects(const Diagram& diagram,
                                                            const Diagram::ElementIdentifierSet& elements) {
  const AttachedObjectIdentifiers attached = identifiersOfObjectsAttachedToElements(diagram, elements);
  return makeGeometryChange(diagram, elements, attached.relationshipIdentifiers, attached.relationshipLabelIdentifiers);
}

GeometryAndOrderSnapshot makeGeometryAndOrderSnapshotWithAttachedObjects(
    const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
    const Diagram::RelationshipIdentifierSet& relationships,
    const Diagram::RelationshipLabelIdentifierSet& relationshipLabels) {
  Diagram::RelationshipIdentifierSet allRelationships = diagram.identifiersOfRelationshipsAttachedToElements(elements);
  allRelationships.insert(relationships.begin(), relationships.end());
  Diagram::RelationshipLabelIdentifierSet allLabels = diagram.identifiersOfLabelsAttachedToRelationships(allRelationships);
  allLabels.insert(relationshipLabels.begin(), relationshipLabels.end());
  return {makeGeometryChange(diagram, elements, allRelationships, allLabels),
          makeOrderChange(diagram, elements, allRelationships, allLabels)};
}

void checkObjectsOfGeometryChangeStored(const Diagram& diagram, const ObjectsGeometryChange& change) {
  for (const auto& identifier : change.elementIdentifiersToGeometries() | std::views::keys) diagram.loadElement(identifier);
  for (const auto& identifier : change.relationshipIdentifiersToGeometries() | std::views::keys)
    diagram.loadRelationship(identifier);
  for (const auto& identifier : change.relationshipLabelIdentifiersToGeometries() | std::views::keys)
    diagram.loadRelationshipLabel(identifier);
}

void applyGeometryAndOrderChange(Diagram& diagram, const ObjectsGeometryChange& geometryChange,
                                 const ObjectsOrderChange& orderChange) {
  checkObjectsOfGeometryChangeStored(diagram, geometryChange);
  applyOrderChange(diagram, orderChange);
  applyGeometryChange(diagram, geometryChange);
}

}  // namespace plexa_model
