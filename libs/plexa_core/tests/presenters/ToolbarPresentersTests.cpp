#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../store/DocumentStoreTestSupport.h"
#include "plexa_core/presenters/toolbar/DocumentToolbarPresenters.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {
namespace {

using store_test_support::storeTestElement;
using store_test_support::storeTestRelationship;

// The store tests' document with nothing selected, and every dispatch's case recorded.
struct ToolbarPresentersFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentStore> store = makeDocumentStore(
      std::make_shared<DocumentReducer>(store_test_support::storeTestStrings(), ErrorContext(errors),
                                        std::make_shared<test_support::CountingUUIDGenerator>(),
                                        std::make_shared<test_support::FakeTextMeasurer>()),
      store_test_support::storeTestStateWithObjects());
  std::vector<std::string> dispatched;
  reactive::ScopedDisposable dispatchObservation{store->observeDispatched(
      [this](const DocumentStore::Dispatched& action) { dispatched.push_back(std::string(action.action.action.regular().caseName())); })};

  void select(const std::vector<std::string>& elements, const std::vector<std::string>& relationships) {
    std::vector<plexa_model::Diagram::ElementIdentifier> elementIdentifiers;
    for (const std::string& name : elements) elementIdentifiers.push_back(storeTestElement(name));
    std::vector<plexa_model::Diagram::RelationshipIdentifier> relationshipIdentifiers;
    for (const std::string& name : relationships) relationshipIdentifiers.push_back(storeTestRelationship(name));
    store->dispatch(SelectionAction::set(CanvasSelection::ofObjects(elementIdentifiers, relationshipIdentifiers)));
  }
  void zoomTo(std::int64_t index) { store->dispatch(ZoomAction::zoomToLevel(index)); }
  std::int64_t zoomIndex() const { return store->state().canvasState.scale.zoom.currentLevel.index; }
};

// Every value a property sends after its first read, the current one first.
template <class T>
struct PropertyRecording {
  std::vector<T> values;
  reactive::ScopedDisposable observation;

  explicit PropertyRecording(const reactive::Property<T>& property)
      : observation(property.producer().start([this](const T& value) { values.push_back(value); })) {}
};

TEST(DocumentToolbarPresenterTest, SetTypeSegmentsFollowTheSelectionsKinds) {
  struct Case {
    std::string name;
    std::vector<std::string> elements;
    std::vector<std::string> relationships;
    bool element;
    bool relationship;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, {}, false, false},
      {"one element", {"e0"}, {}, true, false},
      {"one relationship", {}, {"r1"}, false, true},
      {"an element and a relationship", {"e2"}, {"r0"}, true, true},
  };
  for (const Case& entry : cases) {
    SCOPED_TRACE(entry.name);
    ToolbarPresentersFixture f;
    DocumentToolbarPresenter toolbar(f.store);
    DocumentTouchBarPresenter touchBar(f.store);
    // Read before the selection: the properties follow the store.
    EXPECT_FALSE(toolbar.isSetTypeItemEnabled().value());
    EXPECT_FALSE(touchBar.isSetElementTypeItemEnabled().value());
    f.select(entry.elements, entry.relationships);
    EXPECT_EQ(toolbar.isSetElementTypeItemEnabled().value(), entry.element);
    EXPECT_EQ(toolbar.isSetRelationshipTypeItemEnabled().value(), entry.relationship);
    EXPECT_EQ(toolbar.isSetTypeItemEnabled().value(), entry.element || entry.relationship);
    EXPECT_EQ(touchBar.isSetElementTypeItemEnabled().value(), entry.element);
    EXPECT_EQ(touchBar.isSetRelationshipTypeItemEnabled().value(), entry.relationship);
    // Any selected object can be renamed.
    EXPECT_EQ(toolbar.isRenameItemEnabled().value(), entry.element || entry.relationship);
    EXPECT_EQ(touchBar.isRenameItemEnabled().value(), entry.element || entry.relationship);
  }
}

TEST(DocumentToolbarPresenterTest, RepeatedValuesAreNotSentAgain) {
  ToolbarPresentersFixture f;
  DocumentToolbarPresenter toolbar(f.store);
  f.select({"e0"}, {});
  PropertyRecording<bool> elements(toolbar.isSetElementTypeItemEnabled());
  PropertyRecording<bool> setType(toolbar.isSetTypeItemEnabled());
  PropertyRecording<std::int64_t> zoom(toolbar.zoomLevelIndex());

  // Other elements, then elements and a relationship: elements stay selected throughout.
  f.select({"e1", "e2"}, {});
  f.select({"e1"}, {"r0"});
  f.store->dispatch(ZoomAction::zoomIn(std::nullopt));
  f.store->dispatch(ZoomAction::zoomToLevel(4));
  f.select({}, {"r0"});
  EXPECT_EQ(elements.values, (std::vector<bool>{true, false}));
  EXPECT_EQ(setType.values, std::vector<bool>{true});
  EXPECT_EQ(zoom.values, (std::vector<std::int64_t>{3, 4}));
}

TEST(DocumentToolbarPresenterTest, ACaptionEditTurnsRenameOffAndItsEndOnAgain) {
  ToolbarPresentersFixture f;
  DocumentToolbarPresenter toolbar(f.store);
  DocumentTouchBarPresenter touchBar(f.store);
  f.select({"e0"}, {});
  PropertyRecording<bool> rename(toolbar.isRenameItemEnabled());
  PropertyRecording<bool> touchBarRename(touchBar.isRenameItemEnabled());

  f.store->dispatch(ElementCaptionEditSessionAction::begin(
      storeTestElement("e0"), f.store->state().diagram.loadElement(storeTestElement("e0")).caption, false));
  EXPECT_FALSE(toolbar.isRenameItemEnabled().value());
  f.store->dispatch(ElementCaptionEditSessionAction::finish());
  EXPECT_EQ(rename.values, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(touchBarRename.values, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(f.errors->errors().empty());
}

TEST(DocumentToolbarPresenterTest, TheZoomEntriesAreTheDefaultScalesLevelsInOrder) {
  ToolbarPresentersFixture f;
  DocumentToolbarPresenter toolbar(f.store);
  const std::vector<ZoomPopUpButtonEntry> expected = {
      {0, "25 %"}, {1, "50 %"}, {2, "75 %"}, {3, "100 %"}, {4, "125 %"},
      {5, "150 %"}, {6, "200 %"}, {7, "300 %"}, {8, "400 %"},
  };
  EXPECT_EQ(toolbar.zoomPopUpButtonEntries(), expected);
  EXPECT_EQ(ZoomPopUpButtonEntry::createForZoomLevelScale(CanvasZoomLevelScale::default_()), expected);
}

TEST(DocumentToolbarPresenterTest, SetZoomLevelIndexDispatchesOnlyAnotherLevelOfTheScale) {
  ToolbarPresentersFixture f;
  DocumentToolbarPresenter toolbar(f.store);
  for (std::int64_t index : {std::int64_t{3}, std::int64_t{-1}, std::int64_t{9}}) toolbar.setZoomLevelIndex(index);
  EXPECT_TRUE(f.dispatched.empty());
  EXPECT_EQ(f.zoomIndex(), 3);

  toolbar.setZoomLevelIndex(8);
  EXPECT_EQ(f.dispatched, std::vector<std::string>{"zoom"});
  EXPECT_EQ(f.zoomIndex(), 8);
  EXPECT_EQ(toolbar.zoomLevelIndex().value(), 8);
}

TEST(DocumentTouchBarPresenterTest, ZoomInIsOffAtTheHighestLevelAndZoomOutAtTheLowest) {
  struct Case {
    std::int64_t index;
    bool zoomOut;
    bool zoomIn;
  };
  ToolbarPresentersFixture f;
  DocumentTouchBarPresenter touchBar(f.store);
  for (const Case& entry : std::vector<Case>{{0, false, true}, {1, true, true}, {7, true, true}, {8, true, false}}) {
    SCOPED_TRACE(entry.index);
    f.zoomTo(entry.index);
    EXPECT_EQ(touchBar.isZoomOutItemEnabled().value(), entry.zoomOut);
    EXPECT_EQ(touchBar.isZoomInItemEnabled().value(), entry.zoomIn);
  }
}

}  // namespace
}  // namespace plexa_core
