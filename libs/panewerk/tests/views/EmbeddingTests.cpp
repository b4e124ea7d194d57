#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>

#include <memory>

#include "PanewerkTestEnvironment.h"
#include "panewerk/views/EdgeInsets.h"
#include "panewerk/views/EmbeddingLayout.h"
#include "panewerk/views/ViewHelpers.h"

namespace panewerk_embedding_tests {

class EmbeddingTest : public panewerk_test::QtTest {
 protected:
  EmbeddingTest() { container.resize(100, 100); }

  void layOut() {
    container.layout()->activate();
  }

  // The position of a child in the container's stacking order, back to front.
  int stackIndex(const QWidget& child) const {
    int index = 0;
    for (QObject* object : container.children()) {
      if (object == &child) return index;
      if (qobject_cast<QWidget*>(object) != nullptr) ++index;
    }
    return -1;
  }

  QWidget container;
};

TEST_F(EmbeddingTest, AnEmbeddedChildFillsTheContainerMinusItsPadding) {
  auto* uniform = new QWidget;
  panewerk::embedSubview(container, *uniform, 10.0);
  auto* sided = new QWidget;
  panewerk::embedSubview(container, *sided, panewerk::edgeInsets(0, 5, 0, 20));
  layOut();
  EXPECT_EQ(uniform->parentWidget(), &container);
  EXPECT_EQ(uniform->geometry(), QRect(10, 10, 80, 80));
  EXPECT_EQ(sided->geometry(), QRect(5, 0, 75, 100));
}

TEST_F(EmbeddingTest, LeftPaddingIsLeadingSoItLiesOnTheRightInARightToLeftContainer) {
  container.setLayoutDirection(Qt::RightToLeft);
  auto* child = new QWidget;
  panewerk::embedSubview(container, *child, panewerk::edgeInsets(std::nullopt, 5, std::nullopt, 20));
  layOut();
  EXPECT_EQ(child->geometry(), QRect(20, 0, 75, 100));
}

TEST_F(EmbeddingTest, EmbeddingAgainKeepsTheChildsPlaceAndTakesTheNewPadding) {
  auto* first = new QWidget;
  auto* second = new QWidget;
  panewerk::embedSubview(container, *first, 0.0);
  panewerk::embedSubview(container, *second, 0.0);
  panewerk::embedSubview(container, *first, 30.0);
  layOut();
  EXPECT_LT(stackIndex(*first), stackIndex(*second));
  EXPECT_EQ(container.layout()->count(), 2);
  EXPECT_EQ(first->geometry(), QRect(30, 30, 40, 40));
}

TEST_F(EmbeddingTest, AChildTakenFromAnotherContainerLeavesIt) {
  QWidget other;
  auto* child = new QWidget(&other);
  panewerk::embedSubview(other, *child, 0.0);
  panewerk::embedSubview(container, *child, 1.0);
  EXPECT_EQ(child->parentWidget(), &container);
  EXPECT_EQ(other.layout()->count(), 0);
}

TEST_F(EmbeddingTest, PositionedEmbeddingStacksRelativeToTheSibling) {
  auto* swatch = new QWidget;
  auto* checkmark = new QWidget;
  panewerk::embedSubview(container, *swatch, 3.0);
  panewerk::centerSubview(container, *checkmark);
  auto* highlight = new QWidget;
  panewerk::embedSubview(container, *highlight, panewerk::StackingOrder::below, swatch);
  EXPECT_EQ(stackIndex(*highlight), 0);
  EXPECT_EQ(stackIndex(*swatch), 1);
  auto* badge = new QWidget;
  panewerk::embedSubview(container, *badge, panewerk::StackingOrder::above, swatch);
  EXPECT_EQ(stackIndex(*badge), 2);
  EXPECT_EQ(stackIndex(*checkmark), 3);
  layOut();
  EXPECT_EQ(highlight->geometry(), QRect(0, 0, 100, 100));
}

TEST_F(EmbeddingTest, ACentredChildKeepsItsSizeHintAtTheCentre) {
  auto* label = new QWidget;
  label->setFixedSize(20, 10);
  panewerk::centerSubview(container, *label);
  layOut();
  EXPECT_EQ(label->geometry(), QRect(40, 45, 20, 10));
}

TEST(EdgeInsets, ConstructorsTakeTopLeftBottomRight) {
  EXPECT_EQ(panewerk::edgeInsets(std::nullopt, 5, std::nullopt, std::nullopt), QMarginsF(5, 0, 0, 0));
  EXPECT_EQ(panewerk::edgeInsets(1, 2, 3, 4), QMarginsF(2, 1, 4, 3));
  EXPECT_EQ(panewerk::uniformEdgeInsets(3), QMarginsF(3, 3, 3, 3));
  EXPECT_EQ(panewerk::horizontalVerticalEdgeInsets(4, 1), QMarginsF(4, 1, 4, 1));
  EXPECT_EQ(panewerk::insetBy(QRectF(0, 0, 10, 10), panewerk::edgeInsets(1, 2, 3, 4)), QRectF(2, 1, 4, 6));
  const QRectF tooNarrow = panewerk::insetBy(QRectF(0, 0, 10, 10), panewerk::uniformEdgeInsets(6));
  EXPECT_EQ(tooNarrow.width(), -2);
  EXPECT_EQ(tooNarrow.x(), 6);
}

}  // namespace panewerk_embedding_tests
