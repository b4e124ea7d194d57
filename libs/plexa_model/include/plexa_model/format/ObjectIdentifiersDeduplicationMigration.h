#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade step to format version 14: every keyed collection {"keys", "values"} of the diagram
// becomes the plain array of its object records. The keys only repeated each object's own "id".
struct V14_ObjectIdentifiersDeduplicationMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
