#pragma once

#include <QMarginsF>
#include <QRectF>

#include <optional>

namespace panewerk {

// Edge insets are QMarginsF. Qt orders them left, top, right, bottom; these helpers take them
// top, left, bottom, right, as the layout code that calls them reads. Left is the leading edge.

// The given sides; an absent side is 0.
QMarginsF edgeInsets(std::optional<qreal> top, std::optional<qreal> left, std::optional<qreal> bottom,
                     std::optional<qreal> right);
QMarginsF uniformEdgeInsets(qreal inset);
// Left and right `horizontal`, top and bottom `vertical`.
QMarginsF horizontalVerticalEdgeInsets(qreal horizontal, qreal vertical);

// The rectangle inset on each side, without clamping: insets wider than the rectangle give a
// negative width.
QRectF insetBy(const QRectF& rect, const QMarginsF& insets);

}  // namespace panewerk
