#include "plexa_model/routes/RelationshipInteractionTargets.h"

#include <gtest/gtest.h>

namespace plexa_model {
namespace {

using Target = RelationshipInteractiveTarget;
using InsertionTarget = RelationshipInteractiveInsertionTarget;

RelationshipInteractiveAnchorTarget at(const char* element, std::optional<GridRectEdge> edge) {
  return {{toolwerk::IdentifierOf<Element>(element),
           edge ? ElementInteractiveAnchor::edge(ElementAnchor(*edge)) : ElementInteractiveAnchor::center()}};
}

TEST(RelationshipInteractiveTargets, EqualOnlyInTheSameCaseWithEqualPayloads) {
  const std::vector<InsertionTarget> distinct{
      InsertionTarget::mousePointInsideSourceElement({3, 4}),
      InsertionTarget::regular(Target::mousePoint({3, 4})),
      InsertionTarget::regular(Target::anchor(at("e", GridRectEdge::top))),
      InsertionTarget::regular(Target::anchor(at("e", std::nullopt))),
      InsertionTarget::regular(Target::anchor(at("f", GridRectEdge::top))),
  };
  for (std::size_t i = 0; i < distinct.size(); ++i)
    for (std::size_t j = 0; j < distinct.size(); ++j) EXPECT_EQ(distinct[i] == distinct[j], i == j) << i << " " << j;
  EXPECT_EQ(InsertionTarget::regular(Target::anchor(at("e", GridRectEdge::top))),
            InsertionTarget::regular(Target::anchor(at("e", GridRectEdge::top))));
  EXPECT_NE(Target::mousePoint({0, 0}), Target::anchor(at("e", std::nullopt)));
}

TEST(RelationshipInteractiveTargets, AnchorTargetOnlyForAnAnchor) {
  EXPECT_EQ(interactiveAnchorTarget(InsertionTarget::mousePointInsideSourceElement({1, 1})), std::nullopt);
  EXPECT_EQ(interactiveAnchorTarget(InsertionTarget::regular(Target::mousePoint({1, 1}))), std::nullopt);
  EXPECT_EQ(interactiveAnchorTarget(InsertionTarget::regular(Target::anchor(at("e", GridRectEdge::left)))),
            at("e", GridRectEdge::left));
}

}  // namespace
}  // namespace plexa_model
