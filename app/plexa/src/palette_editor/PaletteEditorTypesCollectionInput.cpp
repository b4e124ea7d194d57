#include "plexa_app/palette_editor/PaletteEditorTypesCollectionInput.h"

#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_qt_shared/resources/StringTable.h"

#include <QAction>
#include <QKeyEvent>

#include <functional>

namespace plexa_app {

namespace {

QString typesContextMenuText(const char* key, const char* english) {
  return QString::fromStdString(plexa_qt_shared::localizedString(key, english));
}

}  // namespace

bool handlePaletteEditorTypesCommandKey(plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                        const QKeyEvent& event) {
  // The keypad's Enter is not Return here.
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  switch (event.key()) {
    case Qt::Key_Return:
      if (keypad || !presenter.canMoveFocusToTypeEditor()) return false;
      presenter.moveFocusToTypeEditor();
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      if (!presenter.canTriggerDelete()) return false;
      presenter.triggerDelete();
      return true;
    case Qt::Key_Escape:
      if (!presenter.canClearSelection()) return false;
      presenter.clearSelection();
      return true;
    default: return false;
  }
}

bool validatePaletteEditorTypesDeleteAction(const plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                            QAction& action) {
  action.setText(QString::fromStdString(localizedString(presenter.deleteCommandTitle())));
  return presenter.canTriggerDelete();
}

void selectAllPaletteEditorTypes(plexa_core::PaletteEditorTypesCollectionViewPresenter& presenter,
                                 std::int64_t numberOfItems) {
  plexa_core::PaletteEditorIndexSet all;
  for (std::int64_t index = 0; index < numberOfItems; ++index) all.insert(index);
  presenter.selectItems(std::move(all));
}

std::unique_ptr<QMenu> makePaletteEditorTypesContextMenu(
    const std::shared_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter>& presenter, bool onItem,
    std::int64_t numberOfItems) {
  auto menu = std::make_unique<QMenu>();
  menu->setObjectName(onItem ? "paletteEditorTypesItemMenu" : "paletteEditorTypesEmptyAreaMenu");
  std::weak_ptr<plexa_core::PaletteEditorTypesCollectionViewPresenter> weakPresenter = presenter;
  const auto add = [&](const char* name, const char* key, const char* english,
                       std::function<void(plexa_core::PaletteEditorTypesCollectionViewPresenter&)> perform) {
    QAction* action = menu->addAction(typesContextMenuText(key, english));
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, action, [weakPresenter, perform] {
      if (auto target = weakPresenter.lock()) perform(*target);
    });
    return action;
  };
  if (onItem) {
    QAction* duplicate = add("duplicate", "paletteEditor.typesPane.item.contextMenu.duplicate", "Duplicate",
                             [](auto& target) { target.duplicate(); });
    QAction* remove = add("delete", "paletteEditor.typesPane.item.contextMenu.delete", "Delete",
                          [](auto& target) { target.triggerDelete(); });
    menu->addSeparator();
    QAction* revert = add("revertChanges", "paletteEditor.typesPane.item.contextMenu.revertChanges", "Revert Changes",
                          [](auto& target) { target.revertChangesOnSelection(); });
    duplicate->setEnabled(presenter->canDuplicate());
    remove->setEnabled(validatePaletteEditorTypesDeleteAction(*presenter, *remove));
    revert->setEnabled(presenter->canRevertChangesOnSelection());
  } else {
    add("newType", "paletteEditor.typesPane.emptyArea.contextMenu.newType", "New Type",
        [](auto& target) { target.createNewType(); });
    add("selectAll", "paletteEditor.typesPane.emptyArea.contextMenu.selectAll", "Select All",
        [numberOfItems](auto& target) { selectAllPaletteEditorTypes(target, numberOfItems); });
  }
  return menu;
}

}  // namespace plexa_app
