#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DebugState.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/Palette.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"

// The regular actions that concern the document as a whole.
namespace plexa_core {

class DocumentRegularAction;

// Starts a new document with the palette the user chose.
struct DocumentInitAction {
  plexa_model::Palette palette;
  plexa_model::Theme theme;

  DocumentRegularAction wrapped() const;
};

// Shows the content read from a document file.
struct DocumentLoadAction {
  plexa_model::DocumentContent documentContent;

  DocumentRegularAction wrapped() const;
};

// The system's canvas colours changed.
struct DynamicColorsChangeAction {
  DynamicColorSet colorSet;

  DocumentRegularAction wrapped() const;
  bool operator==(const DynamicColorsChangeAction&) const = default;
};

namespace zoom_action_cases {
struct ZoomIn {
  std::optional<vellox::Point> focusPoint;
  bool operator==(const ZoomIn&) const = default;
};
struct ZoomOut {
  std::optional<vellox::Point> focusPoint;
  bool operator==(const ZoomOut&) const = default;
};
struct ZoomToLevel {
  std::int64_t index = 0;
  bool operator==(const ZoomToLevel&) const = default;
};
struct ZoomToBase {
  bool operator==(const ZoomToBase&) const = default;
};
}  // namespace zoom_action_cases

class ZoomAction : public plexa_model::TaggedUnion<zoom_action_cases::ZoomIn, zoom_action_cases::ZoomOut,
                                                   zoom_action_cases::ZoomToLevel, zoom_action_cases::ZoomToBase> {
 public:
  using ZoomIn = zoom_action_cases::ZoomIn;
  using ZoomOut = zoom_action_cases::ZoomOut;
  using ZoomToLevel = zoom_action_cases::ZoomToLevel;
  using ZoomToBase = zoom_action_cases::ZoomToBase;

  // One level up, centred on the focus point when there is one.
  static ZoomAction zoomIn(std::optional<vellox::Point> focusPoint) { return ZoomAction(ZoomIn{focusPoint}); }
  static ZoomAction zoomOut(std::optional<vellox::Point> focusPoint) { return ZoomAction(ZoomOut{focusPoint}); }
  static ZoomAction zoomToLevel(std::int64_t index) { return ZoomAction(ZoomToLevel{index}); }
  static ZoomAction zoomToBase() { return ZoomAction(ZoomToBase{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const ZoomAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

namespace cursor_action_cases {
struct SetBase {
  Cursor cursor;
  bool operator==(const SetBase&) const = default;
};
struct SetMomentary {
  Cursor cursor;
  bool operator==(const SetMomentary&) const = default;
};
struct ResetBase {
  bool operator==(const ResetBase&) const = default;
};
struct ResetMomentary {
  bool operator==(const ResetMomentary&) const = default;
};
}  // namespace cursor_action_cases

class CursorAction
    : public plexa_model::TaggedUnion<cursor_action_cases::SetBase, cursor_action_cases::SetMomentary,
                                      cursor_action_cases::ResetBase, cursor_action_cases::ResetMomentary> {
 public:
  using SetBase = cursor_action_cases::SetBase;
  using SetMomentary = cursor_action_cases::SetMomentary;
  using ResetBase = cursor_action_cases::ResetBase;
  using ResetMomentary = cursor_action_cases::ResetMomentary;

  static CursorAction setBase(Cursor cursor) { return CursorAction(SetBase{cursor}); }
  static CursorAction setMomentary(Cursor cursor) { return CursorAction(SetMomentary{cursor}); }
  // The base cursor back to the arrow.
  static CursorAction resetBase() { return CursorAction(ResetBase{}); }
  // No momentary cursor.
  static CursorAction resetMomentary() { return CursorAction(ResetMomentary{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const CursorAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

// The cursor state after the action.
void applyCursorAction(CursorState& state, const CursorAction& action);

namespace debug_action_cases {
struct ChangeDuplicationCursor {
  DuplicationCursor cursor;
  bool operator==(const ChangeDuplicationCursor&) const = default;
};
struct ChangeElementHoverMenuTimerInterval {
  double interval = 0;
  bool operator==(const ChangeElementHoverMenuTimerInterval&) const = default;
};
// The switches of the debug menu, in the order of DebugState's flags.
enum class Toggle {
  toggleDebugTextAppearance,
  toggleShowElementBodyGeometryOverlay,
  toggleShowElementCaptionGeometryOverlay,
  toggleShowElementHoverMenuActiveArea,
  toggleShowElementAttachmentOverlayFragmentMap,
  toggleShowRelationshipsActiveAreas,
  toggleShowRelationshipsBoundingRects,
  toggleDisableLoopsRemovalForRelationshipRouteAdjustment
};
}  // namespace debug_action_cases

class DebugAction
    : public plexa_model::TaggedUnion<debug_action_cases::ChangeDuplicationCursor,
                                      debug_action_cases::ChangeElementHoverMenuTimerInterval, debug_action_cases::Toggle> {
 public:
  using ChangeDuplicationCursor = debug_action_cases::ChangeDuplicationCursor;
  using ChangeElementHoverMenuTimerInterval = debug_action_cases::ChangeElementHoverMenuTimerInterval;
  using Toggle = debug_action_cases::Toggle;

  static DebugAction changeDuplicationCursor(DuplicationCursor cursor) {
    return DebugAction(ChangeDuplicationCursor{cursor});
  }
  static DebugAction changeElementHoverMenuTimerInterval(double interval) {
    return DebugAction(ChangeElementHoverMenuTimerInterval{interval});
  }
  static DebugAction toggle(Toggle toggle) { return DebugAction(toggle); }

  DocumentRegularAction wrapped() const;
  bool operator==(const DebugAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

// The canvas context menu opened at `position`, in canvas coordinates.
struct ContextMenuPositionMemorizationAction {
  vellox::Point position;

  DocumentRegularAction wrapped() const;
  bool operator==(const ContextMenuPositionMemorizationAction&) const = default;
};

// Asks the event handling to start renaming the selected object; changes no state.
struct RenameObjectTriggerAction {
  DocumentRegularAction wrapped() const;
  bool operator==(const RenameObjectTriggerAction&) const = default;
};

namespace palette_trigger_cases {
struct ScrollRectBased {
  vellox::Rect rect;
  bool operator==(const ScrollRectBased&) const = default;
};
struct ContextMenuBased {
  bool operator==(const ContextMenuBased&) const = default;
};
}  // namespace palette_trigger_cases

// Where on the canvas the palette opens: over the visible rectangle, or where the context menu
// was opened.
class PaletteInteractionTriggerCanvasLocationSpecification
    : public plexa_model::TaggedUnion<palette_trigger_cases::ScrollRectBased, palette_trigger_cases::ContextMenuBased> {
 public:
  using ScrollRectBased = palette_trigger_cases::ScrollRectBased;
  using ContextMenuBased = palette_trigger_cases::ContextMenuBased;

  static PaletteInteractionTriggerCanvasLocationSpecification scrollRectBased(vellox::Rect rect) {
    return PaletteInteractionTriggerCanvasLocationSpecification(ScrollRectBased{rect});
  }
  static PaletteInteractionTriggerCanvasLocationSpecification contextMenuBased() {
    return PaletteInteractionTriggerCanvasLocationSpecification(ContextMenuBased{});
  }

  bool operator==(const PaletteInteractionTriggerCanvasLocationSpecification& other) const {
    return sameCaseAndPayload(other);
  }

  std::string_view caseName() const;
  // "scrollRectBased(scrollRect=…)" or "contextMenuBased".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace palette_trigger_location_cases {
struct Canvas {
  PaletteInteractionTriggerCanvasLocationSpecification specification;
  bool operator==(const Canvas&) const = default;
};
struct Toolbar {
  bool operator==(const Toolbar&) const = default;
};
}  // namespace palette_trigger_location_cases

class PaletteInteractionTriggerLocationSpecification
    : public plexa_model::TaggedUnion<palette_trigger_location_cases::Canvas, palette_trigger_location_cases::Toolbar> {
 public:
  using Canvas = palette_trigger_location_cases::Canvas;
  using Toolbar = palette_trigger_location_cases::Toolbar;

  static PaletteInteractionTriggerLocationSpecification canvas(
      PaletteInteractionTriggerCanvasLocationSpecification specification) {
    return PaletteInteractionTriggerLocationSpecification(Canvas{std::move(specification)});
  }
  static PaletteInteractionTriggerLocationSpecification toolbar() {
    return PaletteInteractionTriggerLocationSpecification(Toolbar{});
  }

  bool operator==(const PaletteInteractionTriggerLocationSpecification& other) const {
    return sameCaseAndPayload(other);
  }

  std::string_view caseName() const;
  // "canvas(<canvas specification>)" or "toolbar".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace palette_trigger_kind_cases {
struct AddElement {
  PaletteInteractionTriggerLocationSpecification locationSpecification;
  bool operator==(const AddElement&) const = default;
};
struct SetType {
  plexa_model::ObjectTypeKind typeKind;
  PaletteInteractionTriggerLocationSpecification locationSpecification;
  bool operator==(const SetType&) const = default;
};
}  // namespace palette_trigger_kind_cases

// Why the palette opens: to add an element, or to set the type of the selected objects.
class PaletteInteractionTrigger
    : public plexa_model::TaggedUnion<palette_trigger_kind_cases::AddElement, palette_trigger_kind_cases::SetType> {
 public:
  using AddElement = palette_trigger_kind_cases::AddElement;
  using SetType = palette_trigger_kind_cases::SetType;

  static PaletteInteractionTrigger addElement(PaletteInteractionTriggerLocationSpecification locationSpecification) {
    return PaletteInteractionTrigger(AddElement{std::move(locationSpecification)});
  }
  static PaletteInteractionTrigger setType(plexa_model::ObjectTypeKind typeKind,
                                           PaletteInteractionTriggerLocationSpecification locationSpecification) {
    return PaletteInteractionTrigger(SetType{typeKind, std::move(locationSpecification)});
  }

  bool operator==(const PaletteInteractionTrigger& other) const { return sameCaseAndPayload(other); }

  static constexpr std::string_view debugTypeName = "PaletteInteractionTrigger";
  std::string_view caseName() const;
  // "PaletteInteractionTrigger.setType(typeKind=…, locationSpecification=…)".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// Asks the event handling to open the palette; changes no state.
struct PaletteInteractionTriggerAction {
  static constexpr std::string_view debugTypeName = "PaletteInteractionTriggerAction";

  PaletteInteractionTrigger trigger;

  DocumentRegularAction wrapped() const;
  bool operator==(const PaletteInteractionTriggerAction&) const = default;
  // "PaletteInteractionTriggerAction(<trigger>)".
  std::string debugDescription() const;
};

}  // namespace plexa_core
