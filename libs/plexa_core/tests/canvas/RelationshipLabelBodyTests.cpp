#include "plexa_core/canvas/RelationshipLabelBody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/RelationshipLabelConnectionLineComponent.h"
#include "plexa_core/canvas/RelationshipLabelSelectionComponent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

namespace rlt = relationship_label_test;
using plexa_model::RelationshipLabelGeometry;
using Style = RelationshipLabelBackgroundStyle;

const RelationshipLabelCaptionDescriptor bodyTestExisting =
    RelationshipLabelCaptionDescriptor::existing("L1", plexa_model::RelationshipLabelCaption("ships to"), false);

// With grid spacing 4 at z = 1 a label of 18 × 9 centred at (68, 34) has the canvas frame
// (100, 50, 72, 36).
const RelationshipLabelGeometry labelBodyTestGeometry({68, 34}, {18, 9});

vellox::Rect bodyTestAbsoluteFrame(const vellox::AbsoluteLayout<RelationshipLabelBodyComponentLayout>& body) {
  return body.relativeLayout().backgroundLayout().frame().translated(body.position().vector());
}

const vellox::ShapeComponent& bodyTestShape(const vellox::CustomComponent& component) {
  return component.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
}

TEST(RelationshipLabelBody, TheBackgroundIsTheFrameGrownByThreeDimensionUnitsAndStrokedOneWide) {
  struct Case {
    float z;
    float d;
    std::int64_t gridSpacing;
    RelationshipLabelGeometry geometry;
    vellox::Rect background;
  };
  for (const Case& c : {Case{1, 1, 4, labelBodyTestGeometry, {97, 47, 78, 42}}, Case{1, 2, 4, labelBodyTestGeometry, {94, 44, 84, 48}},
                        Case{1, 1, 18, RelationshipLabelGeometry({10, 4}, {4, 2}), {51, 15, 78, 42}},
                        Case{2, 1, 4, labelBodyTestGeometry, {197, 97, 150, 78}}}) {
    SCOPED_TRACE("z " + std::to_string(c.z) + " d " + std::to_string(c.d));
    const auto body =
        RelationshipLabelBodyComponentLayout::computeFor(c.geometry, bodyTestExisting, rlt::scaleContext(c.z, c.d, c.gridSpacing));
    EXPECT_EQ(body.frame(), c.background);
    EXPECT_EQ(bodyTestAbsoluteFrame(body), c.background);
    EXPECT_EQ(body.relativeLayout().backgroundLayout().position(), vellox::Point::zero);
    EXPECT_EQ(body.relativeLayout().captionLayout().position(), vellox::Point::zero);
    EXPECT_EQ(body.relativeLayout().captionLayout().size(), c.background.size);
    EXPECT_EQ(body.relativeLayout().backgroundLayout().relativeLayout().strokeWidth(), c.d);
  }
}

TEST(RelationshipLabelBody, TheStyleChoosesTheFillAndAHiddenFrameIsStillStrokedInClear) {
  const plexa_model::RelationshipThemeValues theme = rlt::distinctTheme().relationshipValues;
  struct Case {
    RelationshipLabelBackgroundAppearance appearance;
    plexa_model::ThemeColor fill;
    vellox::Color stroke;
  };
  const vellox::Color frame = theme_color::velloxColor(theme.labelBodyFrameColor);
  for (const Case& c : {Case{{Style::regular, true}, theme.labelBodyBackgroundColor, frame},
                        Case{{Style::hover, false}, theme.labelBodyBackgroundHoverColor, vellox::Color::clear},
                        Case{{Style::dimmed, true}, theme.labelBodyBackgroundDimmedColor, frame},
                        Case{{Style::regular, false}, theme.labelBodyBackgroundColor, vellox::Color::clear}}) {
    SCOPED_TRACE(std::string(toString(c.appearance.backgroundStyle)) + (c.appearance.isFrameVisible ? " framed" : ""));
    const RelationshipLabelBackgroundComponent background(RelationshipLabelBackgroundComponentLayout({78, 42}, 2),
                                                          c.appearance, theme);
    const vellox::ShapeComponent& shape = bodyTestShape(background);
    EXPECT_EQ(shape.size(), vellox::Size(78, 42));
    EXPECT_EQ(shape.fillSpan(), vellox::ShapeFillSpan::toInnerStrokePath);
    EXPECT_EQ(shape.fillStyle(), vellox::FillStyle(theme_color::velloxColor(c.fill), vellox::FillRule::evenOdd));
    EXPECT_EQ(shape.strokeStyle(),
              vellox::StrokeStyle(c.stroke, 2, vellox::LineCap::butt, vellox::LineJoin::miter(10), std::nullopt));
  }
}

TEST(RelationshipLabelBody, TheShadowedContainerGrowsByTheShadowsReachAndKeepsTheBodyInPlace) {
  const plexa_model::RelationshipThemeValues theme = rlt::distinctTheme().relationshipValues;
  for (const float d : {1.0f, 2.0f}) {
    SCOPED_TRACE("d " + std::to_string(d));
    const CanvasScaleContext context = rlt::scaleContext(1, d, 4);
    const auto body = RelationshipLabelBodyComponentLayout::computeFor(labelBodyTestGeometry, bodyTestExisting, context);
    const auto plain = RelationshipLabelBodyContainerComponentLayout::computeFor(false, labelBodyTestGeometry, bodyTestExisting, context);
    EXPECT_EQ(plain.frame(), body.frame());
    ASSERT_NE(plain.relativeLayout().withoutShadowLayout(), nullptr);

    const auto shadowed = RelationshipLabelBodyContainerComponentLayout::computeFor(true, labelBodyTestGeometry, bodyTestExisting, context);
    EXPECT_EQ(shadowed.frame(), vellox::Rect(body.frame().origin.x - 5 * d, body.frame().origin.y - 5 * d,
                                             body.frame().size.width + 10 * d, body.frame().size.height + 12 * d));
    const auto* decorated = shadowed.relativeLayout().withShadowLayout();
    ASSERT_NE(decorated, nullptr);
    EXPECT_EQ(decorated->shadowLayout(), vellox::ShadowLayout(-2 * d, 5 * d));
    EXPECT_EQ(decorated->wrappedLayout(), body.relativeLayout());

    const RelationshipLabelBodyContainerComponent container(shadowed.relativeLayout(), bodyTestExisting, {},
                                                            RelationshipLabelBodyAppearance::forTypedPreview, theme);
    const auto& shadowedBody = rlt::custom<RelationshipLabelShadowedBodyComponent>(container.component());
    const auto& shadow = shadowedBody.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>();
    EXPECT_EQ(shadow.shadow(), vellox::Shadow(vellox::ShadowLayout(-2 * d, 5 * d),
                                              theme_color::velloxColor(theme.labelBodyShadowColor)));
    EXPECT_EQ(shadow.size(), shadowed.size());
  }
}

TEST(RelationshipLabelBody, DrawsTheBackgroundUnderTheCaption) {
  const plexa_model::RelationshipThemeValues theme = rlt::distinctTheme().relationshipValues;
  const auto layout = RelationshipLabelBodyComponentLayout::computeFor(labelBodyTestGeometry, bodyTestExisting, rlt::scaleContext(1, 1, 4));
  const RelationshipLabelBodyAppearance appearance{{Style::hover, true}, {true, false}};
  const RelationshipLabelBodyComponent body(layout.relativeLayout(), bodyTestExisting, {}, appearance, theme);
  const auto& children = rlt::composite(body).childComponents();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(rlt::custom<RelationshipLabelBackgroundComponent>(children[0]).appearance(), appearance.backgroundAppearance);
  const auto& caption = rlt::custom<RelationshipLabelCaptionComponent>(children[1]);
  EXPECT_EQ(caption.appearance(), appearance.captionAppearance);
  EXPECT_EQ(caption.captionDescriptor(), bodyTestExisting);
  EXPECT_EQ(RelationshipLabelBodyAppearance::forTypedPreview,
            (RelationshipLabelBodyAppearance{{Style::regular, false}, {false, false}}));
}

TEST(RelationshipLabelConnectionLine, RunsFromTheCentreToTheConnectionPointSolidAndRound) {
  struct Case {
    RelationshipLabelGeometry geometry;
    plexa_model::SubGridPoint point;
    float d;
    vellox::Rect frame;
    vellox::LineSegment path;
  };
  const RelationshipLabelGeometry vertical({10, 4}, {4, 2});
  for (const Case& c : {Case{RelationshipLabelGeometry({0, 0}, {2, 1}), {4, 0}, 1, {-1, -1, 38, 2}, {{1, 1}, {37, 1}}},
                        Case{vertical, {10, 10}, 1, {89, 35, 2, 56}, {{1, 1}, {1, 55}}},
                        Case{vertical, {10, 10}, 2, {88, 34, 4, 58}, {{2, 2}, {2, 56}}},
                        Case{vertical, {10, 4}, 1, {89, 35, 2, 2}, {{1, 1}, {1, 1}}}}) {
    const auto layout = RelationshipLabelConnectionLineComponentLayout::computeFor(c.geometry, c.point,
                                                                                   rlt::scaleContext(1, c.d));
    EXPECT_EQ(layout.frame(), c.frame);
    EXPECT_EQ(layout.relativeLayout().path(), vellox::Path(c.path));
    EXPECT_EQ(layout.relativeLayout().strokeWidth(), c.d);

    const plexa_model::RelationshipThemeValues theme = rlt::distinctTheme().relationshipValues;
    const RelationshipLabelConnectionLineComponent line(layout.relativeLayout(), theme);
    const auto& drawn = line.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::PathComponent>();
    EXPECT_FALSE(drawn.fillStyle().has_value());
    EXPECT_EQ(drawn.strokeStyle(), vellox::StrokeStyle(theme_color::velloxColor(theme.labelConnectionLineColor), c.d,
                                                       vellox::LineCap::round, vellox::LineJoin::miter(10), std::nullopt));
    EXPECT_EQ(drawn.size(), c.frame.size);
  }
}

TEST(RelationshipLabelSelection, ReachesABandOfThreeWBeyondTheBackground) {
  struct Case {
    float z;
    float d;
    vellox::Rect frame;
    float cornerRadius;
  };
  // Frame (54, 18, 72, 36) at z = 1.
  for (const Case& c : {Case{1, 1, {48, 12, 84, 48}, 3}, Case{1, 2, {43.5f, 7.5f, 93, 57}, 4.5f},
                        Case{1, 0.5f, {49.5f, 13.5f, 81, 45}, 3}, Case{2, 1, {102, 30, 156, 84}, 3}}) {
    SCOPED_TRACE("z " + std::to_string(c.z) + " d " + std::to_string(c.d));
    const auto layout = RelationshipLabelSelectionComponentLayout::computeFor(RelationshipLabelGeometry({10, 4}, {4, 2}),
                                                                              rlt::scaleContext(c.z, c.d));
    EXPECT_EQ(layout.frame(), c.frame);
    EXPECT_EQ(layout.relativeLayout().cornerRadius(), c.cornerRadius);
  }
  const RelationshipLabelSelectionComponent selection(RelationshipLabelSelectionComponentLayout({84, 48}, 3),
                                                      rlt::lightSelection);
  const vellox::ShapeComponent& shape = bodyTestShape(selection);
  EXPECT_EQ(shape.fillStyle(), vellox::FillStyle(rlt::lightSelection, vellox::FillRule::evenOdd));
  EXPECT_FALSE(shape.strokeStyle().has_value());
  EXPECT_EQ(shape.size(), vellox::Size(84, 48));
}

// ---- Caption -----------------------------------------------------------------------------

const RelationshipLabelCaptionEditableTextComponent& captionTestEditable(const RelationshipLabelCaptionComponent& caption) {
  const auto& children = rlt::composite(caption).childComponents();
  EXPECT_EQ(children.size(), 1u);
  return rlt::custom<RelationshipLabelCaptionEditableTextComponent>(children.at(0));
}

const EditableTextComponent& captionTestText(const RelationshipLabelCaptionEditableTextComponent& editable) {
  return rlt::custom<EditableTextComponent>(rlt::composite(editable).childComponents().at(0));
}

RelationshipLabelCaptionComponent captionTestComponent(const RelationshipLabelCaptionDescriptor& descriptor,
                                                       RelationshipLabelCaptionAppearance appearance = {false, false},
                                                       RelationshipLabelGeometry geometry = labelBodyTestGeometry) {
  const auto layout = RelationshipLabelCaptionComponentLayout::computeFor(geometry, descriptor, rlt::scaleContext(1, 1, 4));
  return RelationshipLabelCaptionComponent(layout.relativeLayout(), descriptor,
                                           {plexa_model::ObjectFontOptions(plexa_model::ObjectFontOptions::bold)}, appearance,
                                           rlt::distinctTheme().relationshipValues);
}

TEST(RelationshipLabelCaption, AnExistingLabelIsEditableTextWhetherEditedOrNot) {
  const plexa_model::RelationshipLabelCaption text("ships to");
  const auto idle = RelationshipLabelCaptionDescriptor::existing("L1", text, false);
  const auto edited = RelationshipLabelCaptionDescriptor::existing("L1", text, true);
  const RelationshipLabelCaptionComponent idleCaption = captionTestComponent(idle);
  const RelationshipLabelCaptionComponent editedCaption = captionTestComponent(edited);
  EXPECT_EQ(idleCaption.layout(), editedCaption.layout());
  EXPECT_FALSE(idleCaption.layout().staticTextLayout().has_value());

  const EditableTextComponent& idleText = captionTestText(captionTestEditable(idleCaption));
  EXPECT_EQ(idleText.instance(), EditableTextInstance::relationshipLabel("L1"));
  EXPECT_EQ(idleText.text().string(), "ships to");
  EXPECT_FALSE(idleText.isEditing());
  EXPECT_TRUE(captionTestText(captionTestEditable(editedCaption)).isEditing());
  EXPECT_EQ(idleText.text().style().color, theme_color::velloxColor(rlt::distinctTheme().relationshipValues.labelCaptionTextColor));
  EXPECT_EQ(idleText.text().style().font.size(), 13);
}

TEST(RelationshipLabelCaption, TheInsertedLabelIsEmptyEditableTextUnderTheEditor) {
  const RelationshipLabelCaptionComponent caption = captionTestComponent(RelationshipLabelCaptionDescriptor::insertion());
  const EditableTextComponent& text = captionTestText(captionTestEditable(caption));
  EXPECT_EQ(text.instance(), EditableTextInstance::relationshipLabelInsertion());
  EXPECT_EQ(text.text().string(), "");
  EXPECT_TRUE(text.isEditing());
}

TEST(RelationshipLabelCaption, DimmingChangesOnlyTheTextColour) {
  const auto descriptor = RelationshipLabelCaptionDescriptor::existing("L1", plexa_model::RelationshipLabelCaption("x"), false);
  const RelationshipLabelCaptionComponent regularCaption = captionTestComponent(descriptor, {false, false});
  const RelationshipLabelCaptionComponent dimmedCaption = captionTestComponent(descriptor, {true, false});
  const EditableTextComponent& regular = captionTestText(captionTestEditable(regularCaption));
  const EditableTextComponent& dimmed = captionTestText(captionTestEditable(dimmedCaption));
  vellox::TextStyle expected = regular.text().style();
  expected.color = theme_color::velloxColor(rlt::distinctTheme().relationshipValues.labelCaptionTextDimmedColor);
  EXPECT_EQ(dimmed.text().style(), expected);
  EXPECT_EQ(dimmed.layout(), regular.layout());
  EXPECT_EQ(dimmed.instance(), regular.instance());
}

TEST(RelationshipLabelCaption, PreviewsAreStaticTextNeverDimmedOrDebugStyled) {
  struct Case {
    RelationshipLabelCaptionDescriptor descriptor;
    std::string shown;
  };
  for (const Case& c : {Case{RelationshipLabelCaptionDescriptor::previewSample("Sample"), "Sample"},
                        Case{RelationshipLabelCaptionDescriptor::previewSample(""), ""},
                        Case{RelationshipLabelCaptionDescriptor::previewDuplicated(plexa_model::RelationshipLabelCaption("copy")),
                             "copy"}}) {
    SCOPED_TRACE(std::string(c.descriptor.caseName()) + " " + c.shown);
    const RelationshipLabelCaptionComponent caption = captionTestComponent(c.descriptor, {true, true});
    EXPECT_FALSE(caption.layout().editableTextLayout().has_value());
    const auto& children = rlt::composite(caption).childComponents();
    ASSERT_EQ(children.size(), 1u);
    const auto& staticText = rlt::custom<RelationshipLabelCaptionStaticTextComponent>(children[0]);
    EXPECT_EQ(staticText.caption().string, c.shown);
    const auto& text = rlt::custom<ScalableTextComponent>(rlt::composite(staticText).childComponents().at(0));
    EXPECT_EQ(text.text().string(), c.shown);
    EXPECT_EQ(text.text().style().color, theme_color::velloxColor(rlt::distinctTheme().relationshipValues.labelCaptionTextColor));
    EXPECT_FALSE(text.text().style().backgroundColor.has_value());
  }
}

TEST(RelationshipLabelCaption, ADescriptorThatDoesNotMatchTheLayoutDrawsNothing) {
  const plexa_model::RelationshipThemeValues theme = rlt::distinctTheme().relationshipValues;
  const CanvasScaleContext context = rlt::scaleContext(1, 1);
  const auto editableLayout = RelationshipLabelCaptionComponentLayout::computeFor(
      labelBodyTestGeometry, RelationshipLabelCaptionDescriptor::insertion(), context);
  const auto staticLayout = RelationshipLabelCaptionComponentLayout::computeFor(
      labelBodyTestGeometry, RelationshipLabelCaptionDescriptor::previewSample("x"), context);
  struct Case {
    RelationshipLabelCaptionComponentLayout layout;
    RelationshipLabelCaptionDescriptor descriptor;
  };
  for (const Case& c :
       {Case{editableLayout.relativeLayout(), RelationshipLabelCaptionDescriptor::previewSample("x")},
        Case{staticLayout.relativeLayout(), RelationshipLabelCaptionDescriptor::insertion()},
        Case{staticLayout.relativeLayout(), bodyTestExisting},
        Case{RelationshipLabelCaptionComponentLayout({10, 10}, std::nullopt, std::nullopt), bodyTestExisting}}) {
    SCOPED_TRACE(c.descriptor.caseName());
    const RelationshipLabelCaptionComponent caption(c.layout, c.descriptor, {}, {false, false}, theme);
    EXPECT_TRUE(rlt::composite(caption).childComponents().empty());
    EXPECT_EQ(caption.size(), c.layout.size());
  }
}

TEST(RelationshipLabelCaption, LiesOnTheBackgroundAndLaysTextOutUnzoomedInsideTheFrame) {
  struct Case {
    float z;
    float d;
    RelationshipLabelGeometry geometry;
    vellox::Rect frame;
    vellox::Size container;
  };
  const RelationshipLabelGeometry wide({10, 4}, {5, 2});
  for (const Case& c : {Case{2, 2, wide, {84, 30, 192, 84}, {96, 42}},
                        Case{1, 2, wide, {39, 12, 102, 48}, {96, 42}},
                        Case{2, 1, wide, {87, 33, 186, 78}, {96, 42}},
                        Case{1, 1, RelationshipLabelGeometry({10, 4}, {0, 0}), {87, 33, 6, 6}, {6, 6}},
                        Case{1, 2, RelationshipLabelGeometry({10, 4}, {0, 0}), {84, 30, 12, 12}, {6, 6}}}) {
    SCOPED_TRACE("z " + std::to_string(c.z) + " d " + std::to_string(c.d));
    for (const RelationshipLabelCaptionDescriptor& descriptor :
         {bodyTestExisting, RelationshipLabelCaptionDescriptor::previewDuplicated(plexa_model::RelationshipLabelCaption("y"))}) {
      const auto caption = RelationshipLabelCaptionComponentLayout::computeFor(c.geometry, descriptor, rlt::scaleContext(c.z, c.d));
      EXPECT_EQ(caption.frame(), c.frame);
      const auto& relative = caption.relativeLayout();
      const vellox::TextContainer* container = nullptr;
      float factor = 0;
      if (relative.editableTextLayout()) {
        EXPECT_EQ(relative.editableTextLayout()->frame(), vellox::Rect(vellox::Point::zero, c.frame.size));
        const auto& scaled = relative.editableTextLayout()->relativeLayout().editableTextLayout();
        EXPECT_EQ(scaled.position(), vellox::Point::zero);
        container = &scaled.relativeLayout().baseLayout().container;
        factor = scaled.relativeLayout().factor();
      } else {
        EXPECT_EQ(relative.staticTextLayout()->frame(), vellox::Rect(vellox::Point::zero, c.frame.size));
        const auto& scaled = relative.staticTextLayout()->relativeLayout().textLayout();
        container = &scaled.relativeLayout().baseLayout().container;
        factor = scaled.relativeLayout().factor();
      }
      EXPECT_EQ(container->size(), c.container);
      EXPECT_EQ(container->inset(), vellox::Size(3, 3));
      EXPECT_FALSE(container->hitTestShape().has_value());
      EXPECT_FALSE(container->exclusionArea().has_value());
      EXPECT_EQ(container->truncationMode(), vellox::TextContainerTruncationMode::atWordBoundary);
      EXPECT_EQ(factor, c.d);
    }
  }
}

}  // namespace
}  // namespace plexa_core
