#include "plexa_core/canvas/EditableTextInstance.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace plexa_core {
namespace {

TEST(EditableTextInstance, NamesTheCanvasObjectThatDrawsIt) {
  struct Case {
    EditableTextInstance instance;
    std::string identifier;
  };
  const Case cases[] = {
      {EditableTextInstance::elementCaption("A1"), "element_A1"},
      {EditableTextInstance::elementListItem("A1", 2, 5), "element_A1"},
      {EditableTextInstance::relationshipLabel("L7"), "relationshipLabel_L7"},
      {EditableTextInstance::relationshipLabelInsertion(), "relationshipLabelInsertion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.instance.debugDescription());
    EXPECT_EQ(c.instance.canvasObjectIdentifier().rawValue(), c.identifier);
  }
}

TEST(EditableTextInstance, EqualOnlyInCaseAndEveryPayload) {
  const std::vector<EditableTextInstance> distinct{
      EditableTextInstance::elementCaption("A1"),         EditableTextInstance::elementCaption("A2"),
      EditableTextInstance::elementListItem("A1", 0, 0),  EditableTextInstance::elementListItem("A1", 0, 1),
      EditableTextInstance::elementListItem("A1", 1, 0),  EditableTextInstance::relationshipLabel("A1"),
      EditableTextInstance::relationshipLabelInsertion(),
  };
  for (std::size_t i = 0; i < distinct.size(); ++i)
    for (std::size_t j = 0; j < distinct.size(); ++j)
      EXPECT_EQ(distinct[i] == distinct[j], i == j) << distinct[i].debugDescription() << " / "
                                                     << distinct[j].debugDescription();
  EXPECT_EQ(EditableTextInstance::elementListItem("A1", 1, 2), EditableTextInstance::elementListItem("A1", 1, 2));
  EXPECT_EQ(EditableTextInstance::relationshipLabelInsertion(), EditableTextInstance::relationshipLabelInsertion());

  std::unordered_set<EditableTextInstance> set(distinct.begin(), distinct.end());
  set.insert(EditableTextInstance::elementCaption("A1"));
  EXPECT_EQ(set.size(), distinct.size());
}

}  // namespace
}  // namespace plexa_core
