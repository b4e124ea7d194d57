#include "plexa_core/presenters/canvas/RelationshipEndLockCommandTitle.h"

#include <utf8proc.h>

namespace plexa_core {

namespace {

std::string_view relationshipEndLockKeyStem(RelationshipEndLockCommandActionTitle title) {
  switch (title) {
    case RelationshipEndLockCommandActionTitle::lockSourceEnd: return "commandTitle.document.relationshipEndLock.lockSource";
    case RelationshipEndLockCommandActionTitle::lockTargetEnd: return "commandTitle.document.relationshipEndLock.lockTarget";
    case RelationshipEndLockCommandActionTitle::unlockSourceEnd:
      return "commandTitle.document.relationshipEndLock.unlockSource";
    case RelationshipEndLockCommandActionTitle::unlockTargetEnd:
      return "commandTitle.document.relationshipEndLock.unlockTarget";
  }
  return "commandTitle.document.relationshipEndLock.lockSource";
}

std::string_view relationshipEndLockEnglishStem(RelationshipEndLockCommandActionTitle title) {
  switch (title) {
    case RelationshipEndLockCommandActionTitle::lockSourceEnd: return "Lock Source End";
    case RelationshipEndLockCommandActionTitle::lockTargetEnd: return "Lock Target End";
    case RelationshipEndLockCommandActionTitle::unlockSourceEnd: return "Unlock Source End";
    case RelationshipEndLockCommandActionTitle::unlockTargetEnd: return "Unlock Target End";
  }
  return "Lock Source End";
}

// The byte length of the first `count` grapheme clusters of `text`, or nullopt when the text has
// no more than `count` of them. Invalid UTF-8 counts byte by byte from the first bad byte, so a
// cut never falls inside a valid sequence.
std::optional<std::size_t> byteLengthOfLeadingGraphemeClusters(std::string_view text, std::size_t count) {
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
  const auto size = static_cast<utf8proc_ssize_t>(text.size());
  utf8proc_ssize_t offset = 0;
  utf8proc_int32_t previous = -1;
  utf8proc_int32_t breakState = 0;
  std::size_t clusters = 0;
  while (offset < size) {
    utf8proc_int32_t codepoint = -1;
    utf8proc_ssize_t length = utf8proc_iterate(bytes + offset, size - offset, &codepoint);
    if (length <= 0) {
      length = 1;
      codepoint = -1;
    }
    const bool startsCluster =
        previous < 0 || codepoint < 0 || utf8proc_grapheme_break_stateful(previous, codepoint, &breakState);
    if (startsCluster) {
      if (clusters == count) return static_cast<std::size_t>(offset);
      ++clusters;
    }
    previous = codepoint;
    offset += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RelationshipEndLockCommandTitle::makeElementCaptionPreview(std::string_view caption) {
  if (caption.empty()) return std::nullopt;
  const std::optional<std::size_t> cut = byteLengthOfLeadingGraphemeClusters(caption, maximumPreviewLength);
  if (!cut) return std::string(caption);
  return std::string(caption.substr(0, *cut)).append("\u2026");
}

std::string RelationshipEndLockCommandTitle::key() const {
  std::string key(relationshipEndLockKeyStem(actionTitle));
  if (elementCaptionPreview) key.append(".elementCaptionPreview");
  return key;
}

std::string RelationshipEndLockCommandTitle::englishText() const {
  std::string format(relationshipEndLockEnglishStem(actionTitle));
  if (!elementCaptionPreview) return format;
  return fillingPreview(format.append(" (%@)"));
}

std::string RelationshipEndLockCommandTitle::fillingPreview(std::string_view format) const {
  std::string filled;
  filled.reserve(format.size() + (elementCaptionPreview ? elementCaptionPreview->size() : 0));
  std::size_t position = 0;
  while (position < format.size()) {
    const std::size_t placeholder = format.find("%@", position);
    if (placeholder == std::string_view::npos) break;
    filled.append(format.substr(position, placeholder - position));
    if (elementCaptionPreview) filled.append(*elementCaptionPreview);
    position = placeholder + 2;
  }
  if (position < format.size()) filled.append(format.substr(position));
  return filled;
}

}  // namespace plexa_core
