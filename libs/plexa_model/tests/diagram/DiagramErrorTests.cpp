#include <gtest/gtest.h>

#include "plexa_model/diagram/DiagramError.h"

namespace plexa_model {
namespace {

TEST(DiagramError, EqualityGoesByCaseAndPayload) {
  using E = DiagramError;
  EXPECT_EQ(E::elementMissing(E::ElementIdentifier("a")), E::elementMissing(E::ElementIdentifier("a")));
  EXPECT_NE(E::elementMissing(E::ElementIdentifier("a")), E::elementMissing(E::ElementIdentifier("b")));
  EXPECT_NE(E::elementMissing(E::ElementIdentifier("a")), E::relationshipMissing(E::RelationshipIdentifier("a")));
  EXPECT_NE(E::elementMissingAtIndex(1), E::elementInsertionAtInvalidIndex(1));
  EXPECT_EQ(E::orderChangeFailure(), E::orderChangeFailure());
  EXPECT_EQ(E::relationshipLabelAlreadyPresentAtPosition(E::RelationshipIdentifier("r"), RelationshipLabelPosition::body),
            E::relationshipLabelAlreadyPresentAtPosition(E::RelationshipIdentifier("r"), RelationshipLabelPosition::body));
  EXPECT_NE(E::relationshipLabelAlreadyPresentAtPosition(E::RelationshipIdentifier("r"), RelationshipLabelPosition::body),
            E::relationshipLabelAlreadyPresentAtPosition(E::RelationshipIdentifier("s"), RelationshipLabelPosition::body));
}

TEST(DiagramError, SetsCompareAsSets) {
  using E = DiagramError;
  E first = E::paletteCustomizationInvalidTypesRemoval({"a", "b", "c"}, {"r"});
  E reordered = E::paletteCustomizationInvalidTypesRemoval({"c", "a", "b"}, {"r"});
  EXPECT_EQ(first, reordered);
  EXPECT_NE(first, E::paletteCustomizationInvalidTypesRemoval({"a", "b"}, {"r"}));
  EXPECT_NE(first, E::subDiagramInsertionIncompatibleTypes({"a", "b", "c"}, {"r"}));
}

TEST(DiagramError, CaseNumbersFollowDeclarationOrder) {
  using E = DiagramError;
  struct Case {
    E error;
    std::size_t number;
    std::string_view name;
  };
  const std::vector<Case> cases = {
      {E::paletteCustomizationInvalidTypesRemoval({}, {}), 0, "paletteCustomizationInvalidTypesRemoval"},
      {E::elementTypeMissing("t"), 3, "elementTypeMissing"},
      {E::relationshipTypeInsertionAtInvalidIndex(-1), 7, "relationshipTypeInsertionAtInvalidIndex"},
      {E::elementMissing("e"), 9, "elementMissing"},
      {E::attachmentMissing("a"), 17, "attachmentMissing"},
      {E::relationshipLabelAlreadyPresentAtPosition("r", RelationshipLabelPosition::body), 19,
       "relationshipLabelAlreadyPresentAtPosition"},
      {E::orderChangeFailure(), 23, "orderChangeFailure"},
      {E::subDiagramInsertionInconsistentContent("m"), 24, "subDiagramInsertionInconsistentContent"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.caseNumber(), c.number);
    EXPECT_EQ(c.error.caseName(), c.name);
  }
}

TEST(DiagramError, CarriesWhatCausedIt) {
  using E = DiagramError;
  E error = E::relationshipMissingAtIndex(3);
  ASSERT_TRUE(error.is<E::RelationshipMissingAtIndex>());
  EXPECT_EQ(error.as<E::RelationshipMissingAtIndex>().index, 3);
  EXPECT_EQ(error.getIf<E::ElementMissingAtIndex>(), nullptr);
  EXPECT_EQ(E::elementMissing("e7").debugDescription(), "DiagramError.elementMissing(e7)");
  EXPECT_EQ(E::orderChangeFailure().debugDescription(), "DiagramError.orderChangeFailure");
  EXPECT_EQ(E::relationshipLabelAlreadyPresentAtPosition("r", RelationshipLabelPosition::body).debugDescription(),
            "DiagramError.relationshipLabelAlreadyPresentAtPosition(relationshipIdentifier=r, position=body)");
}

}  // namespace
}  // namespace plexa_model
