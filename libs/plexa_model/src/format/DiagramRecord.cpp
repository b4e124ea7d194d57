#include "plexa_model/format/DiagramRecord.h"

#include <algorithm>
#include <vector>

#include "plexa_model/format/DiagramDataValidation.h"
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

}  // namespace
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
  const plexa_model::DiagramRecordKeys& k = plexa_model::keys();
  // Read in this order; the first collection that fails ends reading.
  auto elementTypes = record.decode<std::vector<ElementType>>(k.elementTypes);
  auto relationshipTypes = record.decode<std::vector<RelationshipType>>(k.relationshipTypes);
  auto elements = record.decode<std::vector<Element>>(k.elements);
  auto relationships = record.decode<std::vector<Relationship>>(k.relationships);
  auto attachments = record.decode<std::vector<Attachment>>(k.attachments);
  auto relationshipLabels = record.decode<std::vector<RelationshipLabel>>(k.relationshipLabels);

  using plexa_model::CopyOnWrite;
  using plexa_model::keyedByIdentifier;
  DiagramMutableData data;
  data.elementTypes = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementTypeMap>(std::move(elementTypes)));
  data.relationshipTypes =
      CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipTypeMap>(std::move(relationshipTypes)));
  data.elements = CopyOnWrite(keyedByIdentifier<DiagramMutableData::ElementMap>(std::move(elements)));
  data.relationships = CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipMap>(std::move(relationships)));
  data.attachments = CopyOnWrite(keyedByIdentifier<DiagramMutableData::AttachmentMap>(std::move(attachments)));
  data.relationshipLabels =
      CopyOnWrite(keyedByIdentifier<DiagramMutableData::RelationshipLabelMap>(std::move(relationshipLabels)));
  plexa_model::validateDiagramData(data);
  return data;
}

Record RecordForm<Diagram>::makeRecord(const Diagram& diagram) {
  return RecordForm<DiagramMutableData>::makeRecord(diagram.data);
}

Diagram RecordForm<Diagram>::fromRecord(const Record& record) {
  DiagramMutableData data = RecordForm<DiagramMutableData>::fromRecord(record);
  Diagram diagram(plexa_model::Palette({}, {}));
  diagram.data = std::move(data);
  diagram.updateObjectFrames(diagram.allElements(), diagram.allRelationships(), diagram.allRelationshipLabels());
  return diagram;
}

}  // namespace records
