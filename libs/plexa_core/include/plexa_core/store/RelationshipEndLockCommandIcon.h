#pragma once

#include <string_view>

namespace plexa_core {

// The picture of a lock or unlock command for one end of a relationship: a closed or an open
// lock drawn at that end. Which image stands for each case belongs to the application's menus.
enum class RelationshipEndLockCommandIcon { closedLockAtSource, closedLockAtTarget, openLockAtSource, openLockAtTarget };

constexpr std::string_view toString(RelationshipEndLockCommandIcon icon) {
  switch (icon) {
    case RelationshipEndLockCommandIcon::closedLockAtSource: return "closedLockAtSource";
    case RelationshipEndLockCommandIcon::closedLockAtTarget: return "closedLockAtTarget";
    case RelationshipEndLockCommandIcon::openLockAtSource: return "openLockAtSource";
    case RelationshipEndLockCommandIcon::openLockAtTarget: return "openLockAtTarget";
  }
  return "";
}

}  // namespace plexa_core
