#include "plexa_model/themes/Theme.h"

namespace plexa_model {

namespace {

using C = ThemeColor;

// One row of the element body table: the fill, highlight, edit, border and border highlight
// colours, with both shadows the same black at the scheme's alpha.
ElementThemeValues elementValues(C background, C backgroundHighlight, C backgroundEdit, C border, C borderHighlight,
                                 double shadowAlpha) {
  return {background, backgroundHighlight, backgroundEdit, border, borderHighlight, C(0, 0, 0, shadowAlpha),
          C(0, 0, 0, shadowAlpha)};
}

ThemeValues defaultThemeValues() {
  const C white(1, 1, 1, 1);
  const C greyBlueFill(0.4, 0.43, 0.5, 0.2);
  const C greyBlueBorder(0.4, 0.43, 0.5, 0.4);
  const C markInner(0.56, 0.61, 0.7, 1);
  const C markShadow(0, 0, 0, 0.3);
  const C ink(0.07, 0.09, 0.15, 1);
  const C faintInk(0.07, 0.09, 0.15, 0.2);

  return ThemeValues{
      .kind = ThemeKind::light,
      .canvasBackgroundColor = white,
      .canvasGridColor = C(0.85, 0.85, 0.85, 1),
      .selectionRectFillColor = greyBlueFill,
      .selectionRectBorderColor = greyBlueBorder,
      .elementValuesSet =
          {
              .valuesForColorScheme0 = elementValues(C(0.99, 0.9, 0.7, 1), C(0.99, 0.93, 0.78, 1), C(1, 0.99, 0.96, 1),
                                                     C(0.98, 0.77, 0.26, 1), C(0.98, 0.82, 0.4, 1), 0.14),
              .valuesForColorScheme1 = elementValues(C(0.99, 0.82, 0.73, 1), C(0.99, 0.86, 0.8, 1), C(1, 0.98, 0.96, 1),
                                                     C(0.98, 0.55, 0.32, 1), C(0.98, 0.64, 0.45, 1), 0.18),
              .valuesForColorScheme2 = elementValues(C(0.97, 0.73, 0.73, 1), C(0.98, 0.8, 0.8, 1), C(1, 0.96, 0.96, 1),
                                                     C(0.93, 0.33, 0.33, 1), C(0.94, 0.47, 0.47, 1), 0.2),
              .valuesForColorScheme3 = elementValues(C(0.94, 0.72, 0.87, 1), C(0.96, 0.79, 0.9, 1), C(0.99, 0.96, 0.98, 1),
                                                     C(0.86, 0.3, 0.67, 1), C(0.89, 0.44, 0.73, 1), 0.22),
              .valuesForColorScheme4 = elementValues(C(0.76, 0.73, 0.9, 1), C(0.82, 0.8, 0.93, 1), C(0.97, 0.96, 0.98, 1),
                                                     C(0.42, 0.32, 0.76, 1), C(0.53, 0.45, 0.81, 1), 0.24),
              .valuesForColorScheme5 = elementValues(C(0.68, 0.84, 0.96, 1), C(0.76, 0.88, 0.97, 1), C(0.96, 0.98, 0.99, 1),
                                                     C(0.2, 0.61, 0.91, 1), C(0.36, 0.68, 0.93, 1), 0.2),
              .valuesForColorScheme6 = elementValues(C(0.8, 0.9, 0.74, 1), C(0.85, 0.92, 0.8, 1), C(0.97, 0.98, 0.96, 1),
                                                     C(0.5, 0.76, 0.34, 1), C(0.6, 0.81, 0.47, 1), 0.2),
              .valuesForColorScheme7 = elementValues(C(0.76, 0.77, 0.8, 1), C(0.82, 0.83, 0.85, 1), C(0.97, 0.97, 0.97, 1),
                                                     C(0.4, 0.43, 0.5, 1), C(0.52, 0.55, 0.6, 1), 0.24),
              .valuesForColorScheme8 = elementValues(C(0.97, 0.97, 0.97, 1), C(0.98, 0.98, 0.98, 1), C(0.99, 0.99, 0.99, 1),
                                                     C(0.85, 0.85, 0.87, 1), C(0.87, 0.88, 0.9, 1), 0.12),
          },
      .elementSharedValues =
          {
              .captionTextColor = C(0, 0, 0, 0.9),
              .captionPlaceholderTextColor = C(0, 0, 0, 0.3),
              .attachmentOverlayAnchorOuterColor = white,
              .attachmentOverlayAnchorInnerColor = markInner,
              .attachmentOverlayAnchorShadowColor = markShadow,
              .attachmentOverlayAreaFillColor = greyBlueFill,
              .attachmentOverlayAreaBorderColor = greyBlueBorder,
          },
      .relationshipValues =
          {
              .regularColor = ink,
              .headFillColor = white,
              .handleShadowColor = markShadow,
              .handleOuterColor = white,
              .handleHoverInnerColor = markInner,
              .relationshipCollapsedPathColor = C(0.4, 0.4, 0.4, 0.2),
              .relationshipCollapsedPathRingFillColor = white,
              .outlinePreviewShadowColor = markShadow,
              .outlinePreviewOuterColor = white,
              .outlinePreviewHoverInnerColor = markInner,
              .labelConnectionLineColor = faintInk,
              .labelBodyBackgroundColor = white,
              .labelBodyBackgroundHoverColor = C(0.95, 0.95, 0.96, 1),
              .labelBodyBackgroundDimmedColor = C(1, 1, 1, 0.95),
              .labelBodyFrameColor = faintInk,
              .labelBodyShadowColor = C(0, 0, 0, 0.1),
              .labelCaptionTextColor = ink,
              .labelCaptionTextDimmedColor = C(0.07, 0.09, 0.15, 0.27),
          },
      .untypedObjectPreviewFillColor = C(0.99, 0.99, 0.99, 1),
      .untypedObjectPreviewStrokeColor = C(0.75, 0.75, 0.75, 1),
  };
}

}  // namespace

DefaultBuiltinTheme::DefaultBuiltinTheme()
    : metadata_(toolwerk::IdentifierOf<Theme>("B045B590-735A-4E49-9520-7F11A66061AE")), values_(defaultThemeValues()) {}

const std::shared_ptr<const DefaultBuiltinTheme>& DefaultBuiltinTheme::shared() {
  // A function-local static: its one-time initialisation is thread-safe.
  static const std::shared_ptr<const DefaultBuiltinTheme> theme = std::make_shared<const DefaultBuiltinTheme>();
  return theme;
}

}  // namespace plexa_model
