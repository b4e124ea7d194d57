#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/diagram/RelationshipEnd.h"

namespace plexa_core {

// In this order: the position of a title is 2 × operation (lock 0, unlock 1) + end (source 0,
// target 1).
enum class RelationshipEndLockCommandActionTitle { lockSourceEnd, lockTargetEnd, unlockSourceEnd, unlockTargetEnd };

// The menu image of a single-end lock item, in the order of the action titles: a closed lock for
// a lock command, an open one for an unlock command, at the end concerned.
enum class RelationshipEndLockCommandIcon { closedLockAtSource, closedLockAtTarget, openLockAtSource, openLockAtTarget };

// The image name: "lockSourceEnd", "lockTargetEnd", "unlockSourceEnd" or "unlockTargetEnd".
constexpr std::string_view imageName(RelationshipEndLockCommandIcon icon) {
  switch (icon) {
    case RelationshipEndLockCommandIcon::closedLockAtSource: return "lockSourceEnd";
    case RelationshipEndLockCommandIcon::closedLockAtTarget: return "lockTargetEnd";
    case RelationshipEndLockCommandIcon::openLockAtSource: return "unlockSourceEnd";
    case RelationshipEndLockCommandIcon::openLockAtTarget: return "unlockTargetEnd";
  }
  return "lockSourceEnd";
}

// The wording of the lock or unlock command of one relationship end, optionally with a preview of
// the caption of the element attached there. The application looks the text up under `key()`,
// falls back to `englishText()`, and fills a looked-up text with `fillingPreview`.
struct RelationshipEndLockCommandTitle {
  // Captions longer than this many user-perceived characters are cut and end in "…".
  static constexpr std::size_t maximumPreviewLength = 15;

  RelationshipEndLockCommandActionTitle actionTitle = RelationshipEndLockCommandActionTitle::lockSourceEnd;
  std::optional<std::string> elementCaptionPreview;

  // The lock title of the end, without preview.
  static RelationshipEndLockCommandTitle default_(plexa_model::RelationshipEnd forEnd) {
    return {forEnd == plexa_model::RelationshipEnd::source ? RelationshipEndLockCommandActionTitle::lockSourceEnd
                                                           : RelationshipEndLockCommandActionTitle::lockTargetEnd,
            std::nullopt};
  }

  // The preview of a caption: none for an empty one, the first `maximumPreviewLength` grapheme
  // clusters and "…" for a longer one, else the whole text.
  static std::optional<std::string> makeElementCaptionPreview(std::string_view caption);

  // "commandTitle.document.relationshipEndLock.<lockSource|lockTarget|unlockSource|unlockTarget>",
  // with ".elementCaptionPreview" when there is a preview.
  std::string key() const;
  // "Lock Source End", or "Lock Source End (<preview>)" with a preview; likewise for the others.
  std::string englishText() const;
  // The format with each "%@" replaced by the preview (or nothing), in one pass over the format:
  // a "%@" inside the preview stays as it is.
  std::string fillingPreview(std::string_view format) const;

  bool operator==(const RelationshipEndLockCommandTitle&) const = default;
};

}  // namespace plexa_core
