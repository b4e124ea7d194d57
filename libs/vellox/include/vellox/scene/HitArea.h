#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// What a hit test reports: a small value of the application's that names what was hit. Any
// copyable value with a debug text (its own or the default form) can be one.
template <class T>
concept HitArea = std::copyable<T> && (toolwerk::HasDebugDescription<T> || HasDefaultTextForm<T>);

// Any hit area, type-erased and shared. Hit areas are told apart by their exact type.
class AnyHitArea {
 public:
  // AnyHitArea itself is ruled out first: asking whether it is a HitArea asks whether it is
  // copyable, which considers this constructor again (clang refuses the loop).
  template <class T>
    requires(!std::same_as<std::remove_cvref_t<T>, AnyHitArea> && HitArea<std::remove_cvref_t<T>>)
  AnyHitArea(T&& hitArea) : box_(std::make_shared<const Box<std::remove_cvref_t<T>>>(std::forward<T>(hitArea))) {}

  std::type_index type() const { return box_->type(); }
  template <class T>
  bool is() const {
    return box_->type() == typeid(T);
  }
  template <class T>
  const T* getIf() const {
    return is<T>() ? &static_cast<const Box<T>&>(*box_).value : nullptr;
  }

  std::string debugDescription() const { return box_->text(); }

  // Same type and, where the type compares, equal values; otherwise the same shared value.
  bool operator==(const AnyHitArea& other) const { return box_ == other.box_ || box_->equals(*other.box_); }

 private:
  struct BoxBase {
    virtual ~BoxBase() = default;
    virtual std::type_index type() const = 0;
    virtual std::string text() const = 0;
    virtual bool equals(const BoxBase& other) const = 0;
  };
  template <class T>
  struct Box final : BoxBase {
    explicit Box(T value) : value(std::move(value)) {}
    std::type_index type() const override { return typeid(T); }
    std::string text() const override { return valueText(value); }
    bool equals(const BoxBase& other) const override {
      if constexpr (std::equality_comparable<T>)
        return other.type() == typeid(T) && static_cast<const Box&>(other).value == value;
      else
        return false;
    }
    T value;
  };

  std::shared_ptr<const BoxBase> box_;
};

}  // namespace vellox
