#include "ShapedTextFitting.h"

#include <algorithm>
#include <limits>

#include <QFontMetricsF>
#include <QTextLayout>

#include "toolwerk/Hasher.h"

namespace vellox_qt {

namespace {

// Qt adds every line it breaks to a layout's maximum width, in 26.6 fixed point, until the
// layout is begun again. Past this the layout is begun afresh (and shaped again), far before
// the sum could overflow even with a paragraph as wide as Qt lays out.
constexpr qreal accumulatedWidthLimit = qreal(std::numeric_limits<int>::max() / 64) / 4;

}  // namespace

std::size_t ShapedTextFitting::UniformKeyHash::operator()(const UniformKey& key) const noexcept {
  return toolwerk::Hasher().combine(key.width).combine(static_cast<int>(key.wrapMode)).finalize();
}

ShapedTextFitting::ShapedTextFitting(const vellox::Text& text)
    : string_(text.string()),
      font_(text.style().font),
      lineHeightSpecification_(text.style().lineHeight),
      thread_(std::this_thread::get_id()),
      resolvedFont_(FontRegistry::shared().resolve(text.style().font)),
      text_(QString::fromStdString(text.string())),
      lineHeight_(text_line_placement::lineHeight(text.style(), QFontMetricsF(resolvedFont_->font))),
      paragraphs_(text_line_placement::splitIntoLayoutParagraphs(text_)) {
  layouts_.resize(paragraphs_.size());
}

ShapedTextFitting::~ShapedTextFitting() = default;

bool ShapedTextFitting::answersFor(const vellox::Text& text) const {
  return thread_ == std::this_thread::get_id() && text.string() == string_ && text.style().font == font_ &&
         text.style().lineHeight == lineHeightSpecification_;
}

QTextLayout& ShapedTextFitting::brokenAgain(std::size_t paragraphIndex, const QTextOption& option) {
  std::unique_ptr<QTextLayout>& layout = layouts_[paragraphIndex];
  if (!layout) {
    const text_line_placement::LayoutParagraph& paragraph = paragraphs_[paragraphIndex];
    layout = std::make_unique<QTextLayout>(text_.mid(paragraph.start, paragraph.length), resolvedFont_->font,
                                           &FontRegistry::referenceDevice());
    layout->setTextOption(option);
    layout->beginLayout();
    ++shapingCount_;
    return *layout;
  }
  if (layout->maximumWidth() > accumulatedWidthLimit) {
    layout->endLayout();
    layout->beginLayout();
    ++shapingCount_;
    return *layout;
  }
  // The layout stays begun: its lines are dropped, its shaped glyphs and break opportunities
  // are kept for the lines made next.
  layout->clearLayout();
  return *layout;
}

bool ShapedTextFitting::fits(const QtTextContainer& container) {
  const QTextOption option = text_line_placement::paragraphTextOption(container);
  if (option.wrapMode() != wrapMode_) {
    // Shaping does not depend on the wrap mode, but a begun layout keeps the options it was
    // begun with: lay out afresh.
    for (auto& layout : layouts_) layout.reset();
    wrapMode_ = option.wrapMode();
  }
  const qreal height = container.size().height();
  const bool uniform = !container.hasExclusionArea();
  const UniformKey key{container.size().width(), wrapMode_};
  if (uniform) {
    auto found = lowestBottomsByWidth_.find(key);
    if (found != lowestBottomsByWidth_.end())
      return found->second <= height + text_line_placement::containerFitTolerance;
  }

  text_line_placement::LinePlacer placer(container, lineHeight_);
  qreal lowestBottom = -std::numeric_limits<qreal>::infinity();
  // Returns false when the line does not fit and the answer is known (the lines below it do not
  // fit either); for a uniform container every line is placed, to know its lowest bottom.
  auto place = [&] {
    const text_line_placement::LinePlacer::Placed placed = placer.place();
    lowestBottom = std::max(lowestBottom, placed.top + lineHeight_);
    return uniform || placed.fitsContainer;
  };
  for (std::size_t index = 0; index < paragraphs_.size(); ++index) {
    if (paragraphs_[index].length == 0) {
      if (!place()) return false;
      continue;
    }
    QTextLayout& layout = brokenAgain(index, option);
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(placer.nextLineWidth(), 0) * referenceUnitsPerPoint);
      if (!place()) return false;
    }
  }
  if (!uniform) return true;
  lowestBottomsByWidth_.emplace(key, lowestBottom);
  return lowestBottom <= height + text_line_placement::containerFitTolerance;
}

}  // namespace vellox_qt
