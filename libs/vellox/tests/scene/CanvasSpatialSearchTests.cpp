// Hit tests and drawing find their objects through the canvas's spatial index; these tests
// hold them to the answers of walking every object, on scenes built at fixed seeds with
// objects of every size (cell-sized, spanning many cells, huge, empty, not finite), frames
// on cell borders and points on frame edges.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "scene/HitTestFixtures.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/ContentRenderOperations.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/RenderComponentVisitor.h"

namespace vellox {
namespace {

using namespace hit_test_fixtures;

// A body with a round handle in its corner; the handle makes some points inside the frame miss.
class SpatialPiece : public CanvasObject {
 public:
  SpatialPiece(std::string identifier, Rect frame) : identifier_(std::move(identifier)), frame_(frame) {}
  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    const Size size = frame_.size;
    const Size handle(std::fmin(size.width, 6.0f), std::fmin(size.height, 6.0f));
    return absolute(frame_.origin,
                    composite(size, {absolute(hitArea(BodyHit{std::string(identifier_.rawValue())}, filledRect(size))),
                                     absolute(hitArea(HandleHit{std::string(identifier_.rawValue())}, filledEllipse(handle)))}));
  }

 private:
  CanvasObjectIdentifier identifier_;
  Rect frame_;
};

constexpr float spatialSearchInfinity = std::numeric_limits<float>::infinity();

// Frames of every kind the index treats apart, then many random ones.
std::vector<Rect> sceneFrames(unsigned seed, int randomCount) {
  std::vector<Rect> frames{
      Rect(0, 0, 128, 128),                     // exactly one finest cell, edges on the borders
      Rect(128, 0, 0, 0),                       // a point on a cell corner
      Rect(-300, -50, 40, 20),                  // negative coordinates
      Rect(-2000, -2000, 4000, 10),             // wide and flat
      Rect(100, 100, 5e5f, 5e5f),               // spans many coarse cells
      Rect(0, 0, 3e17f, 3e17f),                 // beyond every grid
      Rect(50, 50, spatialSearchInfinity, 10),  // not finite
      Rect::null,                               // contains and meets nothing
      Rect(300, 300, -40, -30),                 // not standardized
  };
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-1500, 1500);
  std::uniform_int_distribution<int> side(0, 300);
  for (int index = 0; index < randomCount; ++index)
    frames.emplace_back(std::floor(coordinate(random)), std::floor(coordinate(random)),
                        static_cast<float>(side(random)), static_cast<float>(side(random) / 3));
  return frames;
}

CanvasContent sceneContent(const std::vector<Rect>& frames) {
  return CanvasContent([&](CanvasContent& content) {
    for (std::size_t index = 0; index < frames.size(); ++index)
      content.appendObject(SpatialPiece("p" + std::to_string(index), frames[index]),
                           CanvasLayer(static_cast<int>(index % 3)), CanvasChangeToken("t0"));
  });
}

// The points worth asking: random ones, and every frame's corners and edge midpoints.
std::vector<Point> probePoints(const std::vector<Rect>& frames, unsigned seed) {
  std::vector<Point> points{Point(spatialSearchInfinity, 0), Point(std::nanf(""), 5), Point(128, 128), Point(-1, -1)};
  for (std::size_t index = 0; index < frames.size() && index < 60; ++index) {
    const Rect& frame = frames[index];
    if (frame.isNull() || !std::isfinite(frame.maxX()) || !std::isfinite(frame.maxY())) continue;
    const Rect s = frame.standardized();
    for (float x : {s.minX(), s.midX(), s.maxX()})
      for (float y : {s.minY(), s.midY(), s.maxY()}) points.emplace_back(x, y);
  }
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-1600, 1600);
  for (int index = 0; index < 150; ++index) points.emplace_back(coordinate(random), coordinate(random));
  return points;
}

std::vector<Rect> probeRects(unsigned seed) {
  std::vector<Rect> rects{
      Rect(0, 0, 0, 0),          Rect(128, 128, 0, 0),           Rect::null,
      Rect(-10, -10, 20, 20),    Rect(-1e6f, -1e6f, 2e6f, 2e6f), Rect(0, 0, spatialSearchInfinity, 1),
      Rect(500, 500, -200, -200)};
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-1600, 1600);
  std::uniform_real_distribution<float> side(0, 400);
  for (int index = 0; index < 50; ++index)
    rects.emplace_back(coordinate(random), coordinate(random), side(random), side(random));
  return rects;
}

// The plain walks over every object, as the canvas traversal runs them.
std::optional<AnyHitArea> walkedHitTest(const Canvas& canvas, const Point& point, const HitTestConstraint& constraint) {
  const CanvasTraversalScope scope = constraint.layerConstraint
                                         ? CanvasTraversalScope::layers(constraint.layerConstraint->allowedLayers)
                                         : CanvasTraversalScope::whole();
  HitTestPointCanvasVisitor visitor(constraint.typeConstraint);
  canvas.traversePostOrder(CanvasTraversalOptions(scope, CanvasTraversalSiblingsOrdering::frontToBack,
                                                  ComponentTraversalPredicate::containsPoint(
                                                      point, ComponentTraversalPredicateMode::semantic)),
                           visitor);
  return visitor.hitArea();
}

struct SpatialRectCollector {
  using ComponentVisitor = HitTestRectComponentVisitor;
  HitTestRectComponentVisitor collector;
  void visitObject(const CanvasObjectIdentifier&, const VisitRootComponent<HitTestRectComponentVisitor>& visit, bool&) {
    visit(collector);
  }
};

std::vector<AnyHitArea> walkedHitTest(const Canvas& canvas, const Rect& rect, const HitTestConstraint& constraint) {
  const CanvasTraversalScope scope = constraint.layerConstraint
                                         ? CanvasTraversalScope::layers(constraint.layerConstraint->allowedLayers)
                                         : CanvasTraversalScope::whole();
  SpatialRectCollector visitor{HitTestRectComponentVisitor(constraint.typeConstraint)};
  canvas.traversePostOrder(CanvasTraversalOptions(scope, CanvasTraversalSiblingsOrdering::frontToBack,
                                                  ComponentTraversalPredicate::intersectsRect(
                                                      rect, ComponentTraversalPredicateMode::semantic)),
                           visitor);
  return visitor.collector.hitAreas();
}

struct SpatialRenderCollector {
  using ComponentVisitor = RenderComponentVisitor;
  RenderComponentVisitor renderer;
  std::vector<RenderOperation> operations;
  void visitObject(const CanvasObjectIdentifier&, const VisitRootComponent<RenderComponentVisitor>& visit, bool&) {
    visit(renderer);
    renderer.moveOperationsInto(operations);
  }
};

std::vector<RenderOperation> walkedRenderOperations(const Canvas& canvas, const std::vector<Rect>& rects) {
  SpatialRenderCollector visitor;
  visitor.operations = canvas.background().generateRenderOperations(rects);
  if (rects.empty()) return visitor.operations;
  canvas.traversePrePostOrder(
      CanvasTraversalOptions(
          CanvasTraversalScope::whole(), CanvasTraversalSiblingsOrdering::backToFront,
          ComponentTraversalPredicate::intersectsAnyRect(rects, ComponentTraversalPredicateMode::render)),
      visitor);
  return visitor.operations;
}

const std::vector<HitTestConstraint>& spatialSearchConstraints() {
  static const std::vector<HitTestConstraint> all{
      HitTestConstraint(),
      HitTestConstraint(std::unordered_set{CanvasLayer(1), CanvasLayer(2)}),
      HitTestConstraint(std::nullopt, std::vector{handleType}),
      HitTestConstraint(std::unordered_set<CanvasLayer>{}),
  };
  return all;
}

// Every probe answers as the walk over every object does.
void expectSameAnswersAsTheWalk(const Canvas& canvas, const std::vector<Rect>& frames, unsigned seed) {
  int hits = 0;
  for (const HitTestConstraint& constraint : spatialSearchConstraints()) {
    for (const Point& point : probePoints(frames, seed)) {
      const auto found = hitTest(canvas, point, constraint);
      hits += found.has_value();
      ASSERT_EQ(text(found), text(walkedHitTest(canvas, point, constraint))) << valueText(point);
    }
    for (const Rect& rect : probeRects(seed))
      ASSERT_EQ(texts(hitTest(canvas, rect, constraint)), texts(walkedHitTest(canvas, rect, constraint)))
          << valueText(rect);
  }
  EXPECT_GT(hits, 100) << "the probes should mostly land on something";
  for (const Rect& rect : probeRects(seed)) {
    const std::vector<Rect> rects{rect, Rect(rect.origin.x + 300, rect.origin.y - 200, 50, 50)};
    const std::vector<RenderOperation> walked = walkedRenderOperations(canvas, rects);
    ASSERT_EQ(canvas.generateRenderOperations(rects), walked) << valueText(rect);
    // Drawing the content once, without the canvas's trees and index, gives the same.
    ASSERT_EQ(generateContentRenderOperations(canvas.background(), canvas.content(), rects), walked) << valueText(rect);
  }
  const std::vector<Rect> everywhere{Rect(-1e6F, -1e6F, 2e6F, 2e6F)};
  EXPECT_EQ(generateContentRenderOperations(canvas.background(), canvas.content(), everywhere),
            walkedRenderOperations(canvas, everywhere));
  // Shared among threads, in runs of any length (down to one object), the same in the same order.
  for (unsigned threads : {2u, 3u, 8u})
    EXPECT_EQ(generateContentRenderOperations(canvas.background(), canvas.content(), everywhere, threads),
              walkedRenderOperations(canvas, everywhere))
        << threads << " threads";
  EXPECT_EQ(generateContentRenderOperations(canvas.background(), canvas.content(), {}),
            walkedRenderOperations(canvas, {}));
}

TEST(CanvasSpatialSearch, FindsWhatWalkingEveryObjectFinds) {
  for (unsigned seed : {1u, 2u}) {
    SCOPED_TRACE(seed);
    const std::vector<Rect> frames = sceneFrames(seed, 150);
    const Canvas canvas(CanvasBackground(std::nullopt, std::nullopt), sceneContent(frames));
    expectSameAnswersAsTheWalk(canvas, frames, seed);
  }
}

// The index follows moved, removed, added and reordered objects, and a canvas read before the
// changes keeps answering for its own content.
TEST(CanvasSpatialSearch, FollowsEveryChangeAndLeavesEarlierCanvasesAlone) {
  std::vector<Rect> frames = sceneFrames(4, 120);
  CanvasController controller(CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(sceneContent(frames));
  const Canvas before = controller.currentCanvas();

  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(-1500, 1500);
  std::vector<Rect> changedFrames = frames;
  controller.updateContent([&](CanvasContent& content) {
    for (std::size_t index = 0; index < frames.size(); index += 3) {
      const std::string name = "p" + std::to_string(index);
      changedFrames[index] = Rect(coordinate(random), coordinate(random), frames[index].size.width, 25);
      content.changeUntypedObject(CanvasObjectIdentifier(name), CanvasChangeToken("t1"),
                                  [&](AnyCanvasObject& object) { object = SpatialPiece(name, changedFrames[index]); });
    }
    for (std::size_t index = 1; index < frames.size(); index += 7) {
      content.removeObject(CanvasObjectIdentifier("p" + std::to_string(index)));
      changedFrames[index] = Rect::null;
    }
    content.appendObject(SpatialPiece("added", Rect(10, 10, 300, 300)), CanvasLayer(0), CanvasChangeToken("t1"));
    changedFrames.push_back(Rect(10, 10, 300, 300));
    content.sort(CanvasLayer(1), std::vector<CanvasObjectIdentifier>{"p4", "p1000", "p7"}, CanvasChangeToken("t1"));
  });
  expectSameAnswersAsTheWalk(controller.currentCanvas(), changedFrames, 6);
  expectSameAnswersAsTheWalk(before, frames, 6);
}

}  // namespace
}  // namespace vellox
