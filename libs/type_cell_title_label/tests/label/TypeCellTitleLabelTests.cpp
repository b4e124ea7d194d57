#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <cmath>
#include <optional>

#include "type_cell_title_label/label/TypeCellTitleLabel.h"

namespace {

using type_cell_title_label::TypeCellTitleLabel;

void ensureTitleLabelApplication() {
  static int argc = 1;
  static char programName[] = "type_cell_title_label_tests";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

class TypeCellTitleLabelTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureTitleLabelApplication(); }

  // A label 120 wide in a cell.
  TypeCellTitleLabel& label(std::optional<QString> title) {
    label_ = new TypeCellTitleLabel(std::move(title), QStringLiteral("Untitled"), &cell_);
    label_->setGeometry(10, 50, 120, static_cast<int>(TypeCellTitleLabel::viewHeight));
    return *label_;
  }

  QWidget cell_;
  TypeCellTitleLabel* label_ = nullptr;
};

TEST_F(TypeCellTitleLabelTest, HasAFixedHeightAndNoWidthOfItsOwn) {
  EXPECT_EQ(TypeCellTitleLabel::viewHeight, 30);
  TypeCellTitleLabel& shortTitle = label(QStringLiteral("A"));
  EXPECT_EQ(shortTitle.sizeHint(), QSize(-1, 30));
  shortTitle.setTitleString(QStringLiteral("A title long enough to take two lines and more than that, cut at the end"));
  EXPECT_EQ(shortTitle.sizeHint(), QSize(-1, 30));
  EXPECT_EQ(shortTitle.font().pixelSize(), 11);
}

TEST_F(TypeCellTitleLabelTest, AShortTitleIsOneCentredLineAndALongOneTwoLinesEndingInAnEllipsis) {
  TypeCellTitleLabel& title = label(QStringLiteral("Process"));
  EXPECT_EQ(title.lineCount(), 1);
  EXPECT_EQ(title.textContainerInsetHeight(), 7.5);
  EXPECT_EQ(title.lineText(0), QStringLiteral("Process"));
  // Centred: the text starts as far from the left as it ends from the right.
  const qreal textWidth = QFontMetricsF(title.font()).horizontalAdvance(QStringLiteral("Process"));
  EXPECT_NEAR(title.textStartX(), (120 - textWidth) / 2, 0.5);

  const QString longTitle = QStringLiteral("Decision with a very long explanation of what it decides and why it matters");
  title.setTitleString(longTitle);
  ASSERT_EQ(title.lineCount(), 2);
  EXPECT_EQ(title.textContainerInsetHeight(), 0);
  EXPECT_TRUE(longTitle.startsWith(title.lineText(0)));
  EXPECT_TRUE(title.lineText(1).endsWith(QChar(0x2026)));
  EXPECT_LE(QFontMetricsF(title.font()).horizontalAdvance(title.lineText(1)), 120 - 2 * 4 + 0.5);

  // Two lines that fit need no ellipsis.
  title.setTitleString(QStringLiteral("Decision with a long title"));
  ASSERT_EQ(title.lineCount(), 2);
  EXPECT_FALSE(title.lineText(1).endsWith(QChar(0x2026)));
}

TEST_F(TypeCellTitleLabelTest, ThePlaceholderShowsGreyedOnlyWithoutATitle) {
  struct Case {
    std::optional<QString> title;
    QString shown;
    QPalette::ColorRole role;
  };
  const Case cases[] = {{std::nullopt, QStringLiteral("Untitled"), QPalette::PlaceholderText},
                        {QString(), QString(), QPalette::WindowText},
                        {QStringLiteral("Start"), QStringLiteral("Start"), QPalette::WindowText}};
  for (const Case& c : cases) {
    TypeCellTitleLabel& title = label(c.title);
    EXPECT_EQ(title.lineText(0), c.shown);
    EXPECT_EQ(title.textColor(), title.palette().color(c.role)) << c.shown.toStdString();
  }
}

TEST_F(TypeCellTitleLabelTest, TheDotStandsBeforeTheRoundedTextStartOrAfterItForRightToLeft) {
  struct Case {
    QRectF textStart;
    bool rightToLeft;
    qreal inset;
    QRectF expected;
  };
  const Case cases[] = {
      {QRectF(40.4, 0, 0, 15), false, 7.5, QRectF(31.5, 7.5, 5, 15)},
      {QRectF(40.5, 0, 0, 15), false, 7.5, QRectF(32.5, 7.5, 5, 15)},  // halves round away from zero
      {QRectF(80.5, 0, 0, 15), true, 0, QRectF(84.5, 0, 5, 15)},
      {QRectF(80.4, 0, 0, 15), true, 7.5, QRectF(83.5, 7.5, 5, 15)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(type_cell_title_label::typeCellIndicatorRect(c.textStart, c.rightToLeft, c.inset), c.expected)
        << c.textStart.x() << (c.rightToLeft ? " rtl" : " ltr");
  EXPECT_EQ(type_cell_title_label::typeCellIndicatorCenter(QRectF(31.5, 7.5, 5, 15)), QPointF(34, 15.5));
}

TEST_F(TypeCellTitleLabelTest, TheShownDotSitsBeforeTheTextAndKeepsTheLineFreeForIt) {
  TypeCellTitleLabel& title = label(QStringLiteral("Terminal"));
  const qreal startWithout = title.textStartX();
  title.setShowsIndicator(true);
  ASSERT_TRUE(title.indicatorRect().has_value());
  const QRectF dot = *title.indicatorRect();
  EXPECT_EQ(dot, QRectF(std::round(title.textStartX()) - 8.5, 7.5, 5, 15));
  // The centred text keeps its place: the exclusions are equal at both ends.
  EXPECT_NEAR(title.textStartX(), startWithout, 0.5);
  ASSERT_NE(title.indicatorView(), nullptr);
  EXPECT_FALSE(title.indicatorView()->isHidden());
  EXPECT_EQ(title.indicatorView()->size(), QSize(5, 5));
  EXPECT_NEAR(title.indicatorView()->geometry().center().x() + 0.5, dot.center().x(), 1);

  // The dot takes the palette's accent, also when the palette changes.
  auto* indicator = dynamic_cast<type_cell_title_label::TypeCellTitleIndicatorView*>(title.indicatorView());
  ASSERT_NE(indicator, nullptr);
  EXPECT_EQ(indicator->color(), title.palette().color(QPalette::Highlight));
  QPalette accented = title.palette();
  accented.setColor(QPalette::Highlight, QColor(200, 30, 120));
  title.setPalette(accented);
  EXPECT_EQ(indicator->color(), QColor(200, 30, 120));

  title.setShowsIndicator(false);
  EXPECT_TRUE(title.indicatorView()->isHidden());
  EXPECT_FALSE(title.indicatorRect().has_value());
}

TEST_F(TypeCellTitleLabelTest, ARightToLeftTitlePutsTheDotAfterTheTextStart) {
  TypeCellTitleLabel& title = label(QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd"));
  title.setShowsIndicator(true);
  ASSERT_TRUE(title.indicatorRect().has_value());
  EXPECT_EQ(title.indicatorRect()->x(), std::round(title.textStartX()) + 3.5);
  EXPECT_GT(title.textStartX(), 60);  // the start of right-to-left text is its right end
}

TEST_F(TypeCellTitleLabelTest, OnlyTheTextAndTheDotTakeClicks) {
  TypeCellTitleLabel& title = label(QStringLiteral("Hi"));
  title.setShowsIndicator(true);
  const QPointF origin(10, 50);  // the label's place in the cell
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 15)), &title);
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 1)), &title);  // the area reaches the top at the centre
  EXPECT_EQ(title.hitTest(title.indicatorRect()->center() + origin), &title);
  EXPECT_EQ(title.hitTest(origin + QPointF(3, 15)), nullptr);
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 28)), nullptr);
  EXPECT_FALSE(title.mask().isEmpty());
  EXPECT_FALSE(title.mask().contains(QPoint(3, 15)));

  title.hide();
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 15)), nullptr);
  title.show();
  cell_.hide();
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 15)), nullptr);
  cell_.show();
  EXPECT_EQ(title.hitTest(origin + QPointF(60, 15)), &title);
  title.setShowsDebugOverlay(true);
  EXPECT_TRUE(title.mask().isEmpty());
}

TEST_F(TypeCellTitleLabelTest, TheDebugOverlayShowsTheLayoutsRectangles) {
  TypeCellTitleLabel& title = label(QStringLiteral("Data"));
  title.setShowsIndicator(true);
  title.setShowsDebugOverlay(true);
  auto* overlay = dynamic_cast<type_cell_title_label::TypeCellTitleDebugOverlayView*>(title.debugOverlayView());
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->geometry(), title.rect());
  EXPECT_EQ(overlay->leftPaddingRect, QRectF(0, 0, 4, 30));
  EXPECT_EQ(overlay->rightPaddingRect, QRectF(116, 0, 4, 30));
  EXPECT_EQ(overlay->leftExclusionRect, QRectF(0, 7.5, 4.5, 15));
  EXPECT_EQ(overlay->rightExclusionRect, QRectF(115.5, 7.5, 4.5, 15));
  EXPECT_EQ(overlay->activeAreaRect, title.activeAreaRect());
  EXPECT_EQ(overlay->indicatorRect, title.indicatorRect());
  title.setShowsDebugOverlay(false);
  EXPECT_TRUE(overlay->isHidden());
}

}  // namespace
