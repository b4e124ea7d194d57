#pragma once

// The actions of the palette editor's own store: regular ones that change only what the editor
// shows (tab, selection, the highlight of a selection gesture) and undoable edits of its working
// palette. Each undoable edit is made once from the state at the user's command and carries both
// directions as specifications of the edited palette, so undo and redo only apply one side.
// Every action is a plain value.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>

#include "plexa_core/presenters/palette_editor/PaletteEditorTab.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorUndoableActionTitle.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_model/types/EditedPalette.h"
#include "store/UndoState.h"

namespace plexa_core {

class PaletteEditorState;
class PaletteEditorRegularAction;
class PaletteEditorUndoableAction;

// Whether the selection gesture in progress in the types grid would select or deselect a cell
// once it ends.
enum class PaletteEditorTypeHighlightKind : std::uint8_t { forSelection, forDeselection };

constexpr std::string_view toString(PaletteEditorTypeHighlightKind kind) {
  return kind == PaletteEditorTypeHighlightKind::forSelection ? "forSelection" : "forDeselection";
}

using PaletteEditorIndexSet = std::unordered_set<std::int64_t>;

// ---- Regular actions (indices are positions in the shown tab's list)

struct PaletteEditorTabChangeAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTabChangeAction";

  PaletteEditorTab tab;

  PaletteEditorRegularAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTabChangeAction&) const = default;
};

class PaletteEditorTypesSelectionAction {
 public:
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesSelectionAction";

  struct Set {
    PaletteEditorIndexSet indices;
    bool operator==(const Set&) const = default;
  };
  // The cell at the index is about to show its context menu.
  struct UpdateForContextMenu {
    std::int64_t index = 0;
    bool operator==(const UpdateForContextMenu&) const = default;
  };
  struct Clear {
    bool operator==(const Clear&) const = default;
  };

  static PaletteEditorTypesSelectionAction set(PaletteEditorIndexSet indices) { return {Set{std::move(indices)}}; }
  static PaletteEditorTypesSelectionAction updateForContextMenu(std::int64_t index) {
    return {UpdateForContextMenu{index}};
  }
  static PaletteEditorTypesSelectionAction clear() { return {Clear{}}; }

  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&value_);
  }
  std::string_view caseName() const;

  PaletteEditorRegularAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesSelectionAction&) const = default;

 private:
  using Value = std::variant<Set, UpdateForContextMenu, Clear>;
  PaletteEditorTypesSelectionAction(Value value) : value_(std::move(value)) {}
  Value value_;
};

class PaletteEditorTypesHighlightAction {
 public:
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesHighlightAction";

  struct Highlight {
    PaletteEditorIndexSet indices;
    PaletteEditorTypeHighlightKind kind;
    bool operator==(const Highlight&) const = default;
  };
  struct Unhighlight {
    PaletteEditorIndexSet indices;
    bool operator==(const Unhighlight&) const = default;
  };

  static PaletteEditorTypesHighlightAction highlight(PaletteEditorIndexSet indices, PaletteEditorTypeHighlightKind kind) {
    return {Highlight{std::move(indices), kind}};
  }
  static PaletteEditorTypesHighlightAction unhighlight(PaletteEditorIndexSet indices) {
    return {Unhighlight{std::move(indices)}};
  }

  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&value_);
  }
  std::string_view caseName() const;

  PaletteEditorRegularAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesHighlightAction&) const = default;

 private:
  using Value = std::variant<Highlight, Unhighlight>;
  PaletteEditorTypesHighlightAction(Value value) : value_(std::move(value)) {}
  Value value_;
};

// The store's regular action: one case per payload, in this order.
class PaletteEditorRegularAction {
 public:
  enum class Case { tabChange, typesSelection, typesHighlight };
  using Payload = std::variant<PaletteEditorTabChangeAction, PaletteEditorTypesSelectionAction,
                               PaletteEditorTypesHighlightAction>;

  PaletteEditorRegularAction(PaletteEditorTabChangeAction payload) : value_(std::move(payload)) {}
  PaletteEditorRegularAction(PaletteEditorTypesSelectionAction payload) : value_(std::move(payload)) {}
  PaletteEditorRegularAction(PaletteEditorTypesHighlightAction payload) : value_(std::move(payload)) {}

  Case caseValue() const { return static_cast<Case>(value_.index()); }
  std::string_view caseName() const;
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value_);
  }
  // Asking for another payload than the one held is a programming error.
  template <class T>
  const T& as() const {
    return std::get<T>(value_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), value_);
  }

  bool operator==(const PaletteEditorRegularAction&) const = default;

 private:
  Payload value_;
};

// ---- Undoable actions (one kind of type each, never both)

using PaletteEditorTypesInsertionSpecification = plexa_model::PaletteEditTypesInsertionSpecification;
using PaletteEditorTypesRemovalSpecification = plexa_model::PaletteEditTypesRemovalSpecification;

// A new untitled type of the shown tab's kind, after the last one.
struct PaletteEditorTypeCreateAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypeCreateAction";

  plexa_model::PaletteEditTypesInsertionSpecification forwardSpecification;
  plexa_model::PaletteEditTypesRemovalSpecification backwardSpecification;

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypeCreateAction&) const = default;
};

// The create action of every command that makes a new type (the editor's, its types pane's, its
// grid's): an identifier of the shown tab's kind whose raw text is the generator's next string.
PaletteEditorTypeCreateAction makePaletteEditorTypeCreateAction(const PaletteEditorState& state,
                                                                UUIDGenerator& uuidGenerator);

// Copies of the selected types, right behind the last of them.
struct PaletteEditorTypesDuplicateAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesDuplicateAction";

  plexa_model::PaletteEditTypesInsertionSpecification forwardSpecification;
  plexa_model::PaletteEditTypesRemovalSpecification backwardSpecification;

  // Every copy takes a fresh identifier from the generator, in the order of the copies. Throws
  // the edited palette's error.
  static PaletteEditorTypesDuplicateAction make(const PaletteEditorState& state, UUIDGenerator& uuidGenerator);

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesDuplicateAction&) const = default;
};

// What the editor selects after a deletion is first done: the selected types that stayed because
// the diagram uses them, or the type that follows the deleted ones.
class PaletteEditorTypesDeleteSelectionRequest {
 public:
  static PaletteEditorTypesDeleteSelectionRequest usedTypes(plexa_model::ObjectTypeIdentifierSets identifiers) {
    return PaletteEditorTypesDeleteSelectionRequest(std::move(identifiers));
  }
  static PaletteEditorTypesDeleteSelectionRequest nextType() {
    return PaletteEditorTypesDeleteSelectionRequest(std::nullopt);
  }

  bool isNextType() const { return !usedTypes_.has_value(); }
  // The identifiers of a `usedTypes` request; none for `nextType`.
  const std::optional<plexa_model::ObjectTypeIdentifierSets>& usedTypesValue() const { return usedTypes_; }

  bool operator==(const PaletteEditorTypesDeleteSelectionRequest&) const = default;

 private:
  explicit PaletteEditorTypesDeleteSelectionRequest(std::optional<plexa_model::ObjectTypeIdentifierSets> usedTypes)
      : usedTypes_(std::move(usedTypes)) {}
  std::optional<plexa_model::ObjectTypeIdentifierSets> usedTypes_;
};

// Deletes the selected types the diagram does not use; the used ones stay and become the
// selection.
struct PaletteEditorTypesDeleteAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesDeleteAction";

  PaletteEditorTypesDeleteSelectionRequest selectionRequest;
  plexa_model::PaletteEditTypesRemovalSpecification forwardSpecification;
  plexa_model::PaletteEditTypesInsertionSpecification backwardSpecification;

  // Throws the edited palette's error.
  static PaletteEditorTypesDeleteAction makeForUnusedSelectedTypes(const PaletteEditorState& state);

  // Plural when more than one type is removed.
  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesDeleteAction&) const = default;
};

// Moves the selected types of the shown tab to a gap of its list.
struct PaletteEditorTypesReorderAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesReorderAction";

  plexa_model::PaletteEditTypesReorderSpecificationPayload forwardSpecification;
  plexa_model::PaletteEditTypesReorderSpecificationPayload backwardSpecification;

  // Throws the edited palette's reorder errors.
  static PaletteEditorTypesReorderAction make(const PaletteEditorState& state, std::int64_t targetIndex);

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesReorderAction&) const = default;
};

struct PaletteEditorTypeTitleChangeAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypeTitleChangeAction";

  plexa_model::PaletteEditTypeTitleChangeForwardSpecification forwardSpecification;
  plexa_model::PaletteEditTypeTitleChangeBackwardSpecification backwardSpecification;

  // Throws typeMissing for a type the palette does not hold.
  static PaletteEditorTypeTitleChangeAction make(const PaletteEditorState& state,
                                                 const plexa_model::ObjectTypeIdentifier& identifier,
                                                 std::optional<std::string> newTitle);

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypeTitleChangeAction&) const = default;
};

struct PaletteEditorTypeAttributesChangeAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypeAttributesChangeAction";

  plexa_model::PaletteEditTypeAttributesChangeForwardSpecification forwardSpecification;
  plexa_model::PaletteEditTypeAttributesChangeBackwardSpecification backwardSpecification;

  // The attributes must be of the identifier's kind; throws typeMissing for a type the palette
  // does not hold.
  static PaletteEditorTypeAttributesChangeAction make(const PaletteEditorState& state,
                                                      const plexa_model::ObjectTypeIdentifier& identifier,
                                                      const plexa_model::ObjectTypeAttributes& newAttributes);

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypeAttributesChangeAction&) const = default;
};

// Gives the selected changed types back their values from when editing began.
struct PaletteEditorTypesChangesRevertAction {
  static constexpr std::string_view debugTypeName = "PaletteEditorTypesChangesRevertAction";

  plexa_model::PaletteEditTypesChangesRevertForwardSpecification forwardSpecification;
  plexa_model::PaletteEditTypesChangesRevertBackwardSpecification backwardSpecification;

  // Throws the edited palette's error.
  static PaletteEditorTypesChangesRevertAction makeForSelection(const PaletteEditorState& state);

  PaletteEditorUndoableActionTitle title() const;
  PaletteEditorUndoableAction wrapped() const;
  std::string debugDescription() const;
  bool operator==(const PaletteEditorTypesChangesRevertAction&) const = default;
};

// The editor's actions are never grouped: every one is a step of its own.
struct PaletteEditorUndoGroup {
  bool operator==(const PaletteEditorUndoGroup&) const = default;
};

// The store's undoable action: one case per edit, in this order; its title is the payload's.
class PaletteEditorUndoableAction {
 public:
  using Title = PaletteEditorUndoableActionTitle;
  using Group = PaletteEditorUndoGroup;

  enum class Case {
    typeCreate,
    typesDuplicate,
    typesDelete,
    typesReorder,
    typeTitleChange,
    typeAttributesChange,
    typesChangesRevert
  };
  using Payload = std::variant<PaletteEditorTypeCreateAction, PaletteEditorTypesDuplicateAction,
                               PaletteEditorTypesDeleteAction, PaletteEditorTypesReorderAction,
                               PaletteEditorTypeTitleChangeAction, PaletteEditorTypeAttributesChangeAction,
                               PaletteEditorTypesChangesRevertAction>;

  PaletteEditorUndoableAction(PaletteEditorTypeCreateAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypesDuplicateAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypesDeleteAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypesReorderAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypeTitleChangeAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypeAttributesChangeAction payload) : value_(std::move(payload)) {}
  PaletteEditorUndoableAction(PaletteEditorTypesChangesRevertAction payload) : value_(std::move(payload)) {}

  Case caseValue() const { return static_cast<Case>(value_.index()); }
  std::string_view caseName() const;
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(value_);
  }
  // Asking for another payload than the one held is a programming error.
  template <class T>
  const T& as() const {
    return std::get<T>(value_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), value_);
  }

  Title title() const;
  std::optional<store::UndoGroupLink<Group>> undoGroupLink() const { return std::nullopt; }

  bool operator==(const PaletteEditorUndoableAction&) const = default;

 private:
  Payload value_;
};

inline PaletteEditorRegularAction PaletteEditorTabChangeAction::wrapped() const { return *this; }
inline PaletteEditorRegularAction PaletteEditorTypesSelectionAction::wrapped() const { return *this; }
inline PaletteEditorRegularAction PaletteEditorTypesHighlightAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypeCreateAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypesDuplicateAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypesDeleteAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypesReorderAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypeTitleChangeAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypeAttributesChangeAction::wrapped() const { return *this; }
inline PaletteEditorUndoableAction PaletteEditorTypesChangesRevertAction::wrapped() const { return *this; }

}  // namespace plexa_core
