#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "records/values/Record.h"

namespace plexa_model {

// Whether two texts are canonically equivalent in Unicode (equal after NFC normalisation), so
// that a caption typed with combining marks equals the same caption typed precomposed. Texts
// that are not valid UTF-8 are equal only byte for byte.
bool canonicallyEquivalentTexts(std::string_view lhs, std::string_view rhs);

// The shared shape of the caption values: the text exactly as typed (no trimming, no length
// limit), compared by canonical equivalence and never hashed. `Self` is the caption type.
template <class Self>
class CaptionText {
 public:
  std::string string;

  CaptionText() = default;
  explicit CaptionText(std::string text) : string(std::move(text)) {}
  // The literal form: ElementCaption caption = "Start";
  template <std::size_t N>
  CaptionText(const char (&literal)[N]) : string(literal) {}  // NOLINT: literals read as captions

  static Self empty() { return Self(); }
  bool isEmpty() const { return string.empty(); }

  friend bool operator==(const Self& lhs, const Self& rhs) { return canonicallyEquivalentTexts(lhs.string, rhs.string); }

  const std::string& description() const { return string; }
  const std::string& debugDescription() const { return string; }

  // A string record of the text.
  records::Record makeRecord() const { return records::Record::string(string); }
  static Self fromRecord(const records::Record& record) { return Self(record.stringValue()); }
};

}  // namespace plexa_model
