#pragma once

#include <memory>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/CustomComponent.h"

// Shared values of the relationship label tests: a theme whose label colours all differ, a colour
// set whose two halves differ, and scale contexts whose two factors may differ.
namespace plexa_core::relationship_label_test {

inline const vellox::Color lightSelection(1, 0, 0, 0.5);
inline const vellox::Color darkSelection(0, 0, 1, 0.75);

inline plexa_model::ThemeValues distinctTheme(plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  plexa_model::ThemeValues values = plexa_model::Theme::default_().values();
  values.kind = kind;
  plexa_model::RelationshipThemeValues& r = values.relationshipValues;
  r.labelConnectionLineColor = plexa_model::ThemeColor(0.1, 0, 0, 1);
  r.labelBodyBackgroundColor = plexa_model::ThemeColor(0.2, 0, 0, 1);
  r.labelBodyBackgroundHoverColor = plexa_model::ThemeColor(0.3, 0, 0, 1);
  r.labelBodyBackgroundDimmedColor = plexa_model::ThemeColor(0.4, 0, 0, 1);
  r.labelBodyFrameColor = plexa_model::ThemeColor(0.5, 0, 0, 1);
  r.labelBodyShadowColor = plexa_model::ThemeColor(0.6, 0, 0, 0.5);
  r.labelCaptionTextColor = plexa_model::ThemeColor(0.7, 0, 0, 1);
  r.labelCaptionTextDimmedColor = plexa_model::ThemeColor(0.8, 0, 0, 1);
  return values;
}

inline std::shared_ptr<const plexa_model::ThemeValues> sharedTheme(plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  return std::make_shared<const plexa_model::ThemeValues>(distinctTheme(kind));
}

inline std::shared_ptr<const DynamicColorSet> sharedColors() {
  return std::make_shared<const DynamicColorSet>(
      DynamicColorSet{{lightSelection, vellox::Color::gray}, {darkSelection, vellox::Color::gray}});
}

// Positions at zoom z, widths at dimension factor d, with the given grid spacing.
inline CanvasScaleContext scaleContext(float z, float d, std::int64_t gridSpacing = 18) {
  CanvasScale scale = CanvasScaleContext::forExport(z).scale;
  CanvasScale dimensions = CanvasScaleContext::forExport(d).scale;
  scale.gridSpacing = gridSpacing;
  dimensions.gridSpacing = gridSpacing;
  return CanvasScaleContext(scale, CanvasDimensions{dimensions});
}

inline plexa_model::RelationshipLabel label(const char* identifier = "L1", plexa_model::SubGridPoint center = {10, 6},
                                            plexa_model::GridSize size = {3, 1}, const char* caption = "ships to") {
  return plexa_model::RelationshipLabel(toolwerk::IdentifierOf<plexa_model::RelationshipLabel>(identifier),
                                        toolwerk::IdentifierOf<plexa_model::Relationship>("R1"),
                                        plexa_model::RelationshipLabelGeometry(center, size),
                                        plexa_model::RelationshipLabelCaption(caption),
                                        plexa_model::RelationshipLabelAdjustmentState::default_);
}

inline const vellox::CompositeComponent& composite(const vellox::CustomComponent& component) {
  return component.component().builtinComponent().as<vellox::CompositeComponent>();
}

template <class Custom>
const Custom& custom(const vellox::AbsoluteComponent& child) {
  return dynamic_cast<const Custom&>(child.component().customComponent());
}

template <class Custom>
const Custom& custom(const vellox::RelativeComponent& component) {
  return dynamic_cast<const Custom&>(component.customComponent());
}

}  // namespace plexa_core::relationship_label_test
