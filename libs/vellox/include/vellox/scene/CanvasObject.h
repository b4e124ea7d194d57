#pragma once

#include <atomic>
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

// The key under which a scene object is stored in a canvas content. Its text is stored once,
// with its hash, and every copy shares it: the object, the content's index, its layer list and
// the canvas's trees hold one text, so copying an identifier copies a pointer and hashing it
// reads no character. Copies may live on any thread.
class CanvasObjectIdentifier {
 public:
  explicit CanvasObjectIdentifier(std::string_view rawValue)
      : CanvasObjectIdentifier(Joining{}, rawValue, std::string_view()) {}
  // From a literal: CanvasObjectIdentifier id = "element_1";
  template <std::size_t N>
  CanvasObjectIdentifier(const char (&literal)[N]) : CanvasObjectIdentifier(std::string_view(literal)) {}

  CanvasObjectIdentifier(const CanvasObjectIdentifier& other) noexcept : text_(other.text_) { retain(text_); }
  CanvasObjectIdentifier(CanvasObjectIdentifier&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  CanvasObjectIdentifier& operator=(const CanvasObjectIdentifier& other) noexcept {
    retain(other.text_);
    release(std::exchange(text_, other.text_));
    return *this;
  }
  CanvasObjectIdentifier& operator=(CanvasObjectIdentifier&& other) noexcept {
    if (this != &other) release(std::exchange(text_, std::exchange(other.text_, nullptr)));
    return *this;
  }
  ~CanvasObjectIdentifier() { release(text_); }

  // Empty for an identifier moved from.
  std::string_view rawValue() const {
    return text_ == nullptr ? std::string_view() : std::string_view(text_->characters(), text_->size);
  }
  // std::hash of the text, worked out once.
  std::size_t hash() const { return text_ == nullptr ? emptyHash() : text_->hash; }
  // The two texts one after the other, written straight into the shared text.
  static CanvasObjectIdentifier joined(std::string_view prefix, std::string_view rest) {
    return CanvasObjectIdentifier(Joining{}, prefix, rest);
  }

  // Whether the two share one text (copies of one identifier do).
  bool sharesTextWith(const CanvasObjectIdentifier& other) const { return text_ == other.text_; }

  bool operator==(const CanvasObjectIdentifier& other) const {
    return text_ == other.text_ || (hash() == other.hash() && rawValue() == other.rawValue());
  }

 private:
  // The characters follow the header in the same allocation.
  struct Text {
    std::atomic<std::size_t> references;
    std::size_t hash;
    std::size_t size;
    const char* characters() const { return reinterpret_cast<const char*>(this + 1); }
  };

  // Tagged, so that no braced pair of texts or numbers reads as an identifier.
  struct Joining {};
  CanvasObjectIdentifier(Joining, std::string_view prefix, std::string_view rest);

  static void retain(Text* text) noexcept {
    if (text != nullptr) text->references.fetch_add(1, std::memory_order_relaxed);
  }
  static void release(Text* text) noexcept {
    if (text != nullptr && text->references.fetch_sub(1, std::memory_order_acq_rel) == 1) destroy(text);
  }
  static void destroy(Text* text) noexcept;
  static std::size_t emptyHash() noexcept;

  Text* text_;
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
    return identifier.hash();
  }
};
