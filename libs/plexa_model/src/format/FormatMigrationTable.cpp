#include "plexa_model/format/FormatMigrationTable.h"

#include "plexa_model/format/AttachmentKindMigration.h"
#include "plexa_model/format/ElementStyleMigrations.h"
#include "plexa_model/format/RouteAndGeometryMigrations.h"
#include "plexa_model/format/TypeMigrations.h"

namespace plexa_model {

const records::RecordTreeSerializerConfiguration::Migrations& formatMigrationTable() {
  using records::migrationOf;
  // Keyed by the version each step produces. The serializer reads only versions whose whole chain
  // to the current one is here (see DocumentFormatVersion::minimumSupported).
  static const records::RecordTreeSerializerConfiguration::Migrations migrations{
      {2, migrationOf<V02_RouteMidPointTypeEliminationMigration>()},
      {3, migrationOf<V03_RouteAdjustmentStateMigration>()},
      {4, migrationOf<V04_ElementGeometryMigration>()},
      {5, migrationOf<V05_RelationshipGeometryMigration>()},
      {6, migrationOf<V06_ElementGeometryCaptionInsetsMigration>()},
      {7, migrationOf<V07_AttachmentKindAnchorForFixedCaseMigration>()},
      {8, migrationOf<V08_ElementCaptionStylesMigration>()},
      {9, migrationOf<V09_ElementShapesMigration>()},
      {10, migrationOf<V10_SubGridEdgeInsetsToSizeMigration>()},
      {11, migrationOf<V11_ElementTypesMigration>()},
      {12, migrationOf<V12_RelationshipTypesMigration>()},
      {13, migrationOf<V13_RelationshipLabelsMigration>()},
  };
  return migrations;
}

}  // namespace plexa_model
