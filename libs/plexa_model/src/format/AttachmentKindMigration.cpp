#include "plexa_model/format/AttachmentKindMigration.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKeyValuePair;
using records::RecordPath;

// A fixed end leaves its element through the edge opposite the direction it points.
GridRectEdge edgeFacing(GridDirection direction) {
  switch (direction) {
    case GridDirection::up: return GridRectEdge::bottom;
    case GridDirection::right: return GridRectEdge::left;
    case GridDirection::down: return GridRectEdge::top;
    case GridDirection::left: return GridRectEdge::right;
  }
  return GridRectEdge::top;
}

std::unordered_map<std::string, GridRectEdge> anchorEdgesByAttachment(const Record& rootRecord) {
  const std::vector<RecordKeyValuePair> attachments = rootRecord.getDictionary(RecordPath{"diagram", "attachments"});
  const std::vector<RecordKeyValuePair> relationships =
      rootRecord.getDictionary(RecordPath{"diagram", "relationships"});

  // Indexed once, by the collection's keys, so each attachment costs one hashed lookup.
  std::unordered_map<std::string, const Record*> relationshipsById;
  relationshipsById.reserve(relationships.size());
  for (const RecordKeyValuePair& pair : relationships) {
    const std::string& identifier = pair.key.stringValue();
    // Two relationships under one key would make the anchor depend on which one wins.
    if (!relationshipsById.emplace(identifier, &pair.value).second)
      throw records::RecordTreeCustomMigrationError{"Found more than one relationship for identifier " + identifier};
  }

  std::unordered_map<std::string, GridRectEdge> edges;
  edges.reserve(attachments.size());
  for (const RecordKeyValuePair& pair : attachments) {
    const Record& attachment = pair.value;
    std::string identifier = attachment.decode<std::string>("id");
    const std::string relationshipId = attachment.decode<std::string>("relationshipId");
    const auto found = relationshipsById.find(relationshipId);
    if (found == relationshipsById.end())
      throw records::RecordTreeCustomMigrationError{"Could not find relationship for identifier " + relationshipId};
    const Record& relationship = *found->second;
    const std::string sourceId = relationship.decode<std::string>("sourceAttachmentId");
    const std::string targetId = relationship.decode<std::string>("targetAttachmentId");
    const char* endKey = nullptr;
    if (sourceId == identifier)
      endKey = "sourceEndPoint";
    else if (targetId == identifier)
      endKey = "targetEndPoint";
    else
      throw records::RecordTreeCustomMigrationError{
          "Could not associate relationship end for attachment with identifier " + identifier};
    const Record& endPoint = relationship.get(RecordPath{"geometry", "route"}).get(endKey);
    const auto direction = endPoint.decode<GridDirection>("direction");
    edges.insert_or_assign(std::move(identifier), edgeFacing(direction));
  }
  return edges;
}

}  // namespace

void V07_AttachmentKindAnchorForFixedCaseMigration::migrate(Record& rootRecord) {
  const std::unordered_map<std::string, GridRectEdge> edges = anchorEdgesByAttachment(rootRecord);
  rootRecord.mutateDictionary(RecordPath{"diagram", "attachments"}, [&](std::vector<RecordKeyValuePair>& pairs) {
    for (RecordKeyValuePair& pair : pairs) {
      Record& attachment = pair.value;
      const std::string identifier = attachment.decode<std::string>("id");
      const std::int64_t kind = attachment.decode<std::int64_t>("kind");
      AttachmentKind newKind = AttachmentKind::dynamic();
      if (kind == 0) {
        const auto edge = edges.find(identifier);
        if (edge == edges.end())
          throw records::RecordTreeCustomMigrationError{
              "Could not find anchor edge for attachment with identifier " + identifier};
        newKind = AttachmentKind::fixed(ElementAnchor(edge->second));
      } else if (kind != 1) {
        throw records::RecordTreeCustomMigrationError{"Cannot decode attachment kind for integer value '" +
                                                      std::to_string(kind) + "'"};
      }
      attachment.updateRecord(newKind.makeEnumCase().makeRecord(), "kind");
    }
  });
}

}  // namespace plexa_model
