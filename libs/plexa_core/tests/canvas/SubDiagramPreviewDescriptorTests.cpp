#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SubDiagramPreviewTestSupport.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/DiagramGeometryTransformation.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/GeometryTransformation.h"

namespace plexa_core {
namespace {

using plexa_model::Diagram;
using plexa_model::GridVector;
using sub_diagram_preview_test::subDiagramPreviewTestDiagram;

struct SubDiagramDescriptorTestRun {
  std::shared_ptr<test_support::RecordingErrorCapturer> capturer = std::make_shared<test_support::RecordingErrorCapturer>();

  SubDiagramPreviewDescriptor run(const Diagram& subDiagram, GridVector delta) const {
    return SubDiagramPreviewDescriptor::canvasDuplication(subDiagram, delta, "Add text", ErrorContext(capturer));
  }
};

std::vector<std::string> subDiagramDescriptorTestKeys(const auto& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key.rawIdentifier());
  return keys;
}

// The end as the unmoved sub-diagram attaches it.
void expectSubDiagramDescriptorTestEnd(const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& actual,
                                       const Diagram& subDiagram, const char* relationship, plexa_model::RelationshipEnd end) {
  const auto expected = plexa_model::computeInteractiveAnchorAttachmentDescriptor(
      subDiagram, plexa_model::RelationshipEndPointer(Diagram::RelationshipIdentifier(relationship), end),
      plexa_model::ObjectsGeometryChange::empty());
  ASSERT_TRUE(actual.isAttached());
  const auto& attached = actual.as<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>();
  EXPECT_EQ(attached.interactiveAnchor, expected.interactiveAnchor);
  EXPECT_EQ(attached.elementGeometry, expected.elementGeometry);
  EXPECT_EQ(attached.elementShape, expected.elementShape);
}

TEST(SubDiagramPreviewDescriptor, EntriesCarryTheMovedGeometriesAndTheUnmovedAttachments) {
  const Diagram subDiagram = subDiagramPreviewTestDiagram();
  for (const GridVector delta : {GridVector(0, 0), GridVector(3, -2)}) {
    SCOPED_TRACE(std::to_string(delta.dx.value) + ", " + std::to_string(delta.dy.value));
    const SubDiagramDescriptorTestRun test;
    const SubDiagramPreviewDescriptor descriptor = test.run(subDiagram, delta);
    EXPECT_TRUE(test.capturer->errors().empty());
    const Diagram moved =
        plexa_model::transformingGeometry(subDiagram, plexa_model::DiagramGeometryTransformation::translateBy(delta));

    EXPECT_EQ(subDiagramDescriptorTestKeys(descriptor.elementPreviewDescriptors),
              (std::vector<std::string>{"e0", "e1", "e2"}));
    for (const auto& [identifier, entry] : descriptor.elementPreviewDescriptors) {
      SCOPED_TRACE(identifier.rawIdentifier());
      const auto* duplication = entry.getIf<ElementTypedPreviewDescriptor::CanvasDragDuplication>();
      ASSERT_NE(duplication, nullptr);
      const auto* existing =
          duplication->geometrySpecification.getIf<ElementTypedPreviewDuplicationGeometrySpecification::Existing>();
      ASSERT_NE(existing, nullptr);
      const plexa_model::Element& element = subDiagram.loadElement(identifier);
      EXPECT_EQ(existing->geometry, moved.loadElement(identifier).geometry);
      if (delta == GridVector(0, 0)) {
        EXPECT_EQ(existing->geometry, element.geometry);
      } else {
        EXPECT_NE(existing->geometry, element.geometry);
      }
      EXPECT_EQ(duplication->typeAttributes,
                plexa_model::loadElementType(subDiagram, element.typeIdentifier).attributes());
      EXPECT_EQ(duplication->caption, element.caption);
      EXPECT_EQ(duplication->captionPlaceholderString, "Add text");
    }

    EXPECT_EQ(subDiagramDescriptorTestKeys(descriptor.relationshipPreviewDescriptors),
              (std::vector<std::string>{"r0", "r1"}));
    for (const auto& [identifier, entry] : descriptor.relationshipPreviewDescriptors) {
      SCOPED_TRACE(identifier.rawIdentifier());
      const plexa_model::Relationship& relationship = subDiagram.loadRelationship(identifier);
      EXPECT_EQ(entry.kind, RelationshipTypedPreviewKind::canvasDragDuplication);
      EXPECT_EQ(entry.geometry.route(), moved.loadRelationship(identifier).geometry.route());
      EXPECT_EQ(entry.geometry.route() == relationship.geometry.route(), delta == GridVector(0, 0));
      EXPECT_EQ(entry.typeAttributes,
                plexa_model::loadRelationshipType(subDiagram, relationship.typeIdentifier).attributes());
      expectSubDiagramDescriptorTestEnd(entry.sourceAttachmentDescriptor, subDiagram, identifier.rawIdentifier().c_str(),
                                        plexa_model::RelationshipEnd::source);
      expectSubDiagramDescriptorTestEnd(entry.targetAttachmentDescriptor, subDiagram, identifier.rawIdentifier().c_str(),
                                        plexa_model::RelationshipEnd::target);
    }
    // The label travels with its relationship, as a duplicate at its moved place.
    const auto& r0 = descriptor.relationshipPreviewDescriptors.at(Diagram::RelationshipIdentifier("r0"));
    ASSERT_TRUE(r0.labelPreviewDescriptor.has_value());
    const auto* label = r0.labelPreviewDescriptor->getIf<RelationshipLabelPreviewDescriptor::Duplication>();
    ASSERT_NE(label, nullptr);
    const plexa_model::RelationshipLabel& movedLabel = moved.loadRelationshipLabel(Diagram::RelationshipLabelIdentifier("l0"));
    EXPECT_EQ(label->descriptor.geometrySpecification,
              RelationshipLabelDuplicationGeometrySpecification::existing(movedLabel.geometry));
    EXPECT_EQ(label->descriptor.caption, plexa_model::RelationshipLabelCaption("label"));
    EXPECT_FALSE(descriptor.relationshipPreviewDescriptors.at(Diagram::RelationshipIdentifier("r1"))
                     .labelPreviewDescriptor.has_value());
  }
}

TEST(SubDiagramPreviewDescriptor, TheFirstErrorEndsTheEntriesAndReachesTheCapturerOnce) {
  struct Case {
    std::string name;
    void (*damage)(Diagram&);
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    std::size_t errors;
  };
  const std::vector<Case> cases = {
      {"nothing missing", [](Diagram&) {}, {"e0", "e1", "e2"}, {"r0", "r1"}, 0},
      {"the type of e1",
       [](Diagram& d) { d.data.elementTypes.mutate().erase(d.loadElement(Diagram::ElementIdentifier("e1")).typeIdentifier); },
       {"e0"}, {}, 1},
      {"the type of r1",
       [](Diagram& d) {
         d.data.relationshipTypes.mutate().erase(d.loadRelationship(Diagram::RelationshipIdentifier("r1")).typeIdentifier);
       },
       {"e0", "e1", "e2"}, {"r0"}, 1},
      {"the label of r0",
       [](Diagram& d) { d.data.relationshipLabels.mutate().erase(Diagram::RelationshipLabelIdentifier("l0")); },
       {"e0", "e1", "e2"}, {}, 1},
      {"an attachment of r1",
       [](Diagram& d) { d.data.attachments.mutate().erase(Diagram::AttachmentIdentifier("t1")); },
       {"e0", "e1", "e2"}, {"r0"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Diagram subDiagram = subDiagramPreviewTestDiagram();
    c.damage(subDiagram);
    const SubDiagramDescriptorTestRun test;
    const SubDiagramPreviewDescriptor descriptor = test.run(subDiagram, GridVector(1, 1));
    EXPECT_EQ(subDiagramDescriptorTestKeys(descriptor.elementPreviewDescriptors), c.elements);
    EXPECT_EQ(subDiagramDescriptorTestKeys(descriptor.relationshipPreviewDescriptors), c.relationships);
    EXPECT_EQ(test.capturer->errors().size(), c.errors);
  }
}

TEST(SubDiagramPreviewDescriptor, AnEmptySubDiagramGivesNoEntriesAndNoError) {
  const SubDiagramDescriptorTestRun test;
  const SubDiagramPreviewDescriptor descriptor =
      test.run(Diagram(plexa_model::Palette::universal()), GridVector(5, 5));
  EXPECT_TRUE(descriptor.elementPreviewDescriptors.empty());
  EXPECT_TRUE(descriptor.relationshipPreviewDescriptors.empty());
  EXPECT_TRUE(test.capturer->errors().empty());
}

}  // namespace
}  // namespace plexa_core
