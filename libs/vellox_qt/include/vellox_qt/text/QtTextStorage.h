#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QTextCharFormat>

#include "vellox/scene/Text.h"

namespace vellox_qt {

// A range of UTF-16 code units, as QString counts them.
struct TextRange {
  qsizetype location = 0;
  qsizetype length = 0;

  qsizetype end() const { return location + length; }
  bool operator==(const TextRange&) const = default;
};

enum class TextStorageEditMask : unsigned { attributes = 1, characters = 2 };

// One change, reported to the storage's observers as it happens: the range it replaced (in
// the contents before the change) and how much longer the contents became.
struct TextStorageEdit {
  TextStorageEditMask mask;
  TextRange range;
  qsizetype changeInLength;

  bool operator==(const TextStorageEdit&) const = default;
};

// Characters with runs of attributes. Every change goes through replaceCharacters and
// setAttributes, and each is reported to the observers. Used by one thread at a time.
class AttributedStringBackedTextStorage {
 public:
  using Observer = std::function<void(const TextStorageEdit&)>;
  using ObserverId = std::uint64_t;

  struct AttributeRun {
    TextRange range;
    QTextCharFormat attributes;
  };

  AttributedStringBackedTextStorage() = default;
  virtual ~AttributedStringBackedTextStorage() = default;
  AttributedStringBackedTextStorage(const AttributedStringBackedTextStorage&) = delete;
  AttributedStringBackedTextStorage& operator=(const AttributedStringBackedTextStorage&) = delete;

  // A copy: later edits leave it as it was.
  QString string() const { return string_; }
  qsizetype length() const { return string_.size(); }

  // The attributes at a location inside the contents and, when asked, the run carrying them.
  QTextCharFormat attributes(qsizetype location, TextRange* effectiveRange = nullptr) const;
  // In order, covering the contents without gaps; empty for empty contents.
  const std::vector<AttributeRun>& attributeRuns() const { return runs_; }

  // Inserted characters take the attributes of the first replaced character, or of the one
  // before the range when it replaces nothing. A range outside the contents stops the program.
  void replaceCharacters(TextRange range, const QString& string);
  // Absent attributes clear the range's attributes.
  void setAttributes(const std::optional<QTextCharFormat>& attributes, TextRange range);
  // The whole contents replaced: one character edit, then an attribute edit over the new
  // characters.
  void setAttributedString(const QString& string, const QTextCharFormat& attributes);

  ObserverId addObserver(Observer observer);
  void removeObserver(ObserverId identifier);

 private:
  // The index of the run that starts at `location`, splitting a run there when needed.
  std::size_t splitRunsAt(qsizetype location);
  void mergeEqualNeighbours();
  void report(const TextStorageEdit& edit);

  QString string_;
  std::vector<AttributeRun> runs_;
  std::vector<std::pair<ObserverId, Observer>> observers_;
  ObserverId nextObserverId_ = 1;
};

// A storage that holds one canvas text: its string, every character carrying the attributes of
// its one text style. Setting the text or the style rebuilds the whole contents, even when the
// value equals the current one.
class QtTextStorage : public AttributedStringBackedTextStorage {
 public:
  // Without a text: empty, in the default style (Helvetica Neue 10, black, left, automatic
  // line height).
  explicit QtTextStorage(const std::optional<vellox::Text>& text = std::nullopt);

  static const vellox::TextStyle& defaultTextStyle();

  vellox::Text text() const;
  void setText(const vellox::Text& text);

  const vellox::TextStyle& textStyle() const { return textStyle_; }
  // Characters typed into the storage keep their place and take the new style.
  void setTextStyle(const vellox::TextStyle& style);

 private:
  vellox::TextStyle textStyle_;
};

}  // namespace vellox_qt
