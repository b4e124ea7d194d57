#include "plexa_model/format/FormatMigrationTable.h"

#include "plexa_model/format/AttachmentKindMigration.h"
#include "plexa_model/format/ElementStyleMigrations.h"
#include "plexa_model/format/ObjectIdentifiersDeduplicationMigration.h"
#include "plexa_model/format/RouteAndGeometryMigrations.h"
#include "plexa_model/format/ShapeAndHeadMigrations.h"
#include "plexa_model/format/TypeAttributeMigrations.h"
#include "plexa_model/format/TypeMigrations.h"

namespace plexa_model {

const records::RecordTreeSerializerConfiguration::Migrations& formatMigrationTable() {
  using records::migrationOf;
  // Keyed by the version each step produces; version 1 is the oldest and nothing produces it.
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
      {14, migrationOf<V14_ObjectIdentifiersDeduplicationMigration>()},
      {15, migrationOf<V15_RelationshipLabelAdjustmentStateMigration>()},
      {16, migrationOf<V16_ElementTypeAttributesMigration>()},
      {17, migrationOf<V17_RelationshipTypeAttributesMigration>()},
      {18, migrationOf<V18_ElementCaptionStyleFontOptionsMigration>()},
      {19, migrationOf<V19_ElementCaptionAlignmentMigration>()},
      {20, migrationOf<V20_ElementColorSchemeReorderMigration>()},
      {21, migrationOf<V21_RelationshipLabelStyleMigration>()},
      {22, migrationOf<V22_ElementShapesExtensionMigration>()},
      {23, migrationOf<V23_ElementPillShapeMigration>()},
      {24, migrationOf<V24_RelationshipHeadsExtensionMigration>()},
  };
  return migrations;
}

}  // namespace plexa_model
