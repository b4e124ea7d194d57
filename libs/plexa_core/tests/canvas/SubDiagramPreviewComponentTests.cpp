#include "plexa_core/canvas/SubDiagramPreviewComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ElementPreviewTestSupport.h"
#include "SubDiagramPreviewTestSupport.h"
#include "plexa_core/canvas/SubDiagramPreviewComponentLayout.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/themes/Theme.h"

namespace plexa_core {
namespace {

using element_preview_test::elementPreviewComposite;
using element_preview_test::elementPreviewCustom;
using element_preview_test::elementPreviewScaleContextAt;
using plexa_model::Diagram;

SubDiagramPreviewDescriptor subDiagramLayoutTestDescriptor(plexa_model::GridVector delta = {}) {
  return SubDiagramPreviewDescriptor::canvasDuplication(
      sub_diagram_preview_test::subDiagramPreviewTestDiagram(), delta, "Add text",
      ErrorContext(std::make_shared<test_support::RecordingErrorCapturer>()));
}

vellox::AbsoluteLayout<SubDiagramPreviewComponentLayout> subDiagramLayoutTestLayout(
    const SubDiagramPreviewDescriptor& descriptor, float zoom = 1) {
  const test_support::FakeTextMeasurer measurer;
  return SubDiagramPreviewComponentLayout::computeFor(descriptor, elementPreviewScaleContextAt(zoom), measurer);
}

template <class Map>
std::vector<std::string> subDiagramLayoutTestKeys(const Map& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key.rawIdentifier());
  return keys;
}

TEST(SubDiagramPreviewComponentLayout, ALoneElementSitsAtItsPreviewsFrame) {
  const SubDiagramPreviewDescriptor full = subDiagramLayoutTestDescriptor();
  SubDiagramPreviewDescriptor lone;
  const Diagram::ElementIdentifier e1("e1");
  lone.elementPreviewDescriptors.emplace(e1, full.elementPreviewDescriptors.at(e1));

  const test_support::FakeTextMeasurer measurer;
  const auto element = ElementTypedPreviewComponentLayout::computeFor(full.elementPreviewDescriptors.at(e1),
                                                                     elementPreviewScaleContextAt(1), measurer);
  const auto layout = subDiagramLayoutTestLayout(lone);
  EXPECT_EQ(layout.position(), element.position());
  EXPECT_EQ(layout.size(), element.size());
  ASSERT_EQ(layout.relativeLayout().orderedElementIdentifiersToLayouts().size(), 1u);
  EXPECT_EQ(layout.relativeLayout().orderedElementIdentifiersToLayouts().at(e1),
            vellox::AbsoluteLayout(vellox::Point::zero, element.relativeLayout()));
  EXPECT_TRUE(layout.relativeLayout().orderedRelationshipIdentifiersToLayouts().empty());
}

TEST(SubDiagramPreviewComponentLayout, SpansEveryPreviewInTheDescriptorsOrder) {
  for (const float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    const SubDiagramPreviewDescriptor descriptor = subDiagramLayoutTestDescriptor(plexa_model::GridVector(2, 3));
    const auto layout = subDiagramLayoutTestLayout(descriptor, zoom);
    const SubDiagramPreviewComponentLayout& relative = layout.relativeLayout();
    EXPECT_EQ(subDiagramLayoutTestKeys(relative.orderedElementIdentifiersToLayouts()),
              (std::vector<std::string>{"e0", "e1", "e2"}));
    EXPECT_EQ(subDiagramLayoutTestKeys(relative.orderedRelationshipIdentifiersToLayouts()),
              (std::vector<std::string>{"r0", "r1"}));

    // Each child is its own preview moved by the same vector, and together they fill the size.
    const test_support::FakeTextMeasurer measurer;
    const CanvasScaleContext context = elementPreviewScaleContextAt(zoom);
    const vellox::Vector back = layout.position().vector();
    vellox::Rect children = vellox::Rect::null;
    vellox::Rect elementsOnly = vellox::Rect::null;
    for (const auto& [identifier, child] : relative.orderedElementIdentifiersToLayouts()) {
      const auto own = ElementTypedPreviewComponentLayout::computeFor(descriptor.elementPreviewDescriptors.at(identifier),
                                                                     context, measurer);
      EXPECT_EQ(child.translated(back), own);
      children.formUnion(child.frame());
      elementsOnly.formUnion(own.frame());
    }
    for (const auto& [identifier, child] : relative.orderedRelationshipIdentifiersToLayouts()) {
      const auto own = RelationshipTypedPreviewComponentLayout::computeFor(
          descriptor.relationshipPreviewDescriptors.at(identifier), context, measurer);
      EXPECT_EQ(child.translated(back), own);
      children.formUnion(child.frame());
    }
    EXPECT_EQ(children, vellox::Rect(vellox::Point::zero, layout.size()));
    // The label above the row reaches beyond the elements: the union grows upwards for it.
    EXPECT_LT(layout.frame().minY(), elementsOnly.minY());
  }
}

TEST(SubDiagramPreviewComponentLayout, AnEmptyDescriptorLiesAtTheNullRectanglesOrigin) {
  const auto layout = subDiagramLayoutTestLayout(SubDiagramPreviewDescriptor{});
  EXPECT_EQ(layout.position(), vellox::Rect::null.origin);
  EXPECT_EQ(layout.size(), vellox::Size::zero);
  EXPECT_TRUE(layout.relativeLayout().orderedElementIdentifiersToLayouts().empty());
  EXPECT_TRUE(layout.relativeLayout().orderedRelationshipIdentifiersToLayouts().empty());
}

// The element group's and the relationship group's children.
struct SubDiagramComponentTestGroups {
  std::vector<vellox::AbsoluteComponent> elements;
  std::vector<vellox::AbsoluteComponent> relationships;
};

SubDiagramComponentTestGroups subDiagramComponentTestGroups(const SubDiagramPreviewComponent& component,
                                                            const vellox::Size& size) {
  const auto& root = elementPreviewComposite(component.component());
  EXPECT_EQ(component.size(), size);
  const auto& groups = root.childComponents();
  EXPECT_EQ(groups.size(), 2u);
  for (const vellox::AbsoluteComponent& group : groups) {
    EXPECT_EQ(group.position(), vellox::Point::zero);
    EXPECT_EQ(group.size(), size);
  }
  return {elementPreviewComposite(groups.at(0).component()).childComponents(),
          elementPreviewComposite(groups.at(1).component()).childComponents()};
}

TEST(SubDiagramPreviewComponent, ElementsInOrderUnderRelationshipsEachInItsOwnColours) {
  const SubDiagramPreviewDescriptor descriptor = subDiagramLayoutTestDescriptor();
  const auto layout = subDiagramLayoutTestLayout(descriptor);
  const plexa_model::ThemeValues theme = element_preview_test::elementPreviewRecolouredTheme();
  const SubDiagramPreviewComponent component(layout.relativeLayout(), descriptor, theme);
  const SubDiagramComponentTestGroups groups = subDiagramComponentTestGroups(component, layout.size());

  const auto& elementLayouts = layout.relativeLayout().orderedElementIdentifiersToLayouts();
  ASSERT_EQ(groups.elements.size(), elementLayouts.size());
  std::size_t index = 0;
  for (const auto& [identifier, child] : elementLayouts) {
    SCOPED_TRACE(identifier.rawIdentifier());
    const vellox::AbsoluteComponent& drawn = groups.elements[index++];
    EXPECT_EQ(drawn.position(), child.position());
    EXPECT_NE(elementPreviewCustom<ElementTypedPreviewComponent>(drawn.component()), nullptr);
    EXPECT_EQ(drawn.component(), vellox::RelativeComponent(ElementTypedPreviewComponent(
                                     child.relativeLayout(), descriptor.elementPreviewDescriptors.at(identifier), theme)));
  }
  const auto& relationshipLayouts = layout.relativeLayout().orderedRelationshipIdentifiersToLayouts();
  ASSERT_EQ(groups.relationships.size(), relationshipLayouts.size());
  index = 0;
  for (const auto& [identifier, child] : relationshipLayouts) {
    SCOPED_TRACE(identifier.rawIdentifier());
    const vellox::AbsoluteComponent& drawn = groups.relationships[index++];
    EXPECT_EQ(drawn.position(), child.position());
    EXPECT_EQ(drawn.component(),
              vellox::RelativeComponent(RelationshipTypedPreviewComponent(
                  child.relativeLayout(), descriptor.relationshipPreviewDescriptors.at(identifier),
                  theme.relationshipValues)));
  }
}

TEST(SubDiagramPreviewComponent, LayoutEntriesWithoutDescriptorAreLeftOut) {
  const SubDiagramPreviewDescriptor full = subDiagramLayoutTestDescriptor();
  const auto layout = subDiagramLayoutTestLayout(full);
  SubDiagramPreviewDescriptor partial = full;
  partial.elementPreviewDescriptors.erase(Diagram::ElementIdentifier("e1"));
  partial.relationshipPreviewDescriptors.erase(Diagram::RelationshipIdentifier("r0"));
  // A descriptor entry without a layout changes nothing.
  partial.elementPreviewDescriptors.emplace(Diagram::ElementIdentifier("x"),
                                            full.elementPreviewDescriptors.at(Diagram::ElementIdentifier("e0")));
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  const SubDiagramComponentTestGroups groups =
      subDiagramComponentTestGroups(SubDiagramPreviewComponent(layout.relativeLayout(), partial, theme), layout.size());
  const auto& elementLayouts = layout.relativeLayout().orderedElementIdentifiersToLayouts();
  ASSERT_EQ(groups.elements.size(), 2u);
  EXPECT_EQ(groups.elements[0].position(), elementLayouts.at(Diagram::ElementIdentifier("e0")).position());
  EXPECT_EQ(groups.elements[1].position(), elementLayouts.at(Diagram::ElementIdentifier("e2")).position());
  ASSERT_EQ(groups.relationships.size(), 1u);
  EXPECT_EQ(groups.relationships[0].position(),
            layout.relativeLayout().orderedRelationshipIdentifiersToLayouts().at(Diagram::RelationshipIdentifier("r1")).position());
}

// A layout made for the component alone is moved into the previews: the tree is the one a lent
// layout gives, entries without a descriptor left out alike.
TEST(SubDiagramPreviewComponent, AMovedLayoutGivesTheLentLayoutsTree) {
  const SubDiagramPreviewDescriptor full = subDiagramLayoutTestDescriptor();
  SubDiagramPreviewDescriptor partial = full;
  partial.elementPreviewDescriptors.erase(Diagram::ElementIdentifier("e1"));
  partial.relationshipPreviewDescriptors.erase(Diagram::RelationshipIdentifier("r0"));
  const plexa_model::ThemeValues theme = element_preview_test::elementPreviewRecolouredTheme();
  const std::vector<const SubDiagramPreviewDescriptor*> descriptors = {&full, &partial};
  for (const SubDiagramPreviewDescriptor* descriptor : descriptors) {
    const auto layout = subDiagramLayoutTestLayout(full);
    const SubDiagramPreviewComponent lent(layout.relativeLayout(), *descriptor, theme);
    SubDiagramPreviewComponentLayout own = layout.relativeLayout();
    const SubDiagramPreviewComponent moved(std::move(own), *descriptor, theme);
    EXPECT_EQ(vellox::RelativeComponent(moved), vellox::RelativeComponent(lent));
    EXPECT_EQ(subDiagramComponentTestGroups(moved, layout.size()).elements.size(),
              descriptor->elementPreviewDescriptors.size());
  }
}

TEST(SubDiagramPreviewComponent, AnEmptyPreviewHoldsTwoEmptyGroups) {
  const auto layout = subDiagramLayoutTestLayout(SubDiagramPreviewDescriptor{});
  const SubDiagramComponentTestGroups groups = subDiagramComponentTestGroups(
      SubDiagramPreviewComponent(layout.relativeLayout(), SubDiagramPreviewDescriptor{},
                                 plexa_model::Theme::default_().values()),
      vellox::Size::zero);
  EXPECT_TRUE(groups.elements.empty());
  EXPECT_TRUE(groups.relationships.empty());
}

}  // namespace
}  // namespace plexa_core
