#pragma once

#include <optional>

#include <QPolygonF>
#include <QSizeF>

#include "vellox/scene/TextContainer.h"

namespace vellox_qt {

// Where the lines of a text may go: a box in canvas units, how lines break, and an optional
// exclusion shape. Configured from a canvas container, standardized first (the inset is the
// drawer's offset, not the box's).
class QtTextContainer {
 public:
  QtTextContainer() = default;

  void configure(const vellox::TextContainer& container);

  const QSizeF& size() const { return size_; }
  vellox::TextContainerTruncationMode truncationMode() const { return truncationMode_; }
  bool hasExclusionArea() const { return exclusionMode_.has_value(); }

  // Whether the box follows the size of an editing view (set for the in-place editor's stack;
  // the view resizes it).
  bool tracksTextView() const { return tracksTextView_; }
  void setTracksTextView(bool tracks) { tracksTextView_ = tracks; }

  // The horizontal span a line may take in the band from `top` to `top + height`: the
  // container's width, or with includeShape the shape's span across the whole band, or with
  // excludeShape the wider free span beside the shape. Absent when the band leaves no room.
  struct Span {
    qreal x;
    qreal width;
  };
  std::optional<Span> lineSpan(qreal top, qreal height) const;

 private:
  QSizeF size_;
  vellox::TextContainerTruncationMode truncationMode_ = vellox::TextContainerTruncationMode::atWordBoundary;
  std::optional<vellox::TextContainerExclusionMode> exclusionMode_;
  QPolygonF exclusionPolygon_;
  bool tracksTextView_ = false;
};

}  // namespace vellox_qt
