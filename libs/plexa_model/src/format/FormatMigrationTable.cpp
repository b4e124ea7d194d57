#include "plexa_model/format/FormatMigrationTable.h"

namespace plexa_model {

const records::RecordTreeSerializerConfiguration::Migrations& formatMigrationTable() {
  // No upgrade step is registered yet: an older file is read as it stands once confirmed.
  static const records::RecordTreeSerializerConfiguration::Migrations migrations;
  return migrations;
}

}  // namespace plexa_model
