#pragma once

#include "records/values/Record.h"

namespace plexa_model {

// The upgrade steps to format versions 2 to 6: route mid points, route adjustment state and the
// geometry wrappers of elements and relationships. Each rewrites the root record in place.

// Mid points stop being enum cases and become plain {"point", "directionChange"} records.
struct V02_RouteMidPointTypeEliminationMigration {
  static void migrate(records::Record& rootRecord);
};

// Every route is marked adjusted, since older routes were all placed by hand.
struct V03_RouteAdjustmentStateMigration {
  static void migrate(records::Record& rootRecord);
};

// An element's "frame" moves into "geometry" {"frame", "captionHeight"}.
struct V04_ElementGeometryMigration {
  static void migrate(records::Record& rootRecord);
};

// A relationship's "route" moves into "geometry" {"route"}, normalised through the route data.
struct V05_RelationshipGeometryMigration {
  static void migrate(records::Record& rootRecord);
};

// An element's caption height becomes caption insets, and odd captions above 1 shrink the frame.
struct V06_ElementGeometryCaptionInsetsMigration {
  static void migrate(records::Record& rootRecord);
};

}  // namespace plexa_model
