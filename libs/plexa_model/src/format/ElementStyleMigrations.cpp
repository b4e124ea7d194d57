#include "plexa_model/format/ElementStyleMigrations.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKeyValuePair;
using records::RecordPath;

}  // namespace

void V08_ElementCaptionStylesMigration::migrate(Record&) {}

void V09_ElementShapesMigration::migrate(Record& rootRecord) {
  rootRecord.mutateDictionary(RecordPath{"diagram", "elementTypes"}, [](std::vector<RecordKeyValuePair>& pairs) {
    for (RecordKeyValuePair& pair : pairs) {
      pair.value.updateRecord(Record::int_(0), "shape");
    }
  });
}

void V10_SubGridEdgeInsetsToSizeMigration::migrate(Record& rootRecord) {
  rootRecord.mutateDictionary(RecordPath{"diagram", "elements"}, [](std::vector<RecordKeyValuePair>& pairs) {
    for (RecordKeyValuePair& pair : pairs) {
      pair.value.mutateRecord("geometry", [](Record& geometry) {
        const std::int64_t horizontal = geometry.get(RecordPath{"captionInsets", "horizontal"}).intValue();
        const std::int64_t vertical = geometry.get(RecordPath{"captionInsets", "vertical"}).intValue();
        Record inset{{"width", horizontal}, {"height", vertical}};
        geometry.removeRecord("captionInsets");
        geometry.updateRecord(std::move(inset), "captionInset");
      });
    }
  });
}

}  // namespace plexa_model
