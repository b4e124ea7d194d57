#include "plexa_core/interaction/InteractionSessionLifecycle.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"

namespace plexa_core {

namespace {

// Every key of the old map with none, then every key of the new map with its value.
template <class Map>
auto interactionDiffOfMaps(const Map* from, const Map* to) {
  std::unordered_map<typename Map::key_type, std::optional<typename Map::mapped_type>> diff;
  if (from != nullptr) {
    diff.reserve(from->size() + (to != nullptr ? to->size() : 0));
    for (const auto& entry : *from) diff.insert_or_assign(entry.first, std::nullopt);
  }
  if (to != nullptr) {
    for (const auto& entry : *to) diff.insert_or_assign(entry.first, entry.second);
  }
  return diff;
}

template <class Map, class Get>
auto interactionDiffOf(const std::optional<InteractiveGeometry>& from, const std::optional<InteractiveGeometry>& to,
                       Get get) {
  const Map* fromMap = from ? &get(*from) : nullptr;
  const Map* toMap = to ? &get(*to) : nullptr;
  return interactionDiffOfMaps<Map>(fromMap, toMap);
}

template <class Map>
std::unordered_map<vellox::CanvasObjectIdentifier, std::int64_t> interactionCanvasIndices(
    const Map& indices, vellox::CanvasObjectIdentifier (*identifierOf)(const typename Map::key_type&)) {
  std::unordered_map<vellox::CanvasObjectIdentifier, std::int64_t> result;
  result.reserve(indices.size());
  for (const auto& [identifier, index] : indices) result.emplace(identifierOf(identifier), static_cast<std::int64_t>(index));
  return result;
}

// The fixed text the identifier builder puts before a diagram identifier's text, taken from the
// builder itself.
template <class Keys, class Make>
const std::string& interactionCanvasIdentifierPrefix(Make make) {
  using Key = std::remove_cvref_t<decltype(*std::declval<const Keys&>().begin())>;
  static const std::string prefix(make(Key(std::string())).rawValue());
  return prefix;
}

// Whether the identifier's text is the prefix followed by the key's text.
bool interactionIdentifierNames(std::string_view text, const std::string& prefix, const std::string& raw) {
  return text.size() == prefix.size() + raw.size() && text.compare(0, prefix.size(), prefix) == 0 &&
         text.compare(prefix.size(), raw.size(), raw) == 0;
}

// Whether the layer lists exactly the canvas objects of the keys, in the keys' order. Sorting such
// a layer into that order would move and stamp nothing, so it is left alone. Each listed
// identifier is compared in place with the prefix and the key's text: nothing is built, and the
// walk stops at the first difference.
template <class Keys, class Make>
bool interactionLayerFollowsOrder(const vellox::CanvasContent& content, vellox::CanvasLayer layer, const Keys& keys,
                                  Make make) {
  const std::string& prefix = interactionCanvasIdentifierPrefix<Keys>(make);
  const auto listed = content.orderedObjectIdentifiers(std::unordered_set<vellox::CanvasLayer>{layer});
  auto shown = listed.begin();
  for (const auto& key : keys) {
    if (shown == listed.end()) return false;
    if (!interactionIdentifierNames(shown->rawValue(), prefix, key.rawIdentifier())) return false;
    ++shown;
  }
  return shown == listed.end();
}

// The diagram's order of one kind of object as canvas identifiers, written into a list kept per
// thread: an identifier already there for the same key is kept, so sorting a whole document back
// allocates nothing per object once the thread sorted the same objects before.
template <class Keys, class Make>
const std::vector<vellox::CanvasObjectIdentifier>& interactionCanvasOrder(const Keys& keys, Make make) {
  const std::string& prefix = interactionCanvasIdentifierPrefix<Keys>(make);
  thread_local std::vector<vellox::CanvasObjectIdentifier> order;
  std::size_t count = 0;
  for (const auto& identifier : keys) {
    if (count == order.size())
      order.push_back(make(identifier));
    else if (!interactionIdentifierNames(order[count].rawValue(), prefix, identifier.rawIdentifier()))
      order[count] = make(identifier);
    ++count;
  }
  order.erase(order.begin() + static_cast<std::ptrdiff_t>(count), order.end());
  return order;
}

// Sorts the layer into the order of the keys, unless it follows that order already.
template <class Keys, class Make>
void syncInteractionLayerOrder(vellox::CanvasContent& content, vellox::CanvasLayer layer, const Keys& keys, Make make,
                               const vellox::CanvasChangeToken& changeToken) {
  if (interactionLayerFollowsOrder(content, layer, keys, make)) return;
  content.sort(layer, interactionCanvasOrder(keys, make), changeToken);
}

// The object of that type, when the content holds one.
template <class T>
std::optional<vellox::AnyCanvasObject> interactionTypedObject(const vellox::CanvasContent& content,
                                                              const vellox::CanvasObjectIdentifier& identifier) {
  std::optional<vellox::AnyCanvasObject> object = content.object(identifier);
  if (object && object->getIf<T>() == nullptr) object.reset();
  return object;
}

bool sameInteractiveValue(const std::optional<plexa_model::RelationshipGeometry>& held,
                          const std::optional<plexa_model::RelationshipGeometry>& value) {
  if (!held || !value) return held.has_value() == value.has_value();
  return held->route() == value->route();
}

bool sameInteractiveValue(const std::optional<plexa_model::RelationshipEndInteractiveAttachmentDescriptor>& held,
                          const std::optional<plexa_model::RelationshipEndInteractiveAttachmentDescriptor>& value) {
  using Anchored = plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor;
  if (!held || !value) return held.has_value() == value.has_value();
  if (held->caseName() != value->caseName()) return false;
  if (!held->isAttached()) return true;
  const Anchored& a = held->as<Anchored>();
  const Anchored& b = value->as<Anchored>();
  return a.interactiveAnchor == b.interactiveAnchor && a.elementGeometry == b.elementGeometry &&
         a.elementShape == b.elementShape;
}

template <class Value>
bool sameInteractiveValue(const Value& held, const Value& value) {
  return held == value;
}

// Writes `value` into the object through `set`, stamping it; with changedObjectsOnly, not when the
// object holds the value already (as `get` reads it).
template <class T, class Value, class Get, class Set>
void setInteractiveValue(vellox::CanvasContent& content, const vellox::CanvasObjectIdentifier& identifier,
                         const Value& value, const vellox::CanvasChangeToken& changeToken,
                         InteractiveGeometryStamping stamping, Get get, Set set) {
  if (!content.containsObject(identifier)) return;
  if (stamping == InteractiveGeometryStamping::changedObjectsOnly) {
    const std::optional<vellox::AnyCanvasObject> object = interactionTypedObject<T>(content, identifier);
    if (object && sameInteractiveValue(get(*object->template getIf<T>()), value)) return;
  }
  content.changeTypedObject<T>(identifier, changeToken, [&](T& changed) { set(changed, value); });
}

}  // namespace

InteractiveGeometry InteractiveGeometry::make(
    plexa_model::ObjectsGeometryChange geometryChange,
    const std::unordered_map<plexa_model::RelationshipEndPointer,
                             plexa_model::RelationshipEndInteractiveAttachmentDescriptor>&
        relationshipEndPointersToAttachmentDescriptors,
    const plexa_model::Diagram& diagram) {
  auto descriptors = plexa_model::computeRelationshipEndPointerToInteractiveAttachmentDescriptors(
      diagram, geometryChange, relationshipEndPointersToAttachmentDescriptors);
  std::unordered_map<toolwerk::IdentifierOf<plexa_model::RelationshipLabel>, plexa_model::SubGridPoint> points;
  for (const auto& [label, geometry] : geometryChange.relationshipLabelIdentifiersToGeometries()) {
    points.emplace(label, plexa_model::connectionPointForRelationshipLabel(diagram, label, geometryChange));
  }
  InteractiveGeometry result{std::move(geometryChange), {}, std::move(points)};
  result.relationshipEndPointersToInteractiveAttachmentDescriptors.insert(descriptors.begin(), descriptors.end());
  return result;
}

const InteractiveGeometry& InteractiveGeometry::empty() {
  static const InteractiveGeometry emptyGeometry;
  return emptyGeometry;
}

InteractiveGeometryDiff InteractiveGeometryDiff::between(const std::optional<InteractiveGeometry>& from,
                                                         const std::optional<InteractiveGeometry>& to) {
  using Change = plexa_model::ObjectsGeometryChange;
  InteractiveGeometryDiff diff;
  diff.elementIdentifiersToGeometries = interactionDiffOf<Change::ElementGeometries>(
      from, to, [](const InteractiveGeometry& g) -> const auto& { return g.elementIdentifiersToGeometries(); });
  diff.relationshipIdentifiersToGeometries = interactionDiffOf<Change::RelationshipGeometries>(
      from, to, [](const InteractiveGeometry& g) -> const auto& { return g.relationshipIdentifiersToGeometries(); });
  diff.relationshipLabelIdentifiersToGeometries = interactionDiffOf<Change::RelationshipLabelGeometries>(
      from, to,
      [](const InteractiveGeometry& g) -> const auto& { return g.relationshipLabelIdentifiersToGeometries(); });
  diff.relationshipEndPointersToInteractiveAttachmentDescriptors =
      interactionDiffOf<decltype(InteractiveGeometry::relationshipEndPointersToInteractiveAttachmentDescriptors)>(
          from, to, [](const InteractiveGeometry& g) -> const auto& {
            return g.relationshipEndPointersToInteractiveAttachmentDescriptors;
          });
  diff.relationshipLabelIdentifiersToConnectionPoints =
      interactionDiffOf<decltype(InteractiveGeometry::relationshipLabelIdentifiersToConnectionPoints)>(
          from, to,
          [](const InteractiveGeometry& g) -> const auto& { return g.relationshipLabelIdentifiersToConnectionPoints; });
  return diff;
}

void applyInteractiveOrdering(vellox::CanvasContent& content, const InteractiveOrdering& ordering,
                              const vellox::CanvasChangeToken& changeToken) {
  const auto& change = ordering.orderChange;
  content.sort(canvas_layer::elements,
               interactionCanvasIndices(change.elementIdentifiersToIndices(), &canvas_object_identifier::element),
               changeToken);
  content.sort(canvas_layer::relationships,
               interactionCanvasIndices(change.relationshipIdentifiersToIndices(),
                                        &canvas_object_identifier::relationship),
               changeToken);
  content.sort(canvas_layer::relationshipLabels,
               interactionCanvasIndices(change.relationshipLabelIdentifiersToIndices(),
                                        &canvas_object_identifier::relationshipLabel),
               changeToken);
}

void syncOrderWithDiagram(vellox::CanvasContent& content, const plexa_model::Diagram& diagram,
                          const vellox::CanvasChangeToken& changeToken) {
  syncInteractionLayerOrder(content, canvas_layer::elements, diagram.allElementIdentifiers(),
                            &canvas_object_identifier::element, changeToken);
  syncInteractionLayerOrder(content, canvas_layer::relationships, diagram.allRelationshipIdentifiers(),
                            &canvas_object_identifier::relationship, changeToken);
  syncInteractionLayerOrder(content, canvas_layer::relationshipLabels, diagram.allRelationshipLabelIdentifiers(),
                            &canvas_object_identifier::relationshipLabel, changeToken);
}

void performInteractiveGeometryTransition(vellox::CanvasContent& content, const InteractiveGeometryDiff& diff,
                                          const CanvasState& canvasState, const plexa_model::Diagram& diagram,
                                          const vellox::CanvasChangeToken& changeToken,
                                          InteractiveGeometryStamping stamping) {
  for (const auto& [identifier, geometry] : diff.elementIdentifiersToGeometries) {
    setInteractiveValue<ElementCanvasObject>(
        content, canvas_object_identifier::element(identifier), geometry, changeToken, stamping,
        [](const ElementCanvasObject& object) -> const auto& { return object.interactiveGeometry(); },
        [](ElementCanvasObject& object, const auto& value) { object.setInteractiveGeometry(value); });
  }
  for (const auto& [identifier, geometry] : diff.relationshipIdentifiersToGeometries) {
    setInteractiveValue<RelationshipCanvasObject>(
        content, canvas_object_identifier::relationship(identifier), geometry, changeToken, stamping,
        [](const RelationshipCanvasObject& object) -> const auto& { return object.interactiveGeometry(); },
        [](RelationshipCanvasObject& object, const auto& value) { object.setInteractiveGeometry(value); });
  }
  for (const auto& [pointer, descriptor] : diff.relationshipEndPointersToInteractiveAttachmentDescriptors) {
    const bool source = pointer.end == plexa_model::RelationshipEnd::source;
    setInteractiveValue<RelationshipCanvasObject>(
        content, canvas_object_identifier::relationship(pointer.relationshipIdentifier), descriptor, changeToken, stamping,
        [source](const RelationshipCanvasObject& object) -> const auto& {
          return source ? object.interactiveSourceAttachmentDescriptor() : object.interactiveTargetAttachmentDescriptor();
        },
        [source](RelationshipCanvasObject& object, const auto& value) {
          if (source) {
            object.setInteractiveSourceAttachmentDescriptor(value);
          } else {
            object.setInteractiveTargetAttachmentDescriptor(value);
          }
        });
  }
  for (const auto& [identifier, geometry] : diff.relationshipLabelIdentifiersToGeometries) {
    setInteractiveValue<RelationshipLabelCanvasObject>(
        content, canvas_object_identifier::relationshipLabel(identifier), geometry, changeToken, stamping,
        [](const RelationshipLabelCanvasObject& object) -> const auto& { return object.interactiveGeometry(); },
        [](RelationshipLabelCanvasObject& object, const auto& value) { object.setInteractiveGeometry(value); });
  }
  for (const auto& [identifier, point] : diff.relationshipLabelIdentifiersToConnectionPoints) {
    setInteractiveValue<RelationshipLabelCanvasObject>(
        content, canvas_object_identifier::relationshipLabel(identifier), point, changeToken, stamping,
        [](const RelationshipLabelCanvasObject& object) -> const auto& { return object.interactiveConnectionPoint(); },
        [](RelationshipLabelCanvasObject& object, const auto& value) { object.setInteractiveConnectionPoint(value); });
  }
  const CanvasHoverMenuTarget& target = canvasState.hoverMenuDisplayState.target;
  if (!target.is<CanvasHoverMenuTarget::Element>()) return;
  const auto* menuTarget = &target.as<CanvasHoverMenuTarget::Element>();
  const auto found = diff.elementIdentifiersToGeometries.find(menuTarget->identifier);
  if (found == diff.elementIdentifiersToGeometries.end()) return;
  std::optional<plexa_model::GridRect> frame;
  if (found->second) {
    frame = found->second->frame;
  } else if (diagram.containsElement(menuTarget->identifier)) {
    // A cleared geometry sends the menu back to where the element really is.
    frame = diagram.loadElement(menuTarget->identifier).geometry.frame;
  }
  if (!frame || !content.containsObject<ElementHoverMenuCanvasObject>(canvas_object_identifier::elementHoverMenu())) {
    return;
  }
  setInteractiveValue<ElementHoverMenuCanvasObject>(
      content, canvas_object_identifier::elementHoverMenu(), *frame, changeToken, stamping,
      [](const ElementHoverMenuCanvasObject& object) -> const auto& { return object.elementFrame(); },
      [](ElementHoverMenuCanvasObject& object, const auto& value) { object.setElementFrame(value); });
}

void setInteractiveGeometry(InteractionState& interactionState, std::optional<InteractiveGeometry> geometry,
                            vellox::CanvasContent& content, const InteractionStateValues& stateValues,
                            const vellox::CanvasChangeToken& changeToken, InteractiveGeometryStamping stamping) {
  const InteractiveGeometryDiff diff = InteractiveGeometryDiff::between(interactionState.interactiveGeometry, geometry);
  interactionState.interactiveGeometry = std::move(geometry);
  performInteractiveGeometryTransition(content, diff, stateValues.canvasState, stateValues.diagram, changeToken,
                                       stamping);
}

void terminateSession(InteractionState& interactionState, vellox::CanvasContent& content,
                      const InteractionStateValues& stateValues, const vellox::CanvasChangeToken& changeToken) {
  if (!interactionState.terminationRoutine) return;
  // Taken out first: the routine ends the session and must not be released while it runs.
  InteractionTerminationRoutine routine = std::move(interactionState.terminationRoutine);
  interactionState.terminationRoutine = nullptr;
  routine(interactionState, content, stateValues, changeToken);
}

void terminateInteraction(DocumentState& state, const vellox::CanvasChangeToken& changeToken) {
  terminateSession(state.interactionState, state.canvasContent, InteractionStateValues::of(state), changeToken);
}

std::optional<plexa_model::RelationshipHandleTargetEditedLabelExclusion> editedLabelExclusionForRelationship(
    const InteractionState& interactionState, const toolwerk::IdentifierOf<plexa_model::Relationship>& relationship) {
  using Exclusion = plexa_model::RelationshipHandleTargetEditedLabelExclusion;
  if (const auto* insertion = interactionState.currentSessionAs<RelationshipLabelInsertionSession>()) {
    if (insertion->parameters.relationshipIdentifier == relationship) {
      return Exclusion::inserted(insertion->state.geometry);
    }
    return std::nullopt;
  }
  if (const auto* edit = interactionState.currentSessionAs<RelationshipLabelCaptionEditSession>()) {
    if (edit->parameters.relationshipIdentifier == relationship) return Exclusion::existing(edit->parameters.labelIdentifier);
  }
  return std::nullopt;
}

}  // namespace plexa_core
