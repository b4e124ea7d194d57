#include "plexa_core/canvas/SubDiagramPreviewCanvasObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ElementPreviewTestSupport.h"
#include "SubDiagramPreviewTestSupport.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/canvas/SubDiagramPreviewComponent.h"
#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/CompositeComponent.h"

namespace plexa_core {
namespace {

using element_preview_test::elementPreviewComposite;
using element_preview_test::elementPreviewScaleContextAt;

struct SubDiagramObjectTestFixture {
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(element_preview_test::elementPreviewRecolouredTheme());
  std::shared_ptr<const vellox::TextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();

  static std::shared_ptr<const SubDiagramPreviewDescriptor> descriptor(plexa_model::GridVector delta) {
    return std::make_shared<const SubDiagramPreviewDescriptor>(SubDiagramPreviewDescriptor::canvasDuplication(
        sub_diagram_preview_test::subDiagramPreviewTestDiagram(), delta, "Add text",
        ErrorContext(std::make_shared<test_support::RecordingErrorCapturer>())));
  }

  SubDiagramPreviewCanvasObject object(std::shared_ptr<const SubDiagramPreviewDescriptor> descriptor,
                                       float zoom = 1) const {
    return SubDiagramPreviewCanvasObject(std::move(descriptor), theme, elementPreviewScaleContextAt(zoom), measurer);
  }

  // The tree built from the layout and component directly.
  vellox::AbsoluteComponent expected(const SubDiagramPreviewDescriptor& descriptor, float zoom) const {
    const test_support::FakeTextMeasurer ownMeasurer;
    const auto layout =
        SubDiagramPreviewComponentLayout::computeFor(descriptor, elementPreviewScaleContextAt(zoom), ownMeasurer);
    return vellox::AbsoluteComponent(layout.position(),
                                     SubDiagramPreviewComponent(layout.relativeLayout(), descriptor, *theme));
  }
};

TEST(SubDiagramPreviewCanvasObject, DrawsItsDescriptorAndFollowsTheScaleContext) {
  const SubDiagramObjectTestFixture fixture;
  const auto descriptor = SubDiagramObjectTestFixture::descriptor({});
  SubDiagramPreviewCanvasObject object = fixture.object(descriptor);
  EXPECT_EQ(object.identifier().rawValue(), "subDiagramPreview");
  EXPECT_EQ(object.provideComponent(), fixture.expected(*descriptor, 1));
  // Equal fields, equal trees: nothing outside the object enters them.
  EXPECT_EQ(object.provideComponent(), fixture.object(descriptor).provideComponent());

  object.setScaleContext(elementPreviewScaleContextAt(2));
  EXPECT_EQ(object.provideComponent(), fixture.expected(*descriptor, 2));
  EXPECT_NE(object.provideComponent(), fixture.expected(*descriptor, 1));
}

TEST(SubDiagramPreviewCanvasObject, AnotherOffsetMovesThePreviewAndLeavesTheRest) {
  const SubDiagramObjectTestFixture fixture;
  SubDiagramPreviewCanvasObject object = fixture.object(SubDiagramObjectTestFixture::descriptor({}));
  const vellox::AbsoluteComponent before = object.provideComponent();
  object.setPreviewDescriptor(SubDiagramObjectTestFixture::descriptor(plexa_model::GridVector(2, -1)));
  const vellox::AbsoluteComponent after = object.provideComponent();
  // Two units right and one up at 18 points a unit.
  EXPECT_EQ(after.position(), vellox::Point(before.position().x + 36, before.position().y - 18));
  EXPECT_EQ(after.component(), before.component());
  EXPECT_EQ(object.identifier(), canvas_object_identifier::subDiagramPreview());
  EXPECT_EQ(object.scaleContext(), elementPreviewScaleContextAt(1));
  EXPECT_EQ(&object.themeValues(), fixture.theme.get());
  EXPECT_EQ(&object.textMeasurer(), fixture.measurer.get());
}

TEST(SubDiagramPreviewCanvasObject, TheStoresCopiesShareTheDescriptor) {
  const SubDiagramObjectTestFixture fixture;
  const auto descriptor = SubDiagramObjectTestFixture::descriptor({});
  const SubDiagramPreviewCanvasObject object = fixture.object(descriptor);
  const vellox::AnyCanvasObject rescaled = object.withScaleContext(elementPreviewScaleContextAt(2));
  const auto* copy = rescaled.getIf<SubDiagramPreviewCanvasObject>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->previewDescriptor(), descriptor.get());
  EXPECT_EQ(&copy->themeValues(), fixture.theme.get());
  EXPECT_EQ(copy->scaleContext(), elementPreviewScaleContextAt(2));
}

// What the view is asked to redraw, in its own coordinates.
struct SubDiagramObjectTestInvalidations {
  CanvasViewGeometry geometry;
  std::vector<vellox::Rect> rects;
  bool whole = false;
  int received = 0;
  void operator()(const vellox::CanvasInvalidation& invalidation) {
    ++received;
    const CanvasViewInvalidation view =
        canvas_invalidation::toViewInvalidation(invalidation, CanvasViewCoordinatesConvertor([this] { return geometry; }));
    if (view.is<CanvasViewInvalidationRegions>()) {
      const std::vector<vellox::Rect>& regions = view.as<CanvasViewInvalidationRegions>().rects;
      rects.insert(rects.end(), regions.begin(), regions.end());
    } else {
      whole = true;
    }
  }
};

// An empty duplication (the session may start one) sits at the null rectangle's infinite
// origin: the canvas must neither draw nor hit it, nor the view be asked to redraw an infinite area.
TEST(SubDiagramPreviewCanvasObject, AnEmptyPreviewIsHarmlessOnTheCanvas) {
  const SubDiagramObjectTestFixture fixture;
  const SubDiagramPreviewCanvasObject object = fixture.object(std::make_shared<const SubDiagramPreviewDescriptor>());
  const vellox::AbsoluteComponent component = object.provideComponent();
  EXPECT_EQ(component.position(), vellox::Rect::null.origin);
  EXPECT_EQ(component.size(), vellox::Size::zero);
  const auto& groups = elementPreviewComposite(component.component().customComponent().component()).childComponents();
  ASSERT_EQ(groups.size(), 2u);
  for (const vellox::AbsoluteComponent& group : groups) {
    EXPECT_EQ(group.position(), vellox::Point::zero);
    EXPECT_TRUE(elementPreviewComposite(group.component()).childComponents().empty());
  }

  const vellox::CanvasBackground background(vellox::Color::white, std::nullopt);
  vellox::CanvasController controller(background);
  SubDiagramObjectTestInvalidations invalidations;
  auto observation = controller.didInvalidateSignal().observe(std::ref(invalidations));
  controller.setContent(vellox::CanvasContent([&](vellox::CanvasContent& content) {
    content.appendObject(object, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t0"));
  }));
  controller.updateContent([&](vellox::CanvasContent& content) {
    content.removeObject(canvas_object_identifier::subDiagramPreview());
  });
  EXPECT_EQ(invalidations.received, 2);
  EXPECT_FALSE(invalidations.whole);
  for (const vellox::Rect& rect : invalidations.rects) {
    EXPECT_TRUE(std::isfinite(rect.origin.x) && std::isfinite(rect.origin.y)) << rect.debugDescription();
  }

  vellox::CanvasController shown(background);
  shown.setContent(vellox::CanvasContent([&](vellox::CanvasContent& content) {
    content.appendObject(object, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t0"));
  }));
  const vellox::Canvas canvas = shown.currentCanvas();
  const vellox::Rect everywhere(-1e6f, -1e6f, 2e6f, 2e6f);
  EXPECT_EQ(canvas.generateRenderOperations({everywhere}),
            vellox::Canvas(background).generateRenderOperations({everywhere}));
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(0, 0), vellox::HitTestConstraint()).has_value());
  EXPECT_TRUE(vellox::hitTest(canvas, everywhere, vellox::HitTestConstraint()).empty());
}

TEST(SubDiagramPreviewCanvasObject, NullSharedValuesStopTheProgram) {
  const SubDiagramObjectTestFixture fixture;
  EXPECT_DEATH(SubDiagramPreviewCanvasObject(nullptr, fixture.theme, elementPreviewScaleContextAt(1), fixture.measurer),
               "must not be null");
  SubDiagramPreviewCanvasObject object = fixture.object(SubDiagramObjectTestFixture::descriptor({}));
  EXPECT_DEATH(object.setPreviewDescriptor(nullptr), "must not be null");
}

}  // namespace
}  // namespace plexa_core
