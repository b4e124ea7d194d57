#include "plexa_core/canvas/ScalableCanvasObject.h"

#include <gtest/gtest.h>

#include "plexa_core/test_support/FakeScalableCanvasObject.h"

namespace plexa_core {
namespace {

using test_support::FakeFixedCanvasObject;
using test_support::FakeScalableCanvasObject;

CanvasScaleContext scalableTestContextAtIndex(std::int64_t index) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, *levels.level(index), std::nullopt}, 18});
}

TEST(ScalableCanvasObjectTests, SettingTheScaleContextRestampsEveryObjectAndRescalesOnlyScalableOnes) {
  const vellox::CanvasChangeToken initialToken("t0");
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(FakeScalableCanvasObject("a", scalableTestContextAtIndex(3)), vellox::CanvasLayer(1), initialToken);
    c.appendObject(FakeFixedCanvasObject("fixed"), vellox::CanvasLayer(1), initialToken);
    c.appendObject(FakeScalableCanvasObject("b", scalableTestContextAtIndex(3)), vellox::CanvasLayer(5), initialToken);
  });
  const vellox::CanvasContent before = content;

  canvas_content::setScaleContext(content, scalableTestContextAtIndex(6), vellox::CanvasChangeToken("t1"));

  for (const char* identifier : {"a", "b"}) {
    SCOPED_TRACE(identifier);
    const auto* object = content.object(vellox::CanvasObjectIdentifier(identifier))->getIf<FakeScalableCanvasObject>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->scaleContext(), scalableTestContextAtIndex(6));
    const float side = 1.9f * 18.0f;
    EXPECT_EQ(object->provideComponent().size(), vellox::Size(side, side));
  }
  EXPECT_TRUE(content.object("fixed")->is<FakeFixedCanvasObject>());
  // Every object changed its token; the copy taken before keeps the old scale.
  EXPECT_EQ(content.diffSteps(before).size(), 3u);
  for (const vellox::CanvasContentDiffStep& step : content.diffSteps(before))
    EXPECT_EQ(step.kind, vellox::CanvasContentDiffStep::Kind::change);
  EXPECT_EQ(before.object("a")->getIf<FakeScalableCanvasObject>()->scaleContext(), scalableTestContextAtIndex(3));
}

TEST(ScalableCanvasObjectTests, TheSameScaleStillRestamps) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(FakeScalableCanvasObject("a", scalableTestContextAtIndex(3)), vellox::CanvasLayer(1),
                   vellox::CanvasChangeToken("t0"));
  });
  const vellox::CanvasContent before = content;
  canvas_content::setScaleContext(content, scalableTestContextAtIndex(3), vellox::CanvasChangeToken("t1"));
  EXPECT_EQ(content.diffSteps(before),
            (std::unordered_set<vellox::CanvasContentDiffStep>{
                {vellox::CanvasObjectIdentifier("a"), vellox::CanvasContentDiffStep::Kind::change}}));
}


// Without a copy of the content alive, the zoom rescales each object where it is stored: the
// same object, the same places, a new token.
TEST(ScalableCanvasObjectTests, AnUnsharedContentIsRescaledInPlace) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    for (const char* identifier : {"a", "b", "c"})
      c.appendObject(FakeScalableCanvasObject(identifier, scalableTestContextAtIndex(3)), vellox::CanvasLayer(1),
                     vellox::CanvasChangeToken("t0"));
    c.insertObject(FakeFixedCanvasObject("fixed"), vellox::CanvasObjectInsertionPath(vellox::CanvasLayer(1), 1),
                   vellox::CanvasChangeToken("t0"));
  });
  const vellox::CanvasObject* stored = &content.object("b")->get();

  canvas_content::setScaleContext(content, scalableTestContextAtIndex(6), vellox::CanvasChangeToken("t1"));

  EXPECT_EQ(&content.object("b")->get(), stored);
  for (const char* identifier : {"a", "b", "c"})
    EXPECT_EQ(content.object(vellox::CanvasObjectIdentifier(identifier))->getIf<FakeScalableCanvasObject>()->scaleContext(),
              scalableTestContextAtIndex(6));
  EXPECT_EQ(content.path("fixed"), vellox::CanvasObjectPath(vellox::CanvasLayer(1), 1));
  EXPECT_EQ(content.path("c"), vellox::CanvasObjectPath(vellox::CanvasLayer(1), 3));

  const vellox::CanvasContent before = content;
  canvas_content::setScaleContext(content, scalableTestContextAtIndex(6), vellox::CanvasChangeToken("t2"));
  EXPECT_EQ(content.diffSteps(before).size(), 4u) << "every object is stamped, the fixed one too";
}

}  // namespace
}  // namespace plexa_core
