#include "plexa_model/format/DiagramRecord.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "plexa_model/diagram/AttachedGeometryUpdate.h"
#include "plexa_model/format/DiagramDataValidation.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/RelationshipRerouting.h"
#include "basewerk/Runs.h"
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

// A list's objects, decoded in runs: each run's in the list's order, the runs in order.
template <class Value>
using ObjectsInRuns = std::vector<std::vector<Value>>;

// Fewer objects than this to a run are decoded on one thread.
constexpr std::size_t objectsPerDecodingRun = 128;

// The objects of the list under `key`, a long list decoded on several threads. The first object
// that fails, in the list's order, is the failure thrown. A missing key or a record of another kind fails as decoding the list
// whole does.
template <class Value>
ObjectsInRuns<Value> decodeObjects(const records::Record& record, const records::RecordKey& key) {
  const records::Record* list = record.type() == records::RecordType::dictionary ? record.getIfPresent(key) : nullptr;
  if (list == nullptr || list->type() != records::RecordType::array)
    return ObjectsInRuns<Value>{record.decode<std::vector<Value>>(key)};
  const records::Record::Array& items = list->arrayValue();
  return basewerk::makeInRuns(items.size(), objectsPerDecodingRun,
                              [&](std::size_t item) { return records::RecordForm<Value>::fromRecord(items[item]); });
}

template <class Value>
std::size_t objectCount(const ObjectsInRuns<Value>& runs) {
  std::size_t count = 0;
  for (const std::vector<Value>& values : runs) count += values.size();
  return count;
}

// Each object keyed by its own identifier; an identifier met again replaces the value and keeps
// the first place.
template <class Map, class Value>
Map keyedByIdentifier(ObjectsInRuns<Value> runs) {
  Map map;
  map.reserve(objectCount(runs));
  for (std::vector<Value>& values : runs) {
    for (Value& value : values) {
      auto identifier = value.identifier;
      map.insert_or_assign(std::move(identifier), std::move(value));
    }
  }
  return map;
}

// The objects of the record, unchecked.
DiagramMutableData decodeDiagramData(const records::Record& record) {
  const DiagramRecordKeys& k = keys();
  // Read in this order; the first collection that fails ends reading.
  auto elementTypes = decodeObjects<ElementType>(record, k.elementTypes);
  auto relationshipTypes = decodeObjects<RelationshipType>(record, k.relationshipTypes);
  auto elements = decodeObjects<Element>(record, k.elements);
  auto relationships = decodeObjects<Relationship>(record, k.relationships);
  auto attachments = decodeObjects<Attachment>(record, k.attachments);
  auto relationshipLabels = decodeObjects<RelationshipLabel>(record, k.relationshipLabels);

  DiagramMutableData data;
  data.elementTypes = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementTypeMap>(std::move(elementTypes)));
  data.relationshipTypes =
      CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipTypeMap>(std::move(relationshipTypes)));
  // The four object maps of a large diagram are filled each on a thread of its own.
  const auto fill = [&](std::size_t map) {
    switch (map) {
      case 0:
        data.elements = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementMap>(std::move(elements)));
        break;
      case 1:
        data.relationships =
            CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipMap>(std::move(relationships)));
        break;
      case 2:
        data.attachments = CopyOnWrite(keyedByIdentifier<DiagramMutableData::AttachmentMap>(std::move(attachments)));
        break;
      default:
        data.relationshipLabels =
            CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipLabelMap>(std::move(relationshipLabels)));
        break;
    }
  };
  constexpr std::size_t objectMaps = 4;
  if (objectCount(elements) + objectCount(relationships) >= objectMaps * objectsPerDecodingRun) {
    basewerk::doRunsAtOnce(objectMaps, fill);
  } else {
    for (std::size_t map = 0; map < objectMaps; ++map) fill(map);
  }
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
