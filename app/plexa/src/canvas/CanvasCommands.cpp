// The canvas view's commands: each forwards to one call of the presenter, adding only the
// clipboard transfer of cut, copy and paste and the source a command came from, which decides
// where the palette opens. Validation asks the presenter whether each command is possible now.

#include "plexa_app/canvas/CanvasView.h"

#include "plexa_app/canvas/CanvasGeometryDebugOverlayView.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/menus/MainMenu.h"
#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_core/presenters/canvas/CanvasGestureTracking.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <functional>
#include <random>
#include <string_view>
#include <unordered_map>

namespace plexa_app {

namespace {

using plexa_core::CanvasCommandSource;
using plexa_model::RelationshipEnd;

using CommandHandler = std::function<void(CanvasView&, plexa_core::CanvasViewPresenter&, const Command&)>;

// A command that calls the presenter alone.
CommandHandler presenterCall(void (plexa_core::CanvasViewPresenter::*call)()) {
  return [call](CanvasView&, plexa_core::CanvasViewPresenter& presenter, const Command&) { (presenter.*call)(); };
}

CommandHandler fromSource(void (plexa_core::CanvasViewPresenter::*call)(CanvasCommandSource), CanvasCommandSource source) {
  return [call, source](CanvasView&, plexa_core::CanvasViewPresenter& presenter, const Command&) {
    (presenter.*call)(source);
  };
}

// The duplication cursor an item carries as its raw value (variantA 0, variantB 1, system 2).
std::optional<plexa_core::DuplicationCursor> representedDuplicationCursor(const Command& command) {
  if (command.representedValue.typeId() != QMetaType::LongLong) return std::nullopt;
  switch (command.representedValue.toLongLong()) {
    case 0: return plexa_core::DuplicationCursor::variantA;
    case 1: return plexa_core::DuplicationCursor::variantB;
    case 2: return plexa_core::DuplicationCursor::system;
    default: return std::nullopt;
  }
}

std::optional<double> representedSeconds(const Command& command) {
  if (command.representedValue.typeId() != QMetaType::Double) return std::nullopt;
  return command.representedValue.toDouble();
}

// Placeholder words of the debug menu's sample elements.
constexpr std::array<std::string_view, 24> samplePlaceholderWords{
    "lorem", "ipsum",  "dolor",    "sit",   "amet",   "consectetur", "adipiscing", "elit",
    "sed",   "do",     "eiusmod",  "tempor", "incididunt", "ut",     "labore",     "et",
    "dolore", "magna", "aliqua",   "enim",  "minim",  "veniam",      "quis",       "nostrud"};

std::string samplePlaceholderCaption() {
  static std::mt19937_64 randomSource{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, samplePlaceholderWords.size() - 1);
  std::string caption;
  for (int word = 0; word < 4; ++word) {
    if (!caption.empty()) caption += ' ';
    caption += samplePlaceholderWords[pick(randomSource)];
  }
  return caption;
}

const std::unordered_map<std::string, CommandHandler>& canvasCommands() {
  using P = plexa_core::CanvasViewPresenter;
  static const std::unordered_map<std::string, CommandHandler> commands{
      {"undo:", presenterCall(&P::undo)},
      {"redo:", presenterCall(&P::redo)},
      {"cut:",
       [](CanvasView& view, P& presenter, const Command&) {
         if (auto payload = presenter.cut()) view.clipboardController()->writeSubDiagramPayload(*payload);
       }},
      {"copy:",
       [](CanvasView& view, P& presenter, const Command&) {
         if (auto payload = presenter.copy()) view.clipboardController()->writeSubDiagramPayload(*payload);
       }},
      {"paste:",
       [](CanvasView&, P& presenter, const Command&) {
         if (std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload = currentClipboardSubDiagramPayload())
           presenter.paste(*payload);
       }},
      {"duplicate:", presenterCall(&P::duplicate)},
      {"delete:", presenterCall(&P::delete_)},
      {"deleteRelationshipLabels:", presenterCall(&P::deleteRelationshipLabels)},
      {"selectAll:", presenterCall(&P::selectAll)},
      {"selectConnectedObjects:", presenterCall(&P::selectConnectedObjects)},
      {"selectObjectsOfSameType:", presenterCall(&P::selectObjectsOfSameType)},
      {"zoomIn:", [](CanvasView&, P& presenter, const Command&) { presenter.zoomIn(std::nullopt); }},
      {"zoomOut:", [](CanvasView&, P& presenter, const Command&) { presenter.zoomOut(std::nullopt); }},
      {"zoomToBase:", presenterCall(&P::zoomToBase)},
      {"addNewElementFromToolbar:", fromSource(&P::addNewElement, CanvasCommandSource::toolbar)},
      {"addNewElementFromToolbarOverflowMenu:", fromSource(&P::addNewElement, CanvasCommandSource::toolbarOverflowMenu)},
      {"addNewElementFromMainMenu:", fromSource(&P::addNewElement, CanvasCommandSource::mainMenu)},
      {"addNewElementFromContextMenu:", fromSource(&P::addNewElement, CanvasCommandSource::contextMenu)},
      {"addNewElementFromTouchBar:", fromSource(&P::addNewElement, CanvasCommandSource::touchBar)},
      // The toolbar's segmented set-type control carries its selected segment.
      {"setTypeFromToolbar:",
       [](CanvasView&, P& presenter, const Command& command) {
         if (command.representedValue.typeId() != QMetaType::Int) return;
         switch (command.representedValue.toInt()) {
           case 0: presenter.setElementType(CanvasCommandSource::toolbar); break;
           case 1: presenter.setRelationshipType(CanvasCommandSource::toolbar); break;
           default: break;
         }
       }},
      {"setElementTypeFromToolbarOverflowMenu:", fromSource(&P::setElementType, CanvasCommandSource::toolbarOverflowMenu)},
      {"setElementTypeFromMainMenu:", fromSource(&P::setElementType, CanvasCommandSource::mainMenu)},
      {"setElementTypeFromContextMenu:", fromSource(&P::setElementType, CanvasCommandSource::contextMenu)},
      {"setElementTypeFromTouchBar:", fromSource(&P::setElementType, CanvasCommandSource::touchBar)},
      {"setRelationshipTypeFromToolbarOverflowMenu:",
       fromSource(&P::setRelationshipType, CanvasCommandSource::toolbarOverflowMenu)},
      {"setRelationshipTypeFromMainMenu:", fromSource(&P::setRelationshipType, CanvasCommandSource::mainMenu)},
      {"setRelationshipTypeFromContextMenu:", fromSource(&P::setRelationshipType, CanvasCommandSource::contextMenu)},
      {"setRelationshipTypeFromTouchBar:", fromSource(&P::setRelationshipType, CanvasCommandSource::touchBar)},
      {"editType:", presenterCall(&P::editTypeInPalette)},
      {"renameObject:", presenterCall(&P::renameObject)},
      {"resetRelationshipLabelsPositions:", presenterCall(&P::resetRelationshipLabelsPositions)},
      {"reverseRelationships:", presenterCall(&P::reverseRelationships)},
      {"resetRelationshipRoutes:", presenterCall(&P::resetRelationshipRoutes)},
      {"lockOrUnlockSourceEndOfSingleSelectedRelationship:",
       presenterCall(&P::lockOrUnlockSourceEndOfSingleSelectedRelationship)},
      {"lockOrUnlockTargetEndOfSingleSelectedRelationship:",
       presenterCall(&P::lockOrUnlockTargetEndOfSingleSelectedRelationship)},
      {"lockBothEndsOfSingleSelectedRelationship:", presenterCall(&P::lockBothEndsOfSingleSelectedRelationship)},
      {"unlockBothEndsOfSingleSelectedRelationship:", presenterCall(&P::unlockBothEndsOfSingleSelectedRelationship)},
      {"lockEndsOfSelectedRelationships:", presenterCall(&P::lockEndsOfSelectedRelationships)},
      {"unlockEndsOfSelectedRelationships:", presenterCall(&P::unlockEndsOfSelectedRelationships)},
      {"openPaletteEditor:", [](CanvasView&, P& presenter, const Command&) { presenter.openPaletteEditor(std::nullopt); }},
      {"showElementTypes:",
       [](CanvasView&, P& presenter, const Command&) {
         presenter.openPaletteEditor(plexa_core::PaletteEditorTab::elementTypes);
       }},
      {"showRelationshipTypes:",
       [](CanvasView&, P& presenter, const Command&) {
         presenter.openPaletteEditor(plexa_core::PaletteEditorTab::relationshipTypes);
       }},
      // The debug menu's.
      {"toggleShowGeometryOverlay:", [](CanvasView& view, P&, const Command&) { view.toggleGeometryOverlay(); }},
      {"toggleShowDebugTextAppearance:", presenterCall(&P::toggleDebugTextAppearance)},
      {"setDuplicationCursor:",
       [](CanvasView&, P& presenter, const Command& command) {
         if (auto cursor = representedDuplicationCursor(command)) presenter.setDuplicationCursor(*cursor);
       }},
      {"markCanvasDirty:", [](CanvasView& view, P&, const Command&) { view.update(); }},
      {"insertSampleElement:",
       [](CanvasView&, P& presenter, const Command&) {
         presenter.insertSampleElement(plexa_model::ElementCaption(samplePlaceholderCaption()));
       }},
      {"toggleShowElementBodyGeometryOverlay:", presenterCall(&P::toggleShowElementBodyGeometryOverlay)},
      {"toggleShowElementCaptionGeometryOverlay:", presenterCall(&P::toggleShowElementCaptionGeometryOverlay)},
      {"toggleShowElementHoverMenuActiveArea:", presenterCall(&P::toggleShowElementHoverMenuActiveArea)},
      {"setElementHoverMenuTimerInterval:",
       [](CanvasView&, P& presenter, const Command& command) {
         if (auto seconds = representedSeconds(command)) presenter.setElementHoverMenuTimerInterval(*seconds);
       }},
      {"toggleShowElementAttachmentOverlayFragmentMap:", presenterCall(&P::toggleShowElementAttachmentOverlayFragmentMap)},
      {"toggleShowRelationshipsActiveAreas:", presenterCall(&P::toggleShowRelationshipsActiveAreas)},
      {"toggleShowRelationshipsBoundingRects:", presenterCall(&P::toggleShowRelationshipsBoundingRects)},
      {"toggleDisableLoopsRemovalForRelationshipRouteAdjustment:",
       presenterCall(&P::toggleDisableLoopsRemovalForRelationshipRouteAdjustment)},
  };
  return commands;
}

// Whether the item sits in the menu bar (possibly in a submenu of it): only there do the items
// whose wording follows the selection take the presenter's titles.
bool sitsInMenuBar(const QAction& action) {
  QObject* container = action.parent();
  while (auto* menu = qobject_cast<QMenu*>(container)) container = menu->parent();
  return qobject_cast<QMenuBar*>(container) != nullptr;
}

void setTitle(QAction& action, const std::string& title) { action.setText(QString::fromStdString(title)); }

void setChecked(QAction& action, bool checked) {
  action.setCheckable(true);
  action.setChecked(checked);
}

// The single-end lock item: always titled, its icon only when the item asks for one (tag 1).
bool validateSingleEndLock(plexa_core::CanvasViewPresenter& presenter, QAction& action, int tag, RelationshipEnd end) {
  setTitle(action, localizedString(presenter.titleForLockCommandOfSingleSelectedRelationship(end)));
  if (tag == 1)
    action.setIcon(menuItemIcon(std::string(plexa_core::imageName(presenter.iconForLockCommandOfSingleSelectedRelationship(end)))));
  return presenter.canLockOrUnlockSingleEndOfSingleSelectedRelationship();
}

}  // namespace

const std::vector<std::string>& CanvasView::commandNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& entry : canvasCommands()) all.push_back(entry.first);
    return all;
  }();
  return names;
}

bool CanvasView::answersCommand(const std::string& name) const { return canvasCommands().contains(name); }

void CanvasView::performCommand(const Command& command) {
  auto found = canvasCommands().find(command.name);
  if (found != canvasCommands().end()) found->second(*this, *presenter_, command);
}

bool CanvasView::canPasteClipboardPayload() {
  // Asked before the kept answer, which holds for the payload and the types only.
  if (plexa_core::isGestureTrackingPointer(presenter_->eventDispatcher())) return false;
  std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload = currentClipboardSubDiagramPayload();
  if (!payload) {
    pasteValidation_.reset();
    return false;
  }
  const plexa_model::Diagram& diagram = presenter_->store().state().diagram;
  const std::uint64_t elementTypes = diagram.data.elementTypes.changeStamp();
  const std::uint64_t relationshipTypes = diagram.data.relationshipTypes.changeStamp();
  if (pasteValidation_ && pasteValidation_->payload == payload && pasteValidation_->elementTypesStamp == elementTypes &&
      pasteValidation_->relationshipTypesStamp == relationshipTypes)
    return pasteValidation_->canPaste;
  pasteValidation_ = PasteValidation{payload, elementTypes, relationshipTypes, presenter_->canPaste(*payload)};
  return pasteValidation_->canPaste;
}

bool CanvasView::validateCommand(const Command& command, QAction& action) {
  plexa_core::CanvasViewPresenter& p = *presenter_;
  const std::string& name = command.name;
  const bool inMenuBar = sitsInMenuBar(action);
  if (name == "undo:") {
    setTitle(action, localizedUndoMenuItemTitle(UndoMenuItemKind::undo, p.undoMenuItemTitle()));
    return p.canUndo();
  }
  if (name == "redo:") {
    setTitle(action, localizedUndoMenuItemTitle(UndoMenuItemKind::redo, p.redoMenuItemTitle()));
    return p.canRedo();
  }
  if (name == "cut:") return p.canCut();
  if (name == "copy:") return p.canCopy();
  if (name == "paste:") return canPasteClipboardPayload();
  if (name == "duplicate:") return p.canDuplicate();
  if (name == "delete:") {
    if (inMenuBar) setTitle(action, localizedString(p.deleteCommandTitle()));
    return p.canDelete();
  }
  if (name == "deleteRelationshipLabels:") {
    if (inMenuBar) setTitle(action, localizedString(p.deleteRelationshipLabelsCommandTitle()));
    return p.canDeleteRelationshipLabels();
  }
  if (name == "selectAll:") return p.canSelectAll();
  if (name == "selectConnectedObjects:") return p.canSelectConnectedObjects();
  if (name == "selectObjectsOfSameType:") return p.canSelectObjectsOfSameType();
  if (name == "zoomIn:") return p.canZoomIn();
  if (name == "zoomOut:") return p.canZoomOut();
  if (name == "zoomToBase:") return p.canZoomToBase();
  if (name == "setElementTypeFromToolbarOverflowMenu:" || name == "setElementTypeFromMainMenu:" ||
      name == "setElementTypeFromContextMenu:")
    return p.canSetElementType();
  if (name == "setRelationshipTypeFromToolbarOverflowMenu:" || name == "setRelationshipTypeFromMainMenu:" ||
      name == "setRelationshipTypeFromContextMenu:")
    return p.canSetRelationshipType();
  if (name == "editType:") return p.canEditTypeInPalette();
  if (name == "renameObject:") {
    if (inMenuBar) setTitle(action, localizedString(p.renameObjectCommandTitle()));
    return p.canRenameObject();
  }
  if (name == "resetRelationshipLabelsPositions:") return p.canResetRelationshipLabelsPositions();
  if (name == "reverseRelationships:") {
    if (inMenuBar) setTitle(action, localizedString(p.reverseRelationshipsCommandTitle()));
    return p.canReverseRelationships();
  }
  if (name == "resetRelationshipRoutes:") {
    if (inMenuBar) setTitle(action, localizedString(p.resetRelationshipRoutesCommandTitle()));
    return p.canResetRelationshipRoutes();
  }
  if (name == "lockOrUnlockSourceEndOfSingleSelectedRelationship:")
    return validateSingleEndLock(p, action, command.tag, RelationshipEnd::source);
  if (name == "lockOrUnlockTargetEndOfSingleSelectedRelationship:")
    return validateSingleEndLock(p, action, command.tag, RelationshipEnd::target);
  if (name == "lockBothEndsOfSingleSelectedRelationship:") return p.canLockBothEndsOfSingleSelectedRelationship();
  if (name == "unlockBothEndsOfSingleSelectedRelationship:") return p.canUnlockBothEndsOfSingleSelectedRelationship();
  if (name == "lockEndsOfSelectedRelationships:") return p.canLockEndsOfSelectedRelationships();
  if (name == "unlockEndsOfSelectedRelationships:") return p.canUnlockEndsOfSelectedRelationships();
  return validateDebugCommand(command, action).value_or(true);
}

std::optional<bool> CanvasView::validateDebugCommand(const Command& command, QAction& action) {
  plexa_core::CanvasViewPresenter& p = *presenter_;
  const std::string& name = command.name;
  const auto toggle = [&action](bool on) {
    setChecked(action, on);
    return true;
  };
  if (name == "toggleShowGeometryOverlay:") return toggle(geometryOverlayShown_);
  if (name == "toggleShowDebugTextAppearance:") return toggle(p.isDebugTextAppearanceEnabled());
  if (name == "setDuplicationCursor:") {
    const std::optional<plexa_core::DuplicationCursor> cursor = representedDuplicationCursor(command);
    if (!cursor) return false;
    return toggle(*cursor == p.currentDuplicationCursor());
  }
  if (name == "toggleShowElementBodyGeometryOverlay:") return toggle(p.isElementBodyGeometryOverlayShown());
  if (name == "toggleShowElementCaptionGeometryOverlay:") return toggle(p.isElementCaptionGeometryOverlayShown());
  if (name == "toggleShowElementHoverMenuActiveArea:") return toggle(p.isElementHoverMenuActiveAreaShown());
  if (name == "setElementHoverMenuTimerInterval:") {
    const std::optional<double> seconds = representedSeconds(command);
    if (!seconds) return false;
    return toggle(*seconds == p.currentElementHoverMenuTimerInterval());
  }
  if (name == "toggleShowElementAttachmentOverlayFragmentMap:")
    return toggle(p.isElementAttachmentOverlayFragmentMapShown());
  if (name == "toggleShowRelationshipsActiveAreas:") return toggle(p.areRelationshipsActiveAreasShown());
  if (name == "toggleShowRelationshipsBoundingRects:") return toggle(p.areRelationshipsBoundingRectsShown());
  if (name == "toggleDisableLoopsRemovalForRelationshipRouteAdjustment:")
    return toggle(p.disableLoopsRemovalForRelationshipRouteAdjustment());
  return std::nullopt;
}

}  // namespace plexa_app
