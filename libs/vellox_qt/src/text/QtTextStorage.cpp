#include "vellox_qt/text/QtTextStorage.h"

#include "toolwerk/FatalError.h"
#include "vellox_qt/text/TextAttributes.h"

namespace vellox_qt {

QTextCharFormat AttributedStringBackedTextStorage::attributes(qsizetype location, TextRange* effectiveRange) const {
  toolwerk::precondition(location >= 0 && location < string_.size(), "Text storage location out of range.");
  for (const AttributeRun& run : runs_) {
    if (location < run.range.end()) {
      if (effectiveRange) *effectiveRange = run.range;
      return run.attributes;
    }
  }
  toolwerk::fatalError__unreachableCode();
}

std::size_t AttributedStringBackedTextStorage::splitRunsAt(qsizetype location) {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    AttributeRun& run = runs_[i];
    if (run.range.location == location) return i;
    if (location < run.range.end()) {
      AttributeRun tail{{location, run.range.end() - location}, run.attributes};
      run.range.length = location - run.range.location;
      runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
      return i + 1;
    }
  }
  return runs_.size();
}

void AttributedStringBackedTextStorage::mergeEqualNeighbours() {
  std::vector<AttributeRun> merged;
  merged.reserve(runs_.size());
  for (AttributeRun& run : runs_) {
    if (run.range.length == 0) continue;
    if (!merged.empty() && merged.back().attributes == run.attributes) {
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

void AttributedStringBackedTextStorage::replaceCharacters(TextRange range, const QString& string) {
  toolwerk::precondition(range.location >= 0 && range.length >= 0 && range.end() <= string_.size(),
                         "Text storage range out of range.");
  QTextCharFormat inserted;
  if (range.length > 0) {
    inserted = attributes(range.location);
  } else if (range.location > 0) {
    inserted = attributes(range.location - 1);
  } else if (!string_.isEmpty()) {
    inserted = attributes(0);
  }
  std::size_t first = splitRunsAt(range.location);
  std::size_t last = splitRunsAt(range.end());
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
  qsizetype change = string.size() - range.length;
  for (std::size_t i = first; i < runs_.size(); ++i) runs_[i].range.location += change;
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first), AttributeRun{{range.location, string.size()}, inserted});
  mergeEqualNeighbours();
  string_.replace(range.location, range.length, string);
  report({TextStorageEditMask::characters, range, change});
}

void AttributedStringBackedTextStorage::setAttributes(const std::optional<QTextCharFormat>& attributes,
                                                      TextRange range) {
  toolwerk::precondition(range.location >= 0 && range.length >= 0 && range.end() <= string_.size(),
                         "Text storage range out of range.");
  std::size_t first = splitRunsAt(range.location);
  std::size_t last = splitRunsAt(range.end());
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(first),
               AttributeRun{range, attributes.value_or(QTextCharFormat())});
  mergeEqualNeighbours();
  report({TextStorageEditMask::attributes, range, 0});
}

void AttributedStringBackedTextStorage::setAttributedString(const QString& string, const QTextCharFormat& attributes) {
  replaceCharacters({0, string_.size()}, string);
  setAttributes(attributes, {0, string_.size()});
}

AttributedStringBackedTextStorage::ObserverId AttributedStringBackedTextStorage::addObserver(Observer observer) {
  ObserverId identifier = nextObserverId_++;
  observers_.emplace_back(identifier, std::move(observer));
  return identifier;
}

void AttributedStringBackedTextStorage::removeObserver(ObserverId identifier) {
  std::erase_if(observers_, [&](const auto& entry) { return entry.first == identifier; });
}

void AttributedStringBackedTextStorage::report(const TextStorageEdit& edit) {
  for (const auto& [identifier, observer] : observers_) observer(edit);
}

const vellox::TextStyle& QtTextStorage::defaultTextStyle() {
  static const vellox::TextStyle style{
      vellox::Font(vellox::FontName::helveticaNeue, 10, std::nullopt, {}),
      vellox::TextAlignment::left,
      vellox::Color::black,
      std::nullopt,
      vellox::UnderlineStyle::none,
      std::nullopt,
      vellox::TextLineHeight::automatic(),
  };
  return style;
}

QtTextStorage::QtTextStorage(const std::optional<vellox::Text>& text) : textStyle_(defaultTextStyle()) {
  if (text) setText(*text);
}

vellox::Text QtTextStorage::text() const { return vellox::Text(string().toStdString(), textStyle_); }

void QtTextStorage::setText(const vellox::Text& text) {
  textStyle_ = text.style();
  setAttributedString(QString::fromStdString(text.string()), createAttributes(textStyle_));
}

void QtTextStorage::setTextStyle(const vellox::TextStyle& style) {
  textStyle_ = style;
  setAttributedString(string(), createAttributes(textStyle_));
}

}  // namespace vellox_qt
