#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ranges>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/DiagramMutableData.h"
#include "plexa_model/diagram/ObjectFramesUnion.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipToElementsEnclosure.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridRectUnionSet.h"
#include "plexa_model/types/Palette.h"

namespace plexa_model {

class EditedPalette;
struct ElementInsertionSpecification;
struct RelationshipInsertionSpecification;
struct RelationshipLabelInsertionSpecification;
struct ObjectsInsertionEffect;
struct ObjectsRemovalEffect;

// The whole model of one document: the palette's types and the objects, with the union of the
// objects' frames kept beside them.
//
// A value: copies are independent, and copying one shares the storage of its maps and of its frame
// union until a copy changes (see DiagramMutableData), so a snapshot is taken in constant time and
// can be read on another thread while editing goes on. No operation copies a diagram whole; edits change the diagram they are handed.
//
// Queries throw DiagramError with the identifier or the position that was not found; the
// graph queries throw for the first missing object they meet, in no fixed order of the sets
// they are given. Loaded objects are references into the storage, valid until the diagram
// changes: copy what must outlive an edit.
class Diagram {
 public:
  using ElementIdentifier = toolwerk::IdentifierOf<Element>;
  using RelationshipIdentifier = toolwerk::IdentifierOf<Relationship>;
  using AttachmentIdentifier = toolwerk::IdentifierOf<Attachment>;
  using RelationshipLabelIdentifier = toolwerk::IdentifierOf<RelationshipLabel>;
  using ElementIdentifierSet = std::unordered_set<ElementIdentifier>;
  using RelationshipIdentifierSet = std::unordered_set<RelationshipIdentifier>;
  using AttachmentIdentifierSet = std::unordered_set<AttachmentIdentifier>;
  using RelationshipLabelIdentifierSet = std::unordered_set<RelationshipLabelIdentifier>;
  using RelationshipEnclosures = std::unordered_map<RelationshipIdentifier, RelationshipToElementsEnclosure>;
  using IndexRange = std::ranges::iota_view<std::int64_t, std::int64_t>;
  template <class Map>
  using Values = MapSnapshot<Map, MapSnapshotPart::values>;
  template <class Map>
  using Keys = MapSnapshot<Map, MapSnapshotPart::keys>;

  // The palette's types in palette order, no objects and no frames. A type identifier given
  // twice keeps its first type.
  explicit Diagram(const Palette& palette);

  // ---- Storage, for the model's operations ----
  //
  // An operation that inserts, removes or changes the geometry of objects updates
  // `objectFramesUnionSet` in the same call (updateObjectFrames, removeObjectFrames), so that it
  // always holds exactly the frames of the current elements, relationships and labels.

  DiagramMutableData data;
  ObjectFramesUnionSet objectFramesUnionSet;

  // Stores the frame of each given object under its identifier (elements, then relationships,
  // then labels), replacing stored frames.
  template <std::ranges::input_range Elements, std::ranges::input_range Relationships,
            std::ranges::input_range RelationshipLabels>
  void updateObjectFrames(const Elements& elements, const Relationships& relationships,
                          const RelationshipLabels& relationshipLabels) {
    std::vector<std::pair<ObjectFrameKey, GridRect>> frames;
    for (const Element& element : elements) frames.emplace_back(element.identifier, objectFrame(element));
    for (const Relationship& relationship : relationships)
      frames.emplace_back(relationship.identifier, objectFrame(relationship));
    for (const RelationshipLabel& label : relationshipLabels) frames.emplace_back(label.identifier, objectFrame(label));
    objectFramesUnionSet.updateRects(frames);
  }

  // Removes the frames of the given identifiers; identifiers without a frame are ignored.
  template <std::ranges::input_range ElementIdentifiers, std::ranges::input_range RelationshipIdentifiers,
            std::ranges::input_range RelationshipLabelIdentifiers>
  void removeObjectFrames(const ElementIdentifiers& elementIdentifiers,
                          const RelationshipIdentifiers& relationshipIdentifiers,
                          const RelationshipLabelIdentifiers& relationshipLabelIdentifiers) {
    std::vector<ObjectFrameKey> keys;
    for (const ElementIdentifier& identifier : elementIdentifiers) keys.emplace_back(identifier);
    for (const RelationshipIdentifier& identifier : relationshipIdentifiers) keys.emplace_back(identifier);
    for (const RelationshipLabelIdentifier& identifier : relationshipLabelIdentifiers) keys.emplace_back(identifier);
    objectFramesUnionSet.removeRects(keys);
  }

  // The union of all object frames; the zero rectangle for a diagram without objects.
  GridRect boundingRect() const;

  // The palette editor's working copy of this diagram's types, in palette order, each marked
  // with whether objects of the diagram use it.
  EditedPalette paletteForEditing() const;

  // ---- Elements ----

  // Throws elementMissing.
  const Element& loadElement(const ElementIdentifier& identifier) const;
  bool containsElement(const ElementIdentifier& identifier) const;
  // Snapshots in drawing order: later changes of the diagram do not show in them.
  Values<DiagramMutableData::ElementMap> allElements() const { return Values<DiagramMutableData::ElementMap>(data.elements); }
  Keys<DiagramMutableData::ElementMap> allElementIdentifiers() const {
    return Keys<DiagramMutableData::ElementMap>(data.elements);
  }
  IndexRange elementIndices() const;
  // Throws elementMissingAtIndex.
  const ElementIdentifier& identifierOfElementAtIndex(std::int64_t index) const;
  // Throws elementMissing.
  std::int64_t indexOfElement(const ElementIdentifier& identifier) const;
  // (position, element) for each identifier, ascending by position (stable, so an identifier
  // given twice gives two neighbouring pairs). Throws elementMissing for the first identifier,
  // in the given order, that has no element.
  template <std::ranges::input_range R = std::vector<ElementIdentifier>>
  std::vector<std::pair<std::int64_t, Element>> loadIndexedElements(const R& identifiers) const {
    return loadIndexed(identifiers, [this](const ElementIdentifier& identifier) {
      return std::pair<std::int64_t, Element>(indexOfElement(identifier), loadElement(identifier));
    });
  }

  // ---- One object at a time ----
  //
  // Each runs insertObjects or removeObjects (operations/ObjectsInsertion.h, ObjectsRemoval.h)
  // with a specification naming this one object, and throws what they throw. Removing an element
  // or a relationship removes what cannot live without it.

  ObjectsInsertionEffect insertElement(const ElementInsertionSpecification& specification);
  ObjectsInsertionEffect insertRelationship(const RelationshipInsertionSpecification& specification);
  ObjectsInsertionEffect insertRelationshipLabel(const RelationshipLabelInsertionSpecification& specification);
  ObjectsRemovalEffect removeElement(const ElementIdentifier& identifier);
  ObjectsRemovalEffect removeRelationship(const RelationshipIdentifier& identifier);
  ObjectsRemovalEffect removeRelationshipLabel(const RelationshipLabelIdentifier& identifier);

  // ---- Relationships ----

  // Throws relationshipMissing.
  const Relationship& loadRelationship(const RelationshipIdentifier& identifier) const;
  bool containsRelationship(const RelationshipIdentifier& identifier) const;
  Values<DiagramMutableData::RelationshipMap> allRelationships() const {
    return Values<DiagramMutableData::RelationshipMap>(data.relationships);
  }
  Keys<DiagramMutableData::RelationshipMap> allRelationshipIdentifiers() const {
    return Keys<DiagramMutableData::RelationshipMap>(data.relationships);
  }
  IndexRange relationshipIndices() const;
  // Throws relationshipMissingAtIndex.
  const RelationshipIdentifier& identifierOfRelationshipAtIndex(std::int64_t index) const;
  // Throws relationshipMissing.
  std::int64_t indexOfRelationship(const RelationshipIdentifier& identifier) const;
  template <std::ranges::input_range R = std::vector<RelationshipIdentifier>>
  std::vector<std::pair<std::int64_t, Relationship>> loadIndexedRelationships(const R& identifiers) const {
    return loadIndexed(identifiers, [this](const RelationshipIdentifier& identifier) {
      return std::pair<std::int64_t, Relationship>(indexOfRelationship(identifier), loadRelationship(identifier));
    });
  }

  // ---- Relationship labels ----

  // Throws relationshipLabelMissing.
  const RelationshipLabel& loadRelationshipLabel(const RelationshipLabelIdentifier& identifier) const;
  bool containsRelationshipLabel(const RelationshipLabelIdentifier& identifier) const;
  Values<DiagramMutableData::RelationshipLabelMap> allRelationshipLabels() const {
    return Values<DiagramMutableData::RelationshipLabelMap>(data.relationshipLabels);
  }
  Keys<DiagramMutableData::RelationshipLabelMap> allRelationshipLabelIdentifiers() const {
    return Keys<DiagramMutableData::RelationshipLabelMap>(data.relationshipLabels);
  }
  IndexRange relationshipLabelIndices() const;
  // Throws relationshipLabelMissingAtIndex.
  const RelationshipLabelIdentifier& identifierOfRelationshipLabelAtIndex(std::int64_t index) const;
  // Throws relationshipLabelMissing.
  std::int64_t indexOfRelationshipLabel(const RelationshipLabelIdentifier& identifier) const;
  template <std::ranges::input_range R = std::vector<RelationshipLabelIdentifier>>
  std::vector<std::pair<std::int64_t, RelationshipLabel>> loadIndexedRelationshipLabels(const R& identifiers) const {
    return loadIndexed(identifiers, [this](const RelationshipLabelIdentifier& identifier) {
      return std::pair<std::int64_t, RelationshipLabel>(indexOfRelationshipLabel(identifier),
                                                        loadRelationshipLabel(identifier));
    });
  }
  // The relationship the label belongs to. Throws relationshipLabelMissing.
  const RelationshipIdentifier& identifierOfRelationshipForRelationshipLabel(
      const RelationshipLabelIdentifier& identifier) const;
  // Several labels of one relationship give one entry. Throws relationshipLabelMissing.
  RelationshipIdentifierSet identifiersOfRelationshipsForRelationshipLabels(
      const RelationshipLabelIdentifierSet& identifiers) const;

  // ---- Attachments (no order) ----

  // Throws attachmentMissing.
  const Attachment& loadAttachment(const AttachmentIdentifier& identifier) const;
  bool containsAttachment(const AttachmentIdentifier& identifier) const;
  Values<DiagramMutableData::AttachmentMap> allAttachments() const {
    return Values<DiagramMutableData::AttachmentMap>(data.attachments);
  }
  Keys<DiagramMutableData::AttachmentMap> allAttachmentIdentifiers() const {
    return Keys<DiagramMutableData::AttachmentMap>(data.attachments);
  }

  // ---- Attachment graph ----
  //
  // Elements, relationships and labels are linked only through identifiers: a relationship names
  // an attachment per end, an attachment names its relationship and its element, an element lists
  // its attachments and a relationship its labels by position. These queries walk the links.
  // Arguments that are sequences may hold an identifier twice without effect.

  // Throw relationshipMissing.
  const AttachmentIdentifier& identifierOfAttachmentAtRelationship(const RelationshipIdentifier& identifier,
                                                                   RelationshipEnd atEnd) const;
  AttachmentIdentifierSet identifiersOfAttachmentsAtRelationship(const RelationshipIdentifier& identifier) const;
  template <std::ranges::input_range R = RelationshipIdentifierSet>
  AttachmentIdentifierSet identifiersOfAttachmentsAtRelationships(const R& identifiers) const {
    AttachmentIdentifierSet result;
    for (const RelationshipIdentifier& identifier : identifiers) {
      const Relationship& relationship = loadRelationship(identifier);
      result.insert(relationship.sourceAttachmentIdentifier);
      result.insert(relationship.targetAttachmentIdentifier);
    }
    return result;
  }

  // Throw elementMissing.
  const AttachmentIdentifierSet& identifiersOfAttachmentsAtElement(const ElementIdentifier& identifier) const;
  template <std::ranges::input_range R = ElementIdentifierSet>
  AttachmentIdentifierSet identifiersOfAttachmentsAtElements(const R& identifiers) const {
    AttachmentIdentifierSet result;
    for (const ElementIdentifier& identifier : identifiers) {
      const AttachmentIdentifierSet& attachments = identifiersOfAttachmentsAtElement(identifier);
      result.insert(attachments.begin(), attachments.end());
    }
    return result;
  }

  // The attachment at one end of a relationship: relationshipMissing, then attachmentMissing.
  const Attachment& loadAttachment(const RelationshipEndPointer& pointer) const;
  const Attachment& loadAttachment(const RelationshipIdentifier& relationshipIdentifier, RelationshipEnd atEnd) const;

  // Every relationship with at least one end on one of the elements. Every element is loaded
  // before any attachment.
  template <std::ranges::input_range R = ElementIdentifierSet>
  RelationshipIdentifierSet identifiersOfRelationshipsAttachedToElements(const R& identifiers) const {
    return identifiersOfRelationshipsOfAttachments(identifiersOfAttachmentsAtElements(identifiers));
  }
  RelationshipIdentifierSet identifiersOfRelationshipsAttachedToElement(const ElementIdentifier& identifier) const;

  // How the elements hold each relationship attached to them.
  template <std::ranges::input_range R = ElementIdentifierSet>
  RelationshipEnclosures identifiersAndEnclosuresOfRelationshipsAttachedToElements(const R& identifiers) const {
    return enclosuresOfRelationshipsAtAttachments(identifiersOfAttachmentsAtElements(identifiers));
  }
  RelationshipEnclosures identifiersAndEnclosuresOfRelationshipsAttachedToElement(
      const ElementIdentifier& identifier) const;
  // The relationships whose both ends lie on the elements.
  template <std::ranges::input_range R = ElementIdentifierSet>
  RelationshipIdentifierSet identifiersOfRelationshipsEnclosedByElements(const R& identifiers) const {
    return relationshipsEnclosedBothEnds(identifiersAndEnclosuresOfRelationshipsAttachedToElements(identifiers));
  }

  // The elements at the ends of the relationships.
  template <std::ranges::input_range R = RelationshipIdentifierSet>
  ElementIdentifierSet identifiersOfElementsAttachedToRelationships(const R& identifiers) const {
    return identifiersOfElementsOfAttachments(identifiersOfAttachmentsAtRelationships(identifiers));
  }
  ElementIdentifierSet identifiersOfElementsAttachedToRelationship(const RelationshipIdentifier& identifier) const;
  // The elements at the ends of the element's relationships: the element itself included, unless
  // no relationship is attached to it (then the set is empty).
  ElementIdentifierSet identifiersOfElementsAttachedToElement(const ElementIdentifier& identifier) const;

  // Every element connected to the given ones through chains of relationships, the given ones
  // included. An empty start gives the empty set without reading the diagram.
  template <std::ranges::input_range R = ElementIdentifierSet>
  ElementIdentifierSet identifiersOfReachableElements(const R& identifiers) const {
    std::vector<ElementIdentifier> start;
    for (const ElementIdentifier& identifier : identifiers) start.push_back(identifier);
    return reachableElements(std::move(start));
  }
  ElementIdentifierSet identifiersOfReachableElements(const ElementIdentifier& identifier) const;

  struct ConnectedObjectIdentifiers {
    ElementIdentifierSet elementIdentifiers;
    RelationshipIdentifierSet relationshipIdentifiers;
    bool operator==(const ConnectedObjectIdentifiers&) const = default;
  };
  // The elements reachable from the given elements and from the ends of the given relationships,
  // and every relationship attached to them.
  ConnectedObjectIdentifiers identifiersOfObjectsConnectedTo(const ElementIdentifierSet& elementIdentifiers,
                                                             const RelationshipIdentifierSet& relationshipIdentifiers) const;

  // The labels of the relationships. Throw relationshipMissing.
  template <std::ranges::input_range R = RelationshipIdentifierSet>
  RelationshipLabelIdentifierSet identifiersOfLabelsAttachedToRelationships(const R& identifiers) const {
    RelationshipLabelIdentifierSet result;
    for (const RelationshipIdentifier& identifier : identifiers)
      for (const auto& [position, labelIdentifier] : positionsToIdentifiersOfLabelsAttachedToRelationship(identifier))
        result.insert(labelIdentifier);
    return result;
  }
  RelationshipLabelIdentifierSet identifiersOfLabelsAttachedToRelationship(const RelationshipIdentifier& identifier) const;
  // None when the slot is empty.
  std::optional<RelationshipLabelIdentifier> identifierOfLabelAttachedToRelationship(
      const RelationshipIdentifier& identifier, RelationshipLabelPosition atPosition) const;
  const RelationshipLabelIdentifiersByPosition& positionsToIdentifiersOfLabelsAttachedToRelationship(
      const RelationshipIdentifier& identifier) const;
  // The labels of every relationship attached to the elements.
  RelationshipLabelIdentifierSet identifiersOfLabelsAttachedToRelationshipsAttachedToElements(
      const ElementIdentifierSet& identifiers) const;

 private:
  template <std::ranges::input_range R, class LoadIndexed>
  static auto loadIndexed(const R& identifiers, LoadIndexed loadIndexedObject) {
    std::vector<decltype(loadIndexedObject(*std::ranges::begin(identifiers)))> pairs;
    for (const auto& identifier : identifiers) pairs.push_back(loadIndexedObject(identifier));
    std::ranges::stable_sort(pairs, {}, [](const auto& pair) { return pair.first; });
    return pairs;
  }

  RelationshipIdentifierSet identifiersOfRelationshipsOfAttachments(const AttachmentIdentifierSet& attachments) const;
  ElementIdentifierSet identifiersOfElementsOfAttachments(const AttachmentIdentifierSet& attachments) const;
  RelationshipEnclosures enclosuresOfRelationshipsAtAttachments(const AttachmentIdentifierSet& attachments) const;
  static RelationshipIdentifierSet relationshipsEnclosedBothEnds(const RelationshipEnclosures& enclosures);
  ElementIdentifierSet reachableElements(std::vector<ElementIdentifier> work) const;
};

}  // namespace plexa_model
