#pragma once

#include <optional>
#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/ElementRelativeGeometry.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/TextContainer.h"

namespace plexa_core {

// The canvas geometry of one element, in points at the scale it is made with: body frame,
// outlines, selection and attachment-overlay shapes, caption text containers and anchor points.
// Every element drawing, hit area and relationship end takes its geometry from here, so they
// agree. Made on the spot from a scale context; it reads the zoom factor z, the grid spacing gs
// and the dimension factor d once and keeps only those numbers. All arithmetic is 32-bit and in
// a fixed order, so results are reproducible to the bit.
//
// Operations taking a frame work in canvas coordinates of the whole canvas; those taking only a
// size work on the frame of that size at the origin, so their results are relative to the
// element frame's top-left corner.
class ElementCanvasGeometryComputation {
 public:
  explicit ElementCanvasGeometryComputation(const CanvasScaleContext& scaleContext);

  // The frame's canvas rectangle grown by 2 × d beyond the grid lines.
  vellox::Rect computeCanvasBodyFrame(const plexa_model::GridRect& forElementWithFrame) const;
  // Back to front: a stack's rear card, then the primary outline. Together they span the body
  // frame.
  std::vector<vellox::Shape> computeCanvasBodyShapes(const plexa_model::GridRect& forElementWithFrame,
                                                     plexa_model::ElementShape elementShape) const;
  // The outline of the element itself (a stack's front card), fitted into the body frame.
  vellox::Shape computeCanvasBodyPrimaryShape(const plexa_model::GridRect& forElementWithFrame,
                                              plexa_model::ElementShape elementShape) const;
  // The body shapes grown by 4 × max(0.85 × d, 1).
  std::vector<vellox::Shape> computeCanvasSelectionShapes(const plexa_model::GridRect& forElementWithFrame,
                                                          plexa_model::ElementShape elementShape) const;
  // The same from body shapes already worked out for this scale.
  std::vector<vellox::Shape> canvasSelectionShapes(std::vector<vellox::Shape> bodyShapes) const;
  // The single body shape, or for a stack one rounded rectangle around both cards.
  vellox::Shape computeCanvasAttachmentOverlayShape(const plexa_model::GridRect& forElementWithFrame,
                                                    plexa_model::ElementShape elementShape) const;

  // The size of the caption rectangle: the shape's caption frame less d on each side (block: on
  // the left and bottom only).
  vellox::Size computeCanvasCaptionSize(const plexa_model::GridSize& forElementWithSize,
                                        plexa_model::ElementShape elementShape) const;
  // The container a caption is laid out in, breaking at word boundaries. Its hit-test and
  // exclusion shapes lie in the element frame's coordinates, as measuring and drawing both read
  // them there.
  vellox::TextContainer computeTextContainer(const plexa_model::ElementRelativeGeometry& forCaptionOfElementWithGeometry,
                                             plexa_model::ElementShape elementShape) const;
  // The same for the caption placeholder, with its own inset, truncating with an ellipsis.
  vellox::TextContainer computeTextContainer(const plexa_model::GridSize& forCaptionPlaceholderOfElementWithSize,
                                             plexa_model::ElementShape elementShape,
                                             const plexa_model::SubGridSize& captionPlaceholderInset) const;
  // The raw inset of the caption text in its container, negative values kept (the container
  // itself stores them as 0); the caption debug overlay draws it.
  vellox::Size _computeTextContainerInset(const plexa_model::GridSize& forCaptionOfElementWithSize,
                                          const plexa_model::SubGridSize& captionInset,
                                          plexa_model::ElementShape elementShape) const;

  // The strips, at the top and bottom inside the caption rectangle, by which an odd caption
  // frame height is compensated; none when the height is whole grid units.
  std::vector<vellox::Rect> computeCanvasCaptionDebugContainerCompensationRects(
      const plexa_model::GridRect& forElementWithFrame, plexa_model::ElementShape elementShape) const;
  // The caption's exclusion shape at the frame's canvas position.
  std::optional<vellox::Shape> computeCanvasCaptionDebugExclusionShape(const plexa_model::GridRect& forElementWithFrame,
                                                                       plexa_model::ElementShape elementShape) const;

  // Where a relationship end at the anchor lies: the frame's centre, or the middle of the
  // anchor's frame edge moved onto the drawn outline.
  vellox::Point computeCanvasPoint(const plexa_model::ElementInteractiveAnchor& forInteractiveAnchor,
                                   const plexa_model::ElementGeometry& elementGeometry,
                                   plexa_model::ElementShape elementShape) const;
  // What moves an edge anchor's grid point onto the drawn outline: d / 2 outward, except on the
  // slanted sides of a parallelogram, which lie inward of the frame edge.
  vellox::Vector _computeAdjustmentVector(plexa_model::ElementAnchor forAnchor,
                                          const plexa_model::GridRect& elementFrame,
                                          plexa_model::ElementShape elementShape) const;

 private:
  std::vector<vellox::Shape> _computeCanvasBodySecondaryShapes(const plexa_model::GridRect& forElementWithFrame,
                                                               plexa_model::ElementShape elementShape) const;
  float _computeTextContainerVerticalCompensationInset(const plexa_model::GridSize& forCaptionOfElementWithSize,
                                                       plexa_model::ElementShape elementShape) const;
  std::optional<vellox::Shape> _computeTextContainerExclusionShape(const plexa_model::GridRect& forCaptionOfElementWithFrame,
                                                                   plexa_model::ElementShape elementShape) const;
  std::optional<vellox::Shape> _computeTextContainerHitTestShape(const plexa_model::GridSize& forCaptionOfElementWithSize,
                                                                 plexa_model::ElementShape elementShape) const;

  vellox::TextContainer textContainer(const plexa_model::GridSize& size, plexa_model::ElementShape elementShape,
                                      const plexa_model::SubGridSize& inset,
                                      vellox::TextContainerTruncationMode truncationMode) const;
  vellox::Rect canvasCaptionRect(const plexa_model::GridRect& frame, plexa_model::ElementShape elementShape) const;

  // Both hold z and gs.
  GridToCanvasConvertor gridConvertor_;
  SubGridToCanvasConvertor subGridConvertor_;
  float dimensionFactor_;
};

// Whether the shape's outline cuts into its caption rectangle, so that the caption container gets
// a hit-test shape (the caption's debug overlay draws it for the same shapes).
bool elementCaptionHasHitTestShape(plexa_model::ElementShape shape);

}  // namespace plexa_core
