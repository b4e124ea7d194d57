#include "plexa_model/format/RouteAndGeometryMigrations.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plexa_model/grid/GridRect.h"
#include "plexa_model/routes/RouteData.h"
#include "records/decoding/RecordEnumCase.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKeyValuePair;
using records::RecordPath;

void forEachObject(Record& rootRecord, const char* collection, const std::function<void(Record&)>& rewrite) {
  rootRecord.mutateDictionary(RecordPath{"diagram", collection}, [&](std::vector<RecordKeyValuePair>& pairs) {
    for (RecordKeyValuePair& pair : pairs) rewrite(pair.value);
  });
}

// Old files are untrusted: an overflow is the file's fault, not a reason to stop.
std::int64_t checkedSubtract(std::int64_t a, std::int64_t b, const char* what) {
  std::int64_t result = 0;
  if (__builtin_sub_overflow(a, b, &result))
    throw records::RecordTreeCustomMigrationError{std::string("The ") + what + " is out of range."};
  return result;
}

}  // namespace

void V02_RouteMidPointTypeEliminationMigration::migrate(Record& rootRecord) {
  forEachObject(rootRecord, "relationships", [](Record& relationship) {
    relationship.mutateArray(RecordPath{"route", "midPoints"}, [](Record::Array& midPoints) {
      for (Record& midPoint : midPoints) {
        // The label is not looked at: every old case carried the same payload.
        Record payload = midPoint.getEnumCase(RecordPath{}).payloadRecord();
        midPoint = Record();
        Record point = payload.get("point");
        Record directionChange = payload.get("directionChange");
        Record::Dictionary entries;
        entries.emplace("point", std::move(point));
        entries.emplace("directionChange", std::move(directionChange));
        midPoint = Record::dictionary(std::move(entries));
      }
    });
  });
}

void V03_RouteAdjustmentStateMigration::migrate(Record& rootRecord) {
  forEachObject(rootRecord, "relationships", [](Record& relationship) {
    relationship.mutateRecord("route", [](Record& route) { route.updateRecord(Record::int_(1), "adjustmentState"); });
  });
}

void V04_ElementGeometryMigration::migrate(Record& rootRecord) {
  forEachObject(rootRecord, "elements", [](Record& element) {
    const GridRect frame = element.decode<GridRect>("frame");
    const std::int64_t captionHeight = checkedSubtract(frame.height().value, 2, "caption height");
    Record geometry{{"frame", frame}, {"captionHeight", captionHeight}};
    element.removeRecord("frame");
    element.updateRecord(std::move(geometry), "geometry");
  });
}

void V05_RelationshipGeometryMigration::migrate(Record& rootRecord) {
  forEachObject(rootRecord, "relationships", [](Record& relationship) {
    // A route's record is its data's, so the route itself, with its cache, need not be made.
    Record geometry{{"route", relationship.decode<RouteData>("route")}};
    relationship.removeRecord("route");
    relationship.updateRecord(std::move(geometry), "geometry");
  });
}

void V06_ElementGeometryCaptionInsetsMigration::migrate(Record& rootRecord) {
  forEachObject(rootRecord, "elements", [](Record& element) {
    element.mutateRecord("geometry", [](Record& geometry) {
      const GridRect frame = geometry.decode<GridRect>("frame");
      const std::int64_t captionHeight = geometry.decode<std::int64_t>("captionHeight");
      const std::int64_t height = frame.height().value;
      // Odd captions above one grid unit used to take a whole extra row of the frame.
      const bool shrinks = captionHeight > 1 && captionHeight % 2 != 0;
      const std::int64_t newHeight = shrinks ? checkedSubtract(height, 2, "frame height") : height;
      if (newHeight <= 0)
        throw records::RecordTreeCustomMigrationError{"The element frame height " + std::to_string(height) +
                                                      " leaves no room for caption height " +
                                                      std::to_string(captionHeight) + "."};
      const std::int64_t vertical = checkedSubtract(newHeight, captionHeight, "caption inset");
      Record insets{{"horizontal", std::int64_t{2}}, {"vertical", vertical}};
      geometry.removeRecord("captionHeight");
      geometry.updateRecord(GridRect(frame.x(), frame.y(), frame.width(), GridScalar(newHeight)).makeRecord(), "frame");
      geometry.updateRecord(std::move(insets), "captionInsets");
    });
  });
}

}  // namespace plexa_model
