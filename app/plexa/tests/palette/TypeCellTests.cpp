#include "plexa_app/palette/TypeCellCardView.h"
#include "plexa_app/palette/TypeCellView.h"
#include "panewerk/keys/Appearance.h"
#include "type_cell_title_label/label/TypeCellTitleLabel.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "../AppQtTestSupport.h"

namespace plexa_app_type_cell_test {
namespace {

using plexa_app::TypeCellCardView;
using plexa_app::TypeCellFocusState;
using plexa_app::TypeCellHighlightState;
using plexa_app::TypeCellView;
using plexa_app::UIStyle;

// Stands for the collection: records the presses that reach it.
class PressRecordingCollection final : public QWidget {
 public:
  std::vector<QPoint> presses;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    presses.push_back(event->position().toPoint());
    event->accept();
  }
};

// A red content, so that the card's content tells itself apart from its chrome.
void drawRedTypeCard(QPainter& painter, const QRectF& rect) { painter.fillRect(rect, Qt::red); }

QImage paintedCard(TypeCellCardView& card) {
  QImage image(card.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  card.render(&painter);
  return image;
}

class TypeCellTest : public plexa_app_test::QtEventLoopTest {
 protected:
  void SetUp() override {
    QtEventLoopTest::SetUp();
    QApplication::setPalette(panewerk::lightAppearance());
  }
};

TEST_F(TypeCellTest, CellsAre80Square105WithATitleWhoseLabelStartsAt75) {
  EXPECT_EQ(TypeCellView::cellHeight(false), 80);
  EXPECT_EQ(TypeCellView::cellHeight(true), 105);
  TypeCellView plain(UIStyle::modern, false, QStringLiteral("Untitled"));
  EXPECT_EQ(plain.size(), QSize(80, 80));
  EXPECT_EQ(plain.titleLabel(), nullptr);
  TypeCellView titled(UIStyle::modern, true, QStringLiteral("Untitled"));
  EXPECT_EQ(titled.size(), QSize(80, 105));
  ASSERT_NE(titled.titleLabel(), nullptr);
  EXPECT_EQ(titled.titleLabel()->mapTo(&titled, QPoint(0, 0)), QPoint(0, 75));
  EXPECT_EQ(titled.titleLabel()->width(), 80);
  EXPECT_EQ(titled.cardView()->geometry(), QRect(0, 0, 80, 80));
  EXPECT_EQ(TypeCellCardView::dimensions.cardRect(), QRectF(8, 8, 64, 64));
  titled.setTitleString(QStringLiteral("Server"));
  titled.setShowsIndicator(true);
  EXPECT_EQ(titled.titleLabel()->titleString(), QStringLiteral("Server"));
  EXPECT_TRUE(titled.titleLabel()->showsIndicator());
}

TEST_F(TypeCellTest, OnlyTheCardAndTheTitleTakeTheMouseTheRestReachesTheCollection) {
  PressRecordingCollection collection;
  collection.resize(200, 200);
  auto* cell = new TypeCellView(UIStyle::modern, true, QStringLiteral("Untitled"), &collection);
  cell->setTitleString(QStringLiteral("A"));
  cell->move(0, 0);
  collection.show();
  QCoreApplication::processEvents();

  struct Case {
    QPoint point;
    bool taken;
  };
  for (const Case& each : {Case{{4, 40}, false}, Case{{40, 40}, true}, Case{{9, 9}, true}, Case{{76, 40}, false},
                           Case{{2, 100}, false}}) {
    SCOPED_TRACE(QStringLiteral("(%1, %2)").arg(each.point.x()).arg(each.point.y()).toStdString());
    collection.presses.clear();
    // Delivered as the window system delivers it: to the widget under the pointer first.
    QWidget* under = collection.childAt(each.point);
    QWidget* receiver = under != nullptr ? under : &collection;
    const QPoint local = receiver->mapFrom(&collection, each.point);
    QTest::mousePress(receiver, Qt::LeftButton, Qt::NoModifier, local);
    QTest::mouseRelease(receiver, Qt::LeftButton, Qt::NoModifier, local);
    EXPECT_EQ(collection.presses.empty(), each.taken);
    EXPECT_EQ(cell->hitTest(each.point) != nullptr, each.taken);
  }
  // The title's active area is the title label's.
  const QRectF title = cell->titleLabel()->activeAreaRect().translated(0, 75);
  EXPECT_EQ(cell->hitTest(title.center()), cell->titleLabel());
  cell->hide();
  EXPECT_EQ(cell->hitTest(QPointF(40, 40)), nullptr);
}

TEST_F(TypeCellTest, RingOverlayAndBorderFollowStatesAndAppearance) {
  TypeCellCardView card(UIStyle::modern);
  card.setContentRenderClosure(drawRedTypeCard);
  const QColor accent = QApplication::palette().color(QPalette::Active, QPalette::Highlight);

  EXPECT_EQ(card.selectionOutlineColor(), std::nullopt);
  card.setHighlightState(TypeCellHighlightState::selected);
  card.setFocusState(TypeCellFocusState::inactive);
  ASSERT_TRUE(card.selectionOutlineColor().has_value());
  const QColor inactive = *card.selectionOutlineColor();
  EXPECT_EQ(inactive.red(), inactive.blue());
  EXPECT_EQ(inactive.red(), inactive.green());
  card.setFocusState(TypeCellFocusState::active);
  EXPECT_EQ(card.selectionOutlineColor()->rgb(), accent.rgb());
  EXPECT_NEAR(card.selectionOutlineColor()->alphaF(), 0.8, 0.01);

  // Painted: the ring 1.5 points outside the card's left edge, the content inside it.
  QImage selected = paintedCard(card);
  const QColor ringPixel = selected.pixelColor(6, 40);
  EXPECT_GT(ringPixel.blue(), ringPixel.red()) << ringPixel.name().toStdString();
  EXPECT_EQ(selected.pixelColor(40, 40), QColor(Qt::red));

  // Pressed: the overlay darkens the content and no ring shows, even for the selected item.
  card.setHighlightState(TypeCellHighlightState::pressed);
  EXPECT_TRUE(card.showsPressOverlay());
  EXPECT_EQ(card.selectionOutlineColor(), std::nullopt);
  QImage pressed = paintedCard(card);
  EXPECT_LT(pressed.pixelColor(40, 40).red(), 200);
  EXPECT_GT(qGray(pressed.pixel(6, 40)), 200);

  // Dark appearance: the half-point border.
  EXPECT_FALSE(card.showsOuterBorder());
  card.setHighlightState(TypeCellHighlightState::none);
  const QImage lightEdge = paintedCard(card);
  card.setPalette(panewerk::darkAppearance());
  EXPECT_TRUE(card.showsOuterBorder());
  const QImage darkEdge = paintedCard(card);
  EXPECT_LT(qGray(darkEdge.pixel(7, 40)), qGray(lightEdge.pixel(7, 40)));
}

TEST_F(TypeCellTest, ContentIsDrawnOnlyWhenTheCardIsMarkedAndNotAfterReuse) {
  TypeCellCardView card(UIStyle::modern);
  int draws = 0;
  card.setContentRenderClosure([&draws](QPainter& painter, const QRectF& rect) {
    ++draws;
    EXPECT_EQ(rect, QRectF(0, 0, 64, 64));
    drawRedTypeCard(painter, rect);
  });
  paintedCard(card);
  paintedCard(card);
  EXPECT_EQ(draws, 1);
  card.setFocusState(TypeCellFocusState::inactive);
  paintedCard(card);
  EXPECT_EQ(draws, 2);

  plexa_app::TypeCellReusableWrapperView wrapper([](UIStyle style, bool showsTitle) {
    return new TypeCellView(style, showsTitle, QStringLiteral("Untitled"));
  });
  TypeCellView* cell = wrapper.cellViewFor(UIStyle::modern, true);
  cell->setCardContentRenderClosure(drawRedTypeCard);
  EXPECT_EQ(paintedCard(*cell->cardView()).pixelColor(40, 40), QColor(Qt::red));
  wrapper.prepareForReuse();
  EXPECT_NE(paintedCard(*cell->cardView()).pixelColor(40, 40), QColor(Qt::red));
}

TEST_F(TypeCellTest, TheWrapperReplacesItsCellOnlyWhenStyleOrTitleSettingChanges) {
  int made = 0;
  plexa_app::TypeCellReusableWrapperView wrapper([&made](UIStyle style, bool showsTitle) {
    ++made;
    return new TypeCellView(style, showsTitle, QStringLiteral("Untitled"));
  });
  EXPECT_EQ(wrapper.cellView(), nullptr);
  TypeCellView* first = wrapper.cellViewFor(UIStyle::modern, true);
  EXPECT_EQ(wrapper.cellViewFor(UIStyle::modern, true), first);
  EXPECT_EQ(made, 1);
  TypeCellView* untitled = wrapper.cellViewFor(UIStyle::modern, false);
  EXPECT_NE(untitled, nullptr);
  EXPECT_FALSE(untitled->showsTitle());
  TypeCellView* legacy = wrapper.cellViewFor(UIStyle::legacy, false);
  EXPECT_EQ(legacy->uiStyle(), UIStyle::legacy);
  EXPECT_EQ(made, 3);
  // Our widget types have no meta-object of their own: only their C++ type tells them apart.
  const QList<QWidget*> children = wrapper.findChildren<QWidget*>();
  EXPECT_EQ(std::ranges::count_if(children, [](QWidget* child) { return dynamic_cast<TypeCellView*>(child) != nullptr; }),
            1);
  EXPECT_EQ(legacy->parentWidget(), &wrapper);
}

TEST_F(TypeCellTest, ASelectedCellsDragImageShowsItsRing) {
  TypeCellView cell(UIStyle::modern, true, QStringLiteral("Untitled"));
  cell.setCardContentRenderClosure(drawRedTypeCard);
  cell.setHighlightState(TypeCellHighlightState::selected);
  const std::optional<plexa_app::TypeCellDraggingImageComponent> component = cell.makeDraggingImageComponent();
  ASSERT_TRUE(component.has_value());
  EXPECT_EQ(component->key, QStringLiteral("card"));
  EXPECT_EQ(component->frame, QRectF(0, 0, 80, 80));
  const QImage image = component->image.toImage();
  const qreal ratio = component->image.devicePixelRatio();
  const QColor ring = image.pixelColor(QPointF(6 * ratio, 40 * ratio).toPoint());
  EXPECT_GT(ring.alpha(), 0);
  EXPECT_GT(ring.blue(), ring.red());
  EXPECT_EQ(image.pixelColor(QPointF(40 * ratio, 40 * ratio).toPoint()), QColor(Qt::red));
}

TEST_F(TypeCellTest, ShadowsAreBlurredOncePerStyleRatioAndAppearance) {
  const QImage& light = TypeCellCardView::shadowImage(UIStyle::modern, 1, false);
  EXPECT_EQ(&TypeCellCardView::shadowImage(UIStyle::modern, 1, false), &light);
  EXPECT_NE(&TypeCellCardView::shadowImage(UIStyle::modern, 1, true), &light);
  EXPECT_NE(&TypeCellCardView::shadowImage(UIStyle::legacy, 1, false), &light);
  const QImage& doubled = TypeCellCardView::shadowImage(UIStyle::modern, 2, false);
  EXPECT_EQ(doubled.size(), QSize(160, 160));
  // Soft beside the card's edge, nothing far from it.
  EXPECT_GT(qAlpha(light.pixel(7, 40)), 0);
  EXPECT_EQ(qAlpha(light.pixel(1, 40)), 0);
  EXPECT_GT(qAlpha(TypeCellCardView::shadowImage(UIStyle::modern, 1, true).pixel(7, 40)), qAlpha(light.pixel(7, 40)));
}

}  // namespace
}  // namespace plexa_app_type_cell_test
