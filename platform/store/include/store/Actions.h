#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace store {

// A specific action that knows the wrapper action carrying it (a zoom action becomes the
// document's regular `zoom` case): callers dispatch the specific action, the store wraps it.
template <class Raw, class Wrapper>
concept RawActionOf = requires(const Raw& raw) {
  { raw.wrapped() } -> std::convertible_to<Wrapper>;
};

struct UndoRequest {
  bool operator==(const UndoRequest&) const = default;
};
struct RedoRequest {
  bool operator==(const RedoRequest&) const = default;
};

// What a store with undo reduces: a regular action, an undoable action, an undo or a redo.
template <class Regular, class Undoable>
class UndoEnabledAction {
 public:
  using RegularAction = Regular;
  using UndoableAction = Undoable;

  UndoEnabledAction(Regular action) : value_(std::in_place_index<0>, std::move(action)) {}
  UndoEnabledAction(Undoable action) : value_(std::in_place_index<1>, std::move(action)) {}
  template <class Raw>
    requires(!std::same_as<std::remove_cvref_t<Raw>, UndoEnabledAction> &&
             (RawActionOf<Raw, Regular> || RawActionOf<Raw, Undoable>))
  UndoEnabledAction(const Raw& raw) : UndoEnabledAction(raw.wrapped()) {}

  static UndoEnabledAction undo() { return UndoEnabledAction(UndoRequest{}); }
  static UndoEnabledAction redo() { return UndoEnabledAction(RedoRequest{}); }

  bool isRegular() const { return value_.index() == 0; }
  bool isUndoable() const { return value_.index() == 1; }
  bool isUndo() const { return value_.index() == 2; }
  bool isRedo() const { return value_.index() == 3; }

  // The payloads; asking for another case than the one held is a programming error and
  // throws std::bad_variant_access.
  const Regular& regular() const { return std::get<0>(value_); }
  const Undoable& undoable() const { return std::get<1>(value_); }

  std::string_view caseName() const {
    static constexpr std::string_view names[] = {"regular", "undoable", "undo", "redo"};
    return names[value_.index()];
  }

  bool operator==(const UndoEnabledAction&) const = default;

 private:
  explicit UndoEnabledAction(UndoRequest request) : value_(std::in_place_index<2>, request) {}
  explicit UndoEnabledAction(RedoRequest request) : value_(std::in_place_index<3>, request) {}

  std::variant<Regular, Undoable, UndoRequest, RedoRequest> value_;
};

// The tag a store's actions carry unless the caller names one. Specialise it for a tag type
// with `static constexpr Tag defaultTag`.
template <class Tag>
struct ActionTagTraits;

template <class Tag>
concept ActionTag = requires {
  { ActionTagTraits<Tag>::defaultTag } -> std::convertible_to<Tag>;
};

// An action with the tag that travels with it to the observers of dispatches; reducers may
// ignore it.
template <class Action, ActionTag Tag>
struct TaggedAction {
  Action action;
  Tag tag = ActionTagTraits<Tag>::defaultTag;

  bool operator==(const TaggedAction&) const = default;
};

}  // namespace store
