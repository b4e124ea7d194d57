#include "plexa_model/operations/SubDiagramInsertion.h"

#include <functional>

#include <gtest/gtest.h>

#include "operations/SubDiagramTestSupport.h"
#include "plexa_model/diagram/DiagramIdentifierSubstitution.h"
#include "plexa_model/operations/GeometryTransformation.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/SubDiagramExtraction.h"

namespace plexa_model {
namespace {

using namespace operationstest;
using Strings = std::vector<std::string>;
using ElementTypeIds = std::unordered_set<toolwerk::IdentifierOf<ElementType>>;
using RelationshipTypeIds = std::unordered_set<toolwerk::IdentifierOf<RelationshipType>>;
using Compatibility = SubDiagramInsertionTypesCompatibility;

const SubDiagramSelection everything{{"a", "b", "c"}, {"r1", "r2", "r3"}};

// What a paste inserts: the selection's sub-diagram with fresh object identifiers ("p-" before the
// source's), moved away from where it was copied.
SubDiagramInsertionSpecification pasted(const Diagram& source, const SubDiagramSelection& selection) {
  const Diagram content = subDiagram(source, selection, SubDiagramTypesInclusionRule::usedOnly);
  return SubDiagramInsertionSpecification(transformingGeometry(
      substitutingObjectIdentifiers(content, prefixing("p-")), DiagramGeometryTransformation::translateBy({3, 2})));
}

const ElementType& sourceElementType(const char* identifier) {
  static const DiagramParts parts = subDiagramSourceParts();
  for (const ElementType& type : parts.elementTypes)
    if (type.identifier == toolwerk::IdentifierOf<ElementType>(identifier)) return type;
  throw std::logic_error(identifier);
}

const RelationshipType& sourceRelationshipType(const char* identifier) {
  static const DiagramParts parts = subDiagramSourceParts();
  for (const RelationshipType& type : parts.relationshipTypes)
    if (type.identifier == toolwerk::IdentifierOf<RelationshipType>(identifier)) return type;
  throw std::logic_error(identifier);
}

TEST(SubDiagramInsertionTest, PastingIntoTheDocumentItCameFromAddsOnlyObjectsAndUndoTakesThemOut) {
  Diagram diagram = subDiagramSource();
  const Diagram before = diagram;
  const SubDiagramInsertionSpecification paste = pasted(diagram, SubDiagramSelection{{"a", "b"}, {"r1", "r3"}});

  EXPECT_EQ(checkTypesCompatibilityForInsertion(diagram, paste.subDiagram), Compatibility::compatible());
  const SubDiagramRemovalSpecification removal = computeSubDiagramRemovalSpecification(diagram, paste);
  EXPECT_EQ(removal, (SubDiagramRemovalSpecification{{}, {}, {"p-a", "p-b"}, {"p-r1", "p-r3"}}));

  const SubDiagramInsertionEffect inserted = insertSubDiagram(diagram, paste);
  EXPECT_EQ(inserted, (SubDiagramInsertionEffect{{}, {}, {"p-a", "p-b"}, {"p-r1", "p-r3"}, {"p-l1"}}));
  // Above everything already there, in the content's order.
  EXPECT_EQ(keysInOrder(diagram.data.elements), (Strings{"c", "a", "b", "p-a", "p-b"}));
  EXPECT_EQ(keysInOrder(diagram.data.relationships), (Strings{"r1", "r2", "r3", "p-r1", "p-r3"}));
  EXPECT_EQ(keysInOrder(diagram.data.relationshipLabels), (Strings{"l1", "p-l1"}));
  EXPECT_EQ(keysInOrder(diagram.data.elementTypes), keysInOrder(before.data.elementTypes));
  EXPECT_EQ(diagram.loadElement("p-a").geometry.frame, GridRect(3, 2, 4, 2));
  EXPECT_EQ(diagram.loadAttachment("p-r1s").elementIdentifier, ElementId("p-a"));
  expectConsistent(diagram);

  const SubDiagramRemovalEffect removed = removeSubDiagram(diagram, removal);
  EXPECT_EQ(removed, (SubDiagramRemovalEffect{{}, {}, {"p-a", "p-b"}, {"p-r1", "p-r3"}, {"p-l1"}}));
  expectSameDiagram(diagram, before);

  // Redo inserts the same identifiers again.
  EXPECT_EQ(insertSubDiagram(diagram, paste), inserted);
  expectConsistent(diagram);
}

TEST(SubDiagramInsertionTest, TypesTheDocumentLacksAreAppendedAndTakenOutAgainByUndo) {
  // Holds et1 as the source does, lacks et2 and rt1, and has types and an element of its own.
  Diagram diagram = DiagramBuilder(Palette({ElementType("own", "Own", ElementTypeAttributes::default_),
                                            sourceElementType("et1")},
                                           {sourceRelationshipType("rt2")}))
                        .element("t", GridRect(40, 40, 4, 2))
                        .build();
  const Diagram before = diagram;
  const SubDiagramInsertionSpecification paste = pasted(subDiagramSource(), everything);

  const SubDiagramRemovalSpecification removal = computeSubDiagramRemovalSpecification(diagram, paste);
  EXPECT_EQ(removal.elementTypeIdentifiers, ElementTypeIds{"et2"});
  EXPECT_EQ(removal.relationshipTypeIdentifiers, RelationshipTypeIds{"rt1"});

  const SubDiagramInsertionEffect inserted = insertSubDiagram(diagram, paste);
  EXPECT_EQ(inserted.elementTypeIdentifiers, ElementTypeIds{"et2"});
  EXPECT_EQ(inserted.relationshipTypeIdentifiers, RelationshipTypeIds{"rt1"});
  EXPECT_EQ(keysInOrder(diagram.data.elementTypes), (Strings{"own", "et1", "et2"}));
  EXPECT_EQ(keysInOrder(diagram.data.relationshipTypes), (Strings{"rt2", "rt1"}));
  EXPECT_EQ(diagram.data.elementTypes->at("et2"), sourceElementType("et2"));
  EXPECT_EQ(keysInOrder(diagram.data.elements), (Strings{"t", "p-c", "p-a", "p-b"}));
  expectConsistent(diagram);

  const SubDiagramRemovalEffect removed = removeSubDiagram(diagram, removal);
  EXPECT_EQ(removed.elementTypeIdentifiers, ElementTypeIds{"et2"});
  EXPECT_EQ(removed.relationshipTypeIdentifiers, RelationshipTypeIds{"rt1"});
  EXPECT_EQ(removed.elementIdentifiers, (ElementIdSet{"p-a", "p-b", "p-c"}));
  EXPECT_EQ(removed.relationshipLabelIdentifiers, LabelIdSet{"p-l1"});
  expectSameDiagram(diagram, before);
}

TEST(SubDiagramInsertionTest, DifferingValuesOfASharedTypeRefuseThePasteWithNothingChanged) {
  ElementType untitled = sourceElementType("et1");
  untitled.values.title = std::nullopt;
  ElementType recoloured = sourceElementType("et1");
  recoloured.values.attributes.colorScheme = ElementColorScheme::color3;
  RelationshipType dotted = sourceRelationshipType("rt1");
  dotted.values.attributes.lineStyle = RelationshipLineStyle::dotted;
  RelationshipType boldLabels = sourceRelationshipType("rt1");
  boldLabels.values.attributes.labelStyle.fontOptions.formSymmetricDifference(ObjectFontOptions::bold);

  struct Case {
    const char* name;
    ElementType elementType;
    RelationshipType relationshipType;
    ElementTypeIds incompatibleElementTypes;
    RelationshipTypeIds incompatibleRelationshipTypes;
  };
  const Case cases[] = {
      {"a title absent on one side", untitled, sourceRelationshipType("rt1"), {"et1"}, {}},
      {"another colour scheme", recoloured, sourceRelationshipType("rt1"), {"et1"}, {}},
      // Pasted relationships would otherwise take this document's look without a word.
      {"another line style only", sourceElementType("et1"), dotted, {}, {"rt1"}},
      {"another label font only", sourceElementType("et1"), boldLabels, {}, {"rt1"}},
      {"both kinds", recoloured, dotted, {"et1"}, {"rt1"}},
  };
  const SubDiagramInsertionSpecification paste = pasted(subDiagramSource(), everything);
  for (const Case& c : cases) {
    // Lacks et2 and rt2, which a refused paste must not leave behind.
    Diagram diagram = DiagramBuilder(Palette({c.elementType}, {c.relationshipType})).element("t", GridRect(0, 0, 4, 2)).build();
    const Diagram before = diagram;
    EXPECT_EQ(checkTypesCompatibilityForInsertion(diagram, paste.subDiagram),
              Compatibility::incompatible(c.incompatibleElementTypes, c.incompatibleRelationshipTypes))
        << c.name;
    expectThrows([&] { insertSubDiagram(diagram, paste); },
                 DiagramError::subDiagramInsertionIncompatibleTypes(c.incompatibleElementTypes,
                                                                    c.incompatibleRelationshipTypes));
    expectSameDiagram(diagram, before);
  }
}

TEST(SubDiagramInsertionTest, ContentThatCannotGoInIsRefusedBeforeTheFirstChange) {
  auto renameAttachment = [](DiagramParts& parts, const AttachmentId& from, const AttachmentId& to) {
    for (Attachment& attachment : parts.attachments)
      if (attachment.identifier == from) attachment.identifier = to;
    for (Relationship& relationship : parts.relationships) {
      if (relationship.sourceAttachmentIdentifier == from) relationship.sourceAttachmentIdentifier = to;
      if (relationship.targetAttachmentIdentifier == from) relationship.targetAttachmentIdentifier = to;
    }
    for (Element& element : parts.elements)
      if (element.attachmentIdentifiers.erase(from) > 0) element.attachmentIdentifiers.insert(to);
  };
  // Content a document could never hold is refused with what is wrong with it.
  auto invalid = [](const char* message) { return DiagramError::subDiagramInsertionInconsistentContent(message); };

  struct Case {
    const char* name;
    std::function<void(DiagramParts&)> damageContent;
    std::function<void(DiagramBuilder&)> growDocument;
    DiagramError expected;
  };
  const Case cases[] = {
      {"an element identifier in use", [](DiagramParts&) {},
       [](DiagramBuilder& document) { document.element("b", GridRect(0, 0, 4, 2)); }, DiagramError::elementAlreadyExists("b")},
      {"a relationship identifier in use", [](DiagramParts&) {},
       [](DiagramBuilder& document) { document.relationship("r2", "t", "t"); }, DiagramError::relationshipAlreadyExists("r2")},
      {"a label identifier in use", [](DiagramParts&) {},
       [](DiagramBuilder& document) { document.relationship("q", "t", "t").label("l1", "q", SubGridPoint(0, 0)); },
       DiagramError::relationshipLabelAlreadyExists("l1")},
      {"an attachment identifier in use", [&](DiagramParts& content) { renameAttachment(content, "r1s", "q.source"); },
       [](DiagramBuilder& document) { document.relationship("q", "t", "t"); },
       DiagramError::attachmentAlreadyExists("q.source")},
      {"one attachment at both ends",
       [&](DiagramParts& content) {
         renameAttachment(content, "r3t", "r3s");
         std::erase_if(content.attachments, [](const Attachment& attachment) {
           return attachment.identifier == AttachmentId("r3s") && attachment.kind.anchor().has_value();
         });
       },
       [](DiagramBuilder&) {}, DiagramError::attachmentAlreadyExists("r3s")},
      {"a route off its element",
       [](DiagramParts& content) { content.elements[2].geometry.frame = GridRect(11, 4, 4, 2); },
       [](DiagramBuilder&) {}, invalid("A route does not meet the element at its end: r3")},
      {"a coordinate out of range",
       [](DiagramParts& content) { content.relationshipLabels[0].geometry.center = SubGridPoint(std::int64_t{1} << 40, 2); },
       [](DiagramBuilder&) {}, invalid("A coordinate or size lies outside the supported range in l1")},
      {"a negative size",
       [](DiagramParts& content) { content.relationshipLabels[0].geometry.size = GridSize(-2, 1); },
       [](DiagramBuilder&) {}, invalid("A negative size was found in l1")},
      {"an element type the content does not carry",
       [](DiagramParts& content) { content.elements[0].typeIdentifier = "own"; }, [](DiagramBuilder&) {},
       invalid("An element's type is missing: own")},
      {"a label its relationship does not list",
       [](DiagramParts& content) { content.relationships[0].labelPositionsToIdentifiers.clear(); },
       [](DiagramBuilder&) {}, invalid("A label is not held by the relationship it names: l1")},
  };
  for (const Case& c : cases) {
    DiagramParts parts = subDiagramSourceParts();
    c.damageContent(parts);
    // The storage alone: frames of damaged content may not even be computable.
    Diagram content(Palette::empty());
    content.data = parts.data();
    const SubDiagramInsertionSpecification paste(std::move(content));
    // Holds et1 and rt1 as the content does and lacks et2 and rt2: a paste that got as far as its
    // types would leave them here.
    DiagramBuilder document(Palette({sourceElementType("et1"), ElementType("own", "Own", ElementTypeAttributes::default_)},
                                    {sourceRelationshipType("rt1")}));
    document.element("t", GridRect(50, 50, 4, 2));
    c.growDocument(document);
    Diagram diagram = document.build();
    const Diagram before = diagram;
    // Paste is offered only for content that would go in, whatever the identifiers.
    if (const auto* inconsistent = c.expected.getIf<DiagramError::SubDiagramInsertionInconsistentContent>()) {
      EXPECT_EQ(checkTypesCompatibilityForInsertion(diagram, paste.subDiagram),
                Compatibility::inconsistentContent(inconsistent->message))
          << c.name;
    }
    expectThrows([&] { insertSubDiagram(diagram, paste); }, c.expected);
    expectSameDiagram(diagram, before);
  }
}

TEST(SubDiagramInsertionTest, TheCheckReportsDifferingTypesBeforeInconsistentContent) {
  DiagramParts parts = subDiagramSourceParts();
  parts.relationshipLabels[0].geometry.size = GridSize(-2, 1);
  Diagram content(Palette::empty());
  content.data = parts.data();
  ElementType recoloured = sourceElementType("et1");
  recoloured.values.attributes.colorScheme = ElementColorScheme::color3;
  const Diagram differing = DiagramBuilder(Palette({recoloured}, {})).build();
  EXPECT_EQ(checkTypesCompatibilityForInsertion(differing, content), Compatibility::incompatible({"et1"}, {}));
  const Diagram agreeing = DiagramBuilder(Palette({sourceElementType("et1")}, {})).build();
  EXPECT_EQ(checkTypesCompatibilityForInsertion(agreeing, content),
            Compatibility::inconsistentContent("A negative size was found in l1"));
}

TEST(SubDiagramInsertionTest, RemovalTakesObjectsStillOfARemovedTypeAndFailsWithoutChange) {
  Diagram diagram = DiagramBuilder(Palette({sourceElementType("et1")}, {sourceRelationshipType("rt1")}))
                        .element("t", GridRect(50, 50, 4, 2))
                        .build();
  const Diagram before = diagram;
  const SubDiagramInsertionSpecification paste = pasted(subDiagramSource(), everything);
  const SubDiagramRemovalSpecification removal = computeSubDiagramRemovalSpecification(diagram, paste);
  insertSubDiagram(diagram, paste);

  // A removal naming an element that is not there changes nothing, types included.
  Diagram pastedInto = diagram;
  SubDiagramRemovalSpecification wrong = removal;
  wrong.elementIdentifiers.insert("gone");
  expectThrows([&] { removeSubDiagram(pastedInto, wrong); }, DiagramError::elementMissing("gone"));
  expectSameDiagram(pastedInto, diagram);

  // Objects made of a pasted type since go with the type.
  Element extra = diagram.loadElement("p-c");
  extra.identifier = "extra";
  extra.attachmentIdentifiers.clear();
  insertObjects(diagram, ObjectsInsertionSpecification{{ElementInsertionSpecification(extra, InsertionMode::append())}, {}, {}});
  const SubDiagramRemovalEffect removed = removeSubDiagram(diagram, removal);
  EXPECT_EQ(removed.elementTypeIdentifiers, ElementTypeIds{"et2"});
  EXPECT_EQ(removed.relationshipTypeIdentifiers, RelationshipTypeIds{"rt2"});
  EXPECT_EQ(removed.elementIdentifiers, (ElementIdSet{"p-a", "p-b", "p-c", "extra"}));
  EXPECT_EQ(removed.relationshipIdentifiers, (RelationshipIdSet{"p-r1", "p-r2", "p-r3"}));
  expectSameDiagram(diagram, before);
}

TEST(SubDiagramInsertionTest, CompatibilityDebugTextNamesTheCase) {
  EXPECT_EQ(Compatibility::compatible().debugDescription(), "SubDiagramInsertionTypesCompatibility.compatible");
  EXPECT_EQ(Compatibility::incompatible({"et1"}, {}).debugDescription(),
            "SubDiagramInsertionTypesCompatibility.incompatible(elementTypeIdentifiers=[et1], "
            "relationshipTypeIdentifiers=[])");
  EXPECT_EQ(Compatibility::inconsistentContent("A negative size was found in l1").debugDescription(),
            "SubDiagramInsertionTypesCompatibility.inconsistentContent(message=A negative size was found in l1)");
  EXPECT_EQ(DiagramError::subDiagramInsertionInconsistentContent("A negative size was found in l1").debugDescription(),
            "DiagramError.subDiagramInsertionInconsistentContent(message=A negative size was found in l1)");
}

}  // namespace
}  // namespace plexa_model
