#pragma once

// A diagram of many relationships with long routes, for the benchmarks of relationship and label
// drawing: rows of small elements, each joined to its right neighbour by a relationship whose
// route zigzags through ten bends, of types that mix every head kind and line style.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"
#include "support/RowDiagrams.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_bench {

struct RelationshipRowDiagramShape {
  // Relationships per row; a row holds one element more.
  std::int64_t relationshipsPerRow = 50;
  std::int64_t rows = 100;

  std::int64_t relationshipCount() const { return relationshipsPerRow * rows; }
};

// Fifteen relationship types: type k has line style k mod 3, source head kind 3k mod 15 and target
// head kind k, so every head kind appears at both ends and with every line style.
inline plexa_model::Palette relationshipRowPalette() {
  using namespace plexa_model;
  std::vector<RelationshipType> relationshipTypes;
  for (std::int64_t k = 0; k < 15; ++k) {
    RelationshipTypeAttributes attributes;
    attributes.lineStyle = static_cast<RelationshipLineStyle>(k % 3);
    attributes.sourceHeadKind = static_cast<RelationshipHeadKind>((3 * k) % 15);
    attributes.targetHeadKind = static_cast<RelationshipHeadKind>(k);
    relationshipTypes.emplace_back(RelationshipType::Identifier(name("rt", k)), std::nullopt, attributes);
  }
  return Palette(Palette::universal().elementTypes(), std::move(relationshipTypes));
}

inline std::string relationshipRowIdentifier(std::int64_t index) { return name("r", index); }

// Elements 6 × 4 on a pitch of 18 across and 8 down. Relationship "r<i>" (type "rt<i mod 15>")
// leaves element i's right edge and enters its neighbour's left edge 12 units further on,
// through six horizontal steps of 2 and five vertical ones (down 1, up 2, down 2, up 2, down 1):
// eleven segments. Every fourth relationship is attached dynamically, the others at fixed
// anchors.
inline plexa_model::ObjectsInsertionSpecification relationshipRowInsertion(const RelationshipRowDiagramShape& shape,
                                                                           const plexa_model::Palette& palette) {
  using namespace plexa_model;
  ObjectsInsertionSpecification insertion;
  const std::int64_t columns = shape.relationshipsPerRow + 1;
  for (std::int64_t row = 0; row < shape.rows; ++row)
    for (std::int64_t column = 0; column < columns; ++column)
      insertion.elementSpecifications.emplace_back(
          Diagram::ElementIdentifier(name("e", row * columns + column)), palette.elementTypes().front().identifier,
          ElementCaption(""), ElementGeometry(GridRect(column * 18, row * 8, 6, 4), SubGridSize(1, 1)),
          InsertionMode::append());

  const auto step = [](const GridPoint& from, const GridPoint& to) {
    if (from.x == to.x) return from.y < to.y ? GridDirection::down : GridDirection::up;
    return from.x < to.x ? GridDirection::right : GridDirection::left;
  };
  static constexpr std::int64_t verticalSteps[] = {1, -2, 2, -2, 1};
  for (std::int64_t index = 0; index < shape.relationshipCount(); ++index) {
    const std::int64_t row = index / shape.relationshipsPerRow;
    const std::int64_t column = index % shape.relationshipsPerRow;
    const std::int64_t sourceElement = row * columns + column;
    std::vector<GridPoint> points{GridPoint(column * 18 + 6, row * 8 + 2)};
    for (std::int64_t turn = 0; turn < 5; ++turn) {
      const GridPoint last = points.back();
      points.emplace_back(last.x.value + 2, last.y.value);
      points.emplace_back(last.x.value + 2, last.y.value + verticalSteps[turn]);
    }
    points.emplace_back(points.back().x.value + 2, points.back().y.value);

    RouteData data;
    data.sourceEndPoint = {points.front(), GridDirection::left};
    data.targetEndPoint = {points.back(), GridDirection::right};
    for (std::size_t point = 1; point + 1 < points.size(); ++point)
      data.midPoints.push_back(
          {points[point], *gridDirectionChange(step(points[point - 1], points[point]), step(points[point], points[point + 1]))});

    const bool dynamic = index % 4 == 3;
    insertion.relationshipSpecifications.emplace_back(
        Diagram::RelationshipIdentifier(relationshipRowIdentifier(index)), palette.relationshipTypes()[index % 15].identifier,
        AttachmentSpecification(Diagram::AttachmentIdentifier(name("s", index)),
                                Diagram::ElementIdentifier(name("e", sourceElement)),
                                dynamic ? AttachmentKind::dynamic() : AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
        AttachmentSpecification(Diagram::AttachmentIdentifier(name("t", index)),
                                Diagram::ElementIdentifier(name("e", sourceElement + 1)),
                                dynamic ? AttachmentKind::dynamic() : AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
        RelationshipGeometry(Route(std::move(data))), InsertionMode::append());
  }
  return insertion;
}

// One label "l<i>" on each relationship, 4 × 1 units, above the middle of its route.
inline void addRelationshipRowLabels(plexa_model::ObjectsInsertionSpecification& insertion) {
  using namespace plexa_model;
  for (std::size_t index = 0; index < insertion.relationshipSpecifications.size(); ++index) {
    const RelationshipInsertionSpecification& relationship = insertion.relationshipSpecifications[index];
    const GridPoint& source = relationship.geometry.route().endPoint(RouteEnd::source).gridPoint;
    insertion.relationshipLabelSpecifications.emplace_back(
        Diagram::RelationshipLabelIdentifier(name("l", static_cast<std::int64_t>(index))), relationship.identifier,
        RelationshipLabelPosition::body,
        RelationshipLabelGeometry(SubGridPoint(2 * source.x.value + 12, 2 * source.y.value - 3), GridSize(4, 1)),
        RelationshipLabelCaption("label " + std::to_string(index)), RelationshipLabelAdjustmentState::default_,
        InsertionMode::append());
  }
}

// The whole diagram, with one label per relationship when asked.
inline plexa_model::Diagram relationshipRowDiagram(const RelationshipRowDiagramShape& shape = {}, bool withLabels = false) {
  const plexa_model::Palette palette = relationshipRowPalette();
  plexa_model::ObjectsInsertionSpecification insertion = relationshipRowInsertion(shape, palette);
  if (withLabels) addRelationshipRowLabels(insertion);
  plexa_model::Diagram diagram(palette);
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

// What every relationship object of a document shares.
struct RelationshipRowLook {
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  std::shared_ptr<const plexa_core::DynamicColorSet> colors = std::make_shared<const plexa_core::DynamicColorSet>(
      plexa_core::DynamicColorSet{{vellox::Color(0, 0.4, 1, 0.5), vellox::Color::gray},
                                  {vellox::Color(0, 0.5, 1, 0.5), vellox::Color::gray}});
};

// The object of relationship "r<index>" as the store makes it: type and stored end descriptors
// from the diagram, every tenth relationship selected, no highlight.
inline plexa_core::RelationshipCanvasObject relationshipRowObject(const plexa_model::Diagram& diagram, std::int64_t index,
                                                                  const plexa_core::CanvasScaleContext& context,
                                                                  const RelationshipRowLook& look) {
  using namespace plexa_model;
  const Relationship& relationship = diagram.loadRelationship(Diagram::RelationshipIdentifier(relationshipRowIdentifier(index)));
  const auto descriptor = [&](RelationshipEnd end) {
    return RelationshipEndInteractiveAttachmentDescriptor::attached(
        RelationshipEndInteractiveAnchorAttachmentDescriptor::fromAnchorAttachmentDescriptor(computeAnchorAttachmentDescriptor(
            diagram, RelationshipEndPointer(relationship.identifier, end), ObjectsGeometryChange::empty())));
  };
  plexa_core::RelationshipInteractionState state;
  state.isSelected = index % 10 == 0;
  return plexa_core::RelationshipCanvasObject(
      relationship,
      std::make_shared<const plexa_model::RelationshipType>(loadRelationshipType(diagram, relationship.typeIdentifier)),
      state, std::nullopt, std::nullopt,
      std::nullopt, descriptor(RelationshipEnd::source), descriptor(RelationshipEnd::target),
      diagram.loadAttachment(relationship.sourceAttachmentIdentifier).kind,
      diagram.loadAttachment(relationship.targetAttachmentIdentifier).kind, {}, look.theme, look.colors, context);
}

// Every relationship's object on the relationships layer, in relationship order.
inline vellox::CanvasContent relationshipRowContent(const plexa_model::Diagram& diagram, const RelationshipRowDiagramShape& shape,
                                                    const plexa_core::CanvasScaleContext& context,
                                                    const RelationshipRowLook& look) {
  return vellox::CanvasContent([&](vellox::CanvasContent& content) {
    for (std::int64_t index = 0; index < shape.relationshipCount(); ++index)
      content.appendObject(relationshipRowObject(diagram, index, context, look), plexa_core::canvas_layer::relationships,
                           vellox::CanvasChangeToken("t0"));
  });
}

}  // namespace plexa_bench
