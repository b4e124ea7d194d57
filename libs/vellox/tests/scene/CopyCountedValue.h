#pragma once

namespace vellox::detail {

// A value that counts how often any of its kind was copied (moves are not counted), so that a
// test can see which values a change of shared storage copies.
struct CopyCountedValue {
  static inline int copies = 0;

  int number = 0;

  explicit CopyCountedValue(int number) : number(number) {}
  CopyCountedValue(const CopyCountedValue& other) : number(other.number) { ++copies; }
  CopyCountedValue(CopyCountedValue&&) noexcept = default;
  CopyCountedValue& operator=(const CopyCountedValue& other) {
    number = other.number;
    ++copies;
    return *this;
  }
  CopyCountedValue& operator=(CopyCountedValue&&) noexcept = default;
};

}  // namespace vellox::detail
