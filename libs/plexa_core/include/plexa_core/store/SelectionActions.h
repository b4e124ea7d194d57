#pragma once

#include <string>

#include "plexa_core/store/CanvasSelection.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/types/ObjectType.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

class DocumentRegularAction;

namespace selection_action_cases {
struct Set {
  CanvasSelection selection;
  bool operator==(const Set&) const = default;
};
struct SameType {
  plexa_model::ObjectTypeIdentifier typeIdentifier;
  bool operator==(const SameType&) const = default;
};
struct Clear {
  bool operator==(const Clear&) const = default;
};
struct All {
  bool operator==(const All&) const = default;
};
struct ConnectedObjects {
  bool operator==(const ConnectedObjects&) const = default;
};
}  // namespace selection_action_cases

// Replaces the selection: by a given one, by every object of one type, by nothing, by everything,
// or by the connected part of the diagram around the current selection.
class SelectionAction
    : public plexa_model::TaggedUnion<selection_action_cases::Set, selection_action_cases::SameType,
                                      selection_action_cases::Clear, selection_action_cases::All,
                                      selection_action_cases::ConnectedObjects> {
 public:
  using Set = selection_action_cases::Set;
  using SameType = selection_action_cases::SameType;
  using Clear = selection_action_cases::Clear;
  using All = selection_action_cases::All;
  using ConnectedObjects = selection_action_cases::ConnectedObjects;

  static SelectionAction set(CanvasSelection selection) { return SelectionAction(Set{std::move(selection)}); }
  static SelectionAction sameType(plexa_model::ObjectTypeIdentifier typeIdentifier) {
    return SelectionAction(SameType{std::move(typeIdentifier)});
  }
  static SelectionAction clear() { return SelectionAction(Clear{}); }
  static SelectionAction all() { return SelectionAction(All{}); }
  static SelectionAction connectedObjects() { return SelectionAction(ConnectedObjects{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const SelectionAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace selection_rect_action_cases {
struct Insert {
  vellox::Rect rect;
  bool operator==(const Insert&) const = default;
};
struct Update {
  vellox::Rect rect;
  bool operator==(const Update&) const = default;
};
struct Remove {
  bool operator==(const Remove&) const = default;
};
}  // namespace selection_rect_action_cases

// Shows, moves and takes away the rubber band, in canvas coordinates.
class SelectionRectAction
    : public plexa_model::TaggedUnion<selection_rect_action_cases::Insert, selection_rect_action_cases::Update,
                                      selection_rect_action_cases::Remove> {
 public:
  using Insert = selection_rect_action_cases::Insert;
  using Update = selection_rect_action_cases::Update;
  using Remove = selection_rect_action_cases::Remove;

  static SelectionRectAction insert(vellox::Rect rect) { return SelectionRectAction(Insert{rect}); }
  static SelectionRectAction update(vellox::Rect rect) { return SelectionRectAction(Update{rect}); }
  static SelectionRectAction remove() { return SelectionRectAction(Remove{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const SelectionRectAction& other) const { return sameCaseAndPayload(other); }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
