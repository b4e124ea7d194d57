#pragma once

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace type_cell_title_label {

class TypeCellTitleIndicatorView;
class TypeCellTitleDebugOverlayView;

// The title under a type's card: the type's title, or its placeholder (greyed) without one, in
// an 11-pixel system font, centred. It stays `viewHeight` high: one line in the middle when the
// text fits, else two lines with the second cut at its end ("…"). On request an accent dot
// stands before the text's start (after it, for right-to-left text). Only the area of the text
// and the dot takes clicks; elsewhere they fall through to what lies behind.
//
// Lengths are device-independent pixels. Every change lays the label out again at once.
class TypeCellTitleLabel final : public QWidget {
 public:
  static constexpr qreal viewHeight = 30;
  static constexpr qreal fontPixelSize = 11;
  static constexpr qreal lineHeight = 15;
  static constexpr qreal baselineOffset = 12;
  static constexpr qreal lineFragmentPadding = 4;
  static constexpr qreal dotSize = 5;
  static constexpr qreal dotSpacing = 3.5;
  // Keeps the dot and its spacing free at both ends of the first line (with the padding).
  static constexpr qreal exclusionWidth = dotSize + dotSpacing - lineFragmentPadding;

  TypeCellTitleLabel(std::optional<QString> titleString, QString placeholderString, QWidget* parent = nullptr);
  ~TypeCellTitleLabel() override;

  const std::optional<QString>& titleString() const { return titleString_; }
  void setTitleString(std::optional<QString> titleString);
  const QString& placeholderString() const { return placeholderString_; }
  bool showsIndicator() const { return showsIndicator_; }
  void setShowsIndicator(bool showsIndicator);
  bool showsDebugOverlay() const { return showsDebugOverlay_; }
  void setShowsDebugOverlay(bool showsDebugOverlay);

  // No width of its own; `viewHeight` high.
  QSize sizeHint() const override;

  // The label itself when the point (in its parent's coordinates, or its window's without a
  // parent) lies in the active area, else none.
  QWidget* hitTest(QPointF pointInParent) const;

  // From the last layout.
  const std::optional<QRectF>& indicatorRect() const {
    layOutForCurrentSize();
    return indicatorRect_;
  }
  const QRectF& activeAreaRect() const {
    layOutForCurrentSize();
    return activeAreaRect_;
  }
  int lineCount() const {
    layOutForCurrentSize();
    return static_cast<int>(lines_.size());
  }
  QString lineText(int index) const;
  // The vertical offset of the text: centres one line, none for two.
  qreal textContainerInsetHeight() const {
    layOutForCurrentSize();
    return insetHeight_;
  }
  // Where the text starts on the first line (container coordinates).
  qreal textStartX() const {
    layOutForCurrentSize();
    return textStartX_;
  }
  QColor textColor() const;
  // The dot, once it was needed.
  QWidget* indicatorView() const;
  QWidget* debugOverlayView() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void layOut();
  // A hidden widget gets its resize event only when shown: a size set meanwhile is caught here.
  void layOutForCurrentSize() const;
  QString shownText() const;

  std::optional<QString> titleString_;
  QString placeholderString_;
  bool showsIndicator_ = false;
  bool showsDebugOverlay_ = false;
  std::optional<QRectF> indicatorRect_;
  QRectF activeAreaRect_;
  qreal insetHeight_ = 0;
  qreal textStartX_ = 0;
  QSize laidOutSize_;
  std::vector<std::unique_ptr<QTextLayout>> lines_;
  QPointer<TypeCellTitleIndicatorView> indicatorView_;
  QPointer<TypeCellTitleDebugOverlayView> debugOverlayView_;
};

// The dot's rectangle from where the text starts: before it for left-to-right text (3.5 of
// spacing), after it for right-to-left, the start rounded half away from zero; as high as the
// first line, moved down by the text's inset.
// `textStart` is the empty rectangle at the text's start, as high as the first line.
QRectF typeCellIndicatorRect(const QRectF& textStart, bool rightToLeft, qreal insetHeight);
// Where the dot's centre goes: half a pixel below the rectangle's middle.
QPointF typeCellIndicatorCenter(const QRectF& indicatorRect);
// The union of rectangles, counting empty ones by their position (a zero-size rectangle still
// widens the union to its point).
QRectF typeCellUnion(const QRectF& a, const QRectF& b);

// The accent dot: a 5-pixel circle in the palette's highlight, repainted when the palette changes.
class TypeCellTitleIndicatorView final : public QWidget {
 public:
  explicit TypeCellTitleIndicatorView(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(5, 5); }
  QColor color() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
};

// Shows the rectangles the layout works with (padding and exclusions magenta, active area green,
// dot blue), each half transparent with its outline, over a grid-coloured border.
class TypeCellTitleDebugOverlayView final : public QWidget {
 public:
  explicit TypeCellTitleDebugOverlayView(QWidget* parent = nullptr);

  std::optional<QRectF> leftPaddingRect, rightPaddingRect, leftExclusionRect, rightExclusionRect, activeAreaRect,
      indicatorRect;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace type_cell_title_label
