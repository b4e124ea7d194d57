#include "plexa_core/canvas/ScalableCanvasObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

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

// Scalable, with its scalable part laid out before its canvas object part.
class ScalableFirstTestCanvasObject final : public ScalableCanvasObject, public vellox::CanvasObject {
 public:
  ScalableFirstTestCanvasObject(std::string identifier, CanvasScaleContext scaleContext)
      : identifier_(std::move(identifier)), scaleContext_(std::move(scaleContext)) {}

  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    return FakeScalableCanvasObject(std::string(identifier_.rawValue()), scaleContext_).provideComponent();
  }
  const CanvasScaleContext& scaleContext() const override { return scaleContext_; }
  void setScaleContext(SharedCanvasScaleContext scaleContext) override { scaleContext_ = std::move(scaleContext); }
  vellox::AnyCanvasObject withScaleContext(SharedCanvasScaleContext scaleContext) const override {
    ScalableFirstTestCanvasObject copy = *this;
    copy.setScaleContext(std::move(scaleContext));
    return copy;
  }

 private:
  vellox::CanvasObjectIdentifier identifier_;
  CanvasScaleContext scaleContext_;
};

// Objects of types whose scalable part lies at different places are each rescaled through their
// own part, zoom after zoom, whether the content is shared with a copy or not.
TEST(ScalableCanvasObjectTests, EachTypeIsRescaledThroughItsOwnScalablePart) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(ScalableFirstTestCanvasObject("first", scalableTestContextAtIndex(3)), vellox::CanvasLayer(1),
                   vellox::CanvasChangeToken("t0"));
    c.appendObject(FakeFixedCanvasObject("fixed"), vellox::CanvasLayer(1), vellox::CanvasChangeToken("t0"));
    c.appendObject(FakeScalableCanvasObject("last", scalableTestContextAtIndex(3)), vellox::CanvasLayer(1),
                   vellox::CanvasChangeToken("t0"));
  });
  const auto scaleOf = [](const vellox::CanvasContent& c, const char* identifier) {
    const vellox::AnyCanvasObject object = *c.object(vellox::CanvasObjectIdentifier(identifier));
    if (const auto* first = object.getIf<ScalableFirstTestCanvasObject>()) return first->scaleContext();
    return object.getIf<FakeScalableCanvasObject>()->scaleContext();
  };
  struct Case {
    std::int64_t levelIndex;
    bool keepsCopy;
  };
  for (const Case& c : {Case{6, false}, Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.levelIndex);
    std::optional<vellox::CanvasContent> copy;
    if (c.keepsCopy) copy = content;
    canvas_content::setScaleContext(content, scalableTestContextAtIndex(c.levelIndex),
                                    vellox::CanvasChangeToken("zoom-" + std::to_string(c.levelIndex)));
    EXPECT_EQ(scaleOf(content, "first"), scalableTestContextAtIndex(c.levelIndex));
    EXPECT_EQ(scaleOf(content, "last"), scalableTestContextAtIndex(c.levelIndex));
    EXPECT_TRUE(content.object("fixed")->is<FakeFixedCanvasObject>());
    if (copy) {
      EXPECT_NE(scaleOf(*copy, "first"), scalableTestContextAtIndex(c.levelIndex));
    }
  }
}

}  // namespace
}  // namespace plexa_core
