#include "plexa_model/format/DiagramDataValidation.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/format/DiagramRecord.h"
#include "basewerk/Runs.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "records/decoding/RecordDecodingError.h"

namespace plexa_model {
namespace {

// Every check below looks its objects up by hash alone (findValue): an ordered map's find would
// also walk to the key's position in the order, a path of a dozen nodes for each of the several
// lookups of every object.

[[noreturn]] void refuse(std::string_view sentence, const std::string& identifier) {
  throw records::RecordDecodingError::custom(std::string(sentence) + " " + identifier);
}

bool withinLimit(std::int64_t value, std::int64_t limit) { return -limit <= value && value <= limit; }

bool withinGridLimit(GridScalar scalar) { return withinLimit(scalar.value, diagramRecordCoordinateLimit); }
// Half units reach twice as far in number.
bool withinSubGridLimit(SubGridScalar scalar) { return withinLimit(scalar.value, 2 * diagramRecordCoordinateLimit); }

bool withinGridLimit(const GridPoint& point) { return withinGridLimit(point.x) && withinGridLimit(point.y); }

constexpr std::string_view outOfRange = "A coordinate or size lies outside the supported range in";
constexpr std::string_view negativeSize = "A negative size was found in";

void validateElement(const DiagramMutableData& data, const Element& element) {
  const std::string& identifier = element.identifier.rawIdentifier();
  const GridRect& frame = element.geometry.frame;
  const SubGridSize& inset = element.geometry.captionInset;
  if (!withinGridLimit(frame.origin) || !withinGridLimit(frame.size.width) || !withinGridLimit(frame.size.height) ||
      !withinSubGridLimit(inset.width) || !withinSubGridLimit(inset.height))
    refuse(outOfRange, identifier);
  // The frame's record refuses negative sizes itself.
  if (inset.width.value < 0 || inset.height.value < 0) refuse(negativeSize, identifier);
  if (!data.elementTypes->contains(element.typeIdentifier))
    refuse("An element's type is missing:", element.typeIdentifier.rawIdentifier());
  for (const auto& attachmentIdentifier : element.attachmentIdentifiers) {
    const Attachment* attachment = data.attachments->findValue(attachmentIdentifier);
    if (attachment == nullptr || attachment->elementIdentifier != element.identifier)
      refuse("An element lists an attachment that is missing or held by another element:",
             attachmentIdentifier.rawIdentifier());
  }
}

// The end point lies on the edge of the attached element that the route enters through, and a
// fixed attachment's route enters through the anchor's edge.
bool meetsElement(const RouteEndPoint& endPoint, const Attachment& attachment, const Element& element) {
  GridRectEdge edge = gridRectEdgeForInwardsDirection(endPoint.direction);
  if (std::optional<ElementAnchor> anchor = attachment.kind.anchor(); anchor && anchor->edge != edge) return false;
  return element.geometry.frame.containsPoint(endPoint.gridPoint, edge);
}

void validateRelationship(const DiagramMutableData& data, const Relationship& relationship,
                          DetachedRouteEnds* detachedRouteEnds) {
  const std::string& identifier = relationship.identifier.rawIdentifier();
  if (!data.relationshipTypes->contains(relationship.typeIdentifier))
    refuse("A relationship's type is missing:", relationship.typeIdentifier.rawIdentifier());

  const Route& route = relationship.geometry.route();
  bool routeWithinLimit = withinGridLimit(route.sourceEndPoint().gridPoint) && withinGridLimit(route.targetEndPoint().gridPoint);
  for (const RouteMidPoint& midPoint : route.midPoints()) routeWithinLimit = routeWithinLimit && withinGridLimit(midPoint.gridPoint);
  if (!routeWithinLimit) refuse(outOfRange, identifier);
  // Each end has an attachment of its own; one shared by both would pass every check below.
  if (relationship.sourceAttachmentIdentifier == relationship.targetAttachmentIdentifier)
    refuse("A relationship names one attachment at both ends:", identifier);

  for (RelationshipEnd end : {RelationshipEnd::source, RelationshipEnd::target}) {
    const auto& attachmentIdentifier = relationship.identifierForAttachment(end);
    const Attachment* attachment = data.attachments->findValue(attachmentIdentifier);
    if (attachment == nullptr || attachment->relationshipIdentifier != relationship.identifier)
      refuse("A relationship names an attachment that is missing or belongs to another relationship:",
             attachmentIdentifier.rawIdentifier());
    const Element* element = data.elements->findValue(attachment->elementIdentifier);
    if (element == nullptr)
      refuse("An attachment's element is missing:", attachment->elementIdentifier.rawIdentifier());
    const RouteEndPoint& endPoint = end == RelationshipEnd::source ? route.sourceEndPoint() : route.targetEndPoint();
    if (meetsElement(endPoint, *attachment, *element)) continue;
    if (!detachedRouteEnds) refuse("A route does not meet the element at its end:", identifier);
    (*detachedRouteEnds)[relationship.identifier].insert(end);
  }

  for (const auto& [position, labelIdentifier] : relationship.labelPositionsToIdentifiers) {
    const RelationshipLabel* label = data.relationshipLabels->findValue(labelIdentifier);
    if (label == nullptr || label->relationshipIdentifier != relationship.identifier)
      refuse("A relationship names a label that is missing or belongs to another relationship:",
             labelIdentifier.rawIdentifier());
  }
}

void validateAttachment(const DiagramMutableData& data, const Attachment& attachment) {
  const std::string& identifier = attachment.identifier.rawIdentifier();
  const Relationship* relationship = data.relationships->findValue(attachment.relationshipIdentifier);
  if (relationship == nullptr || !relationship->relationshipEnd(attachment.identifier).has_value())
    refuse("An attachment is not held by the relationship it names:", identifier);
  const Element* element = data.elements->findValue(attachment.elementIdentifier);
  if (element == nullptr || !element->attachmentIdentifiers.contains(attachment.identifier))
    refuse("An attachment is not listed by the element it names:", identifier);
}

void validateLabel(const DiagramMutableData& data, const RelationshipLabel& label) {
  const std::string& identifier = label.identifier.rawIdentifier();
  const RelationshipLabelGeometry& geometry = label.geometry;
  if (!withinSubGridLimit(geometry.center.x) || !withinSubGridLimit(geometry.center.y) ||
      !withinGridLimit(geometry.size.width) || !withinGridLimit(geometry.size.height))
    refuse(outOfRange, identifier);
  if (geometry.size.width.value < 0 || geometry.size.height.value < 0) refuse(negativeSize, identifier);
  const Relationship* relationship = data.relationships->findValue(label.relationshipIdentifier);
  bool listed = false;
  if (relationship != nullptr)
    for (const auto& [position, labelIdentifier] : relationship->labelPositionsToIdentifiers)
      listed = listed || labelIdentifier == label.identifier;
  if (!listed) refuse("A label is not held by the relationship it names:", identifier);
}

// Checking a value is a few lookups: a thread is worth it only for a hundred or more.
constexpr std::size_t valuesPerRun = 128;

template <class Map>
std::size_t runCountFor(const Map& map) {
  return basewerk::runCountFor(map.size(), valuesPerRun);
}

// The values of `map` checked by `check(value, run)`, in runs on several threads when there are
// many (see runCountFor): the first fault in the map's order is the one thrown, as on one thread.
template <class Map, class Check>
void checkEach(const Map& map, const Check& check) {
  const std::size_t runs = runCountFor(map);
  if (runs == 1) {
    for (const auto& [identifier, value] : map) check(value, 0);
    return;
  }
  std::vector<const typename Map::mapped_type*> values;
  values.reserve(map.size());
  for (const auto& [identifier, value] : map) values.push_back(&value);
  basewerk::doRunsAtOnce(runs, [&](std::size_t run) {
    const basewerk::RunItems items = basewerk::itemsOfRun(values.size(), run, runs);
    for (std::size_t index = items.begin; index < items.end; ++index)
      check(*values[index], run);
  });
}

}  // namespace

void validateDiagramData(const DiagramMutableData& data, DetachedRouteEnds* detachedRouteEnds) {
  // Elements first: their frames are in range before any route is compared with them.
  checkEach(*data.elements, [&](const Element& element, std::size_t) { validateElement(data, element); });
  // Each run notes the detached ends it finds apart; a relationship is in one run only.
  std::vector<DetachedRouteEnds> detachedByRun(detachedRouteEnds != nullptr ? runCountFor(*data.relationships) : 0);
  checkEach(*data.relationships, [&](const Relationship& relationship, std::size_t run) {
    validateRelationship(data, relationship, detachedRouteEnds != nullptr ? &detachedByRun[run] : nullptr);
  });
  for (DetachedRouteEnds& detached : detachedByRun) detachedRouteEnds->merge(detached);
  checkEach(*data.attachments, [&](const Attachment& attachment, std::size_t) { validateAttachment(data, attachment); });
  checkEach(*data.relationshipLabels, [&](const RelationshipLabel& label, std::size_t) { validateLabel(data, label); });
}

}  // namespace plexa_model
