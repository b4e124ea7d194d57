#pragma once

#include "records/serializer/RecordTreeSerializerConfiguration.h"

namespace plexa_model {

// The record migrations of the document format, keyed by the version each produces. Built once.
const records::RecordTreeSerializerConfiguration::Migrations& formatMigrationTable();

}  // namespace plexa_model
