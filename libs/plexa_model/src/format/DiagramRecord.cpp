#include "plexa_model/format/DiagramRecord.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "plexa_model/diagram/AttachedGeometryUpdate.h"
#include "plexa_model/format/DiagramDataValidation.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/RelationshipRerouting.h"
#include "records/decoding/RecordRepresentable.h"

namespace plexa_model {
namespace {

struct DiagramRecordKeys {
  records::RecordKey elementTypes{"elementTypes"};
  records::RecordKey relationshipTypes{"relationshipTypes"};
  records::RecordKey elements{"elements"};
  records::RecordKey relationships{"relationships"};
  records::RecordKey attachments{"attachments"};
  records::RecordKey relationshipLabels{"relationshipLabels"};
};

const DiagramRecordKeys& keys() {
  static const DiagramRecordKeys recordKeys;
  return recordKeys;
}

template <class Map>
records::Record orderedArrayRecord(const Map& map) {
  records::Record::Array elements;
  elements.reserve(map.size());
  for (const auto& entry : map) elements.push_back(records::makeRecord(entry.second));
  return records::Record::array(std::move(elements));
}

// The unordered map's iteration order depends on its history; identifiers give one order.
records::Record attachmentsArrayRecord(const DiagramMutableData::AttachmentMap& attachments) {
  std::vector<const Attachment*> sorted;
  sorted.reserve(attachments.size());
  for (const auto& entry : attachments) sorted.push_back(&entry.second);
  std::ranges::sort(sorted, {}, [](const Attachment* attachment) -> const std::string& {
    return attachment->identifier.rawIdentifier();
  });
  records::Record::Array elements;
  elements.reserve(sorted.size());
  for (const Attachment* attachment : sorted) elements.push_back(attachment->makeRecord());
  return records::Record::array(std::move(elements));
}

// Each object keyed by its own identifier; an identifier met again replaces the value and keeps
// the first place.
template <class Map, class Value>
Map keyedByIdentifier(std::vector<Value> values) {
  Map map;
  map.reserve(values.size());
  for (Value& value : values) {
    auto identifier = value.identifier;
    map.insert_or_assign(std::move(identifier), std::move(value));
  }
  return map;
}

// The objects of the record, unchecked.
DiagramMutableData decodeDiagramData(const records::Record& record) {
  const DiagramRecordKeys& k = keys();
  // Read in this order; the first collection that fails ends reading.
  auto elementTypes = record.decode<std::vector<ElementType>>(k.elementTypes);
  auto relationshipTypes = record.decode<std::vector<RelationshipType>>(k.relationshipTypes);
  auto elements = record.decode<std::vector<Element>>(k.elements);
  auto relationships = record.decode<std::vector<Relationship>>(k.relationships);
  auto attachments = record.decode<std::vector<Attachment>>(k.attachments);
  auto relationshipLabels = record.decode<std::vector<RelationshipLabel>>(k.relationshipLabels);

  DiagramMutableData data;
  data.elementTypes = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementTypeMap>(std::move(elementTypes)));
  data.relationshipTypes =
      CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipTypeMap>(std::move(relationshipTypes)));
  data.elements = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementMap>(std::move(elements)));
  data.relationships = CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipMap>(std::move(relationships)));
  data.attachments = CopyOnWrite(keyedByIdentifier<DiagramMutableData::AttachmentMap>(std::move(attachments)));
  data.relationshipLabels =
      CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipLabelMap>(std::move(relationshipLabels)));
  data.recountTypeUsage();
  return data;
}

Diagram assembledDiagram(DiagramMutableData data) {
  Diagram diagram(Palette({}, {}));
  diagram.data = std::move(data);
  diagram.updateObjectFrames(diagram.allElements(), diagram.allRelationships(), diagram.allRelationshipLabels());
  return diagram;
}

// Each detached end is derived again from its element, as a resize of the element would, and the
// route rebuilt next to it with loops cut out. The end change is applied as it is: re-routing by
// ends would take two ends whose elements kept their sizes for a route moved whole and leave it.
void reattachDetachedRouteEnds(Diagram& diagram, const DetachedRouteEnds& detachedRouteEnds) {
  RelationshipIdentifiersToGeometries routes;
  routes.reserve(detachedRouteEnds.size());
  for (const auto& [relationship, ends] : detachedRouteEnds) {
    std::unordered_map<RouteEnd, RouteEndDefinition> definitions;
    for (RelationshipEnd end : ends)
      definitions.emplace(routeEnd(end), computeRouteEndDefinition(diagram, relationship, end));
    std::optional<RouteEndChange> change = RouteEndChange::fromEndDefinitions(definitions);
    if (!change) continue;
    RelationshipReroutingResult rerouted = rerouteRelationship(
        diagram, relationship, *change, ElementGeometryContext(),
        RouteEndChangeOptions{.removeLoops = true, .extendRouteToInnerAnchors = false});
    routes.emplace(relationship, std::move(rerouted.geometry));
  }
  RelationshipLabelIdentifiersToGeometries labels = computeGeometriesOfLabelsAttachedToRelationships(diagram, routes);
  applyGeometryChange(diagram, ObjectsGeometryChange({}, std::move(routes), std::move(labels)));
}

}  // namespace

Diagram diagramFromUpgradedRecord(const records::Record& record) {
  DiagramMutableData data = decodeDiagramData(record);
  DetachedRouteEnds detachedRouteEnds;
  validateDiagramData(data, &detachedRouteEnds);
  Diagram diagram = assembledDiagram(std::move(data));
  if (detachedRouteEnds.empty()) return diagram;
  reattachDetachedRouteEnds(diagram, detachedRouteEnds);
  validateDiagramData(diagram.data);
  return diagram;
}

}  // namespace plexa_model

namespace records {

using plexa_model::Attachment;
using plexa_model::Diagram;
using plexa_model::DiagramMutableData;
using plexa_model::Element;
using plexa_model::ElementType;
using plexa_model::Relationship;
using plexa_model::RelationshipLabel;
using plexa_model::RelationshipType;

Record RecordForm<DiagramMutableData>::makeRecord(const DiagramMutableData& data) {
  const plexa_model::DiagramRecordKeys& k = plexa_model::keys();
  Record::Dictionary entries;
  entries.reserve(6);
  entries.emplace(k.elementTypes, plexa_model::orderedArrayRecord(*data.elementTypes));
  entries.emplace(k.relationshipTypes, plexa_model::orderedArrayRecord(*data.relationshipTypes));
  entries.emplace(k.elements, plexa_model::orderedArrayRecord(*data.elements));
  entries.emplace(k.relationships, plexa_model::orderedArrayRecord(*data.relationships));
  entries.emplace(k.attachments, plexa_model::attachmentsArrayRecord(*data.attachments));
  entries.emplace(k.relationshipLabels, plexa_model::orderedArrayRecord(*data.relationshipLabels));
  return Record::dictionary(std::move(entries));
}

DiagramMutableData RecordForm<DiagramMutableData>::fromRecord(const Record& record) {
  DiagramMutableData data = plexa_model::decodeDiagramData(record);
  plexa_model::validateDiagramData(data);
  return data;
}

Record RecordForm<Diagram>::makeRecord(const Diagram& diagram) {
  return RecordForm<DiagramMutableData>::makeRecord(diagram.data);
}

Diagram RecordForm<Diagram>::fromRecord(const Record& record) {
  return plexa_model::assembledDiagram(RecordForm<DiagramMutableData>::fromRecord(record));
}

}  // namespace records
