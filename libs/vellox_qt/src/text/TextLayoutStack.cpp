#include "vellox_qt/text/TextLayoutStack.h"

#include <QCoreApplication>
#include <QThread>

#include "toolwerk/FatalError.h"

namespace vellox_qt {

namespace {

void requireMainThreadForTextLayoutStack() {
  QCoreApplication* application = QCoreApplication::instance();
  toolwerk::precondition(application != nullptr && QThread::currentThread() == application->thread(),
                         "The editor's text layout stack is used on the main thread only.");
}

}  // namespace

vellox::TextContainer zeroTextContainer() {
  return vellox::TextContainer(vellox::Size::zero, vellox::Size::zero, std::nullopt, std::nullopt,
                               vellox::TextContainerTruncationMode::atWordBoundary);
}

TextLayoutComponents TextLayoutComponents::make(const std::optional<vellox::Text>& text,
                                                const vellox::TextContainer& container, bool tracksTextView,
                                                bool ensuresLayout) {
  TextLayoutComponents components;
  components.textStorage = std::make_unique<QtTextStorage>(text);
  components.textContainer = std::make_unique<QtTextContainer>();
  components.textContainer->setTracksTextView(tracksTextView);
  components.textContainer->configure(container);
  components.layoutEngine = std::make_unique<TextLayoutEngine>(*components.textStorage, *components.textContainer);
  if (ensuresLayout) components.layoutEngine->ensureLayout();
  return components;
}

std::unique_ptr<UnsafeTextLayoutStack> TextLayoutStack::createForTextView(const vellox::Text& text) {
  return std::make_unique<UnsafeTextLayoutStack>(TextLayoutComponents::make(text, zeroTextContainer(), true, false));
}

QtTextStorage& UnsafeTextLayoutStack::textStorage() {
  requireMainThreadForTextLayoutStack();
  return *components_.textStorage;
}

TextLayoutEngine& UnsafeTextLayoutStack::layoutEngine() {
  requireMainThreadForTextLayoutStack();
  return *components_.layoutEngine;
}

QtTextContainer& UnsafeTextLayoutStack::textContainer() {
  requireMainThreadForTextLayoutStack();
  return *components_.textContainer;
}

}  // namespace vellox_qt
