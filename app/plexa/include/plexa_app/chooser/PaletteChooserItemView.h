#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"
#include "reactive/Disposable.h"
#include "reactive/Property.h"

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class QFont;

namespace plexa_app {

enum class PaletteChooserItemHighlightState { none, selected };
enum class PaletteChooserItemFocusState { active, inactive };

// A picture on a card and the opacity it is shown at.
struct PaletteChooserItemCardContentImage {
  QString resourceName;
  double alpha = 1.0;
};

// One soft shadow of a card; a positive y moves it down.
struct PaletteChooserItemCardViewShadowDescriptor {
  QPointF offset;
  double blur = 0;
  QColor lightColor;
  QColor darkColor;
};

// Fixed card measures; the shadow insets follow from the shadows.
struct PaletteChooserItemCardViewDimensions {
  PaletteChooserItemCardViewDimensions(QSize cardSize, int outerBorderWidth, int innerBorderWidth, int cornerRadius,
                                       const std::array<PaletteChooserItemCardViewShadowDescriptor, 3>& shadows);
  QSize cardSize;
  int outerBorderWidth;
  int innerBorderWidth;
  int cornerRadius;
  QMargins shadowInsets;

  // The card and its shadow margins: the item's card area.
  QSize alignmentSize() const;
  // The card inside that area.
  QRect cardRect() const;
};

// The picture of each entry, by its resource name and opacity.
PaletteChooserItemCardContentImage contentImage(const plexa_core::PaletteChooserItem& item);

// A card: shadows, a white face with a faint inner border, the picture, and the selection
// outline. Everything is painted from fixed geometry; the shadows come from one image shared by
// all cards.
class PaletteChooserItemCardView final : public QWidget {
 public:
  static const std::array<PaletteChooserItemCardViewShadowDescriptor, 3>& shadowDescriptors();
  static const PaletteChooserItemCardViewDimensions& dimensions();
  static QColor backgroundColor();
  static QColor outerBorderColor();
  static QColor innerBorderColor();
  // The shared shadow image for a device pixel ratio and appearance, made once each.
  static const QImage& shadowImage(double devicePixelRatio, bool dark);

  explicit PaletteChooserItemCardView(std::optional<PaletteChooserItemCardContentImage> contentImage,
                                      QWidget* parent = nullptr);

  const std::optional<PaletteChooserItemCardContentImage>& contentImage() const { return contentImage_; }
  PaletteChooserItemHighlightState highlightState() const { return highlightState_; }
  PaletteChooserItemFocusState focusState() const { return focusState_; }
  void setHighlightState(PaletteChooserItemHighlightState state);
  void setFocusState(PaletteChooserItemFocusState state);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  const QImage& picture(double devicePixelRatio);

  std::optional<PaletteChooserItemCardContentImage> contentImage_;
  PaletteChooserItemHighlightState highlightState_ = PaletteChooserItemHighlightState::none;
  PaletteChooserItemFocusState focusState_ = PaletteChooserItemFocusState::active;
  QImage picture_;
  double pictureRatio_ = 0;
};

// One entry of the chooser: its card, and its title in at most two centred lines below it.
class PaletteChooserItemView final : public QWidget {
 public:
  static constexpr int spacing = -6;
  static constexpr int labelFontSize = 13;
  static constexpr int labelLineHeight = 16;
  static constexpr int labelMaximumLines = 2;

  // The title's font.
  static QFont labelFont();
  // The title broken into lines of the card's width; at most two.
  static QStringList labelLines(const QString& title, const QFont& font, int width);

  PaletteChooserItemView(std::shared_ptr<plexa_core::PaletteChooserItemPresenter> presenter,
                         reactive::Property<bool> isKeyWindowProperty, QWidget* parent = nullptr);

  PaletteChooserItemCardView& cardView() const { return *cardView_; }
  const QString& title() const { return title_; }
  // Where the title's first line starts.
  int labelTop() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::shared_ptr<plexa_core::PaletteChooserItemPresenter> presenter_;
  PaletteChooserItemCardView* cardView_;
  QString title_;
  reactive::ScopedDisposable selectionObservation_;
  reactive::ScopedDisposable keyWindowObservation_;
};

}  // namespace plexa_app
