#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/types/ObjectType.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;
using F = ObjectFontOptions;

static_assert(ObjectTypeLeafProtocol<ElementType>);
static_assert(ObjectTypeLeafProtocol<RelationshipType>);
static_assert(toolwerk::IdentifierProtocol<ObjectTypeIdentifier>);

const ElementTypeAttributes leftDiamond{ElementShape::diamond, ElementColorScheme::color3,
                                        {F::bold, ElementCaptionAlignment::left}};

TEST(ObjectTypeKind, ConvertsToAndFromObjectKind) {
  EXPECT_EQ(objectKind(ObjectTypeKind::elementType), ObjectKind::element);
  EXPECT_EQ(objectKind(ObjectTypeKind::relationshipType), ObjectKind::relationship);
  for (ObjectKind kind : allObjectKinds) EXPECT_EQ(objectKind(typeKind(kind)), kind);
  EXPECT_EQ(typeKind(ObjectKind::relationship), ObjectTypeKind::relationshipType);
  EXPECT_EQ(ElementType::kind, ObjectTypeKind::elementType);
  EXPECT_EQ(RelationshipType::kind, ObjectTypeKind::relationshipType);
}

TEST(ElementType, TitleAbsentOrEmptyRoundTripsAsItIs) {
  ElementType untitled("t1", ElementTypeValues(leftDiamond));
  EXPECT_EQ(untitled.title(), std::nullopt);
  Record untitledRecord = untitled.makeRecord();
  EXPECT_EQ(untitledRecord, (Record{{"id", "t1"}, {"attributes", leftDiamond}}));
  EXPECT_EQ(ElementType::fromRecord(untitledRecord), untitled);
  EXPECT_EQ(ElementType::fromRecord(untitledRecord).title(), std::nullopt);

  ElementType emptyTitle("t2", std::string(), leftDiamond);
  Record emptyTitleRecord = emptyTitle.makeRecord();
  EXPECT_EQ(emptyTitleRecord.get("title"), Record::string(""));
  EXPECT_EQ(ElementType::fromRecord(emptyTitleRecord).title(), std::string());
  EXPECT_NE(ElementType::fromRecord(emptyTitleRecord), untitled);
}

TEST(ObjectTypes, RecordsRoundTripAndRefuseMalformedInput) {
  RelationshipType relationshipType("r1", "Flow",
                                    {RelationshipLineStyle::dashed, RelationshipHeadKind::none,
                                     RelationshipHeadKind::arrowOpen, {F::italic}});
  EXPECT_EQ(RelationshipType::fromRecord(relationshipType.makeRecord()), relationshipType);

  Record valid = ElementType("t", "Process", leftDiamond).makeRecord();
  EXPECT_EQ(decodingErrorReading<ElementType>(withEntry(valid, "id", std::nullopt)), RecordDecodingError::keyNotFound("id"));
  EXPECT_EQ(decodingErrorReading<ElementType>(withEntry(valid, "attributes", std::nullopt)),
            RecordDecodingError::keyNotFound("attributes"));
  EXPECT_EQ(decodingErrorReading<ElementType>(withEntry(valid, "title", Record::int_(1))),
            RecordDecodingError::typeMismatch(records::RecordType::string, records::RecordType::int_));
  EXPECT_TRUE(decodingErrorReading<RelationshipType>(withEntry(relationshipType.makeRecord(), "attributes", valid))
                  .has_value());
}

TEST(ElementType, SizingStepOfEveryShapeIsTwo) {
  for (ElementShape shape : {ElementShape::rect, ElementShape::ellipse, ElementShape::diamond, ElementShape::block}) {
    ElementType type("t", std::nullopt, {shape, ElementColorScheme::color0, {}});
    EXPECT_EQ(type.sizingStep(), 2) << toString(shape);
  }
}

TEST(ObjectTypeValues, ApplyingSlices) {
  ElementTypeValues values("Name", leftDiamond);
  // A title slice leaves the attributes as they are, even when they break the editing rules.
  ElementTypeValues retitled = values.applying(ElementTypeValues::Slice::title("Other"));
  EXPECT_EQ(retitled, ElementTypeValues("Other", leftDiamond));
  EXPECT_EQ(values.applying(ElementTypeValues::Slice::title(std::nullopt)).title, std::nullopt);
  ElementTypeValues reattributed = values.applying(ElementTypeValues::Slice::attributes(ElementTypeAttributes::default_));
  EXPECT_EQ(reattributed, ElementTypeValues("Name", ElementTypeAttributes::default_));

  values.apply(ElementTypeValues::Slice::title("Changed"));
  EXPECT_EQ(values.title, "Changed");
  EXPECT_EQ(values.attributes, leftDiamond);

  EXPECT_EQ(ElementTypeValues::default_(), ElementTypeValues(std::nullopt, ElementTypeAttributes::default_));
  EXPECT_EQ(RelationshipTypeValues::default_().attributes, RelationshipTypeAttributes::default_);
}

TEST(ObjectTypeLeaf, WritesKeepTheIdentifier) {
  ElementType type("t", "A", ElementTypeAttributes::default_);
  type.setTitle("B");
  type.setAttributes(leftDiamond);
  EXPECT_EQ(type.identifier, ElementType::Identifier("t"));
  EXPECT_EQ(type.values, ElementTypeValues("B", leftDiamond));
}

TEST(ObjectTypeIdentifier, KindsStayApart) {
  ObjectTypeIdentifier element = ObjectTypeIdentifier::elementType(ElementType::Identifier("x"));
  ObjectTypeIdentifier relationship = ObjectTypeIdentifier::relationshipType(RelationshipType::Identifier("x"));
  EXPECT_NE(element, relationship);
  EXPECT_NE(std::hash<ObjectTypeIdentifier>{}(element), std::hash<ObjectTypeIdentifier>{}(relationship));
  std::unordered_set<ObjectTypeIdentifier> identifiers = {element, relationship};
  EXPECT_EQ(identifiers.size(), 2u);

  EXPECT_EQ(ObjectTypeIdentifier(RawObjectTypeIdentifier::relationshipType("x")), relationship);
  EXPECT_EQ(element.rawIdentifier(), RawObjectTypeIdentifier::elementType("x"));
  EXPECT_EQ(relationship.kind(), ObjectTypeKind::relationshipType);
}

TEST(ObjectTypeScoped, UnscopedSetsAndLists) {
  using Sets = ObjectTypeScoped<std::unordered_set<ElementType::Identifier>, std::unordered_set<RelationshipType::Identifier>>;
  EXPECT_TRUE(unscoped(Sets::elementType({})).empty());
  EXPECT_EQ(unscoped(Sets::relationshipType({"a", "b"})),
            (std::unordered_set<ObjectTypeIdentifier>{ObjectTypeIdentifier::relationshipType(RelationshipType::Identifier("a")),
                                                      ObjectTypeIdentifier::relationshipType(RelationshipType::Identifier("b"))}));

  using Lists = ObjectTypeScoped<std::vector<ElementType::Identifier>, std::vector<RelationshipType::Identifier>>;
  EXPECT_EQ(unscoped(Lists::elementType({"b", "a"})),
            (std::vector<ObjectTypeIdentifier>{ObjectTypeIdentifier::elementType(ElementType::Identifier("b")),
                                               ObjectTypeIdentifier::elementType(ElementType::Identifier("a"))}));
}

TEST(KindErasedTypes, MatchTheirCase) {
  ObjectTypeValues elementDefaults = ObjectTypeValues::defaultForKind(ObjectTypeKind::elementType);
  EXPECT_TRUE(elementDefaults.isElementType());
  EXPECT_EQ(elementDefaults.title(), std::nullopt);
  EXPECT_EQ(elementDefaults.attributes(), ObjectTypeAttributes::elementType(ElementTypeAttributes::default_));
  ObjectTypeValues relationshipDefaults = ObjectTypeValues::defaultForKind(ObjectTypeKind::relationshipType);
  EXPECT_EQ(relationshipDefaults.relationshipTypeValue(), RelationshipTypeValues());
  EXPECT_NE(ObjectTypeAttributes::defaultForKind(ObjectTypeKind::elementType),
            ObjectTypeAttributes::defaultForKind(ObjectTypeKind::relationshipType));

  ObjectTypeValues titled("T", ObjectTypeAttributes::elementType(leftDiamond));
  EXPECT_EQ(titled.elementTypeValue(), ElementTypeValues("T", leftDiamond));

  using Slice = ObjectTypeValuesSlice<ObjectTypeAttributes>;
  EXPECT_EQ(titled.applying(Slice::title(std::nullopt)), ObjectTypeValues::elementType(ElementTypeValues(leftDiamond)));
  // Attributes of the other kind give values of that kind, keeping the title.
  ObjectTypeValues switched =
      titled.applying(Slice::attributes(ObjectTypeAttributes::relationshipType(RelationshipTypeAttributes::default_)));
  EXPECT_EQ(switched, ObjectTypeValues::relationshipType(RelationshipTypeValues("T", RelationshipTypeAttributes::default_)));
  titled.apply(Slice::title("U"));
  EXPECT_EQ(titled.title(), "U");

  ObjectType type = ObjectType::relationshipType(RelationshipType("r", "Link", RelationshipTypeAttributes::default_));
  EXPECT_EQ(type.kind(), ObjectTypeKind::relationshipType);
  EXPECT_EQ(type.identifier(), ObjectTypeIdentifier::relationshipType(RelationshipType::Identifier("r")));
  EXPECT_EQ(type.title(), "Link");
  EXPECT_EQ(type.values(), ObjectTypeValues::relationshipType(RelationshipTypeValues("Link", RelationshipTypeAttributes::default_)));
  EXPECT_EQ(type.attributes(), ObjectTypeAttributes::relationshipType(RelationshipTypeAttributes::default_));
}

}  // namespace
}  // namespace plexa_model
