#include "ObjectArrayWalk.h"

namespace plexa_model {

void mutateEachObject(records::Record& rootRecord, const records::RecordPath& arrayPath,
                      const records::RecordPath& subPath, const records::Record::RecordMutation& mutation) {
  rootRecord.mutateArray(arrayPath, [&](records::Record::Array& objects) {
    for (records::Record& object : objects) object.mutateRecord(subPath, mutation);
  });
}

}  // namespace plexa_model
