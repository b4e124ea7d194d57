#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace plexa_model {

// Where an inserted object or type goes in its ordered collection: at a position, the entries from
// there on moving up by one, or after the last entry.
class InsertionMode {
 public:
  static constexpr std::string_view debugTypeName = "InsertionMode";

  struct InsertAt {
    std::int64_t index;
    bool operator==(const InsertAt&) const = default;
  };
  struct Append {
    bool operator==(const Append&) const = default;
  };

  static InsertionMode insertAt(std::int64_t index) { return InsertionMode(InsertAt{index}); }
  static InsertionMode append() { return InsertionMode(Append{}); }

  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  // The position of `insertAt`; none for `append`.
  std::optional<std::int64_t> index() const {
    if (const InsertAt* insertAtCase = std::get_if<InsertAt>(&case_)) return insertAtCase->index;
    return std::nullopt;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // The position the mode puts an entry at in a collection of `count` entries: `append` gives
  // `count`; `insertAt` its index when 0 <= index <= count, otherwise none.
  std::optional<std::int64_t> position(std::int64_t count) const {
    std::optional<std::int64_t> requested = index();
    if (!requested) return count;
    if (*requested < 0 || *requested > count) return std::nullopt;
    return requested;
  }

  // `insertAt(0)` and `append` differ even where they would put an entry at the same place.
  bool operator==(const InsertionMode&) const = default;

  std::string_view caseName() const { return is<Append>() ? "append" : "insertAt"; }
  std::string debugDescription() const;

 private:
  using Case = std::variant<InsertAt, Append>;
  explicit InsertionMode(Case value) : case_(value) {}
  Case case_;
};

}  // namespace plexa_model
