#include "streamwerk/controls/ItemViewSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

#include <memory>
#include <optional>

#include "adapters/UIBindingTarget.h"
#include "panewerk/collections/KeyboardNavigableListView.h"
#include "streamwerk/adapters/Lifetimes.h"

namespace streamwerk {

namespace {

std::optional<panewerk::IndexPath> indexPathOfRow(const QAbstractItemView& view, int row) {
  if (const auto* list = dynamic_cast<const panewerk::KeyboardNavigableListView*>(&view)) return list->indexPathForRow(row);
  return panewerk::IndexPath::ofItem(row);
}

std::optional<int> rowOfIndexPath(const QAbstractItemView& view, panewerk::IndexPath path) {
  if (const auto* list = dynamic_cast<const panewerk::KeyboardNavigableListView*>(&view)) return list->rowForIndexPath(path);
  if (path.section != 0 || path.item < 0 || view.model() == nullptr || path.item >= view.model()->rowCount())
    return std::nullopt;
  return static_cast<int>(path.item);
}

// One observation of a view's selection: the Qt connections live on a context object of their
// own, a child of the view, deleted when the observation ends.
struct SelectionObservation {
  reactive::Sink<panewerk::IndexPathSet> sink;
  std::optional<panewerk::IndexPathSet> lastSent;
  bool active = true;

  void sendCurrent(const QAbstractItemView& view) {
    if (!active) return;
    panewerk::IndexPathSet current = selectedIndexPaths(view);
    if (lastSent && *lastSent == current) return;
    lastSent = current;
    sink(current);
  }
};

}  // namespace

panewerk::IndexPathSet selectedIndexPaths(const QAbstractItemView& view) {
  panewerk::IndexPathSet paths;
  const QItemSelectionModel* selection = view.selectionModel();
  if (selection == nullptr) return paths;
  for (const QModelIndex& index : selection->selectedIndexes()) {
    if (index.parent().isValid()) continue;
    if (std::optional<panewerk::IndexPath> path = indexPathOfRow(view, index.row())) paths.insert(*path);
  }
  return paths;
}

reactive::Signal<panewerk::IndexPathSet> selectionIndexPathsValues(QAbstractItemView& view) {
  using Paths = panewerk::IndexPathSet;
  auto connector = reactive::detail::makeConnector<Paths>(
      [weakView = QPointer<QAbstractItemView>(&view)](reactive::Sink<Paths> sink) -> reactive::Disposable {
        QAbstractItemView* observed = weakView.data();
        if (observed == nullptr) return reactive::Disposable();
        auto observation = std::make_shared<SelectionObservation>(SelectionObservation{std::move(sink), std::nullopt});
        auto* context = new QObject(observed);
        const auto send = [observation, observed] { observation->sendCurrent(*observed); };
        if (QItemSelectionModel* selection = observed->selectionModel())
          QObject::connect(selection, &QItemSelectionModel::selectionChanged, context, send);
        if (QAbstractItemModel* model = observed->model()) {
          // Connected after the selection model's own handlers, so the selection read is the
          // one after the reset or relayout.
          QObject::connect(model, &QAbstractItemModel::modelReset, context, send);
          QObject::connect(model, &QAbstractItemModel::layoutChanged, context, send);
        }
        return reactive::Disposable([observation, context = QPointer<QObject>(context)] {
          observation->active = false;
          // Later: the observation may end from inside one of the context's own calls.
          if (QObject* alive = context.data()) alive->deleteLater();
        });
      });
  return reactive::Signal<Paths>(std::move(connector)).takeDuring(lifetimeOf(view));
}

reactive::BindingTarget<panewerk::IndexPathSet> selectionIndexPaths(QAbstractItemView& view) {
  return detail::uiBindingTarget<panewerk::IndexPathSet>(view, [](QAbstractItemView& target, const panewerk::IndexPathSet& paths) {
    QItemSelectionModel* selectionModel = target.selectionModel();
    if (selectionModel == nullptr) return;
    QItemSelection selection;
    for (const panewerk::IndexPath& path : paths) {
      if (std::optional<int> row = rowOfIndexPath(target, path)) {
        const QModelIndex index = target.model()->index(*row, 0);
        selection.select(index, index);
      }
    }
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  });
}

}  // namespace streamwerk
