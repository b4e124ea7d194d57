#include "vellox_qt/text/TextLayoutEngine.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>

#include <thread>

#include "TextTestSupport.h"
#include "vellox_qt/text/TextLayoutStack.h"

namespace {

using vellox::TextContainerTruncationMode;
using vellox_qt_test::caption;
using vellox_qt_test::container;

const std::string paragraph = "Lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor";

class TextLayoutEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }

  vellox_qt::TextLayoutComponents& layOut(const vellox::Text& text, const vellox::TextContainer& textContainer) {
    components = vellox_qt::TextLayoutComponents::make(text, textContainer, false, true);
    return components;
  }
  vellox_qt::TextLayoutEngine& engine() { return *components.layoutEngine; }
  QString lineText(const vellox_qt::TextLayoutLine& line) {
    return components.textStorage->string().mid(line.characterRange.location, line.characterRange.length);
  }

  vellox_qt::TextLayoutComponents components;
};

TEST_F(TextLayoutEngineTest, ExactLineHeightPlacesEveryLineAndBaseline) {
  layOut(caption("one\ntwo\nthree", 12, vellox::TextLineHeight::exact(18, 14)), container(200, 100));
  const auto& lines = engine().lines();
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(lines[i].fragmentRect.top(), 18.0 * i);
    EXPECT_DOUBLE_EQ(lines[i].fragmentRect.height(), 18);
    EXPECT_DOUBLE_EQ(lines[i].usedRect.height(), 18);
    EXPECT_DOUBLE_EQ(lines[i].baseline, 18.0 * i + 14);
  }
  EXPECT_EQ(lineText(lines[0]), QStringLiteral("one\n"));
  EXPECT_EQ(lineText(lines[2]), QStringLiteral("three"));
}

TEST_F(TextLayoutEngineTest, AutomaticLineHeightIsTheFontsLineSpacing) {
  layOut(caption("one\ntwo", 12), container(200, 100));
  const auto& lines = engine().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].fragmentRect.height(), 12);
  EXPECT_LT(lines[0].fragmentRect.height(), 18);
  EXPECT_DOUBLE_EQ(lines[1].fragmentRect.top(), lines[0].fragmentRect.height());
  EXPECT_GT(lines[0].baseline, 9);
  EXPECT_LT(lines[0].baseline, lines[0].fragmentRect.height());
}

TEST_F(TextLayoutEngineTest, WordWrapBreaksBetweenWordsAndCharacterWrapInsideThem) {
  layOut(caption(paragraph), container(120, 1000));
  const auto& wordLines = engine().lines();
  ASSERT_GE(wordLines.size(), 3u);
  for (std::size_t i = 0; i + 1 < wordLines.size(); ++i) {
    EXPECT_TRUE(lineText(wordLines[i]).endsWith(QLatin1Char(' '))) << lineText(wordLines[i]).toStdString();
    EXPECT_LE(wordLines[i].usedRect.width(), 120);
  }

  layOut(caption(paragraph), container(120, 1000, TextContainerTruncationMode::atCharacterBoundary));
  const auto& characterLines = engine().lines();
  bool brokeInsideAWord = false;
  for (std::size_t i = 0; i + 1 < characterLines.size(); ++i) {
    QString text = lineText(characterLines[i]);
    QString next = lineText(characterLines[i + 1]);
    if (!text.endsWith(QLatin1Char(' ')) && !next.startsWith(QLatin1Char(' '))) brokeInsideAWord = true;
    EXPECT_LE(characterLines[i].usedRect.width(), 120.001);
  }
  EXPECT_TRUE(brokeInsideAWord);
}

TEST_F(TextLayoutEngineTest, EllipsisEndsTheLastVisibleLine) {
  auto exact = vellox::TextLineHeight::exact(16, 12);
  layOut(caption(paragraph, 12, exact), container(120, 32, TextContainerTruncationMode::ellipsis));
  const auto& lines = engine().lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_FALSE(lines[0].isTruncated);
  EXPECT_TRUE(lines[1].fitsContainer);
  EXPECT_TRUE(lines[1].isTruncated);
  EXPECT_FALSE(lines[2].fitsContainer);
  EXPECT_LE(lines[1].usedRect.width(), 120);
  EXPECT_FALSE(engine().allLinesFit());

  // Everything fits: nothing is truncated.
  layOut(caption("Short", 12, exact), container(120, 32, TextContainerTruncationMode::ellipsis));
  EXPECT_FALSE(engine().lines()[0].isTruncated);
}

TEST_F(TextLayoutEngineTest, TextInAnIncludedEllipseStaysInsideIt) {
  vellox::Ellipse ellipse(vellox::Rect(0, 0, 100, 40));
  vellox::TextContainerExclusionArea area(ellipse, vellox::TextContainerExclusionMode::includeShape);
  layOut(caption("Caption inside an ellipse that wraps", 8), container(100, 40, TextContainerTruncationMode::atWordBoundary, area));
  QPainterPath outline;
  outline.addEllipse(QRectF(0, 0, 100, 40));
  int fitting = 0;
  for (const auto& line : engine().lines()) {
    if (!line.fitsContainer) continue;
    ++fitting;
    EXPECT_TRUE(outline.contains(line.fragmentRect.topLeft() + QPointF(0.01, 0.01)));
    EXPECT_TRUE(outline.contains(line.fragmentRect.bottomRight() - QPointF(0.01, 0.01)));
  }
  EXPECT_GE(fitting, 2);

  QImage image = vellox_qt_test::whiteImage(140, 80);
  {
    QPainter painter(&image);
    engine().draw(painter, QPointF(20, 20));
  }
  QRect ink = vellox_qt_test::pixelBounds(image);
  ASSERT_FALSE(ink.isEmpty());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!vellox_qt_test::isInk(image.pixel(x, y))) continue;
      // Anti-aliasing may reach a pixel past the outline.
      QPointF centre(x + 0.5 - 20, y + 0.5 - 20);
      qreal dx = (centre.x() - 50) / 51.5, dy = (centre.y() - 20) / 21.5;
      EXPECT_LE(dx * dx + dy * dy, 1.0) << x << "," << y;
    }
  }
}

TEST_F(TextLayoutEngineTest, TextFlowsAroundAnExcludedShape) {
  vellox::TextContainerExclusionArea area(vellox::Rect(0, 0, 60, 30), vellox::TextContainerExclusionMode::excludeShape);
  layOut(caption(paragraph, 10), container(200, 200, TextContainerTruncationMode::atWordBoundary, area));
  for (const auto& line : engine().lines()) {
    if (line.fragmentRect.top() < 30) {
      EXPECT_GE(line.fragmentRect.left(), 60);
    } else {
      EXPECT_EQ(line.fragmentRect.left(), 0);
      EXPECT_EQ(line.fragmentRect.width(), 200);
    }
  }
}

TEST_F(TextLayoutEngineTest, AlignmentPlacesTheUsedPartInsideTheFragment) {
  struct Case {
    vellox::TextAlignment alignment;
    qreal expectedGapFactor;
  };
  for (const Case& c : {Case{vellox::TextAlignment::left, 0}, Case{vellox::TextAlignment::center, 0.5},
                        Case{vellox::TextAlignment::right, 1}}) {
    vellox::Text text("Word", vellox_qt_test::textStyle("FiraSans-Regular", 13, vellox::TextLineHeight::automatic(), c.alignment));
    layOut(text, container(200, 40));
    const auto& line = engine().lines()[0];
    EXPECT_NEAR(line.usedRect.left(), (200 - line.usedRect.width()) * c.expectedGapFactor, 1e-6);
    engine().setForcesLeftAlignment(true);
    EXPECT_EQ(engine().lines()[0].usedRect.left(), 0);
  }
}

TEST_F(TextLayoutEngineTest, EditsOfTheStorageLayTheTextOutAgain) {
  layOut(caption("one"), container(200, 100));
  EXPECT_EQ(engine().lines().size(), 1u);
  components.textStorage->replaceCharacters({3, 0}, QStringLiteral("\ntwo"));
  EXPECT_EQ(engine().lines().size(), 2u);
  EXPECT_EQ(engine().layoutCount(), 2u);
}

TEST_F(TextLayoutEngineTest, TheEditorsStackStaysOnTheMainThread) {
  auto stack = vellox_qt::TextLayoutStack::createForTextView(caption("Caption"));
  EXPECT_TRUE(stack->textContainer().tracksTextView());
  EXPECT_EQ(stack->textStorage().string(), QStringLiteral("Caption"));
  EXPECT_EQ(stack->layoutEngine().layoutCount(), 0u);
  EXPECT_DEATH(std::thread([&] { stack->textStorage(); }).join(), "main thread");
}

}  // namespace

namespace {

class TextLayoutEngineCaretTest : public TextLayoutEngineTest {};

TEST_F(TextLayoutEngineCaretTest, EveryCaretPositionHitsItselfAtItsOwnPlace) {
  // Wrapped lines, an empty paragraph, a final break and a centred line.
  const std::string text = paragraph + "\n\nend\n";
  for (vellox::TextAlignment alignment : {vellox::TextAlignment::left, vellox::TextAlignment::center}) {
    SCOPED_TRACE(static_cast<int>(alignment));
    layOut(vellox::Text(text, vellox_qt_test::textStyle("FiraSans-Regular", 13, vellox::TextLineHeight::automatic(), alignment)),
           container(120, 1000));
    const auto& lines = engine().lines();
    const qsizetype length = components.textStorage->length();
    for (qsizetype position = 0; position <= length; ++position) {
      const std::size_t lineIndex = engine().lineIndexForCaret(position);
      const auto& line = lines[lineIndex];
      ASSERT_GE(position, line.characterRange.location);
      ASSERT_LE(position, line.characterRange.end());
      const QPointF caret(engine().caretX(position), line.fragmentRect.center().y());
      const qsizetype hit = engine().caretPositionAt(caret);
      // The gap at a wrapped line's start is also its previous line's end; the one before a
      // wrapping space hits the same place.
      if (hit != position) {
        EXPECT_EQ(engine().lineIndexForCaret(hit), lineIndex) << position;
        EXPECT_NEAR(engine().caretX(hit), caret.x(), 0.01) << position;
      }
    }
    // The gap after the final break is the start of the last, empty line.
    EXPECT_EQ(engine().lineIndexForCaret(length), lines.size() - 1);
    EXPECT_EQ(lines.back().characterRange.length, 0);
  }
}

TEST_F(TextLayoutEngineCaretTest, HitsBeyondTheLinesClampToTheNearestLineAndEnd) {
  layOut(caption(paragraph), container(120, 1000));
  const auto& lines = engine().lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(engine().caretPositionAt(QPointF(-50, -50)), 0);
  EXPECT_EQ(engine().caretPositionAt(QPointF(1000, 5000)), components.textStorage->length());
  // Far right on a wrapped line: before its wrapping space, still on that line.
  const qsizetype firstLineEnd = engine().caretPositionAt(QPointF(1000, lines[0].fragmentRect.center().y()));
  EXPECT_EQ(firstLineEnd, lines[0].characterRange.end() - 1);
  EXPECT_EQ(engine().lineIndexForCaret(firstLineEnd), 0u);
}

TEST_F(TextLayoutEngineCaretTest, SelectionBandsFollowTheLines) {
  layOut(caption("one two\nthree"), container(200, 100));
  const auto& lines = engine().lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(engine().selectionRects({3, 0}).empty());
  // Inside one line: from caret to caret.
  std::vector<QRectF> inside = engine().selectionRects({4, 3});
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(inside[0].left(), engine().caretX(4), 1e-9);
  EXPECT_NEAR(inside[0].right(), engine().caretX(7), 1e-9);
  EXPECT_EQ(inside[0].top(), lines[0].fragmentRect.top());
  EXPECT_EQ(inside[0].height(), lines[0].fragmentRect.height());
  // Across the break: the first band reaches the line's right edge.
  std::vector<QRectF> across = engine().selectionRects({4, 6});
  ASSERT_EQ(across.size(), 2u);
  EXPECT_EQ(across[0].right(), lines[0].fragmentRect.right());
  EXPECT_NEAR(across[1].left(), lines[1].usedRect.left(), 1e-9);
  EXPECT_NEAR(across[1].right(), engine().caretX(10), 1e-9);
}

}  // namespace

namespace {

// --- Telling which lines an edit changed

// The text drawn at twice the size, on white.
QImage drawnLayoutImage(vellox_qt::TextLayoutEngine& engine, int width, int height) {
  QImage image = vellox_qt_test::whiteImage(2 * width, 2 * height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(2, 2);
  engine.draw(painter, QPointF(0, 0));
  return image;
}

struct LookEditCase {
  const char* name;
  std::string text;
  vellox_qt::TextRange replaced;
  QString replacement;
  bool ellipse;
  // At most this many lines tall (the margins included); 0 for no band at all.
  int mostLines;
};

TEST_F(TextLayoutEngineTest, ChangedBandHoldsEveryPixelAnEditRedraws) {
  const std::string text = paragraph + " " + paragraph + " " + paragraph;
  const qsizetype length = qsizetype(text.size());
  const std::vector<LookEditCase> cases = {
      {"typed at the end", text, {length, 0}, QStringLiteral("x"), false, 3},
      {"typed in the middle", text, {length / 2, 0}, QStringLiteral("x"), false, 40},
      {"deleted in the middle", text, {length / 2, 1}, QString(), false, 40},
      {"line break in the middle", text, {length / 2, 0}, QStringLiteral("\n"), false, 40},
      {"first word shortened", text, {0, 4}, QStringLiteral("L"), false, 40},
      {"end deleted", text, {length - 90, 90}, QString(), false, 40},
      {"line break at the start", text, {0, 0}, QStringLiteral("\n"), false, 40},
      {"typed in an ellipse", text, {length / 3, 0}, QStringLiteral("xx "), true, 40},
      {"typed at the end in an ellipse", text, {length, 0}, QStringLiteral("x"), true, 3},
      {"nothing replaced", text, {5, 0}, QString(), false, 0},
      {"a letter for the same letter", text, {6, 1}, QStringLiteral("i"), false, 0},
  };
  for (const LookEditCase& edit : cases) {
    SCOPED_TRACE(edit.name);
    const int width = 160, height = 400;
    std::optional<vellox::TextContainerExclusionArea> area;
    if (edit.ellipse)
      area.emplace(vellox::Ellipse(vellox::Rect(0, 0, width, height)), vellox::TextContainerExclusionMode::includeShape);
    layOut(caption(edit.text, 11), container(width, height, TextContainerTruncationMode::atWordBoundary, area));
    const vellox_qt::TextLayoutLook before = engine().look();
    const QImage drawnBefore = drawnLayoutImage(engine(), width, height);
    components.textStorage->replaceCharacters(edit.replaced, edit.replacement);
    const vellox_qt::TextLayoutLook after = engine().look();
    const QImage drawnAfter = drawnLayoutImage(engine(), width, height);

    const std::optional<QRectF> band = vellox_qt::TextLayoutLook::changedBand(before, after);
    ASSERT_TRUE(band.has_value());
    EXPECT_LE(band->height(), edit.mostLines * after.lineHeight + 0.001);
    int differing = 0;
    for (int y = 0; y < drawnAfter.height(); ++y) {
      for (int x = 0; x < drawnAfter.width(); ++x) {
        if (drawnBefore.pixel(x, y) == drawnAfter.pixel(x, y)) continue;
        ++differing;
        ASSERT_FALSE(band->isNull()) << "a pixel changed at " << x << ", " << y;
        ASSERT_GE(y / 2.0 + 0.5, band->top()) << x << ", " << y;
        ASSERT_LE(y / 2.0, band->bottom()) << x << ", " << y;
      }
    }
    if (edit.mostLines > 0) {
      EXPECT_GT(differing, 0);
    }
  }
}

TEST_F(TextLayoutEngineTest, ChangedBandCannotTellForMixedAttributesRightToLeftTextOrANewStyle) {
  layOut(caption(paragraph), container(120, 1000));
  const vellox_qt::TextLayoutLook plain = engine().look();
  EXPECT_TRUE(plain.uniformAttributes.has_value());

  QTextCharFormat bold = *plain.uniformAttributes;
  bold.setFontWeight(QFont::Bold);
  components.textStorage->setAttributes(bold, {0, 5});
  EXPECT_FALSE(vellox_qt::TextLayoutLook::changedBand(plain, engine().look()).has_value());

  components.textStorage->setAttributes(bold, {0, components.textStorage->length()});
  const vellox_qt::TextLayoutLook allBold = engine().look();
  ASSERT_TRUE(allBold.uniformAttributes.has_value());
  EXPECT_FALSE(vellox_qt::TextLayoutLook::changedBand(plain, allBold).has_value());

  layOut(caption(paragraph), container(120, 1000));
  const vellox_qt::TextLayoutLook leftToRight = engine().look();
  components.textStorage->replaceCharacters({0, 0}, QString(QChar(0x05D0)));
  const vellox_qt::TextLayoutLook rightToLeft = engine().look();
  EXPECT_TRUE(rightToLeft.hasRightToLeft);
  EXPECT_FALSE(vellox_qt::TextLayoutLook::changedBand(leftToRight, rightToLeft).has_value());
}

}  // namespace
