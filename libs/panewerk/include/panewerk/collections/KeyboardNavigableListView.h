#pragma once

#include <QListView>

#include <cstdint>
#include <optional>
#include <vector>

#include "panewerk/collections/IndexPath.h"

namespace panewerk {

// A list view in which Left and Right step through the items in index-path order: Right on the
// last item of a row goes to the first item of the next row and on into the next section, Left
// goes back the same way, and neither wraps round at the ends. Up, Down and every other move
// keep the list view's own behaviour. In a right-to-left layout the two keys swap, so that the
// key points the way the items flow.
//
// The rows of the model, in order, are the items of the sections, in order. A subclass whose
// model is divided into sections says how many items each holds; the plain view is one
// section of every row.
class KeyboardNavigableListView : public QListView {
 public:
  explicit KeyboardNavigableListView(QWidget* parent = nullptr);

  virtual std::vector<std::int64_t> sectionItemCounts() const;

  std::optional<IndexPath> indexPathForRow(int row) const;
  std::optional<int> rowForIndexPath(IndexPath path) const;

 protected:
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace panewerk
