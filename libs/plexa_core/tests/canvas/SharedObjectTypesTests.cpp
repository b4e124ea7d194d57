#include "plexa_core/canvas/SharedObjectTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plexa_core {
namespace {

// A value held apart is the same value, keeps it alive on its own, and however often it is
// copied counts once on the original's count.
TEST(SharedObjectTypesTests, AValueHeldApartIsTheSameValueCountedOnItsOwn) {
  auto shared = std::make_shared<const std::string>("theme");
  const std::shared_ptr<const std::string> held = heldApart(shared);
  ASSERT_EQ(held.get(), shared.get());
  EXPECT_EQ(shared.use_count(), 2);
  std::vector<std::shared_ptr<const std::string>> copies(100, held);
  EXPECT_EQ(shared.use_count(), 2);
  EXPECT_EQ(held.use_count(), 101);
  const std::string* value = shared.get();
  shared.reset();
  // The hold alone keeps the value: what the objects point at outlives whoever gave it.
  EXPECT_EQ(copies.back().get(), value);
  EXPECT_EQ(*copies.back(), "theme");
  EXPECT_EQ(heldApart(std::shared_ptr<const std::string>()), nullptr);
}

// The copies of a build's types, held apart for a thread's objects: each type is still known by
// its place and the same copy is given for it, and a type met later gets a copy of its own.
TEST(SharedObjectTypesTests, TypesHeldApartGiveTheSameCopiesByPlace) {
  const std::vector<std::string> types{"box", "note"};
  SharedObjectTypes<std::string> shared;
  const std::shared_ptr<const std::string> box = shared.of(types[0]);
  SharedObjectTypes<std::string> held = shared.heldApart();
  const std::shared_ptr<const std::string> heldBox = held.of(types[0]);
  EXPECT_EQ(heldBox.get(), box.get());
  EXPECT_EQ(box.use_count(), 3);  // `box`, the build's own copy and the hold
  const std::shared_ptr<const std::string> note = held.of(types[1]);
  EXPECT_EQ(*note, "note");
  EXPECT_EQ(held.of(types[1]).get(), note.get());
  EXPECT_NE(shared.of(types[1]).get(), note.get());
}

}  // namespace
}  // namespace plexa_core
