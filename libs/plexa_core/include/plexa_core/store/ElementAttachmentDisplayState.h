#pragma once

#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Point.h"

namespace vellox {
class Canvas;
}  // namespace vellox

namespace plexa_core {

class DocumentRegularAction;
struct CanvasState;
struct DocumentState;

namespace attachment_overlay_display_cases {
struct Shown {
  ElementAttachmentOverlayTarget target;
  // The anchor under the pointer.
  std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor;
  bool operator==(const Shown&) const = default;
};
struct Hidden {
  bool operator==(const Hidden&) const = default;
};
struct Show {
  ElementAttachmentOverlayTarget target;
  std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor;
  bool operator==(const Show&) const = default;
};
struct Hide {
  bool operator==(const Hide&) const = default;
};
}  // namespace attachment_overlay_display_cases

class ElementAttachmentOverlayDisplayState
    : public plexa_model::TaggedUnion<attachment_overlay_display_cases::Shown,
                                      attachment_overlay_display_cases::Hidden> {
 public:
  using Shown = attachment_overlay_display_cases::Shown;
  using Hidden = attachment_overlay_display_cases::Hidden;

  static ElementAttachmentOverlayDisplayState shown(ElementAttachmentOverlayTarget target,
                                                    std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor) {
    return ElementAttachmentOverlayDisplayState(Shown{std::move(target), std::move(coveredAnchor)});
  }
  static ElementAttachmentOverlayDisplayState hidden() { return ElementAttachmentOverlayDisplayState(Hidden{}); }

  bool operator==(const ElementAttachmentOverlayDisplayState& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

// The elements a relationship being connected runs between.
struct ElementAttachmentHighlightScope {
  toolwerk::IdentifierOf<plexa_model::Element> sourceElementIdentifier;
  std::optional<toolwerk::IdentifierOf<plexa_model::Element>> targetElementIdentifier;

  std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> elementIdentifiers() const {
    std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> identifiers{sourceElementIdentifier};
    if (targetElementIdentifier) identifiers.insert(*targetElementIdentifier);
    return identifiers;
  }

  bool operator==(const ElementAttachmentHighlightScope&) const = default;
};

struct ElementAttachmentDisplayState {
  ElementAttachmentOverlayDisplayState overlayDisplayState = ElementAttachmentOverlayDisplayState::hidden();
  std::optional<ElementAttachmentHighlightScope> highlightScope;

  // Overlay hidden, nothing highlighted.
  static ElementAttachmentDisplayState initial() { return ElementAttachmentDisplayState{}; }

  bool operator==(const ElementAttachmentDisplayState&) const = default;
};

class ElementAttachmentOverlayDisplayAction
    : public plexa_model::TaggedUnion<attachment_overlay_display_cases::Show,
                                      attachment_overlay_display_cases::Hide> {
 public:
  using Show = attachment_overlay_display_cases::Show;
  using Hide = attachment_overlay_display_cases::Hide;

  static ElementAttachmentOverlayDisplayAction show(ElementAttachmentOverlayTarget target,
                                                    std::optional<plexa_model::ElementInteractiveAnchor> coveredAnchor) {
    return ElementAttachmentOverlayDisplayAction(Show{std::move(target), std::move(coveredAnchor)});
  }
  static ElementAttachmentOverlayDisplayAction hide() { return ElementAttachmentOverlayDisplayAction(Hide{}); }

  // While a relationship end is dragged to `position` (canvas coordinates): `show` for the element
  // whose trigger band lies there, with the anchors the trigger leaves it, `hide` over no element;
  // none while the target under the pointer is the shown one. Never marks an anchor covered.
  static std::optional<ElementAttachmentOverlayDisplayAction> forMouseDrag(
      const vellox::Point& position, const vellox::Canvas& canvas, const CanvasState& canvasState,
      const ElementAttachmentOverlayTrigger& trigger);
  // The same while a relationship is inserted with the keyboard: every element offers all its
  // anchors, except the one whose caption is being edited, which offers none.
  static std::optional<ElementAttachmentOverlayDisplayAction> forRelationshipInsertionViaKeyWithHoverUpdating(
      const vellox::Point& position, const vellox::Canvas& canvas, const DocumentState& state);

  // `show` becomes `shown` with the same values, `hide` becomes `hidden`.
  ElementAttachmentOverlayDisplayState displayState() const {
    if (is<Hide>()) return ElementAttachmentOverlayDisplayState::hidden();
    return ElementAttachmentOverlayDisplayState::shown(as<Show>().target, as<Show>().coveredAnchor);
  }

  DocumentRegularAction wrapped() const;
  bool operator==(const ElementAttachmentOverlayDisplayAction& other) const { return sameCaseAndPayload(other); }
  // The type and case as label; `show` adds "target" and, when set, "coveredAnchor".
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

namespace attachment_highlight_action_cases {
struct SetSource {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  bool operator==(const SetSource&) const = default;
};
struct SetTarget {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  bool operator==(const SetTarget&) const = default;
};
struct Reset {
  bool operator==(const Reset&) const = default;
};
struct ResetSource {
  bool operator==(const ResetSource&) const = default;
};
struct ResetTarget {
  bool operator==(const ResetTarget&) const = default;
};
}  // namespace attachment_highlight_action_cases

class ElementAttachmentHighlightAction
    : public plexa_model::TaggedUnion<
          attachment_highlight_action_cases::SetSource, attachment_highlight_action_cases::SetTarget,
          attachment_highlight_action_cases::Reset, attachment_highlight_action_cases::ResetSource,
          attachment_highlight_action_cases::ResetTarget> {
 public:
  using SetSource = attachment_highlight_action_cases::SetSource;
  using SetTarget = attachment_highlight_action_cases::SetTarget;
  using Reset = attachment_highlight_action_cases::Reset;
  using ResetSource = attachment_highlight_action_cases::ResetSource;
  using ResetTarget = attachment_highlight_action_cases::ResetTarget;

  static ElementAttachmentHighlightAction setSource(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    return ElementAttachmentHighlightAction(SetSource{std::move(identifier)});
  }
  static ElementAttachmentHighlightAction setTarget(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    return ElementAttachmentHighlightAction(SetTarget{std::move(identifier)});
  }
  static ElementAttachmentHighlightAction reset() { return ElementAttachmentHighlightAction(Reset{}); }
  static ElementAttachmentHighlightAction resetSource() { return ElementAttachmentHighlightAction(ResetSource{}); }
  static ElementAttachmentHighlightAction resetTarget() { return ElementAttachmentHighlightAction(ResetTarget{}); }

  DocumentRegularAction wrapped() const;
  bool operator==(const ElementAttachmentHighlightAction& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_core
