#pragma once

#include <cstdint>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramMutableData.h"
#include "records/values/Record.h"

namespace plexa_model {

// The largest magnitude of a stored grid coordinate or size, in whole units. Anything larger is
// refused when a diagram is read, so that no later checked arithmetic can stop on file data.
inline constexpr std::int64_t diagramRecordCoordinateLimit = std::int64_t{1} << 31;

// Reads the diagram record of a document that the format migrations have just brought to the
// current version. Migrations change element frames without touching routes (a caption height
// that lost two rows), so a route that met its element when the file was saved may end off it
// now: such ends are re-routed to their elements as after a resize, keeping the route's bends where
// they still form a valid route, and the labels of those relationships follow. Everything else,
// and the repaired routes, is checked as for any diagram record.
Diagram diagramFromUpgradedRecord(const records::Record& record);

}  // namespace plexa_model

// The diagram record: {"elementTypes", "relationshipTypes", "elements", "relationships",
// "attachments", "relationshipLabels"}, each an array of object records. Ordered collections are
// written in their order, attachments by identifier, so equal diagrams give equal records.
//
// Reading takes the later of two objects with one identifier, then refuses (RecordDecodingError
// custom) a diagram whose references do not resolve both ways, whose routes do not meet their
// elements, or whose coordinates lie outside the limit above: documents are outside input.
template <>
struct records::RecordForm<plexa_model::DiagramMutableData> {
  static Record makeRecord(const plexa_model::DiagramMutableData& data);
  static plexa_model::DiagramMutableData fromRecord(const Record& record);
};

// Only the data is stored; the union of object frames is rebuilt on reading.
template <>
struct records::RecordForm<plexa_model::Diagram> {
  static Record makeRecord(const plexa_model::Diagram& diagram);
  static plexa_model::Diagram fromRecord(const Record& record);
};
