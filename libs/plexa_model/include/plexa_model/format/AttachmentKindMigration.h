#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade step to format version 7: an attachment's integer kind becomes the attachment-kind
// enum, a fixed attachment anchored on the element edge facing its route end.
struct V07_AttachmentKindAnchorForFixedCaseMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
