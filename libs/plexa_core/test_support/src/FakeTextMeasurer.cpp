#include "plexa_core/test_support/FakeTextMeasurer.h"

#include <algorithm>
#include <limits>
#include <sstream>

namespace plexa_core::test_support {

namespace {

std::int64_t fakeMeasurerCodePointCount(const std::string& string) {
  return std::count_if(string.begin(), string.end(),
                       [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; });
}

std::vector<std::string> fakeMeasurerSplit(const std::string& string, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(string);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  if (string.empty() || string.back() == separator) parts.emplace_back();
  return parts;
}

}  // namespace

float FakeTextMeasurer::width(const std::string& string) const {
  return static_cast<float>(fakeMeasurerCodePointCount(string)) * advance_;
}

float FakeTextMeasurer::lineHeight(const vellox::TextStyle& style) {
  if (const auto* exact = style.lineHeight.getIf<vellox::TextLineHeight::Exact>()) return exact->lineHeight;
  return style.font.size() * 1.2f;
}

std::vector<std::string> FakeTextMeasurer::lines(const std::string& string, float maxWidth) const {
  std::vector<std::string> result;
  for (const std::string& paragraph : fakeMeasurerSplit(string, '\n')) {
    std::string line;
    bool lineHasWord = false;
    for (const std::string& word : fakeMeasurerSplit(paragraph, ' ')) {
      const std::string candidate = lineHasWord ? line + " " + word : word;
      if (lineHasWord && width(candidate) > maxWidth) {
        result.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      lineHasWord = true;
    }
    result.push_back(line);
  }
  return result;
}

vellox::TextMeasurement FakeTextMeasurer::measure(const vellox::Text& text,
                                                  const vellox::TextWidthConstraint& widthConstraint) const {
  {
    const std::lock_guard lock(questionsMutex_);
    measureQuestions_.push_back({text, widthConstraint});
  }
  float maxWidth = std::numeric_limits<float>::infinity();
  if (const auto* max = widthConstraint.getIf<vellox::TextWidthConstraint::Max>()) maxWidth = max->width;
  if (const auto* exact = widthConstraint.getIf<vellox::TextWidthConstraint::Exact>()) maxWidth = exact->width;
  const std::vector<std::string> laidOut = lines(text.string(), maxWidth);
  float usedWidth = 0;
  for (const std::string& line : laidOut) usedWidth = std::max(usedWidth, width(line));
  if (const auto* exact = widthConstraint.getIf<vellox::TextWidthConstraint::Exact>()) usedWidth = exact->width;
  const auto count = static_cast<std::int64_t>(laidOut.size());
  return vellox::TextMeasurement{vellox::Size(usedWidth, static_cast<float>(count) * lineHeight(text.style())),
                                 count};
}

bool FakeTextMeasurer::fits(const vellox::Text& text, const vellox::TextContainer& container) const {
  bool answer = true;
  if (!text.string().empty()) {
    const float availableWidth = container.size().width - 2 * container.inset().width;
    const float availableHeight = container.size().height - 2 * container.inset().height;
    const std::vector<std::string> laidOut = lines(text.string(), availableWidth);
    const bool everyLineFits =
        std::all_of(laidOut.begin(), laidOut.end(), [&](const std::string& line) { return width(line) <= availableWidth; });
    answer = everyLineFits && static_cast<float>(laidOut.size()) * lineHeight(text.style()) <= availableHeight;
  }
  const std::lock_guard lock(questionsMutex_);
  fitsQuestions_.push_back({text, container, answer});
  return answer;
}

}  // namespace plexa_core::test_support
