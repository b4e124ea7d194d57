#include "plexa_core/canvas/ElementCanvasObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;
using ElementHighlight = ElementInteractionHighlightState;
using Background = ElementShapeBackgroundAppearance;
using Border = ElementShapeBorderAppearance;

const vellox::Color objectTestLightSelection(1, 0, 0, 0.5);
const vellox::Color objectTestDarkSelection(0, 0, 1, 0.75);

std::shared_ptr<const plexa_model::ThemeValues> objectTestTheme(plexa_model::ThemeKind kind) {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.kind = kind;
  return std::make_shared<const plexa_model::ThemeValues>(values);
}

std::shared_ptr<const DynamicColorSet> objectTestColors() {
  return std::make_shared<const DynamicColorSet>(
      DynamicColorSet{{objectTestLightSelection, vellox::Color::gray}, {objectTestDarkSelection, vellox::Color::gray}});
}

ElementCanvasObject objectTestElement(ElementShape shape = ElementShape::rect, ElementInteractionState state = {},
                                      plexa_model::ThemeKind kind = plexa_model::ThemeKind::light,
                                      const char* identifier = "A1") {
  plexa_model::Element element(toolwerk::IdentifierOf<plexa_model::Element>(identifier), "T1", {},
                               plexa_model::ElementGeometry(GridRect(1, 2, 6, 4), plexa_model::SubGridSize(0, 0)),
                               plexa_model::ElementCaption("Order"));
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = shape;
  attributes.colorScheme = plexa_model::ElementColorScheme::color3;
  return ElementCanvasObject(std::move(element),
                             std::make_shared<const plexa_model::ElementType>("T1", std::nullopt, attributes), "Caption", state,
                             std::nullopt, {}, objectTestTheme(kind), objectTestColors(), CanvasScaleContext::forExport(1),
                             std::make_shared<const test_support::FakeTextMeasurer>());
}

const ElementComponent& objectTestComponent(const vellox::AbsoluteComponent& root) {
  return dynamic_cast<const ElementComponent&>(root.component().customComponent());
}

const vellox::CompositeComponent& objectTestComposite(const vellox::CustomComponent& component) {
  return component.component().builtinComponent().as<vellox::CompositeComponent>();
}

TEST(ElementCanvasObject, IsNamedForItsElement) {
  EXPECT_EQ(objectTestElement().identifier().rawValue(), "element_A1");
  EXPECT_EQ(objectTestElement(ElementShape::rect, {}, plexa_model::ThemeKind::light, "elementHoverMenu").identifier().rawValue(),
            "element_elementHoverMenu");
}

TEST(ElementCanvasObject, TheInteractionStateDecidesTheLook) {
  struct Case {
    ElementHighlight highlight;
    bool hovered;
    bool selected;
    Background background;
    Border border;
    bool dimmed;
    ElementShadowDescriptor shadow;
    bool editing;
  };
  const ElementShadowDescriptor regular = ElementShadowDescriptor::regular;
  const ElementShadowDescriptor deep = ElementShadowDescriptor::deep;
  const std::vector<Case> cases = {
      {ElementHighlight::none, false, false, Background::regular, Border::regular, false, regular, false},
      {ElementHighlight::none, true, true, Background::highlight, Border::highlight, false, regular, false},
      {ElementHighlight::movement, false, true, Background::highlight, Border::highlight, false, deep, false},
      {ElementHighlight::movement, true, false, Background::highlight, Border::highlight, false, deep, false},
      {ElementHighlight::editing, false, false, Background::edit, Border::regular, false, regular, true},
      {ElementHighlight::editing, true, true, Background::edit, Border::highlight, false, regular, true},
      {ElementHighlight::relationshipAttachment, false, true, Background::regular, Border::regular, true, regular, false},
      {ElementHighlight::relationshipAttachment, true, false, Background::highlight, Border::highlight, true, regular, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.highlight)) + (c.hovered ? " hovered" : "") + (c.selected ? " selected" : ""));
    const ElementInteractionState state{c.selected, c.hovered, c.highlight};
    const ElementCanvasObject object = objectTestElement(ElementShape::rect, state);
    const vellox::AbsoluteComponent root = object.provideComponent();
    const ElementComponent& component = objectTestComponent(root);
    const ElementAppearance& appearance = component.appearance();
    EXPECT_EQ(appearance.hasSelectionOutline, c.selected);
    EXPECT_EQ(appearance.bodyAppearance.shapeAppearance, (ElementShapeAppearance{c.background, c.border}));
    EXPECT_EQ(appearance.bodyAppearance.captionAppearance.isDimmed, c.dimmed);

    const auto& children = objectTestComposite(component).childComponents();
    const auto& body = dynamic_cast<const ElementBodyComponent&>(children.back().component().customComponent());
    EXPECT_EQ(body.shadowDescriptor(), c.shadow);
    const auto& caption = dynamic_cast<const ElementCaptionComponent&>(
        objectTestComposite(body).childComponents()[1].component().customComponent());
    const auto* existing = caption.captionDescriptor().getIf<ElementCaptionDescriptor::Existing>();
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(existing->isEditing, c.editing);
    EXPECT_EQ(existing->caption, plexa_model::ElementCaption("Order"));
    EXPECT_EQ(existing->placeholderString, "Caption");
  }
}

TEST(ElementCanvasObject, ASelectedElementAddsItsOutlineInTheThemesSelectionColour) {
  struct Case {
    bool selected;
    plexa_model::ThemeKind kind;
    std::size_t children;
    std::optional<vellox::Color> selectionColor;
  };
  for (const Case& c : {Case{false, plexa_model::ThemeKind::light, 2, std::nullopt},
                        Case{true, plexa_model::ThemeKind::light, 3, objectTestLightSelection},
                        Case{true, plexa_model::ThemeKind::dark, 3, objectTestDarkSelection}}) {
    SCOPED_TRACE(std::string(toString(c.kind)) + (c.selected ? " selected" : ""));
    const vellox::AbsoluteComponent root =
        objectTestElement(ElementShape::stack, {c.selected, false, ElementHighlight::none}, c.kind).provideComponent();
    const ElementComponent& component = objectTestComponent(root);
    const auto& children = objectTestComposite(component).childComponents();
    ASSERT_EQ(children.size(), c.children);
    EXPECT_EQ(children.front().component().customComponent().typeName(), "ElementHitAreasComponent");
    EXPECT_EQ(children.back().component().customComponent().typeName(), "ElementBodyComponent");
    const ElementComponentLayout& layout = component.layout();
    EXPECT_EQ(layout.selectionLayout().has_value(), c.selected);
    std::vector<vellox::Rect> frames = {layout.hitAreasLayout().frame(), layout.bodyLayout().frame()};
    if (c.selected) {
      frames.push_back(layout.selectionLayout()->frame());
      const auto& outline = dynamic_cast<const ElementSelectionComponent&>(children[1].component().customComponent());
      EXPECT_EQ(outline.selectionColor(), *c.selectionColor);
    }
    EXPECT_EQ(vellox::Rect::formingUnionOf(frames), vellox::Rect(vellox::Point::zero, layout.size()));
    EXPECT_EQ(root.size(), layout.size());
  }
}

TEST(ElementCanvasObject, AnInteractiveGeometryMovesTheWholeTree) {
  ElementCanvasObject object = objectTestElement(ElementShape::ellipse, {true, false, ElementHighlight::movement});
  const plexa_model::ElementGeometry moved(GridRect(10, 20, 4, 3), plexa_model::SubGridSize(1, 1));
  object.setInteractiveGeometry(moved);
  const vellox::AbsoluteComponent root = object.provideComponent();
  const ElementComponentLayout& layout = objectTestComponent(root).layout();
  const CanvasScaleContext context = CanvasScaleContext::forExport(1);
  const vellox::Vector toCanvas = root.position().vector();
  EXPECT_EQ(layout.hitAreasLayout().frame().translated(toCanvas),
            ElementHitAreasComponentLayout::computeFor(moved.frame, ElementShape::ellipse, context).frame());
  EXPECT_EQ(layout.selectionLayout()->frame().translated(toCanvas),
            ElementSelectionComponentLayout::computeFor(moved.frame, ElementShape::ellipse, context).frame());
  const test_support::FakeTextMeasurer measurer;
  const auto body = ElementBodyComponentLayout::computeFor(
      moved, ElementCaptionDescriptor::existing("A1", plexa_model::ElementCaption("Order"), "Caption", false),
      object.elementType().attributes(), objectTestComponent(root).appearance().bodyAppearance,
      ElementShadowDescriptor::deep, context, measurer);
  EXPECT_EQ(layout.bodyLayout().translated(toCanvas), body);
  // The element itself keeps the diagram's geometry.
  EXPECT_EQ(object.element().geometry.frame, GridRect(1, 2, 6, 4));
}

TEST(ElementCanvasObject, AnUnchangedObjectGivesAnEqualTree) {
  const ElementCanvasObject object = objectTestElement(ElementShape::sheet, {true, true, ElementHighlight::none});
  EXPECT_EQ(object.provideComponent(), object.provideComponent());
  const ElementCanvasObject copy = object;
  EXPECT_EQ(copy.provideComponent(), object.provideComponent());
}

TEST(ElementCanvasObject, TheBodyOverlayFlagReachesOnlyTheBody) {
  ElementCanvasObject object = objectTestElement();
  const ElementComponent before = objectTestComponent(object.provideComponent());
  object.setDebugAppearance({{true}, {}});
  const vellox::AbsoluteComponent root = object.provideComponent();
  const ElementComponent& after = objectTestComponent(root);
  EXPECT_TRUE(after.appearance().bodyAppearance.debugAppearance.showsGeometryOverlay);
  EXPECT_EQ(after.appearance().bodyAppearance.captionAppearance, before.appearance().bodyAppearance.captionAppearance);
  EXPECT_TRUE(after.layout().bodyLayout().relativeLayout().debugGeometryOverlayLayout().has_value());
  EXPECT_EQ(after.layout().hitAreasLayout().relativeLayout(), before.layout().hitAreasLayout().relativeLayout());
}

TEST(ElementCanvasObject, WritingThroughTheInterfacesReplacesOneFieldEach) {
  const ElementInteractionState state{true, true, ElementHighlight::editing};
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(objectTestElement(ElementShape::rect, state), vellox::CanvasLayer(1), vellox::CanvasChangeToken("t0"));
  });
  const auto original = *content.object("element_A1")->getIf<ElementCanvasObject>();

  canvas_content::setScaleContext(content, CanvasScaleContext::forExport(2), vellox::CanvasChangeToken("t1"));
  const auto newColors = objectTestColors();
  canvas_content::setDynamicColorSet(content, newColors, vellox::CanvasChangeToken("t2"));

  const auto* object = content.object("element_A1")->getIf<ElementCanvasObject>();
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scaleContext(), CanvasScaleContext::forExport(2));
  EXPECT_EQ(&object->dynamicColorSet(), newColors.get());
  EXPECT_EQ(&object->themeValues(), &original.themeValues());
  EXPECT_EQ(&object->textMeasurer(), &original.textMeasurer());
  EXPECT_EQ(object->interactionState(), state);
  EXPECT_EQ(object->identifier(), original.identifier());
  EXPECT_EQ(object->captionPlaceholderString(), original.captionPlaceholderString());
  EXPECT_EQ(object->element().geometry, original.element().geometry);
  EXPECT_FALSE(object->interactiveGeometry().has_value());
  // The tree follows the new scale.
  EXPECT_EQ(objectTestComponent(object->provideComponent()).layout().hitAreasLayout().relativeLayout(),
            ElementHitAreasComponentLayout::computeFor(GridRect(1, 2, 6, 4), ElementShape::rect, CanvasScaleContext::forExport(2))
                .relativeLayout());
}

// A zoom hands every element the same context: each object points at it instead of holding a
// copy, whether it is changed in place (no copy of the content alive) or replaced (a copy keeps
// the old objects, and their old scale).
TEST(ElementCanvasObject, AZoomSharesOneScaleContextAmongAllElements) {
  for (const bool keepsCopy : {false, true}) {
    SCOPED_TRACE(keepsCopy);
    vellox::CanvasContent content([&](vellox::CanvasContent& c) {
      for (const char* identifier : {"A1", "A2", "A3"})
        c.appendObject(objectTestElement(ElementShape::rect, {}, plexa_model::ThemeKind::light, identifier),
                       vellox::CanvasLayer(1), vellox::CanvasChangeToken("t0"));
    });
    std::optional<vellox::CanvasContent> copy;
    if (keepsCopy) copy = content;

    canvas_content::setScaleContext(content, CanvasScaleContext::forExport(2), vellox::CanvasChangeToken("t1"));

    const CanvasScaleContext& shared = content.object("element_A1")->getIf<ElementCanvasObject>()->scaleContext();
    EXPECT_EQ(shared, CanvasScaleContext::forExport(2));
    for (const char* identifier : {"element_A2", "element_A3"})
      EXPECT_EQ(&content.object(vellox::CanvasObjectIdentifier(identifier))->getIf<ElementCanvasObject>()->scaleContext(),
                &shared);
    if (copy) {
      EXPECT_EQ(copy->object("element_A2")->getIf<ElementCanvasObject>()->scaleContext(), CanvasScaleContext::forExport(1));
    }
  }
}

// Contexts made one after another share one context while they are equal; another scale gets
// its own, and contexts compare by value however they were made.
TEST(ElementCanvasObject, SharedScaleContextsShareEqualContextsMadeInARow) {
  const SharedCanvasScaleContext first(CanvasScaleContext::forExport(2));
  const SharedCanvasScaleContext second(CanvasScaleContext::forExport(2));
  EXPECT_EQ(&*first, &*second);
  const SharedCanvasScaleContext other(CanvasScaleContext::forExport(3));
  EXPECT_NE(&*other, &*first);
  EXPECT_EQ(*other, CanvasScaleContext::forExport(3));
  EXPECT_FALSE(other == first);
  const SharedCanvasScaleContext again(CanvasScaleContext::forExport(2));
  EXPECT_NE(&*again, &*first);
  EXPECT_TRUE(again == first);
  EXPECT_EQ(*first, CanvasScaleContext::forExport(2));
}

TEST(ElementCanvasObject, CanvasHitTestsFindBodyAndBand) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(objectTestElement(ElementShape::ellipse, {true, false, ElementHighlight::none}), vellox::CanvasLayer(1),
                   vellox::CanvasChangeToken("t0"));
  });
  const vellox::Canvas canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
  const std::unordered_set<vellox::CanvasLayer> elements = {vellox::CanvasLayer(1)};
  const std::vector<std::type_index> both = {typeid(ElementBodyHitArea), typeid(ElementAttachmentTriggerHitArea)};
  const std::vector<std::type_index> triggerOnly = {typeid(ElementAttachmentTriggerHitArea)};
  // Body frame (16, 34, 112, 76); its corner lies off the ellipse but inside the band.
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(72, 72), vellox::HitTestConstraint(elements, both)),
            vellox::AnyHitArea(ElementBodyHitArea("A1")));
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(17, 35), vellox::HitTestConstraint(elements, both)),
            vellox::AnyHitArea(ElementAttachmentTriggerHitArea("A1")));
  EXPECT_EQ(vellox::hitTest(canvas, vellox::Point(72, 72), vellox::HitTestConstraint(elements, triggerOnly)),
            vellox::AnyHitArea(ElementAttachmentTriggerHitArea("A1")));
  // The selection outline is no hit area.
  EXPECT_FALSE(vellox::hitTest(canvas, vellox::Point(0, 0), vellox::HitTestConstraint(elements, both)).has_value());
}

TEST(ElementCanvasObjectDeathTest, KeepsItsElementsIdentifier) {
  ElementCanvasObject object = objectTestElement();
  plexa_model::Element other = object.element();
  other.identifier = toolwerk::IdentifierOf<plexa_model::Element>("B2");
  EXPECT_DEATH(object.setElement(other), "keeps its element's identifier");
}

}  // namespace
}  // namespace plexa_core
