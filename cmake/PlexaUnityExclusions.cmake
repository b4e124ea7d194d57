# Sources compiled on their own rather than in a unity batch: each defines, at namespace scope of
# its own file, a helper, constant, type or alias whose name another source of the same target
# also defines, so the two cannot share a batch. Batches move as files come and go, so every
# clashing file but one is listed, not only those that share a batch today. The lasting fix is
# to name the helper for what it does (or share one copy) and drop the file from this list; a
# new clash shows as a redefinition or conflicting declaration naming both files.
set(PLEXA_UNITY_EXCLUDED_SOURCES
  libs/plexa_core/tests/canvas/TextEditorGeometryTests.cpp
  libs/plexa_model/src/diagram/Diagram.cpp
  libs/plexa_model/src/format/DiagramDataValidation.cpp
  libs/plexa_model/src/format/TypeMigrations.cpp
  libs/plexa_model/src/grid/GridRectilinearPath.cpp
  libs/plexa_model/src/operations/ObjectsGeometryChange.cpp
  libs/plexa_model/src/operations/RelationshipLabelCaptionEdit.cpp
  libs/plexa_model/src/operations/RelationshipSetType.cpp
  libs/plexa_model/src/routes/RouteMidPointDragArrangements.cpp
  libs/plexa_model/tests/diagram/AttachedGeometryUpdateTests.cpp
  libs/plexa_model/tests/diagram/DiagramErrorTests.cpp
  libs/plexa_model/tests/diagram/DiagramGeometryTransformationTests.cpp
  libs/plexa_model/tests/diagram/ElementSizingRuleTests.cpp
  libs/plexa_model/tests/format/AttachmentKindMigrationTests.cpp
  libs/plexa_model/tests/format/ElementStyleMigrationTests.cpp
  libs/plexa_model/tests/format/FormatMigrationTableTests.cpp
  libs/plexa_model/tests/grid/GridDirectionTests.cpp
  libs/plexa_model/tests/grid/GridIntersectionTests.cpp
  libs/plexa_model/tests/grid/GridPointContainerTests.cpp
  libs/plexa_model/tests/grid/GridPortTests.cpp
  libs/plexa_model/tests/grid/GridRectEdgeRegionTests.cpp
  libs/plexa_model/tests/grid/GridRectEdgeSectorTests.cpp
  libs/plexa_model/tests/grid/GridRectEdgeTests.cpp
  libs/plexa_model/tests/grid/GridScalarRoundingTests.cpp
  libs/plexa_model/tests/grid/GridScalarTests.cpp
  libs/plexa_model/tests/grid/GridSegmentTests.cpp
  libs/plexa_model/tests/operations/ElementEditsRoundTripTests.cpp
  libs/plexa_model/tests/operations/GeometryTransformationTests.cpp
  libs/plexa_model/tests/operations/PaletteCustomizationTests.cpp
  libs/plexa_model/tests/operations/RelationshipEndLockingTests.cpp
  libs/plexa_model/tests/operations/RelationshipOperationsRoundTripTests.cpp
  libs/plexa_model/tests/operations/RelationshipReroutingTests.cpp
  libs/plexa_model/tests/operations/RelationshipReversalTests.cpp
  libs/plexa_model/tests/operations/RelationshipSetTypeTests.cpp
  libs/plexa_model/tests/operations/SubDiagramExtractionTests.cpp
  libs/plexa_model/tests/routes/RouteAdjustmentQueriesTests.cpp
  libs/plexa_model/tests/routes/RouteAttachmentEdgeTests.cpp
  libs/plexa_model/tests/routes/RouteConstructionTests.cpp
  libs/plexa_model/tests/routes/RouteMidPointDragAdjustmentAlgorithmTests.cpp
  libs/plexa_model/tests/routes/RouteMidPointDragSliceTests.cpp
  libs/plexa_model/tests/routes/RouteMidPointDragTrackEffectTests.cpp
  libs/plexa_model/tests/routes/RouteSegmentDragTracksTests.cpp
  libs/plexa_model/tests/routes/RouteSingleEndChangeTrackTests.cpp)
