#pragma once

#include <string>

#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

// A typed identifier is stored as the string record of its raw identifier and read back
// unchanged, without a check of its form.
template <class Kind>
struct records::RecordForm<toolwerk::IdentifierOf<Kind>> {
  static Record makeRecord(const toolwerk::IdentifierOf<Kind>& identifier) {
    return Record::string(identifier.rawIdentifier());
  }
  static toolwerk::IdentifierOf<Kind> fromRecord(const Record& record) {
    return toolwerk::IdentifierOf<Kind>(record.stringValue());
  }
};
