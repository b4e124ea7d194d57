#include "plexa_model/operations/PaletteCustomization.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"
#include "operations/RelationshipTypeTestSupport.h"
#include "plexa_model/operations/ElementTypeChange.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::asVector;
using operationstest::expectFrameUnionCurrent;
using operationstest::expectSameDiagram;
using relationshiptypetest::CharacterMeasurer;

using CustomizationSpecification = PaletteCustomizationOperationSpecification;

template <class Type>
std::vector<typename Type::Identifier> identifiersOf(const std::vector<Type>& types) {
  std::vector<typename Type::Identifier> identifiers;
  for (const Type& type : types) identifiers.push_back(type.identifier);
  return identifiers;
}

// The edit fixture: elements a, b, c, d of the palette's first element type, fitting the line
// prober at their smallest; relationships r, s, u, v of the first relationship type; labels l, m, n.
class PaletteCustomizationTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  const ElementTypeIdentifier elementType = diagram.loadElement("a").typeIdentifier;
  const RelationshipTypeIdentifier relationshipType = diagram.loadRelationship("r").typeIdentifier;
  LineProber prober;
  CharacterMeasurer measurer;
  std::optional<PaletteCustomizationBackwardSpecification> backward;

  // The diagram's own palette with the given edits.
  Palette editedPalette(const std::function<void(std::vector<ElementType>&)>& editElementTypes,
                        const std::function<void(std::vector<RelationshipType>&)>& editRelationshipTypes = {}) const {
    const Palette current = palette(diagram);
    std::vector<ElementType> elementTypes = current.elementTypes();
    std::vector<RelationshipType> relationshipTypes = current.relationshipTypes();
    if (editElementTypes) editElementTypes(elementTypes);
    if (editRelationshipTypes) editRelationshipTypes(relationshipTypes);
    return Palette(std::move(elementTypes), std::move(relationshipTypes));
  }
  static ElementType& typeIn(std::vector<ElementType>& types, const ElementTypeIdentifier& identifier) {
    return *std::ranges::find(types, identifier, &ElementType::identifier);
  }
  static RelationshipType& typeIn(std::vector<RelationshipType>& types, const RelationshipTypeIdentifier& identifier) {
    return *std::ranges::find(types, identifier, &RelationshipType::identifier);
  }
  Palette withElementShape(ElementShape shape) const {
    return editedPalette([&](auto& types) { typeIn(types, elementType).values.attributes.shape = shape; });
  }
  Palette withBoldLabels() const {
    return editedPalette({}, [&](auto& types) {
      typeIn(types, relationshipType).values.attributes.labelStyle.fontOptions = ObjectFontOptions::bold;
    });
  }

  PaletteCustomizationEffect customize(const Palette& newPalette) {
    PaletteCustomizationForwardSpecification forward(newPalette);
    backward.emplace(computeBackwardPaletteCustomizationSpecification(diagram, forward));
    return customizePalette(diagram, CustomizationSpecification::forward(std::move(forward)), prober, measurer);
  }
  PaletteCustomizationEffect undo() { return customizePalette(diagram, CustomizationSpecification::backward(*backward), prober, measurer); }
};

TEST_F(PaletteCustomizationTest, TheDiagramsOwnPaletteChangesNothing) {
  const Diagram before = diagram;
  EXPECT_EQ(customize(palette(diagram)), PaletteCustomizationEffect{});
  expectSameDiagram(diagram, before);
  EXPECT_EQ(backward->geometryChange.elementIdentifiers(), ElementIdSet{});
  EXPECT_EQ(backward->geometryChange.relationshipIdentifiers(), RelationshipIdSet{});
  EXPECT_EQ(prober.probeCount, 0);
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
}

TEST_F(PaletteCustomizationTest, TitlesAndOrderFollowThePaletteWithoutLayingAnythingOut) {
  const Diagram before = diagram;
  const Palette reordered = editedPalette(
      [&](auto& types) {
        typeIn(types, elementType).values.title = "Box";
        std::ranges::reverse(types);
      },
      [&](auto& types) {
        typeIn(types, relationshipType).values.title = "Line";
        std::ranges::rotate(types, types.begin() + 1);
      });

  EXPECT_EQ(customize(reordered), PaletteCustomizationEffect{});
  EXPECT_EQ(asVector(allElementTypeIdentifiers(diagram)), identifiersOf(reordered.elementTypes()));
  EXPECT_EQ(asVector(allRelationshipTypeIdentifiers(diagram)), identifiersOf(reordered.relationshipTypes()));
  EXPECT_EQ(loadElementType(diagram, elementType).title(), std::optional<std::string>("Box"));
  EXPECT_EQ(loadRelationshipType(diagram, relationshipType).title(), std::optional<std::string>("Line"));
  for (const Element& element : before.allElements())
    EXPECT_EQ(diagram.loadElement(element.identifier).geometry, element.geometry);

  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(PaletteCustomizationTest, UnusedTypesAreRemovedAndNewTypesTakeTheirPalettePlace) {
  const ElementTypeIdentifier unused = elementTypeWithShape(diagram, ElementShape::diamond);
  const ElementType added(ElementTypeIdentifier("added"), "Added", ElementTypeAttributes::default_);
  const RelationshipType addedRelationship(RelationshipTypeIdentifier("added-relationship"), std::nullopt,
                                           RelationshipTypeAttributes::default_);
  const Palette changed = editedPalette(
      [&](auto& types) {
        std::erase_if(types, [&](const ElementType& type) { return type.identifier == unused; });
        types.insert(types.begin() + 1, added);
      },
      [&](auto& types) { types.insert(types.begin(), addedRelationship); });
  const Diagram before = diagram;

  EXPECT_EQ(customize(changed), PaletteCustomizationEffect{});
  EXPECT_EQ(asVector(allElementTypeIdentifiers(diagram)), identifiersOf(changed.elementTypes()));
  EXPECT_EQ(asVector(allRelationshipTypeIdentifiers(diagram)), identifiersOf(changed.relationshipTypes()));
  EXPECT_FALSE(containsElementType(diagram, unused));

  // Undo removes the added types again, and brings the removed one back in its place.
  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(PaletteCustomizationTest, RemovingUsedTypesFailsNamingExactlyThoseAndChangesNothing) {
  // "c" moves to the diamond type, which the palette below keeps.
  const ElementTypeIdentifier diamond = elementTypeWithShape(diagram, ElementShape::diamond);
  diagram.data.elements.mutate().at("c").typeIdentifier = diamond;
  const RelationshipTypeIdentifier unusedRelationshipType = palette(diagram).relationshipTypes().back().identifier;
  ASSERT_NE(unusedRelationshipType, relationshipType);
  const Diagram before = diagram;

  struct Case {
    std::string name;
    bool removeElementType;
    bool removeRelationshipType;
    bool removeUnusedRelationshipType;
    ElementTypeIdentifierSet expectedElementTypes;
    RelationshipTypeIdentifierSet expectedRelationshipTypes;
  };
  const std::vector<Case> cases = {
      {"element type used by three elements, unused relationship type", true, false, true, {elementType}, {}},
      {"relationship type used by four relationships", false, true, false, {}, {relationshipType}},
      {"both", true, true, true, {elementType}, {relationshipType}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const Palette removing = editedPalette(
        [&](auto& types) {
          if (testCase.removeElementType)
            std::erase_if(types, [&](const ElementType& type) { return type.identifier == elementType; });
        },
        [&](auto& types) {
          std::erase_if(types, [&](const RelationshipType& type) {
            return (testCase.removeRelationshipType && type.identifier == relationshipType) ||
                   (testCase.removeUnusedRelationshipType && type.identifier == unusedRelationshipType);
          });
        });
    expectThrows([&] { customize(removing); },
                 DiagramError::paletteCustomizationInvalidTypesRemoval(testCase.expectedElementTypes,
                                                                       testCase.expectedRelationshipTypes));
    expectSameDiagram(diagram, before);
  }
}

TEST_F(PaletteCustomizationTest, AShapeChangeLaysOutItsElementsReroutesTheirRelationshipsAndUndoRestoresAll) {
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 16, 10, 2, 1));
  const Diagram before = diagram;
  // The element type change computes the layout one type's new attributes ask for.
  ElementTypeAttributes ellipse = loadElementType(diagram, elementType).attributes();
  ellipse.shape = ElementShape::ellipse;
  LineProber expectationProber;
  const ObjectsGeometryChange expected = computeElementTypeChangeGeometryChange(
      diagram, ellipse, identifiersOfElements(diagram, elementType), expectationProber);
  ASSERT_FALSE(expected.elementIdentifiers().empty());

  const PaletteCustomizationEffect effect = customize(withElementShape(ElementShape::ellipse));

  const ElementIdSet all{"a", "b", "c", "d"};
  EXPECT_EQ(effect.identifiersOfElementsForModifiedTypes, all);
  EXPECT_EQ(effect.identifiersOfAffectedElements, all);
  EXPECT_EQ(effect.identifiersOfRelationshipsForModifiedTypes, RelationshipIdSet{});
  EXPECT_EQ(effect.identifiersOfAffectedRelationships, expected.relationshipIdentifiers());
  EXPECT_EQ(effect.identifiersOfAffectedRelationshipLabels, expected.relationshipLabelIdentifiers());
  for (const auto& [identifier, geometry] : expected.elementIdentifiersToGeometries())
    EXPECT_EQ(diagram.loadElement(identifier).geometry, geometry) << identifier.rawIdentifier();
  for (const auto& [identifier, geometry] : expected.relationshipIdentifiersToGeometries())
    EXPECT_EQ(diagram.loadRelationship(identifier).geometry.route(), geometry.route()) << identifier.rawIdentifier();
  for (const auto& [identifier, geometry] : expected.relationshipLabelIdentifiersToGeometries())
    EXPECT_EQ(diagram.loadRelationshipLabel(identifier).geometry, geometry) << identifier.rawIdentifier();
  EXPECT_NE(diagram.loadElement("b").geometry, before.loadElement("b").geometry);
  EXPECT_NE(diagram.loadRelationship("v").geometry.route(), before.loadRelationship("v").geometry.route());
  EXPECT_EQ(loadElementType(diagram, elementType).attributes().shape, ElementShape::ellipse);
  expectFrameUnionCurrent(diagram);

  // The snapshot holds every element of the type, all their relationships and those labels.
  EXPECT_EQ(backward->geometryChange.elementIdentifiers(), all);
  EXPECT_EQ(backward->geometryChange.relationshipIdentifiers(), (RelationshipIdSet{"r", "s", "u", "v"}));
  EXPECT_EQ(backward->geometryChange.relationshipLabelIdentifiers(), (LabelIdSet{"l", "m", "n"}));
  const PaletteCustomizationEffect undone = undo();
  expectSameDiagram(diagram, before);
  EXPECT_EQ(undone.identifiersOfElementsForModifiedTypes, all);
  EXPECT_EQ(undone.identifiersOfAffectedRelationships, (RelationshipIdSet{"r", "s", "u", "v"}));
}

TEST_F(PaletteCustomizationTest, AColourSchemeChangeNamesItsElementsButWritesNoGeometry) {
  const Diagram before = diagram;
  const PaletteCustomizationEffect effect = customize(editedPalette([&](auto& types) {
    ElementColorScheme& scheme = typeIn(types, elementType).values.attributes.colorScheme;
    scheme = scheme == ElementColorScheme::color1 ? ElementColorScheme::color2 : ElementColorScheme::color1;
  }));
  const ElementIdSet all{"a", "b", "c", "d"};
  EXPECT_EQ(effect, (PaletteCustomizationEffect{all, {}, {}, all, {}, {}}));
  for (const Element& element : before.allElements())
    EXPECT_EQ(diagram.loadElement(element.identifier).geometry, element.geometry);
}

TEST_F(PaletteCustomizationTest, LabelsOfAModifiedRelationshipTypeAreMeasuredAgainAroundTheirCentres) {
  // "m" already has the size its caption measures in bold; "n" measures below the minimum.
  diagram.data.relationshipLabels.mutate().at("m").caption = RelationshipLabelCaption("m");
  diagram.data.relationshipLabels.mutate().at("m").geometry.size = GridSize(3, 1);
  diagram.data.relationshipLabels.mutate().at("n").caption = RelationshipLabelCaption("");
  diagram.data.relationshipLabels.mutate().at("l").caption = RelationshipLabelCaption("fourteen chars");
  diagram.updateObjectFrames(std::vector<Element>{}, std::vector<Relationship>{}, diagram.allRelationshipLabels());
  const Diagram before = diagram;

  const PaletteCustomizationEffect effect = customize(withBoldLabels());

  const RelationshipIdSet all{"r", "s", "u", "v"};
  const LabelIdSet labels{"l", "m", "n"};
  EXPECT_EQ(effect, (PaletteCustomizationEffect{{}, all, labels, {}, all, labels}));
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry,
            RelationshipLabelGeometry(before.loadRelationshipLabel("l").geometry.center, GridSize(12, 2)));
  EXPECT_EQ(diagram.loadRelationshipLabel("n").geometry,
            RelationshipLabelGeometry(before.loadRelationshipLabel("n").geometry.center, GridSize(2, 1)));
  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry, before.loadRelationshipLabel("m").geometry);
  EXPECT_EQ(measurer.askedMaxWidths, std::vector<std::int64_t>(3, 10));
  for (const Relationship& relationship : before.allRelationships())
    EXPECT_EQ(diagram.loadRelationship(relationship.identifier).geometry.route(), relationship.geometry.route());
  expectFrameUnionCurrent(diagram);

  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(PaletteCustomizationTest, ALabelBothMeasuredAgainAndReroutedFollowsItsRouteWithTheNewSize) {
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 16, 10, 2, 1));
  diagram.data.relationshipLabels.mutate().at("m").caption = RelationshipLabelCaption("fourteen chars");
  const Diagram before = diagram;
  // Where re-routing alone takes the labels: the shape change without the label style change.
  Diagram routedOnly = diagram;
  LineProber routedProber;
  customizePalette(routedOnly,
                   CustomizationSpecification::forward(PaletteCustomizationForwardSpecification(withElementShape(ElementShape::ellipse))),
                   routedProber, measurer);
  const SubGridPoint routedCenter = routedOnly.loadRelationshipLabel("m").geometry.center;
  ASSERT_NE(routedCenter, before.loadRelationshipLabel("m").geometry.center);

  customize(editedPalette(
      [&](auto& types) { typeIn(types, elementType).values.attributes.shape = ElementShape::ellipse; },
      [&](auto& types) {
        typeIn(types, relationshipType).values.attributes.labelStyle.fontOptions = ObjectFontOptions::bold;
      }));

  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry, RelationshipLabelGeometry(routedCenter, GridSize(12, 2)));
  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(PaletteCustomizationTest, APaletteNamingATypeTwiceIsRefused) {
  const Diagram before = diagram;
  const Palette twiceElement = editedPalette([&](auto& types) { types.push_back(types.front()); });
  const Palette twiceRelationship = editedPalette({}, [&](auto& types) { types.push_back(types.front()); });
  expectThrows([&] { customize(twiceElement); }, DiagramError::elementTypeAlreadyExists(twiceElement.elementTypes().front().identifier));
  expectThrows([&] { customize(twiceRelationship); },
               DiagramError::relationshipTypeAlreadyExists(twiceRelationship.relationshipTypes().front().identifier));
  expectSameDiagram(diagram, before);
}

TEST_F(PaletteCustomizationTest, ABackwardSpecificationNamingAMissingObjectChangesNothing) {
  const Diagram before = diagram;
  const PaletteCustomizationBackwardSpecification broken{
      withElementShape(ElementShape::diamond),
      ObjectsGeometryChange({{"a", elementGeometry(0, 0, 20, 20, 2, 3)}},
                            {{"gone", RelationshipGeometry(diagram.loadRelationship("r").geometry)}}, {})};
  expectThrows([&] { customizePalette(diagram, CustomizationSpecification::backward(broken), prober, measurer); },
               DiagramError::relationshipMissing(RelationshipId("gone")));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
