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
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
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

Diagram::ElementIdentifier elementIdentifier(const std::string& raw) { return Diagram::ElementIdentifier(raw); }
Diagram::RelationshipIdentifier relationshipIdentifier(const std::string& raw) {
  return Diagram::RelationshipIdentifier(raw);
}
Diagram::RelationshipLabelIdentifier labelIdentifier(const std::string& raw) {
  return Diagram::RelationshipLabelIdentifier(raw);
}

// Elements "e0" … "e3" in a row 8 units apart, each of its own type of the universal palette, and
// relationships "r0" … "r2" joining each to the next from its right edge to the other's left one:
// "r1" attached dynamically, the others at fixed anchors, each of its own type; label "l<i>" on
// relationship "r<i>", above its middle.
struct DiagramContentFixture {
  Diagram diagram{plexa_model::Palette::universal()};
  ObjectStrings strings{"Placeholder", "Preview", "Label"};
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  std::shared_ptr<const DynamicColorSet> colors = std::make_shared<const DynamicColorSet>(DynamicColorSet::initial);
  CanvasScaleContext scaleContext = CanvasScaleContext::forExport(1.0f);
  std::shared_ptr<const vellox::TextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();

  DiagramContentFixture() {
    using namespace plexa_model;
    const Palette& palette = Palette::universal();
    ObjectsInsertionSpecification insertion;
    for (std::size_t index = 0; index < 4; ++index)
      insertion.elementSpecifications.emplace_back(
          elementIdentifier("e" + std::to_string(index)), palette.elementTypes().at(index).identifier,
          ElementCaption("Element " + std::to_string(index)),
          ElementGeometry(GridRect(static_cast<std::int64_t>(index) * 8, 0, 6, 4), SubGridSize(2, 1)),
          InsertionMode::append());
    for (std::size_t index = 0; index < 3; ++index) {
      const ElementGeometry& from = insertion.elementSpecifications[index].geometry;
      const ElementGeometry& to = insertion.elementSpecifications[index + 1].geometry;
      const bool dynamic = index == 1;
      const std::string number = std::to_string(index);
      insertion.relationshipSpecifications.emplace_back(
          relationshipIdentifier("r" + number), palette.relationshipTypes().at(index).identifier,
          AttachmentSpecification(Diagram::AttachmentIdentifier("s" + number), elementIdentifier("e" + number),
                                  dynamic ? AttachmentKind::dynamic() : AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
          AttachmentSpecification(Diagram::AttachmentIdentifier("t" + number),
                                  elementIdentifier("e" + std::to_string(index + 1)),
                                  dynamic ? AttachmentKind::dynamic() : AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
          RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                               to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
          InsertionMode::append());
      insertion.relationshipLabelSpecifications.emplace_back(
          labelIdentifier("l" + number), relationshipIdentifier("r" + number), RelationshipLabelPosition::body,
          RelationshipLabelGeometry(SubGridPoint(from.frame.maxX().value + to.frame.minX().value, 1), GridSize(2, 1)),
          RelationshipLabelCaption("label " + number), RelationshipLabelAdjustmentState::default_,
          InsertionMode::append());
    }
    insertObjects(diagram, insertion);
  }

  vellox::CanvasContent wholeContent() const {
    return canvas_content::makeCanvasContent(diagram, strings, theme, colors, scaleContext, measurer);
  }

  void insert(vellox::CanvasContent& content, const ElementIdentifiers& elements,
              const RelationshipIdentifiers& relationships, const LabelIdentifiers& labels, const std::string& token,
              const CanvasSelection& selection = CanvasSelection::empty(), const DebugState& debugState = {}) const {
    canvas_content::insertCanvasObjectsForDiagramObjects(content, elements, relationships, labels, diagram, strings,
                                                         selection, theme, colors, scaleContext, debugState, measurer,
                                                         vellox::CanvasChangeToken(token));
  }
};

std::vector<std::string> layerIdentifiers(const vellox::CanvasContent& content, vellox::CanvasLayer layer) {
  std::vector<std::string> identifiers;
  for (const vellox::CanvasObjectIdentifier& identifier : content.orderedObjectIdentifiers({layer}))
    identifiers.emplace_back(identifier.rawValue());
  return identifiers;
}

// A copy of the object; stops the test when the content holds none of that type.
template <class T>
T objectOf(const vellox::CanvasContent& content, const vellox::CanvasObjectIdentifier& identifier) {
  const std::optional<vellox::AnyCanvasObject> object = content.object(identifier);
  if (!object || !object->is<T>()) throw std::runtime_error("no such object: " + std::string(identifier.rawValue()));
  return *object->getIf<T>();
}
ElementCanvasObject elementObject(const vellox::CanvasContent& content, const std::string& raw) {
  return objectOf<ElementCanvasObject>(content, canvas_object_identifier::element(elementIdentifier(raw)));
}
RelationshipCanvasObject relationshipObject(const vellox::CanvasContent& content, const std::string& raw) {
  return objectOf<RelationshipCanvasObject>(content, canvas_object_identifier::relationship(relationshipIdentifier(raw)));
}
RelationshipLabelCanvasObject labelObject(const vellox::CanvasContent& content, const std::string& raw) {
  return objectOf<RelationshipLabelCanvasObject>(content, canvas_object_identifier::relationshipLabel(labelIdentifier(raw)));
}

// Where an end attaches, as the relationship object holds it.
struct AttachedEnd {
  plexa_model::ElementInteractiveAnchor anchor;
  plexa_model::ElementGeometry elementGeometry;
  bool operator==(const AttachedEnd&) const = default;
};
AttachedEnd attachedEnd(const RelationshipCanvasObject::AttachmentDescriptor& descriptor) {
  if (!descriptor.isAttached()) throw std::runtime_error("the end is not attached");
  const auto& attached = descriptor.as<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>();
  return {attached.interactiveAnchor, attached.elementGeometry};
}

TEST(DiagramCanvasContentTests, TheWholeDiagramsContentHoldsEveryObjectInDiagramOrderWithTheEmptyToken) {
  const DiagramContentFixture fixture;
  const vellox::CanvasContent content = fixture.wholeContent();

  EXPECT_EQ(content.orderedLayers(), (std::vector<vellox::CanvasLayer>{canvas_layer::elements, canvas_layer::relationships,
                                                                     canvas_layer::relationshipLabels}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2", "element_e3"}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationships),
            (std::vector<std::string>{"relationship_r0", "relationship_r1", "relationship_r2"}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationshipLabels),
            (std::vector<std::string>{"relationshipLabel_l0", "relationshipLabel_l1", "relationshipLabel_l2"}));
  // Against an equal content stamped "" everywhere, no object differs.
  const vellox::CanvasContent restamped([&](vellox::CanvasContent& c) {
    for (const auto& identifier : content.orderedObjectIdentifiers())
      c.appendObject(*content.object(identifier), *content.layer(identifier), vellox::CanvasChangeToken(""));
  });
  EXPECT_TRUE(content.diffSteps(restamped).empty());

  const ElementCanvasObject element = elementObject(content, "e2");
  // Elements have no equality: their record form holds every field.
  EXPECT_EQ(element.element().makeRecord(), fixture.diagram.loadElement(elementIdentifier("e2")).makeRecord());
  EXPECT_EQ(element.elementType(), plexa_model::Palette::universal().elementTypes().at(2));
  EXPECT_EQ(element.captionPlaceholderString(), "Placeholder");
  EXPECT_EQ(element.interactionState(), ElementInteractionState::initial);
  EXPECT_EQ(element.interactiveGeometry(), std::nullopt);
  EXPECT_EQ(element.debugAppearance(), ElementDebugAppearance{});
  EXPECT_EQ(element.scaleContext(), fixture.scaleContext);
  EXPECT_EQ(&element.themeValues(), fixture.theme.get());
  EXPECT_EQ(&element.dynamicColorSet(), fixture.colors.get());
  EXPECT_EQ(&element.textMeasurer(), fixture.measurer.get());

  const auto& geometry = [&](const char* raw) { return fixture.diagram.loadElement(elementIdentifier(raw)).geometry; };
  const auto edge = [](plexa_model::GridRectEdge edge) {
    return plexa_model::ElementInteractiveAnchor::edge(plexa_model::ElementAnchor(edge));
  };
  const RelationshipCanvasObject fixed = relationshipObject(content, "r0");
  EXPECT_EQ(fixed.relationship().identifier, relationshipIdentifier("r0"));
  EXPECT_EQ(fixed.relationshipType(), plexa_model::Palette::universal().relationshipTypes().at(0));
  EXPECT_EQ(fixed.interactionState(), RelationshipInteractionState{});
  EXPECT_EQ(fixed.interactiveGeometry(), std::nullopt);
  EXPECT_FALSE(fixed.interactiveSourceAttachmentDescriptor().has_value());
  EXPECT_FALSE(fixed.interactiveTargetAttachmentDescriptor().has_value());
  EXPECT_EQ(attachedEnd(fixed.sourceAttachmentDescriptor()), (AttachedEnd{edge(plexa_model::GridRectEdge::right), geometry("e0")}));
  EXPECT_EQ(attachedEnd(fixed.targetAttachmentDescriptor()), (AttachedEnd{edge(plexa_model::GridRectEdge::left), geometry("e1")}));
  EXPECT_EQ(fixed.sourceAttachmentKind(), plexa_model::AttachmentKind::fixed(plexa_model::ElementAnchor(plexa_model::GridRectEdge::right)));
  EXPECT_EQ(fixed.debugAppearance(), RelationshipDebugAppearance{});
  EXPECT_EQ(fixed.scaleContext(), fixture.scaleContext);
  EXPECT_EQ(&fixed.themeValues(), fixture.theme.get());

  // A dynamic end attaches at the edge its route enters through.
  const RelationshipCanvasObject dynamic = relationshipObject(content, "r1");
  EXPECT_EQ(attachedEnd(dynamic.sourceAttachmentDescriptor()), (AttachedEnd{edge(plexa_model::GridRectEdge::right), geometry("e1")}));
  EXPECT_EQ(attachedEnd(dynamic.targetAttachmentDescriptor()), (AttachedEnd{edge(plexa_model::GridRectEdge::left), geometry("e2")}));
  EXPECT_EQ(dynamic.sourceAttachmentKind(), plexa_model::AttachmentKind::dynamic());
  EXPECT_EQ(dynamic.targetAttachmentKind(), plexa_model::AttachmentKind::dynamic());

  const RelationshipLabelCanvasObject label = labelObject(content, "l0");
  EXPECT_EQ(label.label().identifier, labelIdentifier("l0"));
  EXPECT_EQ(label.label().caption, plexa_model::RelationshipLabelCaption("label 0"));
  // The middle of r0's route, from (6, 2) to (8, 2), in half units.
  EXPECT_EQ(label.connectionPoint(), plexa_model::SubGridPoint(14, 4));
  EXPECT_EQ(label.labelStyle(), plexa_model::styleOfRelationshipLabel(fixture.diagram, labelIdentifier("l0")));
  EXPECT_EQ(label.interactionState(), RelationshipLabelInteractionState{});
  EXPECT_EQ(label.interactiveGeometry(), std::nullopt);
  EXPECT_EQ(label.interactiveConnectionPoint(), std::nullopt);
  EXPECT_EQ(label.debugAppearance(), RelationshipLabelDebugAppearance{});
  EXPECT_EQ(label.scaleContext(), fixture.scaleContext);
  EXPECT_EQ(&label.themeValues(), fixture.theme.get());
  // Every object points at one scale context.
  EXPECT_EQ(&fixed.scaleContext(), &element.scaleContext());
  EXPECT_EQ(&label.scaleContext(), &element.scaleContext());
}

// The objects one build makes point at one copy of each type: "e4" (of "e0"'s type) and "r3" (of
// "r0"'s type, from "e3" to "e4") share it with "e0" and "r0", objects of other types have
// their own, and every copy equals the diagram's type. Objects inserted together share too, and
// the elements of one build share their caption placeholder.
TEST(DiagramCanvasContentTests, ObjectsOfOneTypeShareOneCopyOfIt) {
  using namespace plexa_model;
  DiagramContentFixture fixture;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  const ElementGeometry from = fixture.diagram.loadElement(elementIdentifier("e3")).geometry;
  const ElementGeometry to(GridRect(40, 0, 6, 4), SubGridSize(2, 1));
  insertion.elementSpecifications.emplace_back(elementIdentifier("e4"), palette.elementTypes().at(0).identifier,
                                               ElementCaption("Element 4"), to, InsertionMode::append());
  insertion.relationshipSpecifications.emplace_back(
      relationshipIdentifier("r3"), palette.relationshipTypes().at(0).identifier,
      AttachmentSpecification(Diagram::AttachmentIdentifier("s3"), elementIdentifier("e3"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
      AttachmentSpecification(Diagram::AttachmentIdentifier("t3"), elementIdentifier("e4"),
                              AttachmentKind::fixed(ElementAnchor(GridRectEdge::left))),
      RelationshipGeometry(from.portForAnchor(ElementAnchor(GridRectEdge::right), GridRectEdgeDirection::outwards),
                           to.portForAnchor(ElementAnchor(GridRectEdge::left), GridRectEdgeDirection::outwards)),
      InsertionMode::append());
  insertObjects(fixture.diagram, insertion);

  const auto sharesTypes = [&](const vellox::CanvasContent& content) {
    EXPECT_EQ(&elementObject(content, "e4").elementType(), &elementObject(content, "e0").elementType());
    EXPECT_NE(&elementObject(content, "e1").elementType(), &elementObject(content, "e0").elementType());
    EXPECT_EQ(elementObject(content, "e4").elementType(), palette.elementTypes().at(0));
    EXPECT_EQ(&relationshipObject(content, "r3").relationshipType(), &relationshipObject(content, "r0").relationshipType());
    EXPECT_NE(&relationshipObject(content, "r1").relationshipType(), &relationshipObject(content, "r0").relationshipType());
    EXPECT_EQ(relationshipObject(content, "r3").relationshipType(), palette.relationshipTypes().at(0));
    // The caption placeholder too: one text for every element of the build.
    EXPECT_EQ(&elementObject(content, "e4").captionPlaceholderString(),
              &elementObject(content, "e1").captionPlaceholderString());
    EXPECT_EQ(elementObject(content, "e4").captionPlaceholderString(),
              fixture.strings.elementCaptionPlaceholderString);
  };
  sharesTypes(fixture.wholeContent());
  vellox::CanvasContent inserted;
  ElementIdentifiers elements;
  for (const char* raw : {"e0", "e1", "e2", "e3", "e4"}) elements.insert(elementIdentifier(raw));
  RelationshipIdentifiers relationships;
  for (const char* raw : {"r0", "r1", "r2", "r3"}) relationships.insert(relationshipIdentifier(raw));
  fixture.insert(inserted, elements, relationships, {}, "t1");
  sharesTypes(inserted);
}

// A large diagram's objects are built on several threads: the content lists them in the diagram's
// order, and the objects of one type still share one copy of it, whichever thread built them.
TEST(DiagramCanvasContentTests, ALargeDiagramBuiltOnSeveralThreadsKeepsItsOrderAndSharesItsTypes) {
  using namespace plexa_model;
  DiagramContentFixture fixture;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  std::vector<std::string> expected{"e0", "e1", "e2", "e3"};
  constexpr std::int64_t added = 3000;
  for (std::int64_t index = 0; index < added; ++index) {
    const std::string raw = "x" + std::to_string(index);
    insertion.elementSpecifications.emplace_back(elementIdentifier(raw), palette.elementTypes().at(index % 2).identifier,
                                                 ElementCaption("Element"),
                                                 ElementGeometry(GridRect(index * 8, 20, 6, 4), SubGridSize(2, 1)),
                                                 InsertionMode::append());
    expected.push_back(raw);
  }
  insertObjects(fixture.diagram, insertion);
  const vellox::CanvasContent content = fixture.wholeContent();
  std::vector<std::string> expectedRaw;
  for (const std::string& raw : expected)
    expectedRaw.emplace_back(canvas_object_identifier::element(elementIdentifier(raw)).rawValue());
  EXPECT_TRUE(layerIdentifiers(content, canvas_layer::elements) == expectedRaw);
  for (const char* raw : {"x0", "x1500", "x2998"})
    EXPECT_EQ(&elementObject(content, raw).elementType(), &elementObject(content, "e0").elementType()) << raw;
  for (const char* raw : {"x1", "x1501", "x2999"})
    EXPECT_EQ(&elementObject(content, raw).elementType(), &elementObject(content, "e1").elementType()) << raw;
  EXPECT_EQ(&elementObject(content, "x2999").captionPlaceholderString(),
            &elementObject(content, "e0").captionPlaceholderString());
}

TEST(DiagramCanvasContentTests, ADiagramWithoutObjectsGivesAContentWithoutLayers) {
  const DiagramContentFixture fixture;
  const Diagram empty(plexa_model::Palette::universal());
  const vellox::CanvasContent content = canvas_content::makeCanvasContent(
      empty, fixture.strings, fixture.theme, fixture.colors, fixture.scaleContext, fixture.measurer);
  EXPECT_TRUE(content.orderedLayers().empty());
  EXPECT_TRUE(content.allObjectIdentifiers().empty());
}

TEST(DiagramCanvasContentTests, InsertedObjectsLandAtTheirDiagramPositionsStampedWithTheToken) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  // The first and last element and relationship stay; the two between go and come back.
  canvas_content::removeCanvasObjectsForDiagramObjects(content, {elementIdentifier("e1"), elementIdentifier("e2")},
                                                       {relationshipIdentifier("r1")}, {labelIdentifier("l1")});
  const vellox::CanvasContent before = content;

  // Selected, yet new elements and relationships start unselected: the handlers select afterwards.
  // A label follows its relationship's selection.
  fixture.insert(content, {elementIdentifier("e2"), elementIdentifier("e1")}, {relationshipIdentifier("r1")},
                 {labelIdentifier("l1")}, "t2",
                 CanvasSelection::ofObjects(std::vector{elementIdentifier("e2")}, std::vector{relationshipIdentifier("r1")}));

  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements),
            (std::vector<std::string>{"element_e0", "element_e1", "element_e2", "element_e3"}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationships),
            (std::vector<std::string>{"relationship_r0", "relationship_r1", "relationship_r2"}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationshipLabels),
            (std::vector<std::string>{"relationshipLabel_l0", "relationshipLabel_l1", "relationshipLabel_l2"}));
  // Only the new objects differ from the content before.
  using Step = vellox::CanvasContentDiffStep;
  EXPECT_EQ(content.diffSteps(before),
            (std::unordered_set<Step>{{vellox::CanvasObjectIdentifier("element_e1"), Step::Kind::insertion},
                                      {vellox::CanvasObjectIdentifier("element_e2"), Step::Kind::insertion},
                                      {vellox::CanvasObjectIdentifier("relationship_r1"), Step::Kind::insertion},
                                      {vellox::CanvasObjectIdentifier("relationshipLabel_l1"), Step::Kind::insertion}}));
  EXPECT_FALSE(elementObject(content, "e2").interactionState().isSelected);
  EXPECT_FALSE(relationshipObject(content, "r1").interactionState().isSelected);
  EXPECT_TRUE(labelObject(content, "l1").interactionState().isSelected);
}

TEST(DiagramCanvasContentTests, ALabelOfASelectedRelationshipGoesInSelectedWithoutItsRelationship) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content;
  fixture.insert(content, {}, {}, {labelIdentifier("l0"), labelIdentifier("l1")}, "t1",
                 CanvasSelection::ofRelationships(std::vector{relationshipIdentifier("r1")}));
  EXPECT_EQ(content.orderedLayers(), std::vector<vellox::CanvasLayer>{canvas_layer::relationshipLabels});
  EXPECT_FALSE(labelObject(content, "l0").interactionState().isSelected);
  EXPECT_TRUE(labelObject(content, "l1").interactionState().isSelected);
}

TEST(DiagramCanvasContentTests, ARelationshipIsBuiltFromTheDiagramWhetherOrNotItsElementsHaveObjects) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content;
  fixture.insert(content, {}, {relationshipIdentifier("r0")}, {}, "t1");
  EXPECT_EQ(content.orderedLayers(), std::vector<vellox::CanvasLayer>{canvas_layer::relationships});
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationships), std::vector<std::string>{"relationship_r0"});
}

TEST(DiagramCanvasContentTests, EmptySetsChangeNothing) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  const vellox::CanvasContent before = content;
  fixture.insert(content, {}, {}, {}, "t2");
  EXPECT_TRUE(content.diffSteps(before).empty());
  EXPECT_EQ(content.orderedLayers(), before.orderedLayers());
}

TEST(DiagramCanvasContentTests, NewObjectsShowTheDebugSwitchesThatConcernThem) {
  struct Case {
    std::string name;
    DebugState debugState;
    ElementDebugAppearance element;
    RelationshipDebugAppearance relationship;
    RelationshipLabelDebugAppearance label = {};
  };
  const auto switched = [](auto set) {
    DebugState state;
    set(state);
    return state;
  };
  const std::vector<Case> cases = {
      {"text", switched([](DebugState& s) { s.textDebugAppearanceEnabled = true; }),
       ElementDebugAppearance{{false}, {true, false}}, RelationshipDebugAppearance{}, RelationshipLabelDebugAppearance{true}},
      {"element body", switched([](DebugState& s) { s.elementBodyGeometryOverlayShown = true; }),
       ElementDebugAppearance{{true}, {false, false}}, RelationshipDebugAppearance{}},
      {"element caption", switched([](DebugState& s) { s.elementCaptionGeometryOverlayShown = true; }),
       ElementDebugAppearance{{false}, {false, true}}, RelationshipDebugAppearance{}},
      {"relationship bounds", switched([](DebugState& s) { s.relationshipsBoundingRectsShown = true; }),
       ElementDebugAppearance{}, RelationshipDebugAppearance{true, false}},
      {"relationship areas", switched([](DebugState& s) { s.relationshipsActiveAreasShown = true; }),
       ElementDebugAppearance{}, RelationshipDebugAppearance{false, true}},
      // Switches of the overlays play no part.
      {"overlays", switched([](DebugState& s) {
         s.elementHoverMenuActiveAreaShown = true;
         s.elementAttachmentOverlayFragmentMapShown = true;
         s.disableLoopsRemovalForRelationshipRouteAdjustment = true;
       }),
       ElementDebugAppearance{}, RelationshipDebugAppearance{}},
  };
  const DiagramContentFixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vellox::CanvasContent content;
    fixture.insert(content, {elementIdentifier("e0")}, {relationshipIdentifier("r0")}, {labelIdentifier("l0")}, "t",
                   CanvasSelection::empty(), c.debugState);
    EXPECT_EQ(elementObject(content, "e0").debugAppearance(), c.element);
    EXPECT_EQ(relationshipObject(content, "r0").debugAppearance(), c.relationship);
    EXPECT_EQ(labelObject(content, "l0").debugAppearance(), c.label);
  }
}

TEST(DiagramCanvasContentTests, AFailingInsertionLeavesTheContentAsItWas) {
  DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  const ElementIdentifiers removedElements{elementIdentifier("e1"), elementIdentifier("e2")};
  const RelationshipIdentifiers removedRelationships{relationshipIdentifier("r0"), relationshipIdentifier("r2")};
  const LabelIdentifiers removedLabels{labelIdentifier("l0"), labelIdentifier("l2")};
  canvas_content::removeCanvasObjectsForDiagramObjects(content, removedElements, removedRelationships, removedLabels);
  const vellox::CanvasContent before = content;
  const auto expectUnchanged = [&] {
    EXPECT_TRUE(content.diffSteps(before).empty());
    EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements), (std::vector<std::string>{"element_e0", "element_e3"}));
    EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationships), std::vector<std::string>{"relationship_r1"});
    EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationshipLabels), std::vector<std::string>{"relationshipLabel_l1"});
  };
  const auto expectError = [&](const ElementIdentifiers& elements, const RelationshipIdentifiers& relationships,
                               const LabelIdentifiers& labels, const plexa_model::DiagramError& expected) {
    try {
      fixture.insert(content, elements, relationships, labels, "t2");
      ADD_FAILURE() << "no error";
    } catch (const plexa_model::DiagramError& error) {
      EXPECT_EQ(error, expected);
    }
    expectUnchanged();
  };

  SCOPED_TRACE("an element the diagram lacks, beside one it holds");
  expectError({elementIdentifier("e1"), elementIdentifier("ghost")}, {}, {},
              plexa_model::DiagramError::elementMissing(elementIdentifier("ghost")));

  SCOPED_TRACE("the later relationship's target attachment is missing: no element or relationship goes in");
  fixture.diagram.data.attachments.mutate().erase(Diagram::AttachmentIdentifier("t2"));
  expectError(removedElements, removedRelationships, removedLabels,
              plexa_model::DiagramError::attachmentMissing(Diagram::AttachmentIdentifier("t2")));

  SCOPED_TRACE("the later element's type is missing: the earlier one does not go in either");
  const auto missingType = fixture.diagram.loadElement(elementIdentifier("e2")).typeIdentifier;
  fixture.diagram.data.elementTypes.mutate().erase(missingType);
  expectError(removedElements, {}, {}, plexa_model::DiagramError::elementTypeMissing(missingType));

  SCOPED_TRACE("the later label's relationship is missing: neither its relationship's neighbour nor the other label goes in");
  fixture.diagram.data.relationships.mutate().erase(relationshipIdentifier("r2"));
  expectError({}, {relationshipIdentifier("r0")}, removedLabels,
              plexa_model::DiagramError::relationshipMissing(relationshipIdentifier("r2")));

  EXPECT_THROW(fixture.wholeContent(), plexa_model::DiagramError);
}

TEST(DiagramCanvasContentTests, RemovalTakesOnlyTheNamedObjectsAndKeepsEmptyLayers) {
  const DiagramContentFixture fixture;
  vellox::CanvasContent content = fixture.wholeContent();
  canvas_content::removeCanvasObjectsForDiagramObjects(content, {elementIdentifier("e1"), elementIdentifier("e2")},
                                                       {relationshipIdentifier("r1")}, {});
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::elements), (std::vector<std::string>{"element_e0", "element_e3"}));
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationships),
            (std::vector<std::string>{"relationship_r0", "relationship_r2"}));
  // The relationship's label keeps its object unless it is named too.
  EXPECT_EQ(layerIdentifiers(content, canvas_layer::relationshipLabels),
            (std::vector<std::string>{"relationshipLabel_l0", "relationshipLabel_l1", "relationshipLabel_l2"}));

  canvas_content::removeCanvasObjectsForDiagramObjects(
      content, {elementIdentifier("e0"), elementIdentifier("e3")},
      {relationshipIdentifier("r0"), relationshipIdentifier("r2")},
      {labelIdentifier("l0"), labelIdentifier("l1"), labelIdentifier("l2")});
  EXPECT_TRUE(content.allObjectIdentifiers().empty());
  EXPECT_EQ(content.orderedLayers(), (std::vector<vellox::CanvasLayer>{canvas_layer::elements, canvas_layer::relationships,
                                                                     canvas_layer::relationshipLabels}));
}

}  // namespace
}  // namespace plexa_core
