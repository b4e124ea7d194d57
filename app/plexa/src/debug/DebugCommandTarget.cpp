#include "plexa_app/debug/DebugCommandTarget.h"

#include "toolwerk/FatalError.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <cxxabi.h>
#include <iostream>
#include <memory>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace plexa_app {

namespace {

// One object of a printed sequence: "<ClassName: 0x...>", known by its address.
struct PrintedResponder {
  const void* address = nullptr;
  std::string className;
};

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

PrintedResponder printedWidget(const QWidget* widget) {
  return PrintedResponder{widget, widget->metaObject()->className()};
}

PrintedResponder printedTarget(const CommandTarget* target) {
  if (const auto* object = dynamic_cast<const QObject*>(target))
    return PrintedResponder{object, object->metaObject()->className()};
  return PrintedResponder{dynamic_cast<const void*>(target), demangledTypeName(typeid(*target))};
}

std::string printedLine(const PrintedResponder& responder) {
  char address[32];
  std::snprintf(address, sizeof address, "%p", responder.address);
  return "<" + responder.className + ": " + address + ">";
}

// The header, then the sequence's first object (the focused widget), or the reason there is
// none after which the printing ends.
const QWidget* startPrintedSequence(std::ostream& out, const std::string& label) {
  out << "\n" << label << "\n" << std::string(label.size(), '-') << "\n";
  QWidget* keyWindow = QApplication::activeWindow();
  if (keyWindow == nullptr) {
    out << "The application has no key window.\n\n";
    return nullptr;
  }
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr || focus->window() != keyWindow) focus = keyWindow->focusWidget();
  if (focus == nullptr) {
    out << "The key window has no first responder.\n\n";
    return nullptr;
  }
  return focus;
}

// Prints from `first`, following `next` until there is none (an empty line) or it comes back to
// an object already printed ("End of loop.").
template <class Next>
void printResponderSequence(std::ostream& out, PrintedResponder first, Next next) {
  std::unordered_set<const void*> visited;
  std::optional<PrintedResponder> current = std::move(first);
  while (true) {
    out << printedLine(*current) << "\n";
    visited.insert(current->address);
    current = next(*current);
    if (!current) {
      out << "\n";
      break;
    }
    if (visited.contains(current->address)) {
      out << "End of loop.\n\n";
      break;
    }
  }
  out.flush();
}

bool isValidKeyView(const QWidget* widget) {
  return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0;
}

// The next widget of the focus chain that takes focus by Tab: the widget itself when it is the
// only one, none when no widget does.
const QWidget* nextValidKeyView(const QWidget* widget) {
  for (const QWidget* candidate = widget->nextInFocusChain(); candidate != nullptr;
       candidate = candidate->nextInFocusChain()) {
    if (candidate == widget) return isValidKeyView(widget) ? widget : nullptr;
    if (isValidKeyView(candidate)) return candidate;
  }
  return nullptr;
}

template <class NextWidget>
void printKeyViewLoop(std::ostream& out, const std::string& label, NextWidget nextWidget) {
  const QWidget* first = startPrintedSequence(out, label);
  if (first == nullptr) return;
  printResponderSequence(out, printedWidget(first),
                         [&nextWidget](const PrintedResponder& current) -> std::optional<PrintedResponder> {
                           const QWidget* next = nextWidget(static_cast<const QWidget*>(current.address));
                           if (next == nullptr) return std::nullopt;
                           return printedWidget(next);
                         });
}

}  // namespace

DebugCommandTarget::DebugCommandTarget(const CommandRouter& router) : DebugCommandTarget(router, std::cout) {}

DebugCommandTarget::DebugCommandTarget(const CommandRouter& router, std::ostream& output)
    : router_(router), output_(output) {}

const std::vector<std::string>& DebugCommandTarget::commandNames() {
  static const std::vector<std::string> names{"printResponderChain:", "printValidKeyViewLoop:",
                                              "printEntireKeyViewLoop:", "crash:"};
  return names;
}

bool DebugCommandTarget::answersCommand(const std::string& name) const {
  return std::ranges::find(commandNames(), name) != commandNames().end();
}

void DebugCommandTarget::performCommand(const Command& command) {
  if (command.name == "printResponderChain:") printResponderChain();
  else if (command.name == "printValidKeyViewLoop:") printValidKeyViewLoop();
  else if (command.name == "printEntireKeyViewLoop:") printEntireKeyViewLoop();
  else if (command.name == "crash:") crash();
}

void DebugCommandTarget::printResponderChain() const {
  const QWidget* first = startPrintedSequence(output_, "Responder Chain");
  if (first == nullptr) return;
  std::vector<PrintedResponder> chain;
  for (const QWidget* widget = first; widget != nullptr; widget = widget->parentWidget()) {
    chain.push_back(printedWidget(widget));
    if (widget->isWindow()) break;
  }
  // The document and the application-wide answerers; widgets that answer are printed above.
  for (CommandTarget* target : router_.chain(const_cast<QWidget*>(first)))
    if (dynamic_cast<QWidget*>(target) == nullptr) chain.push_back(printedTarget(target));
  std::size_t index = 0;
  printResponderSequence(output_, chain.front(),
                         [&chain, &index](const PrintedResponder&) -> std::optional<PrintedResponder> {
                           if (++index >= chain.size()) return std::nullopt;
                           return chain[index];
                         });
}

void DebugCommandTarget::printValidKeyViewLoop() const {
  printKeyViewLoop(output_, "Key View Loop (Valid)", nextValidKeyView);
}

void DebugCommandTarget::printEntireKeyViewLoop() const {
  printKeyViewLoop(output_, "Key View Loop (Entire)", [](const QWidget* widget) -> const QWidget* {
    return widget->nextInFocusChain();
  });
}

void DebugCommandTarget::crash() { toolwerk::fatalError("A crash for debugging purposes"); }

}  // namespace plexa_app
