#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/types/ElementTypeAttributes.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;
using Edge = GridRectEdge;

ElementGeometry geometryWithFrame(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) {
  return ElementGeometry(GridRect(x, y, w, h), SubGridSize(2, 3));
}

TEST(ElementGeometry, AnchorPointsAndCentreRoundTowardNegativeInfinity) {
  struct Case {
    GridRect frame;
    GridPoint top, right, bottom, left, center;
  };
  const std::vector<Case> cases = {
      {GridRect(0, 0, 8, 4), {4, 0}, {8, 2}, {4, 4}, {0, 2}, {4, 2}},
      {GridRect(1, 1, 5, 3), {3, 1}, {6, 2}, {3, 4}, {1, 2}, {3, 2}},
      {GridRect(-3, -3, 3, 3), {-2, -3}, {0, -2}, {-2, 0}, {-3, -2}, {-2, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame.debugDescription());
    ElementGeometry geometry(c.frame, SubGridSize(2, 3));
    EXPECT_EQ(geometry.pointForAnchor(ElementAnchor(Edge::top)), c.top);
    EXPECT_EQ(geometry.pointForAnchor(ElementAnchor(Edge::right)), c.right);
    EXPECT_EQ(geometry.pointForAnchor(ElementAnchor(Edge::bottom)), c.bottom);
    EXPECT_EQ(geometry.pointForAnchor(ElementAnchor(Edge::left)), c.left);
    EXPECT_EQ(geometry.pointForInteractiveAnchor(ElementInteractiveAnchor::center()), c.center);
    EXPECT_EQ(geometry.pointForInteractiveAnchor(ElementInteractiveAnchor::edge(ElementAnchor(Edge::bottom))), c.bottom);
  }
}

TEST(ElementGeometry, PortDirections) {
  ElementGeometry geometry = geometryWithFrame(0, 0, 8, 4);
  struct Case {
    Edge edge;
    GridDirection outwards, inwards;
  };
  const std::vector<Case> cases = {{Edge::top, GridDirection::up, GridDirection::down},
                                   {Edge::right, GridDirection::right, GridDirection::left},
                                   {Edge::bottom, GridDirection::down, GridDirection::up},
                                   {Edge::left, GridDirection::left, GridDirection::right}};
  for (const Case& c : cases) {
    ElementAnchor anchor(c.edge);
    EXPECT_EQ(geometry.portForAnchor(anchor, GridRectEdgeDirection::outwards),
              GridPort(geometry.pointForAnchor(anchor), c.outwards));
    EXPECT_EQ(geometry.portForAnchor(anchor, GridRectEdgeDirection::inwards),
              GridPort(geometry.pointForAnchor(anchor), c.inwards));
  }
}

TEST(ElementGeometry, ConstructionFromRelativeGeometry) {
  ElementRelativeGeometry relative(GridSize(5, 3), SubGridSize(2, 1));
  EXPECT_EQ(ElementGeometry::fromCenter(GridPoint(0, 0), relative).frame, GridRect(-2, -1, 5, 3));
  EXPECT_EQ(ElementGeometry::fromCenter(GridPoint(10, 10), relative).frame, GridRect(8, 9, 5, 3));
  ElementGeometry atOrigin(GridPoint(3, 4), relative);
  EXPECT_EQ(atOrigin, ElementGeometry(GridRect(3, 4, 5, 3), SubGridSize(2, 1)));
  EXPECT_EQ(atOrigin.relativeGeometry(), relative);
  EXPECT_EQ(relative.bounds(), GridRect(0, 0, 5, 3));
  EXPECT_EQ(relative.withVerticalInset(4), ElementRelativeGeometry(GridSize(5, 3), SubGridSize(2, 4)));
  EXPECT_EQ(relative.debugDescription(), "ElementRelativeGeometry(size=(5, 3), captionInset=(2, 1))");
}

TEST(ElementGeometry, QuarterTurnKeepsCaptionInset) {
  ElementGeometry geometry(GridRect(0, 0, 8, 4), SubGridSize(2, 3));
  GridTransformAtomicFunctions quarterTurn{
      [](const GridPoint& p) { return GridPoint(-p.y, p.x); },
      [](const SubGridPoint& p) { return SubGridPoint(-p.y, p.x); },
      [](GridDirection d) { return clockwise(d); },
  };
  ElementGeometry turned = geometry.atomicallyTransformed(quarterTurn);
  EXPECT_EQ(turned.frame, GridRect(-4, 0, 4, 8));
  EXPECT_EQ(turned.captionInset, SubGridSize(2, 3));
}

TEST(ElementGeometry, RecordRoundTripAndRequiredKeys) {
  ElementGeometry geometry(GridRect(-3, 5, 10, 4), SubGridSize(2, 3));
  Record record = geometry.makeRecord();
  EXPECT_EQ(record, (Record{{"frame", Record{{"x", -3}, {"y", 5}, {"width", 10}, {"height", 4}}},
                            {"captionInset", Record{{"width", 2}, {"height", 3}}}}));
  EXPECT_EQ(ElementGeometry::fromRecord(record), geometry);
  EXPECT_EQ(decodingErrorReading<ElementGeometry>(withEntry(record, "captionInset", std::nullopt)),
            RecordDecodingError::keyNotFound("captionInset"));
  EXPECT_EQ(decodingErrorReading<ElementGeometry>(withEntry(record, "frame", std::nullopt)),
            RecordDecodingError::keyNotFound("frame"));
  EXPECT_EQ(decodingErrorReading<ElementGeometry>(withEntry(record, "captionInset", Record{{"width", 2}})),
            RecordDecodingError::keyNotFound("height"));
}

TEST(ElementInteractiveAnchor, ConvertsOneToOneWithAttachmentKinds) {
  EXPECT_EQ(ElementInteractiveAnchor::forAttachmentKind(AttachmentKind::dynamic()), ElementInteractiveAnchor::center());
  EXPECT_EQ(ElementInteractiveAnchor::forAttachmentKind(AttachmentKind::fixed(ElementAnchor(Edge::left))),
            ElementInteractiveAnchor::edge(ElementAnchor(Edge::left)));
  for (AttachmentKind kind : {AttachmentKind::dynamic(), AttachmentKind::fixed(ElementAnchor(Edge::top)),
                              AttachmentKind::fixed(ElementAnchor(Edge::left))})
    EXPECT_EQ(ElementInteractiveAnchor::forAttachmentKind(kind).attachmentKind(), kind);

  std::unordered_set<ElementInteractiveAnchor> anchors = {
      ElementInteractiveAnchor::center(), ElementInteractiveAnchor::edge(ElementAnchor(Edge::top)),
      ElementInteractiveAnchor::edge(ElementAnchor(Edge::bottom)), ElementInteractiveAnchor::center()};
  EXPECT_EQ(anchors.size(), 3u);

  ElementInteractiveAnchorPointer pointer{"e", ElementInteractiveAnchor::center()};
  std::unordered_set<ElementInteractiveAnchorPointer> pointers = {
      pointer, {"e", ElementInteractiveAnchor::edge(ElementAnchor(Edge::top))}, {"f", ElementInteractiveAnchor::center()}};
  EXPECT_EQ(pointers.size(), 3u);
  EXPECT_TRUE(pointers.contains(pointer));
  std::unordered_set<ElementAnchorPointer> anchorPointers = {{"e", ElementAnchor(Edge::top)}, {"e", ElementAnchor(Edge::left)}};
  EXPECT_EQ(anchorPointers.size(), 2u);
}

TEST(ElementShape, CaptionFrames) {
  struct Case {
    ElementShape shape;
    GridRect frame;
    SubGridRect expected;
  };
  const std::vector<Case> cases = {
      {ElementShape::doubled, GridRect(0, 0, 4, 2), SubGridRect(1, 0, 6, 4)},
      {ElementShape::stack, GridRect(0, 0, 4, 2), SubGridRect(0, 0, 7, 3)},
      {ElementShape::block, GridRect(0, 0, 4, 2), SubGridRect(0, 1, 7, 3)},
      {ElementShape::rect, GridRect(1, -2, 4, 2), SubGridRect(2, -4, 8, 4)},
      {ElementShape::ellipse, GridRect(0, 0, 4, 2), SubGridRect(0, 0, 8, 4)},
      // A damaged document's empty frame gives an empty caption frame, not a negative one.
      {ElementShape::doubled, GridRect(0, 0, 0, 0), SubGridRect(1, 0, 0, 0)},
      {ElementShape::block, GridRect(0, 0, 0, 0), SubGridRect(0, 1, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(captionFrame(c.shape, c.frame), c.expected) << toString(c.shape) << " " << c.frame.debugDescription();
}

}  // namespace
}  // namespace plexa_model
