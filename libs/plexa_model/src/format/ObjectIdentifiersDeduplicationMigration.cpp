#include "plexa_model/format/ObjectIdentifiersDeduplicationMigration.h"

#include <array>
#include <utility>

#include "records/decoding/RecordDecodingError.h"

namespace plexa_model {

namespace {

using records::Record;
using records::RecordKey;
using records::RecordPath;
using records::RecordType;

const RecordPath& diagramPath() {
  static const RecordPath path{"diagram"};
  return path;
}

// In the order failures are reported.
const std::array<RecordKey, 6>& collectionKeys() {
  static const std::array<RecordKey, 6> keys{RecordKey("elementTypes"),  RecordKey("relationshipTypes"),
                                             RecordKey("elements"),      RecordKey("relationships"),
                                             RecordKey("attachments"),   RecordKey("relationshipLabels")};
  return keys;
}

const RecordKey& valuesKey() {
  static const RecordKey key("values");
  return key;
}

}  // namespace

void V14_ObjectIdentifiersDeduplicationMigration::migrate(Record& rootRecord) {
  rootRecord.mutateRecord(diagramPath(), [](Record& diagram) {
    for (const RecordKey& key : collectionKeys()) {
      // Looked up afresh each time: storing a collection may reallocate the entries.
      const Record::Dictionary& entries = diagram.dictionaryValue();
      const auto collection = entries.find(key);
      // An absent collection stays absent: reading the diagram reports it.
      if (collection == entries.end()) continue;
      // Shares the array rather than copying it. Anything but an array is refused here, since
      // most collections are not looked at again before the diagram is read.
      Record values = collection->second.decode<Record>(valuesKey());
      if (values.type() != RecordType::array)
        throw records::RecordDecodingError::typeMismatch(RecordType::array, values.type());
      diagram.updateRecord(std::move(values), key);
    }
  });
}

}  // namespace plexa_model
