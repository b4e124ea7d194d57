#pragma once

// The shared boxes that hold built-in components. Each box is one allocation sized for the
// kind it holds: a reference count, the box's own BuiltinRelativeComponent handle (defined in
// Component.h) and the component. Unions of kinds (PrimitiveComponent, ContainerComponent) and
// composites hold a counted reference to such a box, so copying one copies a pointer, and
// boxing one in a RelativeComponent reuses the box it already lives in.

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>

namespace vellox::detail {

// The reference-counted base of every box; deleted through its virtual destructor when the
// last counted reference goes.
class ComponentBoxBase {
 public:
  ComponentBoxBase(const ComponentBoxBase&) = delete;
  ComponentBoxBase& operator=(const ComponentBoxBase&) = delete;

  void retain() const noexcept { references_.fetch_add(1, std::memory_order_relaxed); }
  void release() const noexcept {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

 protected:
  ComponentBoxBase() = default;
  virtual ~ComponentBoxBase() = default;

 private:
  // Starts at one: the reference of whoever made the box.
  mutable std::atomic<std::size_t> references_{1};
};

// A reference to a value inside a box. A counted reference keeps the box alive; the box's own
// handle refers to its value uncounted (a count there would keep the box alive forever), and
// every copy of a reference is counted.
template <class T>
class BoxReference {
 public:
  // Refers to nothing until assigned.
  BoxReference() = default;
  // Takes over the reference of whoever made the box.
  static BoxReference adopting(const T* value, const ComponentBoxBase* box) { return BoxReference(value, box, true); }
  // The box's own, uncounted reference.
  static BoxReference borrowing(const T* value, const ComponentBoxBase* box) { return BoxReference(value, box, false); }

  BoxReference(const BoxReference& other) noexcept
      : value_(other.value_), box_(other.box_), counted_(other.box_ != nullptr) {
    if (box_) box_->retain();
  }
  BoxReference(BoxReference&& other) noexcept : value_(other.value_), box_(other.box_), counted_(other.counted_) {
    other.counted_ = false;
  }
  BoxReference& operator=(const BoxReference& other) noexcept {
    if (this != &other) *this = BoxReference(other);
    return *this;
  }
  BoxReference& operator=(BoxReference&& other) noexcept {
    std::swap(value_, other.value_);
    std::swap(box_, other.box_);
    std::swap(counted_, other.counted_);
    return *this;
  }
  ~BoxReference() {
    if (counted_) box_->release();
  }

  explicit operator bool() const { return value_ != nullptr; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return value_; }
  const T* get() const { return value_; }
  const ComponentBoxBase* box() const { return box_; }

  // Values in one box are equal at once; otherwise the values are compared.
  bool operator==(const BoxReference& other) const { return value_ == other.value_ || *value_ == *other.value_; }

 private:
  BoxReference(const T* value, const ComponentBoxBase* box, bool counted) : value_(value), box_(box), counted_(counted) {}

  const T* value_ = nullptr;
  const ComponentBoxBase* box_ = nullptr;
  bool counted_ = false;
};

// Boxes one built-in kind: defined with the unions (Component.cpp) for every kind of
// PrimitiveComponent and ContainerComponent and for a composite's content.
template <class Kind>
BoxReference<Kind> boxComponent(Kind value);

// TaggedUnion's interface over cases that live in boxes: one pointer and a count per value,
// whatever the size of the largest case.
template <class... Cases>
class BoxedTaggedUnion {
 public:
  // The box's own handle, viewing the kind it holds.
  template <class Case>
    requires(std::same_as<Case, Cases> || ...)
  explicit BoxedTaggedUnion(BoxReference<Case> reference)
      : value_(std::in_place_type<BoxReference<Case>>, std::move(reference)) {}

  template <class Case>
  bool is() const {
    return std::holds_alternative<BoxReference<Case>>(value_);
  }
  template <class Case>
  const Case& as() const {
    return *std::get<BoxReference<Case>>(value_);
  }
  template <class Case>
  const Case* getIf() const {
    const auto* reference = std::get_if<BoxReference<Case>>(&value_);
    return reference ? reference->get() : nullptr;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit([&](const auto& reference) -> decltype(auto) { return visitor(*reference); }, value_);
  }
  std::size_t caseIndex() const { return value_.index(); }
  // The box the active case lives in.
  const ComponentBoxBase* box() const {
    return std::visit([](const auto& reference) { return reference.box(); }, value_);
  }

  bool operator==(const BoxedTaggedUnion&) const = default;

 protected:
  template <class Case>
    requires(std::same_as<Case, Cases> || ...)
  explicit BoxedTaggedUnion(Case value)
      : value_(std::in_place_type<BoxReference<Case>>, boxComponent<Case>(std::move(value))) {}

 private:
  std::variant<BoxReference<Cases>...> value_;
};

}  // namespace vellox::detail
