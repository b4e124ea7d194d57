#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace plexa_core {

// The two loops of a dispatcher; the order is the dispatch order.
enum class EventHandlingLoopIdentifier { primary, secondary };

std::string_view toString(EventHandlingLoopIdentifier identifier);

// A set of loop identifiers. Two loops only, so a bit mask: sets are made for every
// synchronisation event and must not allocate.
class EventHandlingLoopIdentifierSet {
 public:
  constexpr EventHandlingLoopIdentifierSet() = default;
  constexpr EventHandlingLoopIdentifierSet(std::initializer_list<EventHandlingLoopIdentifier> identifiers) {
    for (EventHandlingLoopIdentifier identifier : identifiers) insert(identifier);
  }

  constexpr bool contains(EventHandlingLoopIdentifier identifier) const { return (bits_ & bit(identifier)) != 0; }
  constexpr bool isEmpty() const { return bits_ == 0; }
  constexpr void insert(EventHandlingLoopIdentifier identifier) { bits_ |= bit(identifier); }
  constexpr void remove(EventHandlingLoopIdentifier identifier) { bits_ &= ~bit(identifier); }
  constexpr EventHandlingLoopIdentifierSet subtracting(EventHandlingLoopIdentifierSet other) const {
    EventHandlingLoopIdentifierSet result;
    result.bits_ = bits_ & ~other.bits_;
    return result;
  }

  constexpr bool operator==(const EventHandlingLoopIdentifierSet&) const = default;

  // "[primary,secondary]", in loop order.
  std::string debugDescription() const;

 private:
  static constexpr std::uint8_t bit(EventHandlingLoopIdentifier identifier) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(identifier));
  }

  std::uint8_t bits_ = 0;
};

// Both loops.
inline constexpr EventHandlingLoopIdentifierSet identifiersOfAllLoops{EventHandlingLoopIdentifier::primary,
                                                                      EventHandlingLoopIdentifier::secondary};

}  // namespace plexa_core
