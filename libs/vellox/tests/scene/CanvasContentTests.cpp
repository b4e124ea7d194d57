#include "vellox/scene/CanvasContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <optional>
#include <unordered_set>
#include <utility>
#include <ranges>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "vellox/scene/Component.h"

namespace vellox {
namespace {

// A scene object with one editable value.
class Note : public CanvasObject {
 public:
  Note(std::string identifier, int value) : value(value), identifier_(std::move(identifier)) {}

  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    return absolute(rect(Size(10, 10), defaultShapeFillSpan, std::nullopt, std::nullopt));
  }
  void setIdentifier(std::string identifier) { identifier_ = CanvasObjectIdentifier(std::move(identifier)); }

  int value;

 private:
  CanvasObjectIdentifier identifier_;
};

// Another kind of object, for the typed operations.
class Marker : public CanvasObject {
 public:
  explicit Marker(std::string identifier) : identifier_(std::move(identifier)) {}
  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    return absolute(rect(Size(1, 1), defaultShapeFillSpan, std::nullopt, std::nullopt));
  }

 private:
  CanvasObjectIdentifier identifier_;
};

const CanvasLayer layer1(1);
const CanvasLayer layer2(2);
const CanvasChangeToken initialToken("t0");
const CanvasChangeToken newToken("t1");

std::vector<std::string> identifiers(const CanvasContent::ObjectIdentifierSequence& sequence) {
  std::vector<std::string> result;
  for (const auto& identifier : sequence) result.emplace_back(identifier.rawValue());
  return result;
}

std::vector<std::string> identifiersBackwards(const CanvasContent::ObjectIdentifierSequence& sequence) {
  std::vector<std::string> result;
  for (const auto& identifier : std::views::reverse(sequence)) result.emplace_back(identifier.rawValue());
  return result;
}

std::vector<std::string> identifiers(const CanvasContent& content, CanvasLayer layer) {
  return identifiers(content.orderedObjectIdentifiers({layer}));
}

// The identifiers whose change token differs from `before`, sorted.
std::vector<std::string> restamped(const CanvasContent& after, const CanvasContent& before) {
  std::vector<std::string> result;
  for (const auto& step : after.diffSteps(before)) {
    EXPECT_EQ(step.kind, CanvasContentDiffStep::Kind::change);
    result.emplace_back(step.objectIdentifier.rawValue());
  }
  std::ranges::sort(result);
  return result;
}

int valueOf(const CanvasContent& content, const CanvasObjectIdentifier& identifier) {
  return content.object(identifier)->getIf<Note>()->value;
}

// Layer 1 holds a, b, c, d back to front.
class CanvasContentLayer : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d"}) content.appendObject(Note(name, 0), layer1, initialToken);
  }
  CanvasContent content;
};

TEST(CanvasObjectIdentifier, PrintsInTheGenericForm) {
  EXPECT_EQ(valueText(CanvasObjectIdentifier("x")), "CanvasObjectIdentifier(rawValue: \"x\")");
  EXPECT_EQ(CanvasObjectIdentifier("element_1"), CanvasObjectIdentifier(std::string("element_1")));
}

TEST(CanvasObjectIdentifier, CopiesShareOneTextAndEqualIdentifiersHashAlike) {
  const std::string longText = "relationshipLabel_5f0c3e1a-8d2b-4c7e-9a61-0b7d2e4f9c13";
  const CanvasObjectIdentifier original(longText);
  const CanvasObjectIdentifier copy = original;
  EXPECT_TRUE(copy.sharesTextWith(original));
  EXPECT_EQ(copy.rawValue(), longText);

  // Built apart, from a whole text or from two parts: equal, hashed as the text is, not shared.
  const CanvasObjectIdentifier rebuilt(longText);
  const CanvasObjectIdentifier joined =
      CanvasObjectIdentifier::joined("relationshipLabel_", "5f0c3e1a-8d2b-4c7e-9a61-0b7d2e4f9c13");
  for (const CanvasObjectIdentifier* other : {&rebuilt, &joined}) {
    EXPECT_FALSE(other->sharesTextWith(original));
    EXPECT_EQ(*other, original);
    EXPECT_EQ(std::hash<CanvasObjectIdentifier>{}(*other), std::hash<std::string>{}(longText));
  }
  // Same hash bucket or not, other texts differ: a prefix, one character more, the empty text.
  EXPECT_NE(CanvasObjectIdentifier("relationshipLabel_"), original);
  EXPECT_NE(CanvasObjectIdentifier(longText + "0"), original);
  EXPECT_NE(CanvasObjectIdentifier(""), original);
  EXPECT_EQ(CanvasObjectIdentifier(""), CanvasObjectIdentifier::joined("", ""));
}

TEST(CanvasObjectIdentifier, OutlivesTheCopiesItWasMadeFromAndEmptiesWhenMovedFrom) {
  std::optional<CanvasObjectIdentifier> first(std::in_place, "element_7d1f6a52-2b8e-4f31-a0c9-5e6b7d8c9f01");
  CanvasObjectIdentifier kept = *first;
  first.reset();
  EXPECT_EQ(kept.rawValue(), "element_7d1f6a52-2b8e-4f31-a0c9-5e6b7d8c9f01");

  CanvasObjectIdentifier moved = std::move(kept);
  EXPECT_EQ(kept.rawValue(), "");  // NOLINT(bugprone-use-after-move): a moved-from identifier is the empty text
  EXPECT_EQ(kept, CanvasObjectIdentifier(""));
  EXPECT_EQ(std::hash<CanvasObjectIdentifier>{}(kept), std::hash<std::string>{}(""));

  CanvasObjectIdentifier assigned("x");
  assigned = moved;
  EXPECT_TRUE(assigned.sharesTextWith(moved));
  const CanvasObjectIdentifier& self = assigned;
  assigned = self;
  assigned = std::move(assigned);  // NOLINT(clang-diagnostic-self-move)
  EXPECT_EQ(assigned.rawValue(), "element_7d1f6a52-2b8e-4f31-a0c9-5e6b7d8c9f01");
}

// Copies of one identifier are taken and dropped on several threads at once, as copies of a
// content are read from other threads: the shared text stays whole and is freed once.
TEST(CanvasObjectIdentifier, CopiesOnSeveralThreadsAtOnceKeepTheText) {
  std::optional<CanvasObjectIdentifier> shared(std::in_place, "element_0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
  const CanvasObjectIdentifier expected("element_0b1c2d3e-4f50-6172-8394-a5b6c7d8e9f0");
  std::atomic<int> mismatches = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&shared, &expected, &mismatches] {
      for (int i = 0; i < 20000; ++i) {
        CanvasObjectIdentifier copy = *shared;
        const CanvasObjectIdentifier other = std::move(copy);
        if (other != expected) ++mismatches;
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, 0);
  const CanvasObjectIdentifier last = *shared;
  shared.reset();
  EXPECT_EQ(last, expected);
}

// The index and the layer list hold the object's own identifier, not copies of its text.
TEST(CanvasContent, IndexAndLayerListShareTheObjectsIdentifier) {
  CanvasContent content;
  content.appendObject(Note("relationship_5f0c3e1a-8d2b-4c7e", 0), layer1, initialToken);
  content.insertObject(Note("relationship_0b7d2e4f-9c13-4a6e", 0), CanvasObjectInsertionPath(layer1, 0), initialToken);
  for (const CanvasObjectIdentifier& listed : content.orderedObjectIdentifiers()) {
    EXPECT_TRUE(listed.sharesTextWith(content.object(listed)->identifier())) << listed.rawValue();
  }
  for (const CanvasObjectIdentifier& indexed : content.allObjectIdentifiers())
    EXPECT_TRUE(indexed.sharesTextWith(content.object(indexed)->identifier())) << indexed.rawValue();
  EXPECT_EQ(identifiers(content, layer1),
            (std::vector<std::string>{"relationship_0b7d2e4f-9c13-4a6e", "relationship_5f0c3e1a-8d2b-4c7e"}));
}

TEST(CanvasContent, EmptyContentHasNothing) {
  const CanvasContent content;
  EXPECT_TRUE(content.orderedLayers().empty());
  EXPECT_TRUE(identifiers(content.orderedObjectIdentifiers()).empty());
  EXPECT_TRUE(content.allObjectIdentifiers().empty());
  EXPECT_FALSE(content.path("x").has_value());
  EXPECT_FALSE(content.layer("x").has_value());
  EXPECT_FALSE(content.object("x").has_value());
  EXPECT_FALSE(content.containsObject("x"));
}

TEST(CanvasContent, LayersAreKeptAscendingAndListedInOrder) {
  CanvasContent content;
  content.appendObject(Note("five", 0), CanvasLayer(5), initialToken);
  content.appendObject(Note("one", 0), CanvasLayer(1), initialToken);
  content.appendObject(Note("three", 0), CanvasLayer(3), initialToken);
  content.appendObject(Note("one-front", 0), CanvasLayer(1), initialToken);

  EXPECT_EQ(content.orderedLayers(), (std::vector<CanvasLayer>{CanvasLayer(1), CanvasLayer(3), CanvasLayer(5)}));
  EXPECT_EQ(identifiers(content.orderedObjectIdentifiers()),
            (std::vector<std::string>{"one", "one-front", "three", "five"}));
  EXPECT_EQ(identifiersBackwards(content.orderedObjectIdentifiers()),
            (std::vector<std::string>{"five", "three", "one-front", "one"}));
  EXPECT_EQ(identifiers(content.orderedObjectIdentifiers({CanvasLayer(5), CanvasLayer(1), CanvasLayer(7)})),
            (std::vector<std::string>{"one", "one-front", "five"}));
  EXPECT_EQ(content.allObjectIdentifiers().size(), 4u);
}

TEST_F(CanvasContentLayer, InsertionPositions) {
  content.prependObject(Note("back", 0), layer1, initialToken);
  content.insertObject(Note("middle", 0), CanvasObjectInsertionPath(layer1, 2), initialToken);
  content.insertObject(Note("front", 0), CanvasObjectInsertionPath(layer1, 6), initialToken);

  EXPECT_EQ(identifiers(content, layer1), (std::vector<std::string>{"back", "a", "middle", "b", "c", "d", "front"}));
  EXPECT_EQ(content.path("back"), CanvasObjectPath(layer1, 0));
  EXPECT_EQ(content.path("c"), CanvasObjectPath(layer1, 4));
  EXPECT_EQ(content.path("front"), CanvasObjectPath(layer1, 6));
  EXPECT_EQ(content.layer("middle"), layer1);
}

TEST_F(CanvasContentLayer, InsertionPathsAcceptedAndRefused) {
  content.removeObject("c");
  content.removeObject("d");
  struct Case {
    CanvasObjectInsertionPath path;
    bool accepted;
  };
  const Case cases[] = {
      {{layer1, CanvasObjectInsertionIndex::index(0)}, true},
      {{layer1, CanvasObjectInsertionIndex::index(2)}, true},
      {{layer1, CanvasObjectInsertionIndex::start()}, true},
      {{layer1, CanvasObjectInsertionIndex::end()}, true},
      {{layer1, CanvasObjectInsertionIndex::index(3)}, false},
      {{layer1, CanvasObjectInsertionIndex::index(-1)}, false},
      {{CanvasLayer(7), CanvasObjectInsertionIndex::index(0)}, true},
      {{CanvasLayer(7), CanvasObjectInsertionIndex::start()}, true},
      {{CanvasLayer(7), CanvasObjectInsertionIndex::end()}, true},
      {{CanvasLayer(7), CanvasObjectInsertionIndex::index(1)}, false},
  };
  for (const auto& [path, accepted] : cases) EXPECT_EQ(content.canInsertObject(path), accepted);

  content.insertObject(Note("new", 0), CanvasObjectInsertionPath(CanvasLayer(7), 0), initialToken);
  EXPECT_TRUE(content.containsLayer(CanvasLayer(7)));
  EXPECT_EQ(content.path("new"), CanvasObjectPath(CanvasLayer(7), 0));
}

TEST_F(CanvasContentLayer, BrokenInsertionContractsStop) {
  EXPECT_DEATH(content.appendObject(Note("a", 0), layer2, initialToken), "already holds an object");
  EXPECT_DEATH(content.insertObject(Note("x", 0), CanvasObjectInsertionPath(CanvasLayer(9), 1), initialToken),
               "outside the layer");
  EXPECT_DEATH(content.insertObject(Note("x", 0), CanvasObjectInsertionPath(layer1, 5), initialToken),
               "outside the layer");
}

TEST_F(CanvasContentLayer, RemovingTheLastObjectKeepsTheLayer) {
  for (const char* name : {"a", "b", "c", "d"}) content.removeObject(CanvasObjectIdentifier(name));
  EXPECT_TRUE(content.containsLayer(layer1));
  EXPECT_EQ(content.orderedLayers(), std::vector<CanvasLayer>{layer1});
  EXPECT_TRUE(identifiers(content, layer1).empty());
  EXPECT_FALSE(content.containsObject("a"));
  EXPECT_DEATH(content.removeObject("a"), "holds no object");
}

// Many removals leave gaps in a layer's list that must never show: order, positions and
// later insertions all see the list without them.
TEST(CanvasContent, ManyRemovalsKeepOrderAndPositions) {
  CanvasContent content;
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    content.appendObject(Note("n" + std::to_string(i), i), layer1, initialToken);
    if (i % 3 != 0) expected.push_back("n" + std::to_string(i));
  }
  for (int i = 0; i < 100; i += 3) content.removeObject(CanvasObjectIdentifier("n" + std::to_string(i)));
  // Removing from the front leaves gaps before every remaining object.
  EXPECT_EQ(identifiers(content, layer1), expected);
  EXPECT_EQ(identifiersBackwards(content.orderedObjectIdentifiers()),
            std::vector<std::string>(expected.rbegin(), expected.rend()));
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[i])), CanvasObjectPath(layer1, static_cast<std::int64_t>(i)));

  content.insertObject(Note("inserted", 0), CanvasObjectInsertionPath(layer1, 5), initialToken);
  expected.insert(expected.begin() + 5, "inserted");
  content.appendObject(Note("appended", 0), layer1, initialToken);
  expected.push_back("appended");
  EXPECT_EQ(identifiers(content, layer1), expected);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[i])), CanvasObjectPath(layer1, static_cast<std::int64_t>(i)));

  // Removing most of the rest compacts the list; every object stays reachable.
  for (std::size_t i = 0; i + 1 < expected.size(); ++i) content.removeObject(CanvasObjectIdentifier(expected[i]));
  EXPECT_EQ(identifiers(content, layer1), std::vector<std::string>{"appended"});
  EXPECT_EQ(content.path("appended"), CanvasObjectPath(layer1, 0));
}

TEST_F(CanvasContentLayer, TypedChangeEditsInPlaceAndStamps) {
  const CanvasContent before = content;
  content.changeTypedObject<Note>("b", newToken, [](Note& note) { note.value = 7; });

  EXPECT_EQ(valueOf(content, "b"), 7);
  EXPECT_EQ(valueOf(before, "b"), 0) << "copies of a content are independent";
  EXPECT_EQ(content.path("b"), CanvasObjectPath(layer1, 1));
  EXPECT_EQ(restamped(content, before), std::vector<std::string>{"b"});

  // Stamping happens also when nothing changed.
  const CanvasContent stamped = content;
  content.changeTypedObject<Note>("c", CanvasChangeToken("t2"), [](Note&) {});
  EXPECT_EQ(restamped(content, stamped), std::vector<std::string>{"c"});
}

TEST(CanvasContent, ChangeOfAnUnsharedObjectKeepsTheEdit) {
  CanvasContent content;
  content.appendObject(Note("a", 0), layer1, initialToken);
  content.changeTypedObject<Note>("a", newToken, [](Note& note) { note.value = 3; });
  content.changeTypedObject<Note>("a", newToken, [](Note& note) { note.value += 4; });
  EXPECT_EQ(valueOf(content, "a"), 7);
}

TEST_F(CanvasContentLayer, FailingChangeLeavesObjectAndToken) {
  const CanvasContent before = content;
  EXPECT_THROW(content.changeTypedObject<Note>("a", newToken,
                                               [](Note& note) {
                                                 note.value = 9;
                                                 throw std::runtime_error("refused");
                                               }),
               std::runtime_error);
  EXPECT_THROW(content.changeUntypedObject("a", newToken,
                                           [](AnyCanvasObject& object) {
                                             object = Marker("a");
                                             throw std::runtime_error("refused");
                                           }),
               std::runtime_error);
  EXPECT_EQ(valueOf(content, "a"), 0);
  EXPECT_TRUE(content.diffSteps(before).empty());
}

TEST_F(CanvasContentLayer, UntypedChangeMayReplaceTheObject) {
  const CanvasContent before = content;
  content.changeUntypedObject("c", newToken, [](AnyCanvasObject& object) { object = Marker("c"); });
  EXPECT_TRUE(content.containsObject<Marker>("c"));
  EXPECT_FALSE(content.containsObject<Note>("c"));
  EXPECT_EQ(content.path("c"), CanvasObjectPath(layer1, 2));
  EXPECT_EQ(restamped(content, before), std::vector<std::string>{"c"});
}

TEST_F(CanvasContentLayer, BrokenChangeContractsStop) {
  EXPECT_DEATH(content.changeTypedObject<Marker>("a", newToken, [](Marker&) {}), "of another type");
  EXPECT_DEATH(content.changeTypedObject<Note>("x", newToken, [](Note&) {}), "holds no object");
  EXPECT_DEATH(content.changeUntypedObject("x", newToken, [](AnyCanvasObject&) {}), "holds no object");
}

// Storing the object back under a changed identifier would overwrite another object's entry
// while the layer still lists the old one.
TEST_F(CanvasContentLayer, ChangingTheIdentifierStops) {
  EXPECT_DEATH(content.changeTypedObject<Note>("a", newToken, [](Note& note) { note.setIdentifier("b"); }),
               "must keep its identifier");
  EXPECT_DEATH(content.changeUntypedObject("a", newToken, [](AnyCanvasObject& object) { object = Note("z", 0); }),
               "must keep its identifier");
}

TEST_F(CanvasContentLayer, SortByIndexMapMovesAndStampsMappedObjects) {
  const CanvasContent before = content;
  content.sort(layer1, {{"d", 0}, {"a", 3}}, newToken);
  EXPECT_EQ(identifiers(content, layer1), (std::vector<std::string>{"d", "b", "c", "a"}));
  EXPECT_EQ(content.path("a"), CanvasObjectPath(layer1, 3));
  EXPECT_EQ(restamped(content, before), (std::vector<std::string>{"a", "d"}));
}

TEST_F(CanvasContentLayer, SortByIndexMapAfterRemovals) {
  content.appendObject(Note("e", 0), layer1, initialToken);
  content.removeObject("b");
  content.sort(layer1, {{"e", 0}, {"c", 1}}, newToken);
  EXPECT_EQ(identifiers(content, layer1), (std::vector<std::string>{"e", "c", "a", "d"}));
  EXPECT_EQ(content.path("d"), CanvasObjectPath(layer1, 3));
}

TEST_F(CanvasContentLayer, BrokenSortContractsStop) {
  EXPECT_DEATH(content.sort(layer1, {{"a", 4}}, newToken), "outside the layer");
  EXPECT_DEATH(content.sort(layer1, {{"a", -1}}, newToken), "outside the layer");
  EXPECT_DEATH(content.sort(layer1, {{"x", 0}}, newToken), "holds no object");
  content.appendObject(Note("other", 0), layer2, initialToken);
  EXPECT_DEATH(content.sort(layer1, {{"other", 0}}, newToken), "another layer");
}

TEST_F(CanvasContentLayer, SortByOrderedListMovesToTheFrontAndStampsWhatMoved) {
  CanvasContent before = content;
  content.sort(layer1, std::vector<CanvasObjectIdentifier>{"d", "x", "b"}, newToken);
  EXPECT_EQ(identifiers(content, layer1), (std::vector<std::string>{"a", "c", "d", "b"}));
  EXPECT_EQ(content.path("b"), CanvasObjectPath(layer1, 3));
  // Only b crossed other objects (c and d); a, c and d keep their order among themselves, and
  // b's redrawn frame covers every place where the stacking changed.
  EXPECT_EQ(restamped(content, before), (std::vector<std::string>{"b"}));

  before = content;
  content.sort(layer1, std::vector<CanvasObjectIdentifier>{"b"}, CanvasChangeToken("t2"));
  EXPECT_TRUE(content.diffSteps(before).empty()) << "an order that does not change stamps nothing";
  EXPECT_DEATH(content.sort(layer1, std::vector<CanvasObjectIdentifier>{"a", "a"}, newToken), "listed twice");
}

// Which listed objects cross another one, over the layer a, b, c, d.
TEST(CanvasContentSort, ByOrderedListStampsOnlyTheObjectsThatCrossOthers) {
  struct Case {
    std::vector<CanvasObjectIdentifier> listed;
    std::vector<std::string> order;
    std::vector<std::string> stamped;
  };
  const std::vector<Case> cases{
      {{"a"}, {"b", "c", "d", "a"}, {"a"}},            // bring to front
      {{"d"}, {"a", "b", "c", "d"}, {}},               // already in front
      {{"c", "d"}, {"a", "b", "c", "d"}, {}},          // already in front, in order
      {{"b", "d"}, {"a", "c", "b", "d"}, {"b"}},       // d stays in front of everyone
      {{"c", "d", "a"}, {"b", "c", "d", "a"}, {"a"}},  // c and d keep their order
      {{"a", "b", "c", "d"}, {"a", "b", "c", "d"}, {}},
      {{"x"}, {"a", "b", "c", "d"}, {}},
  };
  for (const Case& example : cases) {
    CanvasContent content;
    for (const char* name : {"a", "b", "c", "d"}) content.appendObject(Note(name, 0), layer1, initialToken);
    const CanvasContent before = content;
    content.sort(layer1, example.listed, newToken);
    EXPECT_EQ(identifiers(content, layer1), example.order);
    EXPECT_EQ(restamped(content, before), example.stamped);
    for (std::size_t index = 0; index < example.order.size(); ++index)
      EXPECT_EQ(content.path(CanvasObjectIdentifier(example.order[index])),
                CanvasObjectPath(layer1, static_cast<std::int64_t>(index)));
  }
}

// Moving to the front leaves empty slots behind; many moves must keep order, positions and
// walks in both directions right through the compaction that follows.
TEST(CanvasContentSort, RepeatedBringToFrontKeepsPositionsRight) {
  CanvasContent content;
  std::vector<std::string> expected;
  for (int index = 0; index < 40; ++index) {
    expected.push_back("n" + std::to_string(index));
    content.appendObject(Note(expected.back(), 0), layer1, initialToken);
  }
  for (int step = 0; step < 100; ++step) {
    const std::string moved = expected[static_cast<std::size_t>(step * 7 % 40)];
    std::erase(expected, moved);
    expected.push_back(moved);
    const CanvasContent before = content;
    content.sort(layer1, std::vector<CanvasObjectIdentifier>{CanvasObjectIdentifier(moved)},
                 CanvasChangeToken("step" + std::to_string(step)));
    const bool wasInFront = identifiers(before, layer1).back() == moved;
    EXPECT_EQ(restamped(content, before), wasInFront ? std::vector<std::string>{} : std::vector<std::string>{moved});
  }
  EXPECT_EQ(identifiers(content, layer1), expected);
  std::vector<std::string> backwards(expected.rbegin(), expected.rend());
  EXPECT_EQ(identifiersBackwards(content.orderedObjectIdentifiers()), backwards);
  for (std::size_t index = 0; index < expected.size(); ++index)
    EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[index])), CanvasObjectPath(layer1, static_cast<std::int64_t>(index)));
  content.insertObject(Note("middle", 0), CanvasObjectInsertionPath(layer1, 20), initialToken);
  EXPECT_EQ(content.path("middle"), CanvasObjectPath(layer1, 20));
  EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[20])), CanvasObjectPath(layer1, 21));
}

// Copies share storage, yet every kind of edit on one copy leaves the other as it was.
TEST(CanvasContentCopies, EditingOneCopyLeavesTheOtherUnchanged) {
  CanvasContent original;
  for (int index = 0; index < 300; ++index)
    original.appendObject(Note("n" + std::to_string(index), index), CanvasLayer(index % 3), initialToken);
  const std::vector<std::string> originalOrder = identifiers(original.orderedObjectIdentifiers());
  const auto view = original.orderedObjectIdentifiers();

  using Edit = std::function<void(CanvasContent&)>;
  const std::vector<std::pair<std::string, Edit>> edits{
      {"typed change", [](CanvasContent& c) { c.changeTypedObject<Note>("n5", newToken, [](Note& n) { n.value = -1; }); }},
      {"untyped change",
       [](CanvasContent& c) { c.changeUntypedObject("n6", newToken, [](AnyCanvasObject& o) { o = Note("n6", -2); }); }},
      {"removal", [](CanvasContent& c) { c.removeObject("n7"); }},
      {"insertion", [](CanvasContent& c) { c.insertObject(Note("new", 0), CanvasObjectInsertionPath(CanvasLayer(1), 3), newToken); }},
      {"new layer", [](CanvasContent& c) { c.appendObject(Note("new", 0), CanvasLayer(9), newToken); }},
      {"sort by list", [](CanvasContent& c) { c.sort(CanvasLayer(0), std::vector<CanvasObjectIdentifier>{"n0", "n3"}, newToken); }},
      {"sort by map", [](CanvasContent& c) { c.sort(CanvasLayer(2), {{"n2", 5}}, newToken); }},
  };
  for (const auto& [name, edit] : edits) {
    SCOPED_TRACE(name);
    CanvasContent copy = original;
    edit(copy);
    EXPECT_FALSE(copy.diffSteps(original).empty());
    EXPECT_EQ(identifiers(original.orderedObjectIdentifiers()), originalOrder);
    EXPECT_EQ(identifiers(view), originalOrder) << "a view taken before stays as it was";
    for (int index : {5, 6, 7}) EXPECT_EQ(valueOf(original, CanvasObjectIdentifier("n" + std::to_string(index))), index);
    EXPECT_FALSE(original.containsObject("new"));
    EXPECT_EQ(original.orderedLayers(), (std::vector<CanvasLayer>{CanvasLayer(0), CanvasLayer(1), CanvasLayer(2)}));
    EXPECT_TRUE(original.diffSteps(CanvasContent(original)).empty());
  }
}

// The comparison skips what a copy shares, and gives the same steps as comparing two contents
// built apart.
TEST(CanvasContentCopies, DiffOfACopyEqualsTheDiffOfContentsBuiltApart) {
  const auto build = [](int count) {
    CanvasContent content;
    for (int index = 0; index < count; ++index)
      content.appendObject(Note("n" + std::to_string(index), 0), layer1, initialToken);
    return content;
  };
  const CanvasContent original = build(500);
  CanvasContent copy = original;
  CanvasContent apart = build(500);
  for (CanvasContent* content : {&copy, &apart}) {
    content->changeTypedObject<Note>("n10", newToken, [](Note&) {});
    content->changeTypedObject<Note>("n11", initialToken, [](Note&) {});
    content->removeObject("n20");
    content->appendObject(Note("n500", 0), layer2, initialToken);
  }
  using Kind = CanvasContentDiffStep::Kind;
  const std::unordered_set<CanvasContentDiffStep> expected{
      {"n10", Kind::change}, {"n20", Kind::removal}, {"n500", Kind::insertion}};
  EXPECT_EQ(copy.diffSteps(original), expected);
  EXPECT_EQ(apart.diffSteps(original), expected);
  EXPECT_EQ(apart.diffSteps(copy), std::unordered_set<CanvasContentDiffStep>{});
}

// A layer longer than the stretches its list is stored in: edits that shift, drop or move
// objects across them give the steps of what they did, and the order they made.
TEST(CanvasContentCopies, EditsOfALongLayerGiveTheirStepsAndOrder) {
  constexpr int count = 2500;
  const auto name = [](int index) { return "n" + std::to_string(index); };
  CanvasContent original;
  std::vector<std::string> originalOrder;
  for (int index = 0; index < count; ++index) {
    original.appendObject(Note(name(index), index), layer1, initialToken);
    originalOrder.push_back(name(index));
  }
  const auto without = [&](std::vector<std::string> order, const std::vector<std::string>& gone) {
    std::erase_if(order, [&](const std::string& identifier) { return std::ranges::find(gone, identifier) != gone.end(); });
    return order;
  };
  const auto inserted = [&](std::size_t at) {
    std::vector<std::string> order = originalOrder;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), "new");
    return order;
  };
  std::vector<std::string> everyOtherGone;
  for (int index = 0; index < count; index += 2) everyOtherGone.push_back(name(index));
  everyOtherGone.push_back(name(1));
  std::vector<std::string> raised = without(originalOrder, {"n5", "n2000"});
  raised.insert(raised.end(), {"n2000", "n5"});
  std::vector<std::string> sentBack = without(originalOrder, {"n3"});
  sentBack.insert(sentBack.begin() + 2400, "n3");

  using Kind = CanvasContentDiffStep::Kind;
  using Steps = std::unordered_set<CanvasContentDiffStep>;
  struct Case {
    std::string name;
    std::function<void(CanvasContent&)> edit;
    Steps steps;
    std::vector<std::string> order;
  };
  Steps everyOtherRemoved;
  for (const std::string& identifier : everyOtherGone) everyOtherRemoved.insert({CanvasObjectIdentifier(identifier), Kind::removal});
  const std::vector<Case> cases{
      {"insertion in the middle",
       [](CanvasContent& c) { c.insertObject(Note("new", 0), CanvasObjectInsertionPath(layer1, 1200), initialToken); },
       {{"new", Kind::insertion}}, inserted(1200)},
      {"insertion at the back of the first stretches",
       [](CanvasContent& c) { c.insertObject(Note("new", 0), CanvasObjectInsertionPath(layer1, 1024), newToken); },
       {{"new", Kind::insertion}}, inserted(1024)},
      {"prepending", [](CanvasContent& c) { c.prependObject(Note("new", 0), layer1, initialToken); },
       {{"new", Kind::insertion}}, inserted(0)},
      {"most objects removed",
       [&](CanvasContent& c) {
         for (const std::string& identifier : everyOtherGone) c.removeObject(CanvasObjectIdentifier(identifier));
       },
       everyOtherRemoved, without(originalOrder, everyOtherGone)},
      {"raised to the front",
       [](CanvasContent& c) { c.sort(layer1, std::vector<CanvasObjectIdentifier>{"n2000", "n5"}, newToken); },
       {{"n5", Kind::change}, {"n2000", Kind::change}}, raised},
      {"sent to a place at the back", [](CanvasContent& c) { c.sort(layer1, {{"n3", 2400}}, newToken); },
       {{"n3", Kind::change}}, sentBack},
      {"sent to the place it holds", [](CanvasContent& c) { c.sort(layer1, {{"n3", 3}}, newToken); },
       {{"n3", Kind::change}}, originalOrder},
      {"one changed far back",
       [](CanvasContent& c) { c.changeTypedObject<Note>("n2400", newToken, [](Note& note) { note.value = -1; }); },
       {{"n2400", Kind::change}}, originalOrder},
  };
  for (const Case& edit : cases) {
    SCOPED_TRACE(edit.name);
    CanvasContent copy = original;
    edit.edit(copy);
    EXPECT_EQ(copy.diffSteps(original), edit.steps);
    EXPECT_EQ(identifiers(copy, layer1), edit.order);
    for (const std::string& identifier : edit.order) {
      const std::optional<CanvasObjectPath> path = copy.path(CanvasObjectIdentifier(identifier));
      ASSERT_TRUE(path.has_value()) << identifier;
      ASSERT_EQ(edit.order[static_cast<std::size_t>(path->index())], identifier);
    }
    EXPECT_EQ(identifiers(original, layer1), originalOrder);
    EXPECT_TRUE(copy.diffSteps(CanvasContent(copy)).empty());
  }
}

TEST_F(CanvasContentLayer, SortingAMissingLayerChangesNothing) {
  const CanvasContent before = content;
  content.sort(CanvasLayer(8), {{"a", 0}}, newToken);
  content.sort(CanvasLayer(8), std::vector<CanvasObjectIdentifier>{"a"}, newToken);
  EXPECT_FALSE(content.containsLayer(CanvasLayer(8)));
  EXPECT_EQ(identifiers(content, layer1), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_TRUE(content.diffSteps(before).empty());
}

TEST_F(CanvasContentLayer, ObjectsInTheGivenOrderSkippingAbsentOnes) {
  std::vector<std::string> found;
  for (const auto& object : content.objects({"x", "b", "a"})) found.emplace_back(object.identifier().rawValue());
  EXPECT_EQ(found, (std::vector<std::string>{"b", "a"}));
}

TEST(CanvasContent, FillingClosureBuildsOrPropagatesItsError) {
  const CanvasContent content([](CanvasContent& c) { c.appendObject(Note("a", 1), layer1, initialToken); });
  EXPECT_EQ(valueOf(content, "a"), 1);
  EXPECT_THROW(CanvasContent([](CanvasContent&) { throw std::runtime_error("no"); }), std::runtime_error);
}

TEST(CanvasContentDiff, StepsByIdentifierAndToken) {
  CanvasContent old;
  old.appendObject(Note("kept", 0), layer1, initialToken);
  old.appendObject(Note("changed", 0), layer1, initialToken);
  old.appendObject(Note("moved", 0), layer1, initialToken);
  old.appendObject(Note("removed", 0), layer2, initialToken);

  CanvasContent changed;
  changed.appendObject(Note("moved", 5), layer2, initialToken);
  changed.appendObject(Note("kept", 3), layer1, initialToken);
  changed.appendObject(Note("changed", 0), layer1, newToken);
  changed.appendObject(Note("inserted", 0), layer1, initialToken);

  using Kind = CanvasContentDiffStep::Kind;
  EXPECT_EQ(changed.diffSteps(old), (std::unordered_set<CanvasContentDiffStep>{
                                        {"changed", Kind::change}, {"inserted", Kind::insertion}, {"removed", Kind::removal}}))
      << "a new value, layer or place under the same token is no step";
  EXPECT_EQ(old.diffSteps(CanvasContent()),
            (std::unordered_set<CanvasContentDiffStep>{{"kept", Kind::insertion},
                                                       {"changed", Kind::insertion},
                                                       {"moved", Kind::insertion},
                                                       {"removed", Kind::insertion}}));
  EXPECT_TRUE(old.diffSteps(old).empty());

  CanvasContent emptied = old;
  emptied.removeObject("removed");
  EXPECT_EQ(emptied.diffSteps(old), (std::unordered_set<CanvasContentDiffStep>{{"removed", Kind::removal}}))
      << "a layer that became empty adds nothing by itself";
}


// 300 notes valued by their number over three layers, and one marker.
CanvasContent everyObjectTestContent() {
  CanvasContent content;
  for (int index = 0; index < 300; ++index)
    content.appendObject(Note("n" + std::to_string(index), index), CanvasLayer(index % 3), initialToken);
  content.insertObject(Marker("m"), CanvasObjectInsertionPath(CanvasLayer(1), 50), initialToken);
  return content;
}

TEST(CanvasContentChangeEveryObject, EditsUnsharedObjectsWhereTheyAreAndStampsEveryOne) {
  CanvasContent content = everyObjectTestContent();
  const std::vector<std::string> order = identifiers(content.orderedObjectIdentifiers());
  const CanvasObject* stored = &content.object("n7")->get();

  content.changeEveryObject(newToken, [](AnyCanvasObject& object) {
    if (auto* note = dynamic_cast<Note*>(object.getIfUnshared())) note->value += 1000;
  });

  for (int index = 0; index < 300; ++index)
    EXPECT_EQ(valueOf(content, CanvasObjectIdentifier("n" + std::to_string(index))), index + 1000);
  EXPECT_EQ(&content.object("n7")->get(), stored) << "an object no copy shares is changed, not copied";
  EXPECT_TRUE(content.containsObject<Marker>("m"));
  EXPECT_EQ(identifiers(content.orderedObjectIdentifiers()), order);
  EXPECT_EQ(content.path("m"), CanvasObjectPath(CanvasLayer(1), 50));
  EXPECT_EQ(content.path("n299"), CanvasObjectPath(CanvasLayer(2), 99));

  // The stamps: every object differs from a copy taken before a second walk.
  const CanvasContent before = content;
  content.changeEveryObject(CanvasChangeToken("t2"), [](AnyCanvasObject&) {});
  EXPECT_EQ(content.diffSteps(before).size(), 301u);
}

// A copy shares the stored objects: the walk must copy them, and the copy keeps its own.
TEST(CanvasContentChangeEveryObject, ACopyKeepsItsObjectsAndTokens) {
  CanvasContent content = everyObjectTestContent();
  const CanvasContent before = content;

  content.changeEveryObject(newToken, [](AnyCanvasObject& object) {
    if (auto* note = dynamic_cast<Note*>(object.getIfUnshared())) {
      note->value = -1;
    } else if (const Note* shared = object.getIf<Note>()) {
      object = Note(std::string(shared->identifier().rawValue()), shared->value + 1000);
    }
  });

  for (int index = 0; index < 300; ++index) {
    const CanvasObjectIdentifier identifier("n" + std::to_string(index));
    EXPECT_EQ(valueOf(content, identifier), index + 1000);
    EXPECT_EQ(valueOf(before, identifier), index);
  }
  EXPECT_EQ(content.diffSteps(before).size(), 301u);
  EXPECT_EQ(identifiers(content.orderedObjectIdentifiers()), identifiers(before.orderedObjectIdentifiers()));
  EXPECT_TRUE(before.diffSteps(CanvasContent(before)).empty());
}

// Removed and raised objects leave empty places in their layer's list: the walk meets every
// remaining object once, and none that is gone.
TEST(CanvasContentChangeEveryObject, MeetsEveryObjectOnceAfterRemovalsAndRaises) {
  CanvasContent content = everyObjectTestContent();
  for (int index = 0; index < 300; index += 7) content.removeObject(CanvasObjectIdentifier("n" + std::to_string(index)));
  content.sort(CanvasLayer(1), std::vector<CanvasObjectIdentifier>{"n1", "m", "n4"}, initialToken);

  std::vector<std::string> met;
  content.changeEveryObject(newToken, [&](AnyCanvasObject& object) { met.emplace_back(object.identifier().rawValue()); });

  std::ranges::sort(met);
  std::vector<std::string> expected = identifiers(content.orderedObjectIdentifiers());
  std::ranges::sort(expected);
  EXPECT_EQ(met, expected);
  EXPECT_EQ(met.size(), 300u - 43u + 1u);
}

TEST_F(CanvasContentLayer, ChangingEveryObjectStopsOnAChangedIdentifierAndPassesErrorsOn) {
  EXPECT_DEATH(content.changeEveryObject(newToken, [](AnyCanvasObject& object) { object = Note("z", 0); }),
               "must keep its identifier");

  const CanvasContent before = content;
  EXPECT_THROW(content.changeEveryObject(newToken,
                                         [](AnyCanvasObject& object) {
                                           if (object.identifier() == CanvasObjectIdentifier("c"))
                                             throw std::runtime_error("refused");
                                         }),
               std::runtime_error);
  for (const CanvasContentDiffStep& step : content.diffSteps(before))
    EXPECT_NE(step.objectIdentifier, CanvasObjectIdentifier("c")) << "the object whose edit failed is not stamped";
}

// Raising a few objects and sorting the whole layer back, as a gesture does: most of the layer
// moves, so the list is rebuilt at once. With or without a large other layer, entries are
// updated by one walk over the storage or one by one; both give the same result.
TEST(CanvasContentSort, SortingARaisedLayerBackRestoresOrderAndStampsTheRaisedObjects) {
  const auto names = [](int from, int to) {
    std::vector<std::string> result;
    for (int index = from; index < to; ++index) result.push_back("n" + std::to_string(index));
    return result;
  };
  const auto listOf = [](const std::vector<std::string>& strings) {
    std::vector<CanvasObjectIdentifier> result;
    for (const std::string& name : strings) result.emplace_back(name);
    return result;
  };
  for (const int otherObjects : {0, 2000}) {
    SCOPED_TRACE(otherObjects);
    CanvasContent content;
    for (const std::string& name : names(0, 40)) content.appendObject(Note(name, 0), layer1, initialToken);
    for (int index = 0; index < otherObjects; ++index)
      content.appendObject(Note("o" + std::to_string(index), 0), layer2, initialToken);

    content.sort(layer1, listOf(names(0, 10)), CanvasChangeToken("raise"));
    std::vector<std::string> raisedOrder = names(10, 40);
    std::ranges::copy(names(0, 10), std::back_inserter(raisedOrder));
    ASSERT_EQ(identifiers(content, layer1), raisedOrder);
    const CanvasContent raised = content;

    std::vector<CanvasObjectIdentifier> diagramOrder = listOf(names(0, 40));
    diagramOrder.insert(diagramOrder.begin() + 5, CanvasObjectIdentifier("absent"));
    content.sort(layer1, diagramOrder, newToken);

    const std::vector<std::string> restored = names(0, 40);
    EXPECT_EQ(identifiers(content, layer1), restored);
    EXPECT_EQ(identifiersBackwards(content.orderedObjectIdentifiers({layer1})),
              std::vector<std::string>(restored.rbegin(), restored.rend()));
    for (std::size_t index = 0; index < restored.size(); ++index)
      EXPECT_EQ(content.path(CanvasObjectIdentifier(restored[index])), CanvasObjectPath(layer1, static_cast<std::int64_t>(index)));
    std::vector<std::string> raisedNames = names(0, 10);
    std::ranges::sort(raisedNames);
    EXPECT_EQ(restamped(content, raised), raisedNames);
    EXPECT_EQ(identifiers(raised, layer1), raisedOrder) << "the copy keeps its order";
    if (otherObjects > 0) {
      EXPECT_EQ(content.path("o1999"), CanvasObjectPath(layer2, 1999));
    }

    // By index map on the rebuilt list: the front object to the back, only it stamped.
    const CanvasContent sorted = content;
    content.sort(layer1, {{"n39", 0}}, CanvasChangeToken("t3"));
    EXPECT_EQ(identifiers(content, layer1).front(), "n39");
    EXPECT_EQ(content.path("n38"), CanvasObjectPath(layer1, 39));
    EXPECT_EQ(restamped(content, sorted), std::vector<std::string>{"n39"});
  }
  CanvasContent content;
  content.appendObject(Note("a", 0), layer1, initialToken);
  EXPECT_DEATH(content.sort(layer1, std::vector<CanvasObjectIdentifier>{"x", "a", "x"}, newToken), "listed twice");
}

// A list read beside the layer's own order: objects in place are matched without a lookup, so
// the empty slots that removals leave, objects out of place and identifiers listed twice must
// still be read right.
TEST(CanvasContentSort, ListInTheLayersOrderSkipsRemovedSlotsAndRefusesRepeats) {
  const auto build = [] {
    CanvasContent content;
    for (int index = 0; index < 20; ++index)
      content.appendObject(Note("n" + std::to_string(index), 0), layer1, initialToken);
    content.removeObject("n3");
    content.removeObject("n7");
    // n0 and n1 raised to the front, leaving their slots empty as well.
    content.sort(layer1, std::vector<CanvasObjectIdentifier>{"n0", "n1"}, CanvasChangeToken("raise"));
    return content;
  };
  std::vector<CanvasObjectIdentifier> diagramOrder;
  std::vector<std::string> expected;
  for (int index = 0; index < 20; ++index) {
    diagramOrder.emplace_back("n" + std::to_string(index));
    if (index != 3 && index != 7) expected.push_back("n" + std::to_string(index));
  }

  CanvasContent content = build();
  const CanvasContent raised = content;
  content.sort(layer1, diagramOrder, newToken);
  EXPECT_EQ(identifiers(content, layer1), expected);
  for (std::size_t index = 0; index < expected.size(); ++index)
    EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[index])), CanvasObjectPath(layer1, static_cast<std::int64_t>(index)));
  EXPECT_EQ(restamped(content, raised), (std::vector<std::string>{"n0", "n1"}));

  const CanvasContent sorted = content;
  content.sort(layer1, diagramOrder, CanvasChangeToken("again"));
  EXPECT_TRUE(content.diffSteps(sorted).empty()) << "the same order again stamps nothing";
  EXPECT_EQ(identifiers(content, layer1), expected);

  // Repeats after an object matched in order, after one found out of place, and of one that is
  // the next in order when it comes again.
  for (const auto& listed : std::vector<std::vector<CanvasObjectIdentifier>>{
           {"n2", "n4", "n2"}, {"n0", "n2", "n0"}, {"n4", "n2", "n4"}}) {
    CanvasContent repeated = build();
    EXPECT_DEATH(repeated.sort(layer1, listed, newToken), "listed twice");
  }
}

}  // namespace
}  // namespace vellox

namespace vellox {
namespace {

// Moving a few objects to the back shifts every other object by the same number of places; a
// layer rebuilt that way must keep its positions right through every later kind of edit.
TEST(CanvasContentSort, PositionsStayRightAfterObjectsMoveToTheBack) {
  CanvasContent content;
  std::vector<std::string> expected;
  for (int index = 0; index < 30; ++index) {
    content.appendObject(Note("n" + std::to_string(index), index), layer1, initialToken);
    expected.push_back("n" + std::to_string(index));
  }
  const auto requireOrder = [&](const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(identifiers(content, layer1), expected);
    for (std::size_t index = 0; index < expected.size(); ++index)
      EXPECT_EQ(content.path(CanvasObjectIdentifier(expected[index])),
                CanvasObjectPath(layer1, static_cast<std::int64_t>(index)));
  };

  // The three front objects to the back, by a list naming every object: only they are stamped.
  std::vector<CanvasObjectIdentifier> backFirst;
  for (const char* name : {"n27", "n28", "n29"}) backFirst.emplace_back(name);
  for (int index = 0; index < 27; ++index) backFirst.emplace_back("n" + std::to_string(index));
  const CanvasContent before = content;
  content.sort(layer1, backFirst, newToken);
  expected.erase(expected.end() - 3, expected.end());
  expected.insert(expected.begin(), {"n27", "n28", "n29"});
  requireOrder("moved to the back");
  EXPECT_EQ(restamped(content, before), (std::vector<std::string>{"n27", "n28", "n29"}));
  EXPECT_EQ(valueOf(content, "n5"), 5);

  // And once more, by index map: the shift repeats on an already shifted list.
  content.sort(layer1, {{"n26", 0}}, CanvasChangeToken("t2"));
  expected.erase(std::ranges::find(expected, "n26"));
  expected.insert(expected.begin(), "n26");
  requireOrder("moved to the back again");

  content.insertObject(Note("start", 0), CanvasObjectInsertionPath(layer1, CanvasObjectInsertionIndex::start()),
                       initialToken);
  expected.insert(expected.begin(), "start");
  content.insertObject(Note("middle", 0), CanvasObjectInsertionPath(layer1, 7), initialToken);
  expected.insert(expected.begin() + 7, "middle");
  content.appendObject(Note("end", 0), layer1, initialToken);
  expected.push_back("end");
  requireOrder("inserted");

  for (const char* name : {"n27", "n0", "n13"}) {
    content.removeObject(CanvasObjectIdentifier(name));
    expected.erase(std::ranges::find(expected, name));
  }
  requireOrder("removed");

  content.sort(layer1, std::vector<CanvasObjectIdentifier>{"n28", "start"}, CanvasChangeToken("t3"));
  for (const std::string name : {"n28", "start"}) {
    expected.erase(std::ranges::find(expected, name));
    expected.push_back(name);
  }
  requireOrder("raised");

  // Removing most objects from the back compacts the list, shifting the rest.
  while (expected.size() > 4) {
    content.removeObject(CanvasObjectIdentifier(expected.front()));
    expected.erase(expected.begin());
  }
  requireOrder("compacted");
  content.insertObject(Note("again", 0), CanvasObjectInsertionPath(layer1, 1), initialToken);
  expected.insert(expected.begin() + 1, "again");
  requireOrder("inserted after compaction");
}

}  // namespace
}  // namespace vellox
