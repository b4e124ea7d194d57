#pragma once

// What the document window's toolbar and touch bar enable, and which zoom level the toolbar
// shows, derived from the store's state. Each property is made on first read, holds the value for
// the current state at once, follows every later state and skips repeated values; the work per
// dispatch is constant. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/presenters/toolbar/ZoomPopUpButtonEntry.h"
#include "plexa_core/store/DocumentReducer.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

namespace plexa_core {

namespace toolbar_presenter_detail {

// A Boolean or integer property that follows a function of the store's state.
template <class T>
class StateFollowingProperty {
 public:
  StateFollowingProperty(DocumentStore& store, std::function<T(const DocumentState&)> derive)
      : property_(derive(store.state())) {
    observation_ = store.observeState([property = property_, derive = std::move(derive)](const DocumentState& state) mutable {
      T value = derive(state);
      if (value != property.value()) property.setValue(value);
    });
  }
  ~StateFollowingProperty() { observation_.dispose(); }
  StateFollowingProperty(const StateFollowingProperty&) = delete;
  StateFollowingProperty& operator=(const StateFollowingProperty&) = delete;

  reactive::Property<T> property() const { return reactive::Property<T>(property_); }

 private:
  reactive::MutableProperty<T> property_;
  reactive::Disposable observation_;
};

template <class T>
class LazyStateProperty {
 public:
  const reactive::Property<T>& get(DocumentStore& store, T (*derive)(const DocumentState&)) {
    if (!made_) {
      follower_ = std::make_unique<StateFollowingProperty<T>>(store, derive);
      made_.emplace(follower_->property());
    }
    return *made_;
  }

 private:
  std::unique_ptr<StateFollowingProperty<T>> follower_;
  std::optional<reactive::Property<T>> made_;
};

}  // namespace toolbar_presenter_detail

// Whether the selection holds an element; a relationship. Stop at the first object of the kind.
bool selectionHasElements(const DocumentState& state);
bool selectionHasRelationships(const DocumentState& state);
// Rename from the toolbar or touch bar: off while text is being edited.
bool isRenameBarItemEnabled(const DocumentState& state);

class DocumentToolbarPresenter {
 public:
  explicit DocumentToolbarPresenter(std::shared_ptr<DocumentStore> store);

  DocumentStore& store() const { return *store_; }
  const std::vector<ZoomPopUpButtonEntry>& zoomPopUpButtonEntries() const { return zoomPopUpButtonEntries_; }

  const reactive::Property<bool>& isSetElementTypeItemEnabled();
  const reactive::Property<bool>& isSetRelationshipTypeItemEnabled();
  const reactive::Property<bool>& isSetTypeItemEnabled();
  const reactive::Property<bool>& isRenameItemEnabled();
  const reactive::Property<std::int64_t>& zoomLevelIndex();

  // Zooms to the level of `index`, tagged as a command; nothing outside the scale or at the
  // current level.
  void setZoomLevelIndex(std::int64_t index);

 private:
  std::shared_ptr<DocumentStore> store_;
  std::vector<ZoomPopUpButtonEntry> zoomPopUpButtonEntries_;
  toolbar_presenter_detail::LazyStateProperty<bool> isSetElementTypeItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isSetRelationshipTypeItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isSetTypeItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isRenameItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<std::int64_t> zoomLevelIndex_;
};

class DocumentTouchBarPresenter {
 public:
  explicit DocumentTouchBarPresenter(std::shared_ptr<DocumentStore> store) : store_(std::move(store)) {}

  DocumentStore& store() const { return *store_; }

  const reactive::Property<bool>& isSetElementTypeItemEnabled();
  const reactive::Property<bool>& isSetRelationshipTypeItemEnabled();
  const reactive::Property<bool>& isRenameItemEnabled();
  const reactive::Property<bool>& isZoomOutItemEnabled();
  const reactive::Property<bool>& isZoomInItemEnabled();

 private:
  std::shared_ptr<DocumentStore> store_;
  toolbar_presenter_detail::LazyStateProperty<bool> isSetElementTypeItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isSetRelationshipTypeItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isRenameItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isZoomOutItemEnabled_;
  toolbar_presenter_detail::LazyStateProperty<bool> isZoomInItemEnabled_;
};

}  // namespace plexa_core
