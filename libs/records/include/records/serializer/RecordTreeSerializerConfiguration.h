#pragma once

#include <concepts>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "records/tree/RecordTreeSchemaVersion.h"
#include "records/values/Record.h"

namespace records {

// A migration rewrites the root record of a tree from the version just below the one it is
// registered for into that version, in place. It may throw anything; RecordTreeCustomMigrationError
// is meant for its own failures.
template <class M>
concept RecordTreeMigration = requires(Record& rootRecord) { M::migrate(rootRecord); };

using RecordTreeMigrationFunction = std::function<void(Record& rootRecord)>;

template <RecordTreeMigration M>
RecordTreeMigrationFunction migrationOf() {
  return [](Record& rootRecord) { M::migrate(rootRecord); };
}

class RecordTreeSerializerConfiguration {
 public:
  // Keyed by the version a migration produces.
  using Migrations = std::unordered_map<RecordTreeSchemaVersion, RecordTreeMigrationFunction>;

  RecordTreeSerializerConfiguration(RecordTreeSchemaVersion minimumSupportedSchemaVersion,
                                    RecordTreeSchemaVersion targetSchemaVersion, Migrations migrations = {})
      : minimumSupportedSchemaVersion_(minimumSupportedSchemaVersion),
        targetSchemaVersion_(targetSchemaVersion),
        migrations_(std::move(migrations)) {}

  RecordTreeSchemaVersion minimumSupportedSchemaVersion() const { return minimumSupportedSchemaVersion_; }
  RecordTreeSchemaVersion targetSchemaVersion() const { return targetSchemaVersion_; }
  const Migrations& migrations() const { return migrations_; }

 private:
  RecordTreeSchemaVersion minimumSupportedSchemaVersion_;
  RecordTreeSchemaVersion targetSchemaVersion_;
  Migrations migrations_;
};

struct RecordTreeMigrationConfirmationInfo {
  static constexpr std::string_view debugTypeName = "RecordTreeMigrationConfirmationInfo";
  RecordTreeSchemaVersion sourceSchemaVersion;
  RecordTreeSchemaVersion targetSchemaVersion;
  bool operator==(const RecordTreeMigrationConfirmationInfo&) const = default;
};

}  // namespace records
