#pragma once

#include <optional>
#include <string>

#include "plexa_model/diagram/RelationshipEnd.h"

namespace plexa_core {

enum class RelationshipEndLockCommandActionTitle { lockSourceEnd, lockTargetEnd, unlockSourceEnd, unlockTargetEnd };

// The wording of the lock or unlock command of one relationship end, optionally with a preview of
// the caption of the element attached there.
struct RelationshipEndLockCommandTitle {
  RelationshipEndLockCommandActionTitle actionTitle = RelationshipEndLockCommandActionTitle::lockSourceEnd;
  std::optional<std::string> elementCaptionPreview;

  // The lock title of the end, without preview.
  static RelationshipEndLockCommandTitle default_(plexa_model::RelationshipEnd forEnd) {
    return {forEnd == plexa_model::RelationshipEnd::source ? RelationshipEndLockCommandActionTitle::lockSourceEnd
                                                           : RelationshipEndLockCommandActionTitle::lockTargetEnd,
            std::nullopt};
  }

  bool operator==(const RelationshipEndLockCommandTitle&) const = default;
};

}  // namespace plexa_core
