#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// Rewrites every object record of the array at `arrayPath`, first to last, at `subPath` of each
// (the object itself for the empty path). Every key of both paths is required. The first failure
// ends the walk and leaves the array as it was.
void mutateEachObject(records::Record& rootRecord, const records::RecordPath& arrayPath,
                      const records::RecordPath& subPath, const records::Record::RecordMutation& mutation);

}  // namespace plexa_model
