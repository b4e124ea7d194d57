#pragma once

#include <memory>
#include <optional>

#include "basewerk/Mutex.h"
#include "toolwerk/RawMutex.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox_qt/text/QtTextContainer.h"
#include "vellox_qt/text/QtTextStorage.h"
#include "vellox_qt/text/TextLayoutEngine.h"

namespace vellox_qt {

// A storage, the container it is laid out in and the engine that lays it out, made together
// and never replaced. Each lives behind a pointer, so the engine's references stay valid.
struct TextLayoutComponents {
  std::unique_ptr<QtTextStorage> textStorage;
  std::unique_ptr<QtTextContainer> textContainer;
  std::unique_ptr<TextLayoutEngine> layoutEngine;

  TextLayoutComponents() = default;
  TextLayoutComponents(TextLayoutComponents&&) noexcept = default;
  // The engine observes the storage: it goes first, on assignment as on destruction.
  TextLayoutComponents& operator=(TextLayoutComponents&& other) noexcept {
    layoutEngine.reset();
    textStorage = std::move(other.textStorage);
    textContainer = std::move(other.textContainer);
    layoutEngine = std::move(other.layoutEngine);
    return *this;
  }
  ~TextLayoutComponents() { layoutEngine.reset(); }

  // The storage holds the text (or nothing), the container is configured from `container`;
  // with `ensuresLayout` the text is laid out at once.
  static TextLayoutComponents make(const std::optional<vellox::Text>& text, const vellox::TextContainer& container,
                                   bool tracksTextView, bool ensuresLayout);
};

// The zero container: size and inset zero, no shapes, word wrap.
vellox::TextContainer zeroTextContainer();

class UnsafeTextLayoutStack;

class TextLayoutStack {
 public:
  virtual ~TextLayoutStack() = default;
  TextLayoutStack(const TextLayoutStack&) = delete;
  TextLayoutStack& operator=(const TextLayoutStack&) = delete;

  // The in-place editor's stack: the text in the zero container, tracking the editing view,
  // not laid out yet.
  static std::unique_ptr<UnsafeTextLayoutStack> createForTextView(const vellox::Text& text);

 protected:
  explicit TextLayoutStack(TextLayoutComponents components) : components_(std::move(components)) {}
  TextLayoutComponents components_;
};

// A stack for any thread: every use of its components runs under its mutex, made with the
// stack. Bodies never call withComponents on the same stack again.
class SafeTextLayoutStack final : public TextLayoutStack {
 public:
  explicit SafeTextLayoutStack(TextLayoutComponents components) : TextLayoutStack(std::move(components)) {}

  template <class Body>
  decltype(auto) withComponents(Body&& body) {
    return toolwerk::sync(mutex_, [&]() -> decltype(auto) {
      return body(*components_.textStorage, *components_.layoutEngine, *components_.textContainer);
    });
  }

 private:
  basewerk::Mutex mutex_;
};

// The editor's stack, for the main thread only: each accessor stops the program elsewhere.
class UnsafeTextLayoutStack final : public TextLayoutStack {
 public:
  explicit UnsafeTextLayoutStack(TextLayoutComponents components) : TextLayoutStack(std::move(components)) {}

  QtTextStorage& textStorage();
  TextLayoutEngine& layoutEngine();
  QtTextContainer& textContainer();
};

}  // namespace vellox_qt
