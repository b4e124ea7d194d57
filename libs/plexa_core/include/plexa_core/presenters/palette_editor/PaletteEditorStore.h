#pragma once

#include <memory>

#include "plexa_core/presenters/palette_editor/PaletteEditorReducer.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "store/Store.h"

namespace plexa_core {

// The palette editor's own store: its state, reducer and undo history, apart from the document's.
using PaletteEditorStore = store::Store<PaletteEditorState, PaletteEditorAction, PaletteEditorActionSource>;

// A store over the reducer, which it keeps alive. What a function of the state throws goes to the
// reducer's error context, like the reducer's own errors. The editor passes the middleware that
// commits a pending form draft ahead of every dispatch; without one every dispatch goes straight
// to the reducer.
std::shared_ptr<PaletteEditorStore> makePaletteEditorStore(std::shared_ptr<PaletteEditorReducer> reducer,
                                                           PaletteEditorState initialState,
                                                           PaletteEditorStore::Middleware middleware = {});

}  // namespace plexa_core
