#pragma once

#include "panewerk/collections/IndexPath.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"

class QAbstractItemView;

// The selection of an item view as index paths. The rows of the model are the items: a
// keyboard-navigable list view maps them to its sections, any other view has one section 0 of
// every row. Main thread only.

namespace streamwerk {

// The paths of the selected rows.
panewerk::IndexPathSet selectedIndexPaths(const QAbstractItemView& view);

// The selected paths after every change of the selection, and after every reset or layout change
// of the model (which change the selection without telling it), never the same set twice in a
// row; nothing on subscription. Each observation follows the model and selection model that the
// view has when it begins. Ends when the view is destroyed.
reactive::Signal<panewerk::IndexPathSet> selectionIndexPathsValues(QAbstractItemView& view);

// Selects exactly the rows of the paths; paths of no row are ignored.
reactive::BindingTarget<panewerk::IndexPathSet> selectionIndexPaths(QAbstractItemView& view);

}  // namespace streamwerk
