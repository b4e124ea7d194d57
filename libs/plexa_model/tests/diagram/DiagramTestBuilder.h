#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "grid/GridTestSupport.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model::diagramtest {

using ElementId = toolwerk::IdentifierOf<Element>;
using RelationshipId = toolwerk::IdentifierOf<Relationship>;
using AttachmentId = toolwerk::IdentifierOf<Attachment>;
using LabelId = toolwerk::IdentifierOf<RelationshipLabel>;
using ElementIdSet = Diagram::ElementIdentifierSet;
using RelationshipIdSet = Diagram::RelationshipIdentifierSet;
using AttachmentIdSet = Diagram::AttachmentIdentifierSet;
using LabelIdSet = Diagram::RelationshipLabelIdentifierSet;

// The attachment kinds the tests attach relationship ends with most.
inline const AttachmentKind dynamic = AttachmentKind::dynamic();
inline const AttachmentKind fixedRight = AttachmentKind::fixed(ElementAnchor(GridRectEdge::right));
inline AttachmentKind fixedAt(GridRectEdge edge) { return AttachmentKind::fixed(ElementAnchor(edge)); }

// Whether the point lies on the outline of the frame: where an attached route end belongs.
inline bool liesOnBorder(const GridPoint& point, const GridRect& frame) {
  const bool withinX = point.x >= frame.minX() && point.x <= frame.maxX();
  const bool withinY = point.y >= frame.minY() && point.y <= frame.maxY();
  return (withinY && (point.x == frame.minX() || point.x == frame.maxX())) ||
         (withinX && (point.y == frame.minY() || point.y == frame.maxY()));
}

// The route a new relationship between the two frames gets, leaving the source at its right
// anchor when `sourceRight` and dynamically otherwise.
inline Route initialRoute(const GridRect& source, const GridRect& target, bool sourceRight = false) {
  RouteEndDefinition sourceEnd =
      sourceRight ? RouteEndDefinition::fixed(ElementGeometry(source, SubGridSize(2, 3))
                                                  .portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards))
                  : RouteEndDefinition::dynamic({source});
  return Route::fromDefinition(RouteDefinition{std::move(sourceEnd), RouteEndDefinition::dynamic({target}), {},
                                               RouteSourceTargetOrdering::sourceBelowTarget, RouteAdjustmentState::default_},
                               false, true);
}

inline SubGridPoint middleOf(const Route& route) {
  return RelationshipGeometry(route).connectionPointForLabel(RelationshipLabelPosition::body);
}

// Fills a diagram's storage directly, the way the insertion operation leaves it: references both
// ways, and the frames of every object in the union set.
class DiagramBuilder {
 public:
  explicit DiagramBuilder(const Palette& palette = Palette::universal()) : diagram_(palette) {}

  DiagramBuilder& element(const ElementId& identifier, GridRect frame, std::string caption = "") {
    Element element(identifier, diagram_.data.elementTypes->begin()->first, {}, ElementGeometry(frame, SubGridSize(2, 1)),
                    ElementCaption(std::move(caption)));
    diagram_.data.elements.mutate().insert({identifier, std::move(element)});
    return *this;
  }

  // The attachments are "<relationship>.source" and "<relationship>.target". The route runs from
  // the centre of the source element to the centre of the target element, bending once if needed.
  DiagramBuilder& relationship(const RelationshipId& identifier, const ElementId& source, const ElementId& target,
                               AttachmentKind sourceKind = AttachmentKind::dynamic(),
                               AttachmentKind targetKind = AttachmentKind::dynamic()) {
    AttachmentId sourceAttachment(identifier.rawIdentifier() + ".source");
    AttachmentId targetAttachment(identifier.rawIdentifier() + ".target");
    attach(sourceAttachment, identifier, source, sourceKind);
    attach(targetAttachment, identifier, target, targetKind);
    Relationship relationship(identifier, diagram_.data.relationshipTypes->begin()->first, sourceAttachment,
                              targetAttachment, RelationshipGeometry(routeBetween(source, target)), {});
    diagram_.data.relationships.mutate().insert({identifier, std::move(relationship)});
    return *this;
  }

  // The same with a route of the test's own, for example one built from the attachments' ends.
  DiagramBuilder& relationship(const RelationshipId& identifier, const ElementId& source, const ElementId& target,
                               AttachmentKind sourceKind, AttachmentKind targetKind, Route route) {
    AttachmentId sourceAttachment(identifier.rawIdentifier() + ".source");
    AttachmentId targetAttachment(identifier.rawIdentifier() + ".target");
    attach(sourceAttachment, identifier, source, sourceKind);
    attach(targetAttachment, identifier, target, targetKind);
    Relationship relationship(identifier, diagram_.data.relationshipTypes->begin()->first, sourceAttachment,
                              targetAttachment, RelationshipGeometry(std::move(route)), {});
    diagram_.data.relationships.mutate().insert({identifier, std::move(relationship)});
    return *this;
  }

  DiagramBuilder& label(const LabelId& identifier, const RelationshipId& relationship, SubGridPoint center,
                        GridSize size = GridSize(2, 1), std::string caption = "label") {
    diagram_.data.relationships.mutate().at(relationship).labelPositionsToIdentifiers.insert_or_assign(
        RelationshipLabelPosition::body, identifier);
    RelationshipLabel label(identifier, relationship, RelationshipLabelGeometry(center, size),
                            RelationshipLabelCaption(std::move(caption)), RelationshipLabelAdjustmentState::default_);
    diagram_.data.relationshipLabels.mutate().insert({identifier, std::move(label)});
    return *this;
  }

  Diagram build() {
    diagram_.updateObjectFrames(diagram_.allElements(), diagram_.allRelationships(), diagram_.allRelationshipLabels());
    return diagram_;
  }

 private:
  void attach(const AttachmentId& identifier, const RelationshipId& relationship, const ElementId& element,
              AttachmentKind kind) {
    diagram_.data.attachments.mutate().insert_or_assign(identifier, Attachment(identifier, relationship, element, kind));
    diagram_.data.elements.mutate().at(element).attachmentIdentifiers.insert(identifier);
  }

  Route routeBetween(const ElementId& source, const ElementId& target) const {
    GridPoint from = diagram_.loadElement(source).geometry.frame.center(GridPointRoundingRule::default_);
    GridPoint to = diagram_.loadElement(target).geometry.frame.center(GridPointRoundingRule::default_);
    if (from == to) to = GridPoint(to.x + 1, to.y);
    if (from.x == to.x || from.y == to.y) return routetest::routeThrough({from, to});
    return routetest::routeThrough({from, GridPoint(to.x, from.y), to});
  }

  Diagram diagram_;
};

// The fixture of the graph and storage tests: the chain a -> b -> c through r and s, an isolated
// d, r's source fixed at a's right edge and its target dynamic, and one label on r.
inline Diagram chainDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(0, 0, 4, 4), "A")
      .element("b", GridRect(10, 0, 4, 4), "B")
      .element("c", GridRect(10, 10, 4, 4), "C")
      .element("d", GridRect(30, 30, 4, 4), "D")
      .relationship("r", "a", "b", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)))
      .relationship("s", "b", "c")
      .label("l", "r", SubGridPoint(14, 4))
      .build();
}

// The query throws exactly the expected error.
inline void expectThrows(const std::function<void()>& query, const DiagramError& expected) {
  try {
    query();
    ADD_FAILURE() << "no error, expected " << expected.debugDescription();
  } catch (const DiagramError& error) {
    EXPECT_EQ(error, expected) << error.debugDescription();
  }
}

// Objects have no equality; tests compare them field by field.
inline void expectSameElement(const Element& actual, const Element& expected) {
  EXPECT_EQ(actual.identifier, expected.identifier);
  EXPECT_EQ(actual.typeIdentifier, expected.typeIdentifier);
  EXPECT_EQ(actual.attachmentIdentifiers, expected.attachmentIdentifiers);
  EXPECT_EQ(actual.geometry, expected.geometry);
  EXPECT_EQ(actual.caption, expected.caption);
}

inline void expectSameRelationship(const Relationship& actual, const Relationship& expected) {
  EXPECT_EQ(actual.identifier, expected.identifier);
  EXPECT_EQ(actual.typeIdentifier, expected.typeIdentifier);
  EXPECT_EQ(actual.sourceAttachmentIdentifier, expected.sourceAttachmentIdentifier);
  EXPECT_EQ(actual.targetAttachmentIdentifier, expected.targetAttachmentIdentifier);
  EXPECT_EQ(actual.geometry.route(), expected.geometry.route());
  EXPECT_EQ(actual.labelPositionsToIdentifiers, expected.labelPositionsToIdentifiers);
}

inline void expectSameAttachment(const Attachment& actual, const Attachment& expected) {
  EXPECT_EQ(actual.identifier, expected.identifier);
  EXPECT_EQ(actual.relationshipIdentifier, expected.relationshipIdentifier);
  EXPECT_EQ(actual.elementIdentifier, expected.elementIdentifier);
  EXPECT_EQ(actual.kind, expected.kind);
}

inline void expectSameRelationshipLabel(const RelationshipLabel& actual, const RelationshipLabel& expected) {
  EXPECT_EQ(actual.identifier, expected.identifier);
  EXPECT_EQ(actual.relationshipIdentifier, expected.relationshipIdentifier);
  EXPECT_EQ(actual.geometry, expected.geometry);
  EXPECT_EQ(actual.caption, expected.caption);
  EXPECT_EQ(actual.adjustmentState, expected.adjustmentState);
}

}  // namespace plexa_model::diagramtest
