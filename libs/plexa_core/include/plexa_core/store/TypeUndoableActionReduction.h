#pragma once

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/TypeUndoableActions.h"
#include "store/UndoState.h"

// The handlers of the type actions and of the palette customization, for every undo mode. Undo
// applies the backward specification, do and redo the forward one. Each runs the model edit
// first (the model checks everything before its first write, so a refused edit changes nothing),
// then brings the canvas objects up to date, then the selection and the pointer decorations.
// Captions are measured at the base zoom level, so stored geometry never depends on the zoom.
namespace plexa_core {

class TypeUndoableActionReducer {
 public:
  explicit TypeUndoableActionReducer(SessionReductionContext context) : context_(std::move(context)) {}

  // Inserts the types, or removes them on undo. A type alone draws nothing, so nothing else
  // changes; except that should the removal still find objects of the type (a history replayed
  // out of order), their canvas objects go with them, they leave the selection, and the hover
  // and the hover menu are cleared.
  void handleElementTypeCreateAction(const ElementTypeCreateAction& action, DocumentState& state,
                                     store::UndoMode mode) const;
  void handleRelationshipTypeCreateAction(const RelationshipTypeCreateAction& action, DocumentState& state,
                                          store::UndoMode mode) const;

  // New (or, on undo, old) values for the type; the objects whose geometry or looks changed are
  // reloaded. Selection, hover and hover menu stay.
  void handleElementTypeChangeAction(const ElementTypeChangeAction& action, DocumentState& state,
                                     store::UndoMode mode) const;
  void handleRelationshipTypeChangeAction(const RelationshipTypeChangeAction& action, DocumentState& state,
                                          store::UndoMode mode) const;

  // Gives the objects the type (or back their former types); in every mode they end selected
  // alone, with no hover and no hover menu.
  void handleElementSetTypeAction(const ElementSetTypeAction& action, DocumentState& state, store::UndoMode mode) const;
  void handleRelationshipSetTypeAction(const RelationshipSetTypeAction& action, DocumentState& state,
                                       store::UndoMode mode) const;

  // Replaces the palette (the previous one on undo) and lays out the objects of modified types
  // again; those objects end selected in every mode, and the hover stays.
  void handlePaletteCustomizationAction(const PaletteCustomizationAction& action, DocumentState& state,
                                        store::UndoMode mode) const;

 private:
  SessionReductionContext context_;
};

}  // namespace plexa_core
