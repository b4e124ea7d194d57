#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

class AbsoluteComponent;

// The key under which a scene object is stored in a canvas content.
struct CanvasObjectIdentifier {
  std::string rawValue;

  explicit CanvasObjectIdentifier(std::string rawValue) : rawValue(std::move(rawValue)) {}
  // From a literal: CanvasObjectIdentifier id = "element_1";
  template <std::size_t N>
  CanvasObjectIdentifier(const char (&literal)[N]) : rawValue(literal) {}

  bool operator==(const CanvasObjectIdentifier&) const = default;
};

// CanvasObjectIdentifier(rawValue: "x"), as messages that name an object print it.
std::string defaultTextForm(const CanvasObjectIdentifier& identifier, TextNesting nesting);

// The stamp of the edit that last touched an object; only ever compared for equality.
struct CanvasChangeToken {
  std::string rawValue;

  explicit CanvasChangeToken(std::string rawValue) : rawValue(std::move(rawValue)) {}

  bool operator==(const CanvasChangeToken&) const = default;
};

// A scene object. Implementations are copyable values; the identifier must stay the same for
// the object's whole life.
class CanvasObject {
 public:
  virtual ~CanvasObject() = default;

  virtual const CanvasObjectIdentifier& identifier() const = 0;
  // The object's drawing as one positioned component tree; called when the object is first
  // shown and whenever its change token changes.
  virtual AbsoluteComponent provideComponent() const = 0;

 protected:
  CanvasObject() = default;
  CanvasObject(const CanvasObject&) = default;
  CanvasObject& operator=(const CanvasObject&) = default;
};

// Any canvas object, held as an immutable shared value: copying it copies a reference.
class AnyCanvasObject {
 public:
  template <class T>
    requires std::derived_from<std::remove_cvref_t<T>, CanvasObject>
  AnyCanvasObject(T&& object)
      : object_(std::make_shared<std::remove_cvref_t<T>>(std::forward<T>(object))) {}

  const CanvasObject& get() const { return *object_; }
  const CanvasObjectIdentifier& identifier() const { return object_->identifier(); }
  AbsoluteComponent provideComponent() const;

  // Whether the object is exactly a T; the typed operations never look through subtypes.
  template <class T>
  bool is() const {
    return typeid(*object_) == typeid(T);
  }
  template <class T>
  const T* getIf() const {
    return is<T>() ? static_cast<const T*>(object_.get()) : nullptr;
  }

  // The object itself, to change in place, when this value alone holds it; null while another
  // value shares it (a changed copy must replace it then). Meant for a canvas content's change
  // entry points, which unshare their entry first.
  CanvasObject* getIfUnshared() { return object_.use_count() == 1 ? object_.get() : nullptr; }

  // Runs `edit` on a copy of the object, which must be exactly a T, and keeps the copy only
  // when `edit` returns normally. A copy nobody else shares is assigned back in place
  // instead of reallocated.
  template <class T, class Edit>
  void editAs(Edit&& edit) {
    T copy = static_cast<const T&>(*object_);
    std::forward<Edit>(edit)(copy);
    if constexpr (std::is_move_assignable_v<T>) {
      if (object_.use_count() == 1) {
        static_cast<T&>(*object_) = std::move(copy);
        return;
      }
    }
    object_ = std::make_shared<T>(std::move(copy));
  }

 private:
  std::shared_ptr<CanvasObject> object_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::CanvasObjectIdentifier> {
  std::size_t operator()(const vellox::CanvasObjectIdentifier& identifier) const noexcept {
    return std::hash<std::string>{}(identifier.rawValue);
  }
};
