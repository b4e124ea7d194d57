#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core {
namespace {

using plexa_model::Diagram;
using plexa_model::GridRect;
using ElementIdentifiers = std::unordered_set<Diagram::ElementIdentifier>;
using RelationshipIdentifiers = std::unordered_set<Diagram::RelationshipIdentifier>;
using LabelIdentifiers = std::unordered_set<Diagram::RelationshipLabelIdentifier>;

// Elements "e0" … "e3" in a row, each of its own type of the universal palette.
struct DiagramContentFixture {
  Diagram diagram{plexa_model::Palette::universal()};
  ObjectStrings strings{"Placeholder", "Preview", "Label"};
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  std::shared_ptr<const DynamicColorSet> colors = std::make_shared<const DynamicColorSet>(DynamicColorSet::initial);
  CanvasScaleContext scaleContext = CanvasScaleContext::forExport(1.0f);
  std::shared_ptr<const vellox::TextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();

  explicit DiagramContentFixture(const std::vector<int>& indices = {0, 1, 2, 3}) {
    for (int index : indices) addElement(index, plexa_model::InsertionMode::append());
  }

  void addElement(int index, plexa_model::InsertionMode mode) {
    plexa_model::ObjectsInsertionSpecification insertion;
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier("e" + std::to_string(index)),
        plexa_model::Palette::universal().elementTypes().at(static_cast<std::size_t>(index)).identifier,
        plexa_model::ElementCaption("Element " + std::to_string(index)),
        plexa_model::ElementGeometry(GridRect(index * 8, 0, 6, 4), plexa_model::SubGridSize(2, 1)), mode);
    plexa_model::insertObjects(diagram, insertion);
  }

  vellox::CanvasContent wholeContent() const {
    return canvas_content::makeCanvasContent(diagram, strings, theme, colors, scaleContext, measurer);
  }

  void insert(vellox::CanvasContent& content, const ElementIdentifiers& elements, const std::string& token,
              const CanvasSelection& selection = CanvasSelection::empty(), const DebugState& debugState = {}) const {
    canvas_content::insertCanvasObjectsForDiagramObjects(content, elements, {}, {}, diagram, strings, selection, theme,
                                                         colors, scaleContext, debugState, measurer,
                                                         vellox::CanvasChangeToken(token));
  }
};

Diagram::ElementIdentifier elementIdentifier(const std::string& raw) { return Diagram::ElementIdentifier(raw); }

std::vector<std::string> layerIdentifiers(const vellox::CanvasContent& content, vellox::CanvasLayer layer) {
  std::vector<std::string> identifiers;
  for (const vellox::CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers({layer}))
    identifiers.push_back(identifier.rawValue);
  return identifiers;
}

// A copy of the element's object; stops the test when the content holds none.
ElementCanvasObject elementObject(const vellox::CanvasContent& content, const std::string& raw) {
  const std::optional<vellox::AnyCanvasObject> object =
      content.object(canvas_object_identifier::element(elementIdentifier(raw)));
  if (!object || !object->is<ElementCanvasObject>()) throw std::runtime_error("no element object " + raw);
  return *object->getIf<ElementCanvasObject>();
}

TEST(DiagramCanvasContentTests, TheWholeDiagramsContentHoldsEveryElementInDiagramOrderWithTheEmptyToken) {
  const DiagramContentFixture fixture;
  const vellox::CanvasContent content = fixture.wholeContent();

  EXPECT_EQ(content.orderedLayers(), std::vector<vellox::CanvasLayer>{canvas_layer::elements});
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2", "element_e3"}));
  // Against an equal content stamped "" everywhere, no object differs.
  const vellox::CanvasContent restamped([&](vellox::CanvasContent& c) {
    for (const auto& identifier : content.orderedObjectIdentifiers())
      c.appendObject(*content.object(identifier), *content.layer(identifier), vellox::CanvasChangeToken(""));
  });
  EXPECT_TRUE(content.diffSteps(restamped).empty());

  const ElementCanvasObject object = elementObject(content, "e2");
  // Elements have no equality: their record form holds every field.
  EXPECT_EQ(object.element().makeRecord(), fixture.diagram.loadElement(elementIdentifier("e2")).makeRecord());
  EXPECT_EQ(object.elementType(), plexa_model::Palette::universal().elementTypes().at(2));
  EXPECT_EQ(object.captionPlaceholderString(), "Placeholder");
  EXPECT_EQ(object.interactionState(), ElementInteractionState::initial);
  EXPECT_EQ(object.interactiveGeometry(), std::nullopt);
  EXPECT_EQ(object.debugAppearance(), ElementDebugAppearance{});
  EXPECT_EQ(object.scaleContext(), fixture.scaleContext);
  EXPECT_EQ(&object.themeValues(), fixture.theme.get());
  EXPECT_EQ(&object.textMeasurer(), fixture.measurer.get());
}

TEST(DiagramCanvasContentTests, ADiagramWithoutObjectsGivesAContentWithoutLayers) {
  const DiagramContentFixture fixture(std::vector<int>{});
  const vellox::CanvasContent content = fixture.wholeContent();
  EXPECT_TRUE(content.orderedLayers().empty());
  EXPECT_TRUE(content.allObjectIdentifiers().empty());
}

TEST(DiagramCanvasContentTests, InsertedElementsLandAtTheirDiagramPositionsStampedWithTheToken) {
  DiagramContentFixture fixture({0, 3});
  vellox::CanvasContent content = fixture.wholeContent();
  const vellox::CanvasContent before = content;
  fixture.addElement(1, plexa_model::InsertionMode::insertAt(1));
  fixture.addElement(2, plexa_model::InsertionMode::insertAt(2));

  // e2 is selected, yet a new element starts unselected: the handlers select afterwards.
  fixture.insert(content, {elementIdentifier("e2"), elementIdentifier("e1")}, "t2",
                 CanvasSelection::ofElements(std::vector{elementIdentifier("e2")}));

  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2", "element_e3"}));
  // Only the new objects differ from the content before.
  EXPECT_EQ(content.diffSteps(before),
            (std::unordered_set<vellox::CanvasContentDiffStep>{
                {vellox::CanvasObjectIdentifier("element_e1"), vellox::CanvasContentDiffStep::Kind::insertion},
                {vellox::CanvasObjectIdentifier("element_e2"), vellox::CanvasContentDiffStep::Kind::insertion}}));
  EXPECT_FALSE(elementObject(content, "e2").interactionState().isSelected);
}

TEST(DiagramCanvasContentTests, EmptySetsChangeNothing) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  const vellox::CanvasContent before = content;
  fixture.insert(content, {}, "t2");
  EXPECT_TRUE(content.diffSteps(before).empty());
  EXPECT_EQ(content.orderedLayers(), before.orderedLayers());
}

TEST(DiagramCanvasContentTests, NewElementsShowTheDebugSwitchesThatConcernThem) {
  struct Case {
    DebugState debugState;
    ElementDebugAppearance expected;
  };
  DebugState text;
  text.textDebugAppearanceEnabled = true;
  DebugState body;
  body.elementBodyGeometryOverlayShown = true;
  DebugState caption;
  caption.elementCaptionGeometryOverlayShown = true;
  // Switches of other objects leave elements alone.
  DebugState others;
  others.relationshipsActiveAreasShown = true;
  others.relationshipsBoundingRectsShown = true;
  others.elementHoverMenuActiveAreaShown = true;
  const std::vector<Case> cases = {
      {text, ElementDebugAppearance{{false}, {true, false}}},
      {body, ElementDebugAppearance{{true}, {false, false}}},
      {caption, ElementDebugAppearance{{false}, {false, true}}},
      {others, ElementDebugAppearance{}},
  };
  const DiagramContentFixture fixture({1});
  for (const Case& c : cases) {
    vellox::CanvasContent content;
    fixture.insert(content, {elementIdentifier("e1")}, "t", CanvasSelection::empty(), c.debugState);
    EXPECT_EQ(elementObject(content, "e1").debugAppearance(), c.expected) << c.debugState.debugDescription();
  }
}

TEST(DiagramCanvasContentTests, AFailingInsertionLeavesTheContentAsItWas) {
  DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  canvas_content::removeCanvasObjectsForDiagramObjects(content, {elementIdentifier("e1"), elementIdentifier("e2")}, {},
                                                       {});
  const vellox::CanvasContent before = content;

  // An element the diagram lacks, beside one it holds.
  try {
    fixture.insert(content, {elementIdentifier("e1"), elementIdentifier("ghost")}, "t2");
    FAIL() << "no error";
  } catch (const plexa_model::DiagramError& error) {
    EXPECT_EQ(error, plexa_model::DiagramError::elementMissing(elementIdentifier("ghost")));
  }
  EXPECT_TRUE(content.diffSteps(before).empty());
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements), (std::vector<std::string>{"element_e0", "element_e3"}));

  // The type of the later of two elements is missing: the earlier one is not inserted either.
  const auto missingType = fixture.diagram.loadElement(elementIdentifier("e2")).typeIdentifier;
  fixture.diagram.data.elementTypes.mutate().erase(missingType);
  try {
    fixture.insert(content, {elementIdentifier("e1"), elementIdentifier("e2")}, "t3");
    FAIL() << "no error";
  } catch (const plexa_model::DiagramError& error) {
    EXPECT_EQ(error, plexa_model::DiagramError::elementTypeMissing(missingType));
  }
  EXPECT_TRUE(content.diffSteps(before).empty());
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements), (std::vector<std::string>{"element_e0", "element_e3"}));
  EXPECT_THROW(fixture.wholeContent(), plexa_model::DiagramError);
}

TEST(DiagramCanvasContentTests, RemovalTakesOnlyTheNamedObjectsAndKeepsEmptyLayers) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  canvas_content::removeCanvasObjectsForDiagramObjects(content, {elementIdentifier("e1"), elementIdentifier("e2")}, {},
                                                       {});
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements), (std::vector<std::string>{"element_e0", "element_e3"}));

  canvas_content::removeCanvasObjectsForDiagramObjects(content, {elementIdentifier("e0"), elementIdentifier("e3")}, {},
                                                       {});
  EXPECT_TRUE(content.allObjectIdentifiers().empty());
  EXPECT_TRUE(content.containsLayer(canvas_layer::elements));
}

}  // namespace
}  // namespace plexa_core
