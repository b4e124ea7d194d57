#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <QString>
#include <QTextOption>

#include "TextLinePlacement.h"
#include "vellox/scene/Text.h"
#include "vellox_qt/text/FontRegistry.h"
#include "vellox_qt/text/QtTextContainer.h"

class QTextLayout;

namespace vellox_qt {

// Whether one text fits containers, asked again and again as an element's size is searched:
// the text is shaped once, and each question only breaks its lines again, stopping at the first
// line that does not fit. Without an exclusion area a container's lines depend on its width
// alone, so the lowest line bottom is kept per width and a question of another height is a
// comparison. The answers are those of TextLayoutEngine::allLinesFit for the same text and
// container. For one thread: another thread's questions need a fitting of their own, since
// Qt's font engines belong to the thread that made them.
class ShapedTextFitting {
 public:
  explicit ShapedTextFitting(const vellox::Text& text);
  ~ShapedTextFitting();
  ShapedTextFitting(const ShapedTextFitting&) = delete;
  ShapedTextFitting& operator=(const ShapedTextFitting&) = delete;

  // Whether this fitting answers for `text` on the calling thread: same string, font and line
  // height (colour, alignment and the rest do not move lines).
  bool answersFor(const vellox::Text& text) const;

  // Whether every line, the empty one after a final break included, fits the container. The
  // text is not empty.
  bool fits(const QtTextContainer& container);

  // How many times paragraphs were shaped (a test and benchmark hook).
  std::uint64_t shapingCount() const { return shapingCount_; }

 private:
  // A paragraph's layout, kept between questions in Qt's layout state, so that lines can be
  // made again from its first without shaping it again.
  QTextLayout& brokenAgain(std::size_t paragraphIndex, const QTextOption& option);

  struct UniformKey {
    qreal width;
    QTextOption::WrapMode wrapMode;
    bool operator==(const UniformKey&) const = default;
  };
  struct UniformKeyHash {
    std::size_t operator()(const UniformKey& key) const noexcept;
  };

  std::string string_;
  vellox::Font font_;
  vellox::TextLineHeight lineHeightSpecification_;
  std::thread::id thread_;
  std::shared_ptr<const ResolvedFont> resolvedFont_;
  QString text_;
  qreal lineHeight_ = 0;
  std::vector<text_line_placement::LayoutParagraph> paragraphs_;
  // Per paragraph, absent for empty ones and until first needed; laid out with `wrapMode_`.
  std::vector<std::unique_ptr<QTextLayout>> layouts_;
  QTextOption::WrapMode wrapMode_ = QTextOption::WrapAtWordBoundaryOrAnywhere;
  // The lowest line bottom (top plus line height, as placed) per width of containers without
  // an exclusion area.
  std::unordered_map<UniformKey, qreal, UniformKeyHash> lowestBottomsByWidth_;
  std::uint64_t shapingCount_ = 0;
};

}  // namespace vellox_qt
