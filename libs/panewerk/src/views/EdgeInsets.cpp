#include "panewerk/views/EdgeInsets.h"

namespace panewerk {

QMarginsF edgeInsets(std::optional<qreal> top, std::optional<qreal> left, std::optional<qreal> bottom,
                     std::optional<qreal> right) {
  return QMarginsF(left.value_or(0), top.value_or(0), right.value_or(0), bottom.value_or(0));
}

QMarginsF uniformEdgeInsets(qreal inset) { return QMarginsF(inset, inset, inset, inset); }

QMarginsF horizontalVerticalEdgeInsets(qreal horizontal, qreal vertical) {
  return QMarginsF(horizontal, vertical, horizontal, vertical);
}

QRectF insetBy(const QRectF& rect, const QMarginsF& insets) {
  return QRectF(rect.x() + insets.left(), rect.y() + insets.top(), rect.width() - (insets.left() + insets.right()),
                rect.height() - (insets.top() + insets.bottom()));
}

}  // namespace panewerk
