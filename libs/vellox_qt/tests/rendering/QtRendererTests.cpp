#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QBrush>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPicture>

#include "RenderingTestSupport.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Path.h"
#include "vellox/scene/Mask.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderPlan.h"
#include "vellox_qt/rendering/QtRenderer.h"

#include "../../src/rendering/OffscreenDrawing.h"

namespace {

using vellox::Color;
using vellox::Point;
using vellox::Rect;
using vellox::RenderOperation;
using namespace vellox_qt_test;

struct ProbeCase {
  std::string name;
  Operations operations;
  std::vector<std::pair<QPoint, Pixel>> probes;
  // Set on the painter before rendering, as a partial redraw would.
  std::function<void(QPainter&)> prepare = [](QPainter&) {};
};

vellox::Path polyline(std::initializer_list<Point> points) {
  std::vector<vellox::PathSection> sections;
  for (const Point& point : points)
    sections.push_back(sections.empty() ? vellox::PathSection::move(point) : vellox::PathSection::line(point));
  return vellox::Path(std::move(sections));
}

RenderOperation dashedLine(float phase) {
  return RenderOperation::strokePath(polyline({Point(0, 10), Point(40, 10)}),
                                     stroke(Color::black, 2, vellox::LineJoin::default_(), vellox::LineDashPattern({4, 4}, phase)));
}

RenderOperation miterCorner(float limit) {
  return RenderOperation::strokePath(polyline({Point(5, 30), Point(20, 10), Point(35, 30)}),
                                     stroke(Color::black, 10, vellox::LineJoin::miter(limit)));
}

RenderOperation blackToWhite() {
  return RenderOperation::fillRect(
      Rect(0, 0, 40, 10),
      vellox::FillStyle(vellox::LinearGradient(vellox::Orientation::horizontal, Color::black, Color::white),
                        vellox::FillRule::nonZero));
}

std::vector<ProbeCase> probeCases() {
  const RenderOperation fullFill = RenderOperation::fillRect(Rect(0, 0, 40, 40), solidFill(Color::red_));
  return {
      {"fillRect", {RenderOperation::fillRect(Rect(10, 10, 20, 20), solidFill(Color::red_))},
       {{{20, 20}, redPixel}, {{5, 5}, clearPixel}}},
      {"nestedAlphaReplacesTheOpacity",
       {RenderOperation::alpha(0.5, {RenderOperation::alpha(0.5, {RenderOperation::fillRect(Rect(0, 0, 40, 40), solidFill(Color::black))})})},
       {{{20, 20}, {0, 0, 0, 128}}}},
      {"dashesAreAbsoluteLengths", {dashedLine(0)}, {{{1, 10}, blackPixel}, {{5, 10}, clearPixel}}},
      {"dashPhase", {dashedLine(2)}, {{{3, 10}, clearPixel}, {{0, 10}, blackPixel}}},
      {"shadowOffsetIsYUp",
       {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 4), 0), Color::black),
                                {RenderOperation::fillRect(Rect(10, 20, 10, 10), solidFill(Color::red_))})},
       {{{15, 17}, blackPixel}, {{15, 32}, clearPixel}, {{15, 25}, redPixel}}},
      {"invertedClip",
       {RenderOperation::clip(vellox::Mask::inverted(vellox::Mask::rect(Rect(10, 10, 20, 20))), {fullFill})},
       {{{20, 20}, clearPixel}, {{5, 5}, redPixel}}},
      {"doublyInvertedClipIsTheShape",
       {RenderOperation::clip(vellox::Mask::inverted(vellox::Mask::inverted(vellox::Mask::rect(Rect(10, 10, 20, 20)))),
                              {fullFill})},
       {{{20, 20}, redPixel}, {{5, 5}, clearPixel}}},
      {"alphaOverALayerCompositesOnce",
       {RenderOperation::alpha(0.5, {RenderOperation::layer({RenderOperation::fillRect(Rect(0, 0, 20, 20), solidFill(Color::red_)),
                                                             RenderOperation::fillRect(Rect(10, 0, 20, 20), solidFill(Color::red_))})})},
       {{{15, 10}, {128, 0, 0, 128}}, {{5, 10}, {128, 0, 0, 128}}, {{35, 10}, clearPixel}}},
      {"miterWithinTheLimit", {miterCorner(2)}, {{{20, 4}, blackPixel}}},
      {"miterPastTheLimitIsBevelled", {miterCorner(1.5)}, {{{20, 4}, clearPixel}, {{20, 9}, blackPixel}}},
      {"gradientIgnoresThePaintersClip", {blackToWhite()}, {{{30, 5}, {194, 194, 194, 255}}},
       [](QPainter& painter) { painter.setClipRect(QRectF(20, 0, 20, 10)); }},
      {"gradientSpansTheSceneClip", {RenderOperation::clip(vellox::Mask::rect(Rect(20, 0, 20, 10)), {blackToWhite()})},
       {{{30, 5}, {134, 134, 134, 255}}, {{10, 5}, clearPixel}}},
      {"translateAndScale",
       {RenderOperation::translate(vellox::Vector(10, 10),
                                   {RenderOperation::scale(2, {RenderOperation::fillRect(Rect(0, 0, 5, 5), solidFill(Color::red_))})})},
       {{{19, 19}, redPixel}, {{21, 21}, clearPixel}, {{9, 9}, clearPixel}}},
      // Clips that hold everything inside them are left out: these must still cut.
      {"aClipCutsTheOuterHalfOfAStrokeOnItsEdge",
       {RenderOperation::clip(vellox::Mask::rect(Rect(10, 10, 20, 20)), {RenderOperation::strokeRect(Rect(10, 10, 20, 20), stroke(Color::black, 4))})},
       {{{11, 20}, blackPixel}, {{9, 20}, clearPixel}}},
      {"aClipCutsAShadowCastPastIt",
       {RenderOperation::clip(vellox::Mask::rect(Rect(10, 10, 20, 20)),
                              {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, -6), 0), Color::black),
                                                       {RenderOperation::fillRect(Rect(10, 10, 20, 20), solidFill(Color::red_))})})},
       {{{20, 20}, redPixel}, {{20, 33}, clearPixel}}},
      {"aScaledClipCutsInItsOwnCoordinates",
       {RenderOperation::scale(2, {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 10, 10)),
                                                         {RenderOperation::fillRect(Rect(0, 0, 15, 15), solidFill(Color::red_))})})},
       {{{15, 15}, redPixel}, {{25, 25}, clearPixel}}},
      {"aClipAroundWhatItHoldsDrawsItAll",
       {RenderOperation::clip(vellox::Mask::rect(Rect(5, 5, 30, 30)),
                              {RenderOperation::strokeRect(Rect(10, 10, 20, 20), stroke(Color::black, 4)),
                               RenderOperation::fillRect(Rect(12, 12, 16, 16), solidFill(Color::red_))})},
       {{{9, 20}, blackPixel}, {{20, 20}, redPixel}, {{6, 6}, clearPixel}}},
      // Thinner than a pixel and between two pixel boundaries (19.6 to 20.4): the row or column
      // its middle lies in is kept, not nothing.
      {"aClipUnderAPixelTallKeepsItsMiddleRow",
       {RenderOperation::scale(0.25, {RenderOperation::clip(vellox::Mask::rect(Rect(0, 78.4f, 160, 3.2f)),
                                                            {RenderOperation::fillRect(Rect(0, 0, 80, 160), solidFill(Color::red_))})})},
       {{{10, 20}, redPixel}, {{10, 19}, clearPixel}, {{10, 21}, clearPixel}, {{30, 20}, clearPixel}}},
      {"aClipUnderAPixelWideKeepsItsMiddleColumn",
       {RenderOperation::scale(0.25, {RenderOperation::clip(vellox::Mask::rect(Rect(78.4f, 0, 3.2f, 160)),
                                                            {RenderOperation::fillRect(Rect(0, 0, 160, 80), solidFill(Color::red_))})})},
       {{{20, 10}, redPixel}, {{19, 10}, clearPixel}, {{21, 10}, clearPixel}, {{20, 30}, clearPixel}}},
      {"siblingsDoNotShareState",
       {RenderOperation::alpha(0.0, {}), RenderOperation::translate(vellox::Vector(30, 30), {}),
        RenderOperation::fillRect(Rect(0, 0, 10, 10), solidFill(Color::red_))},
       {{{5, 5}, redPixel}}},
  };
}

TEST(QtRendererTests, PixelsOfEachConversion) {
  for (const ProbeCase& probeCase : probeCases()) {
    ensureBundledFonts();
    QImage image = clearImage(40, 40);
    vellox_qt::QtRenderer renderer;
    renderInto(image, probeCase.operations, renderer, probeCase.prepare);
    for (const auto& [point, expected] : probeCase.probes) {
      Pixel actual = pixelAt(image, point.x(), point.y());
      EXPECT_TRUE(near(actual, expected)) << probeCase.name << " at (" << point.x() << ", " << point.y() << "): " << actual
                                          << ", expected " << expected;
    }
  }
}

TEST(QtRendererTests, LeavesThePainterAsItFoundIt) {
  ensureBundledFonts();
  QImage image = clearImage(40, 40);
  QPainter painter(&image);
  painter.setOpacity(0.75);
  painter.translate(3, 4);
  vellox_qt::QtRendererContext context(painter);
  vellox_qt::QtRenderer renderer;
  renderer.render(
      RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 5, 5)),
                            {RenderOperation::alpha(0.2, {RenderOperation::scale(3, {RenderOperation::fillRect(Rect(0, 0, 1, 1), solidFill(Color::red_))})})}),
      context);
  EXPECT_EQ(painter.opacity(), 0.75);
  EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(3, 4));
  EXPECT_FALSE(painter.hasClipping());
  EXPECT_FALSE(context.sceneClipBounds().has_value());
}

// A clip is drawn without the painter's state saved around it: with the renderer's hints in force
// it puts back what it changes, and its content each operation for itself, whatever the mask and
// whether the painter held a clip of its own before.
TEST(QtRendererTests, AClipLeavesThePainterAsItFoundItUnderTheRenderersHints) {
  ensureBundledFonts();
  const Operations content{
      RenderOperation::strokeRect(Rect(2, 2, 20, 20), stroke(Color::white, 3)),
      RenderOperation::translate(vellox::Vector(5, 5),
                                 {RenderOperation::fillRect(Rect(0, 0, 10, 10), solidFill(Color::red_))}),
      RenderOperation::scale(2, {RenderOperation::strokeRect(Rect(0, 0, 4, 4), stroke(Color::black, 1))}),
      RenderOperation::alpha(0.5, {RenderOperation::fillRect(Rect(0, 0, 30, 30), solidFill(Color::black))})};
  struct Case {
    const char* name;
    vellox::Mask mask;
    bool paintersOwnClip;
  };
  const std::vector<Case> cases{
      {"a rectangle that cuts", vellox::Mask::rect(Rect(0, 0, 8, 8)), false},
      {"a rectangle that cuts nothing", vellox::Mask::rect(Rect(-10, -10, 60, 60)), false},
      {"an ellipse", vellox::Mask::ellipse(vellox::Ellipse(Rect(0, 0, 20, 20))), false},
      {"outside a rectangle", vellox::Mask::inverted(vellox::Mask::rect(Rect(4, 4, 4, 4))), false},
      {"a rectangle inside the painter's clip", vellox::Mask::rect(Rect(0, 0, 8, 8)), true},
      {"an ellipse inside the painter's clip", vellox::Mask::ellipse(vellox::Ellipse(Rect(0, 0, 20, 20))), true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    QImage image = clearImage(40, 40);
    QPainter painter(&image);
    painter.setRenderHints(vellox_qt::QtRenderer::renderHints);
    const QPen pen(Qt::blue, 2);
    const QBrush brush(Qt::green);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setOpacity(0.75);
    painter.translate(3, 4);
    if (test.paintersOwnClip) painter.setClipRect(QRectF(0, 0, 30, 30));
    const QRegion clipBefore = painter.clipRegion();
    vellox_qt::QtRendererContext context(painter);
    vellox_qt::QtRenderer renderer;
    renderer.render(RenderOperation::clip(test.mask, content), context);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.opacity(), 0.75);
    EXPECT_EQ(painter.worldTransform(), QTransform::fromTranslate(3, 4));
    EXPECT_EQ(painter.renderHints(), vellox_qt::QtRenderer::renderHints);
    EXPECT_EQ(painter.hasClipping(), test.paintersOwnClip);
    // A painter that held no clip has clipping switched off again, its last region kept unused.
    if (test.paintersOwnClip) {
      EXPECT_EQ(painter.clipRegion(), clipBefore);
    }
    EXPECT_FALSE(context.sceneClipBounds().has_value());
  }
}

TEST(QtRendererTests, BlurredShadowFadesAwayFromTheEdge) {
  Operations operations{RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 0), 8), Color::black),
                                                {RenderOperation::fillRect(Rect(15, 15, 10, 10), solidFill(Color::white))})};
  QImage image = rendered(operations);
  int inside = pixelAt(image, 20, 20).alpha;
  int nearEdge = pixelAt(image, 13, 20).alpha;
  int farther = pixelAt(image, 8, 20).alpha;
  int far = pixelAt(image, 1, 20).alpha;
  EXPECT_EQ(inside, 255);
  EXPECT_GT(nearEdge, farther);
  EXPECT_GT(farther, far);
  EXPECT_GT(nearEdge, 40);
  EXPECT_LT(far, 20);
  // The shadow is black under white content.
  EXPECT_LT(pixelAt(image, 13, 20).red, 10);
}

TEST(QtRendererTests, ShadowAndOffsetsInPointsAtTwiceTheDensity) {
  Operations operations{RenderOperation::scale(
      2, {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 4), 0), Color::black),
                                  {RenderOperation::fillRect(Rect(5, 10, 5, 5), solidFill(Color::red_))})})};
  QImage image = rendered(operations, 40, 40, 2);
  // The content is at (10, 20, 10, 10) points; the shadow 4 points up whatever the scale, so
  // pixel rows 32 to 39 (points 16 to 20) are black.
  EXPECT_TRUE(near(pixelAt(image, 30, 34), blackPixel));
  EXPECT_TRUE(near(pixelAt(image, 30, 28), clearPixel));
  EXPECT_TRUE(near(pixelAt(image, 30, 45), redPixel));
}

TEST(QtRendererTests, GradientFilledPathWithEvenOddLeavesItsHoleUnpainted) {
  std::vector<vellox::PathSection> sections{
      vellox::PathSection::move(Point(0, 0)),   vellox::PathSection::line(Point(40, 0)),
      vellox::PathSection::line(Point(40, 40)), vellox::PathSection::line(Point(0, 40)),
      vellox::PathSection::closeSubpath(),      vellox::PathSection::move(Point(10, 10)),
      vellox::PathSection::line(Point(30, 10)), vellox::PathSection::line(Point(30, 30)),
      vellox::PathSection::line(Point(10, 30)), vellox::PathSection::closeSubpath()};
  vellox::FillStyle style(vellox::LinearGradient(vellox::Orientation::vertical, Color::black, Color::black),
                          vellox::FillRule::evenOdd);
  QImage image = rendered({RenderOperation::fillPath(vellox::Path(sections), style)});
  EXPECT_TRUE(near(pixelAt(image, 20, 20), clearPixel));
  EXPECT_TRUE(near(pixelAt(image, 5, 20), blackPixel));
}

TEST(QtRendererTests, TextIsDrawnThroughTheCachedTextRenderer) {
  vellox::Text text("Hello", textStyle("FiraSans-Regular", 20));
  vellox::TextContainer box(vellox::Size(100, 30), vellox::Size::zero, std::nullopt, std::nullopt,
                            vellox::TextContainerTruncationMode::atWordBoundary);
  ensureBundledFonts();
  vellox_qt::QtRenderer renderer;
  EXPECT_FALSE(renderer.hasTextRenderer());
  QImage first = clearImage(120, 40);
  renderInto(first, {RenderOperation::text(text, Point(5, 5), box)}, renderer);
  QImage second = clearImage(120, 40);
  renderInto(second, {RenderOperation::translate(vellox::Vector(0, 0), {RenderOperation::text(text, Point(5, 5), box)})},
             renderer);
  EXPECT_TRUE(renderer.hasTextRenderer());
  EXPECT_EQ(renderer.textRenderer().cachedUnitCount(), 1u);
  EXPECT_EQ(first, second);
  QRect ink = pixelBounds(first, [](QRgb pixel) { return qAlpha(pixel) > 128; });
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_GE(ink.left(), 5);
  EXPECT_GE(ink.top(), 5);
}

TEST(QtRendererTests, SubRenderersAreMadeOnlyWhenNeeded) {
  vellox_qt::QtRenderer renderer;
  QImage image = clearImage(10, 10);
  renderInto(image, {RenderOperation::fillRect(Rect(0, 0, 5, 5), solidFill(Color::red_))}, renderer);
  EXPECT_FALSE(renderer.hasTextRenderer());
  EXPECT_FALSE(renderer.hasImageRenderer());
  EXPECT_FALSE(renderer.hasTilePatternRenderer());
}

// Records the state changes a painter hands its engine, and draws nothing: what a PDF writes
// out again at each of them.
class StateRecordingEngine final : public QPaintEngine {
 public:
  // A path as the painter handed it over, with the pen and brush in force.
  struct DrawnPath {
    QPainterPath path;
    QPen pen;
    QBrush brush;
    // The clip in force, empty when none.
    QPainterPath clip;
  };

  StateRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    ++stateUpdates;
    if (state.state() & (QPaintEngine::DirtyClipPath | QPaintEngine::DirtyClipRegion | QPaintEngine::DirtyClipEnabled))
      ++clipChanges;
    if (state.state() & QPaintEngine::DirtyHints) ++hintChanges;
    if (state.state() & QPaintEngine::DirtyTransform) pensAtTransformChanges.push_back(state.pen());
    if (state.state() & QPaintEngine::DirtyPen) pen = state.pen();
    if (state.state() & QPaintEngine::DirtyBrush) brush = state.brush();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath& path) override {
    paths.push_back({path, pen, brush, painter()->hasClipping() ? painter()->clipPath() : QPainterPath()});
  }
  Type type() const override { return engineType; }
  Type engineType = QPaintEngine::User;
  int clipChanges = 0;
  int hintChanges = 0;
  // Each a graphics state a PDF writes out.
  int stateUpdates = 0;
  QPen pen;
  QBrush brush;
  std::vector<DrawnPath> paths;
  // The pen in force at each change of transformation: a PDF writes a simple pen out again
  // with each.
  std::vector<QPen> pensAtTransformChanges;
};

class StateRecordingDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable StateRecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: case PdmHeight: case PdmWidthMM: case PdmHeightMM: return 200;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 72;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }
};

// How often rendering the operations changes the painter's clip.
int clipChanges(const Operations& operations) {
  ensureBundledFonts();
  StateRecordingDevice device;
  QPainter painter(&device);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  vellox_qt::QtRendererContext context(painter, 1.0);
  vellox_qt::QtRenderer renderer;
  renderer.render(operations, context);
  painter.end();
  return device.engine.clipChanges;
}

// The paths rendering the operations hands an engine of `type` (a PDF's, or another).
std::vector<StateRecordingEngine::DrawnPath> drawnPaths(const Operations& operations, QPaintEngine::Type type) {
  StateRecordingDevice device;
  device.engine.engineType = type;
  QPainter painter(&device);
  painter.setRenderHints(vellox_qt::QtRenderer::renderHints);
  vellox_qt::QtRendererContext context(painter, 1.0);
  vellox_qt::QtRenderer renderer;
  renderer.render(operations, context);
  painter.end();
  return device.engine.paths;
}

vellox::TextContainer textBox(float width, float height) {
  return vellox::TextContainer(vellox::Size(width, height), vellox::Size::zero, std::nullopt, std::nullopt,
                               vellox::TextContainerTruncationMode::atWordBoundary);
}

// A caption's clips (its element's box, its own) hold a text laid out inside them: measured as
// drawn, the text fits, and the clips are left out; a text past its clip is still cut.
TEST(QtRendererTests, ClipsAroundATextThatFitsAreLeftOutAndATextPastItsClipIsCut) {
  const vellox::Text text("Hello", textStyle("FiraSans-Regular", 20));
  const RenderOperation fitting = RenderOperation::clip(
      vellox::Mask::rect(Rect(0, 0, 120, 40)),
      {RenderOperation::translate(vellox::Vector(2, 2), {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 110, 34)),
                                                                               {RenderOperation::text(text, Point(3, 3), textBox(100, 30))})})});
  EXPECT_EQ(clipChanges({fitting}), 0);
  EXPECT_EQ(rendered({fitting}, 120, 40),
            rendered({RenderOperation::text(text, Point(5, 5), textBox(100, 30))}, 120, 40));

  const RenderOperation cut =
      RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 30, 40)), {RenderOperation::text(text, Point(5, 5), textBox(100, 30))});
  EXPECT_GT(clipChanges({cut}), 0);
  const QImage image = rendered({cut}, 120, 40);
  const QRect ink = pixelBounds(image, [](QRgb pixel) { return qAlpha(pixel) > 0; });
  EXPECT_FALSE(ink.isEmpty());
  EXPECT_LE(ink.right(), 29);
}

// A thumbnail scales captions down to a fraction of a pixel. Below a sixth of a pixel to the em
// a raster renderer neither lays them out nor draws them: what Qt would draw there greys a pixel
// or two by a few levels, at most `invisible` (3 % of full ink), measured here on a bold caption.
// Just above, and on a vector page at any size, the text is drawn; a background is always drawn.
TEST(QtRendererTests, TextTooSmallToSeeIsNeitherLaidOutNorDrawnOnPixels) {
  constexpr int invisible = 8;
  ensureBundledFonts();
  const auto caption = [](std::optional<Color> background) {
    vellox::TextStyle style = textStyle("FiraSans-Bold", 20);
    style.backgroundColor = background;
    return vellox::Text("Selected element caption", style);
  };
  const auto scaled = [](const vellox::Text& text, double em) {
    return Operations{RenderOperation::scale(static_cast<float>(em / 20),
                                             {RenderOperation::text(text, Point(40, 40), textBox(400, 40))})};
  };
  const auto darkest = [](const QImage& image) {
    int alpha = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) alpha = std::max(alpha, qAlpha(image.pixel(x, y)));
    return alpha;
  };
  for (const double em : {0.05, 0.1, 0.16}) {
    SCOPED_TRACE(em);
    vellox_qt::QtRenderer renderer;
    QImage skipped = clearImage(12, 6);
    renderInto(skipped, scaled(caption(std::nullopt), em), renderer);
    EXPECT_FALSE(renderer.hasTextRenderer());
    EXPECT_EQ(darkest(skipped), 0);
    // What Qt draws of it, through the text renderer itself.
    QImage drawn = clearImage(12, 6);
    {
      QPainter painter(&drawn);
      painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
      painter.scale(em / 20, em / 20);
      vellox_qt::QtTextRenderer().render(caption(std::nullopt), Point(40, 40), textBox(400, 40), painter);
    }
    EXPECT_LE(darkest(drawn), invisible);
  }
  for (const double em : {0.25, 1.0}) {
    SCOPED_TRACE(em);
    EXPECT_GT(darkest(rendered(scaled(caption(std::nullopt), em), 12, 6)), 0);
  }
  // A background fills its box at any size.
  vellox_qt::QtRenderer withBackground;
  QImage backed = clearImage(12, 6);
  renderInto(backed, scaled(caption(Color::black), 0.05), withBackground);
  EXPECT_TRUE(withBackground.hasTextRenderer());
  // A vector page keeps the text for a reader to zoom into.
  vellox_qt::QtRenderer onPicture;
  QPicture picture;
  {
    QPainter painter(&picture);
    vellox_qt::QtRendererContext context(painter);
    onPicture.render(scaled(caption(std::nullopt), 0.05), context);
  }
  EXPECT_TRUE(onPicture.hasTextRenderer());
  // Inside a clip, such a text has no ink to measure, so the clip is left out unmeasured.
  vellox_qt::QtRenderer clipped;
  QImage clippedImage = clearImage(12, 6);
  renderInto(clippedImage,
             {RenderOperation::scale(0.05f / 20, {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 500, 100)),
                                                                        {RenderOperation::text(caption(std::nullopt), Point(40, 40),
                                                                                               textBox(400, 40))})})},
             clipped);
  EXPECT_FALSE(clipped.hasTextRenderer());
}

// A stroked box's corners are right angles: its miter reaches no farther than √2 half widths,
// whatever the limit, so a clip with that room cuts nothing. A clip inside a clip of the same
// box (a composite in its element) cuts nothing more.
TEST(QtRendererTests, ClipsThatCutNothingMoreAreLeftOut) {
  const RenderOperation box = RenderOperation::strokeRect(Rect(10, 10, 20, 20), stroke(Color::black, 4, vellox::LineJoin::miter(10)));
  const RenderOperation roomy = RenderOperation::clip(vellox::Mask::rect(Rect(7, 7, 26, 26)), {box});
  EXPECT_EQ(clipChanges({roomy}), 0);
  EXPECT_EQ(rendered({roomy}), rendered({box}));

  const RenderOperation cutting = RenderOperation::clip(vellox::Mask::rect(Rect(10, 10, 20, 20)), {box});
  const RenderOperation twice = RenderOperation::clip(
      vellox::Mask::rect(Rect(10, 10, 20, 20)),
      {RenderOperation::translate(vellox::Vector(5, 5), {RenderOperation::clip(vellox::Mask::rect(Rect(5, 5, 20, 20)),
                                                                              {RenderOperation::translate(vellox::Vector(-5, -5), {box})})})});
  EXPECT_GT(clipChanges({cutting}), 0);
  EXPECT_EQ(clipChanges({twice}), clipChanges({cutting}));
  EXPECT_EQ(rendered({twice}), rendered({cutting}));
  // A smaller clip inside still cuts.
  const RenderOperation smaller = RenderOperation::clip(
      vellox::Mask::rect(Rect(10, 10, 20, 20)), {RenderOperation::clip(vellox::Mask::rect(Rect(10, 10, 10, 20)), {box})});
  EXPECT_GT(clipChanges({smaller}), clipChanges({cutting}));
  EXPECT_TRUE(near(pixelAt(rendered({smaller}), 28, 11), clearPixel));
  EXPECT_TRUE(near(pixelAt(rendered({cutting}), 28, 11), blackPixel));
}

// A kept clip on a painter that held none is switched off afterwards instead of being saved and
// restored around (each of which hands a PDF its whole state); on a clipped painter the outer
// clip comes back. Either way only the clip's content is cut.
TEST(QtRendererTests, AKeptClipIsDroppedAndTheOuterClipComesBack) {
  ensureBundledFonts();
  const Operations operations{
      RenderOperation::clip(vellox::Mask::rect(Rect(10, 10, 20, 20)),
                            {RenderOperation::fillRect(Rect(0, 0, 40, 40), solidFill(Color::red_))}),
      RenderOperation::fillRect(Rect(50, 0, 10, 10), solidFill(Color::black))};
  const auto draw = [&](const std::optional<QRectF>& outerClip) {
    StateRecordingDevice device;
    QPainter painter(&device);
    painter.setRenderHints(vellox_qt::QtRenderer::renderHints);
    if (outerClip) painter.setClipRect(*outerClip);
    vellox_qt::QtRendererContext context(painter, 1.0);
    vellox_qt::QtRenderer renderer;
    const int updatesBefore = device.engine.stateUpdates;
    renderer.render(operations, context);
    EXPECT_EQ(painter.hasClipping(), outerClip.has_value());
    if (outerClip) {
      EXPECT_EQ(painter.clipBoundingRect(), *outerClip);
    }
    painter.end();
    std::vector<StateRecordingEngine::DrawnPath> paths = device.engine.paths;
    EXPECT_EQ(paths.size(), 2U);
    return std::pair{std::move(paths), device.engine.stateUpdates - updatesBefore};
  };
  const auto [unclipped, unclippedUpdates] = draw(std::nullopt);
  ASSERT_EQ(unclipped.size(), 2U);
  EXPECT_EQ(unclipped[0].clip.boundingRect(), QRectF(10, 10, 20, 20));
  EXPECT_TRUE(unclipped[1].clip.isEmpty());

  const QRectF outer(0, 0, 100, 100);
  const auto [clipped, clippedUpdates] = draw(outer);
  ASSERT_EQ(clipped.size(), 2U);
  EXPECT_EQ(clipped[0].clip.boundingRect(), QRectF(10, 10, 20, 20));
  EXPECT_EQ(clipped[1].clip.boundingRect(), outer);
  EXPECT_LT(unclippedUpdates, clippedUpdates);
}

TEST(QtRendererTests, EmptyGroupsDrawNothing) {
  Operations operations{RenderOperation::layer({}), RenderOperation::alpha(0.5, {}),
                        RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(1, 1), 3), Color::black), {}),
                        RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 5, 5)), {}),
                        RenderOperation::translate(vellox::Vector(1, 1), {}), RenderOperation::scale(2, {})};
  EXPECT_EQ(rendered(operations), clearImage(40, 40));
}

// A translation by nothing, a scale of one, an empty layer, a clip inside the same clip and a hit
// target's operations (a translation and a clip around an empty layer) draw as what they hold:
// the same paths under the same clip, and not one state change more.
TEST(QtRendererTests, OperationsThatChangeNothingDrawAsTheirContent) {
  const RenderOperation box = RenderOperation::strokeRect(Rect(10, 10, 20, 20), stroke(Color::black, 4, vellox::LineJoin::miter(10)));
  const vellox::Mask cut = vellox::Mask::rect(Rect(10, 10, 20, 20));
  const auto unchanged = [](Operations operations) {
    return RenderOperation::translate(vellox::Vector(0, 0), {RenderOperation::scale(1, std::move(operations))});
  };
  const Operations plain{RenderOperation::clip(cut, {box})};
  const Operations wrapped{unchanged({RenderOperation::translate(vellox::Vector(5, 5), {RenderOperation::clip(cut, {RenderOperation::layer({})})}),
                                      RenderOperation::clip(cut, {RenderOperation::clip(cut, {unchanged({box})})}),
                                      RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 40, 40)), {RenderOperation::layer({})})})};
  const auto record = [](const Operations& operations) {
    StateRecordingDevice device;
    QPainter painter(&device);
    painter.setRenderHints(vellox_qt::QtRenderer::renderHints);
    vellox_qt::QtRendererContext context(painter, 1.0);
    vellox_qt::QtRenderer renderer;
    const int updatesBefore = device.engine.stateUpdates;
    renderer.render(operations, context);
    painter.end();
    return std::pair{device.engine.paths, device.engine.stateUpdates - updatesBefore};
  };
  const auto [plainPaths, plainUpdates] = record(plain);
  const auto [wrappedPaths, wrappedUpdates] = record(wrapped);
  ASSERT_EQ(wrappedPaths.size(), 1u);
  ASSERT_EQ(plainPaths.size(), 1u);
  EXPECT_EQ(wrappedPaths[0].path, plainPaths[0].path);
  EXPECT_EQ(wrappedPaths[0].pen, plainPaths[0].pen);
  EXPECT_EQ(wrappedPaths[0].clip, plainPaths[0].clip);
  EXPECT_EQ(wrappedUpdates, plainUpdates);
  EXPECT_EQ(clipChanges(wrapped), clipChanges(plain));
  EXPECT_EQ(rendered(wrapped), rendered(plain));
  // Planned, they leave their content's one step.
  const RenderOperation scene = RenderOperation::translate(vellox::Vector(1, 1), wrapped);
  EXPECT_EQ(vellox_qt::QtRenderPlan(scene).operationCount(), 1u);
}

// A grid's dots on a PDF page are one path of round dots (a stroke with round caps as wide as a
// dot, a 256th of it long, at each centre) in the dots' colour; elsewhere, or where a union
// could paint otherwise (a translucent colour), each dot is filled on its own; circles of other
// sizes in one run are one fill.
TEST(QtRendererTests, ARunOfDotsOnAPdfPageIsOnePath) {
  const auto dots = [](const Color& color, bool mixedSizes) {
    Operations operations;
    for (int column = 0; column < 3; ++column)
      for (int row = 0; row < 4; ++row) {
        const float diameter = mixedSizes && row == 1 ? 3 : 2;
        operations.push_back(RenderOperation::fillEllipse(
            vellox::Ellipse(Rect(18.0f * column - 1, 18.0f * row - 1, diameter, diameter)), solidFill(color)));
      }
    return Operations{RenderOperation::clip(vellox::Mask::rect(Rect(-5, -5, 60, 70)), std::move(operations))};
  };
  const Color grey(0.85, 1);
  const auto onPdf = drawnPaths(dots(grey, false), QPaintEngine::Pdf);
  ASSERT_EQ(onPdf.size(), 1u);
  const StateRecordingEngine::DrawnPath& grid = onPdf.front();
  EXPECT_EQ(grid.pen.capStyle(), Qt::RoundCap);
  EXPECT_EQ(grid.pen.widthF(), 2);
  EXPECT_EQ(grid.pen.color(), vellox_qt::toQt(grey));
  EXPECT_EQ(grid.brush.style(), Qt::NoBrush);
  ASSERT_EQ(grid.path.elementCount(), 24);
  for (int dot = 0; dot < 12; ++dot) {
    const QPainterPath::Element start = grid.path.elementAt(2 * dot);
    const QPainterPath::Element end = grid.path.elementAt(2 * dot + 1);
    EXPECT_TRUE(start.isMoveTo());
    EXPECT_EQ(QPointF(start), QPointF(18.0 * (dot / 4), 18.0 * (dot % 4)));
    EXPECT_TRUE(end.isLineTo());
    EXPECT_EQ(QPointF(end), QPointF(start) + QPointF(2.0 / 256, 0));
  }

  EXPECT_EQ(drawnPaths(dots(grey, false), QPaintEngine::User).size(), 12u);
  EXPECT_EQ(drawnPaths(dots(Color(0.85, 0.5), false), QPaintEngine::Pdf).size(), 12u);
  const auto mixed = drawnPaths(dots(grey, true), QPaintEngine::Pdf);
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_EQ(mixed.front().pen.style(), Qt::NoPen);
  EXPECT_EQ(mixed.front().brush.color(), vellox_qt::toQt(grey));
  EXPECT_EQ(mixed.front().path.toSubpathPolygons().size(), 12u);
}

// A plan drawn with a painter of other hints sets the renderer's once for all its steps, not
// around each (a PDF writes its graphics state out again at each save and restore), and
// leaves the painter's own hints as they were.
TEST(QtRendererTests, APlanSetsTheRenderersHintsOnceForAllItsSteps) {
  Operations objects;
  for (int i = 0; i < 5; ++i)
    objects.push_back(RenderOperation::translate(
        vellox::Vector(10.0f * i, 0), {RenderOperation::fillEllipse(vellox::Ellipse(Rect(0, 0, 5, 5)), solidFill(Color::black))}));
  StateRecordingDevice device;
  QPainter painter(&device);
  const QPainter::RenderHints own = painter.renderHints();
  ASSERT_NE(own, vellox_qt::QtRenderer::renderHints);
  vellox_qt::QtRendererContext context(painter, 1.0);
  vellox_qt::QtRenderer renderer;
  const RenderOperation scene = RenderOperation::translate(vellox::Vector(1, 1), objects);
  const vellox_qt::QtRenderPlan plan(scene);
  ASSERT_EQ(plan.operationCount(), 5u);
  plan.render(renderer, context);
  EXPECT_EQ(painter.renderHints(), own);
  painter.end();
  EXPECT_EQ(device.engine.paths.size(), 5u);
  EXPECT_LE(device.engine.hintChanges, 2);
}

// Between its steps a plan leaves the painter without pen or brush, so that a PDF page does not
// write the pen out again at each object's transformation and after each fill; what it draws
// keeps its own colours, and the painter gets its pen and brush back afterwards.
TEST(QtRendererTests, APlanHoldsNoPenBetweenItsSteps) {
  Operations objects;
  // Shadowed boxes: a shadow's image is placed untransformed, a change of transformation each
  // way that the box's own drawing does not follow with a pen.
  for (int i = 0; i < 4; ++i)
    objects.push_back(RenderOperation::translate(
        vellox::Vector(10.0f * i, 0),
        {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 2), 0), Color::black),
                                 {RenderOperation::fillRect(Rect(0, 0, 5, 5), solidFill(Color::black))})}));
  objects.push_back(RenderOperation::translate(
      vellox::Vector(0, 20), {RenderOperation::strokeRect(Rect(0, 0, 5, 5), stroke(Color::white, 3))}));
  StateRecordingDevice device;
  QPainter painter(&device);
  painter.setRenderHints(vellox_qt::QtRenderer::renderHints);
  const QPen ownPen(Qt::red, 2);
  const QBrush ownBrush(Qt::green);
  painter.setPen(ownPen);
  painter.setBrush(ownBrush);
  vellox_qt::QtRendererContext context(painter, 1.0);
  vellox_qt::QtRenderer renderer;
  const RenderOperation scene = RenderOperation::translate(vellox::Vector(1, 1), objects);
  vellox_qt::QtRenderPlan(scene).render(renderer, context);
  EXPECT_EQ(painter.pen(), ownPen);
  EXPECT_EQ(painter.brush(), ownBrush);
  painter.end();
  ASSERT_GE(device.engine.pensAtTransformChanges.size(), 5u);
  // Only the stroke's own transformation comes with a pen: the one it draws with.
  std::vector<QPen> pens;
  for (const QPen& pen : device.engine.pensAtTransformChanges)
    if (pen.style() != Qt::NoPen) pens.push_back(pen);
  ASSERT_EQ(pens.size(), 1u);
  EXPECT_EQ(pens.front().color(), QColor(Qt::white));
  ASSERT_EQ(device.engine.paths.size(), 5u);
  EXPECT_EQ(device.engine.paths.back().pen.color(), QColor(Qt::white));
  EXPECT_EQ(device.engine.paths.back().pen.widthF(), 3);
  // The pen and brush of nothing are the painter's own, never the ones Qt shares with every
  // painter of the process: bands drawn on several threads at once would all count references
  // on those, around every operation.
  QPen sharedPen(Qt::NoPen);
  QBrush sharedBrush(Qt::NoBrush);
  for (QPen pen : device.engine.pensAtTransformChanges)
    if (pen.style() == Qt::NoPen) {
      EXPECT_NE(pen.data_ptr(), sharedPen.data_ptr());
    }
  for (StateRecordingEngine::DrawnPath& path : device.engine.paths)
    if (path.brush.style() == Qt::NoBrush) {
      EXPECT_NE(path.brush.data_ptr().get(), sharedBrush.data_ptr().get());
    }
}

}  // namespace

// Whether a clip cuts anything: a clip lying inside the rectangle asked about answers without its
// content being measured (a caption's clip within its element's), a clip's content is asked as
// the clip leaves it, each part of a group on its own, and a shadow by its shapes first.
TEST(QtRendererTests, AClipInsideTheRectangleAskedAboutIsNotMeasuredAgain) {
  int measured = 0;
  const vellox_qt::offscreen::TextInkMeasure measure = [&](const RenderOperation::Text&, const QTransform&) -> std::optional<QRectF> {
    ++measured;
    return QRectF(0, 0, 500, 500);  // reaches everywhere, were it asked
  };
  const QTransform identity;
  const QRectF within(0, 0, 120, 40);
  const auto fill = [](Rect rect) { return RenderOperation::fillRect(rect, solidFill(Color::black)); };
  const RenderOperation caption = RenderOperation::translate(
      vellox::Vector(2, 2),
      {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 110, 34)),
                             {RenderOperation::text(vellox::Text("Hello", textStyle("FiraSans-Regular", 20)), Point(3, 3),
                                                    textBox(100, 30))})});
  struct Case {
    const char* name;
    std::vector<RenderOperation> operations;
    std::optional<QRectF> held;
    bool inside;
  };
  const std::vector<Case> cases = {
      {"a caption's clip inside", {caption}, std::nullopt, true},
      {"a wide clip around content inside",
       {RenderOperation::clip(vellox::Mask::rect(Rect(-10, -10, 200, 200)), {fill(Rect(10, 10, 20, 20))})},
       std::nullopt,
       true},
      {"a wide clip around content reaching out",
       {RenderOperation::clip(vellox::Mask::rect(Rect(-10, -10, 200, 200)), {fill(Rect(100, 10, 40, 20))})},
       std::nullopt,
       false},
      {"content reaching out, cut back by its clip",
       {RenderOperation::clip(vellox::Mask::rect(Rect(0, 0, 50, 40)), {fill(Rect(30, 10, 200, 20))})},
       std::nullopt,
       true},
      {"content reaching out, cut back by the held clip", {fill(Rect(30, 10, 200, 20))}, QRectF(0, 0, 60, 40), true},
      {"two parts that the clip leaves nothing of",
       {RenderOperation::clip(vellox::Mask::rect(Rect(40, 0, 120, 40)),
                              {fill(Rect(-30, 0, 60, 10)), fill(Rect(170, 30, 20, 10))})},
       std::nullopt,
       true},
      {"one part the clip leaves reaching out",
       {RenderOperation::clip(vellox::Mask::rect(Rect(40, 0, 120, 40)),
                              {fill(Rect(-30, 0, 60, 10)), fill(Rect(90, 30, 60, 10))})},
       std::nullopt,
       false},
      // Its shapes alone tell that the shadow reaches out: the caption it also casts is not measured.
      {"a shadow cast past the rectangle",
       {RenderOperation::shadow(vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, -2), 6), Color(0, 0, 0, 0.3)),
                                {fill(Rect(10, 8, 105, 24)), caption})},
       std::nullopt,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vellox_qt::offscreen::operationsInkWithin(c.operations, identity, &measure, within, c.held), c.inside);
  }
  EXPECT_EQ(measured, 0);
  // Asked about a rectangle the caption's clip does not lie in, the text is measured.
  EXPECT_FALSE(vellox_qt::offscreen::operationsInkWithin(std::vector<vellox::RenderOperation>{caption}, identity, &measure, QRectF(0, 0, 60, 40), std::nullopt));
  EXPECT_EQ(measured, 1);
}
