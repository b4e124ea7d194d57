#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <vector>

namespace basewerk {

// A type with start-up work of its own, run once per process before any window exists.
template <class T>
concept ClassInitializable = requires {
  { T::initializeClass() };
};

// Runs the start-up work of every registered type. There is no load-time discovery here:
// `main` registers the types and calls performInitialization once, explicitly.
class ClassInitializer {
 public:
  // Registers a type under its name; registering a name twice keeps the first.
  template <ClassInitializable T>
  static void registerClass(std::string name) {
    add(std::move(name), [] { T::initializeClass(); });
  }
  static void add(std::string name, std::function<void()> initializer);

  // Calls each registered initializer that has not run yet, in registration order.
  static void performInitialization();

 private:
  struct Entry {
    std::string name;
    std::function<void()> initializer;
    bool hasRun = false;
  };
  static std::vector<Entry>& entries();
};

}  // namespace basewerk
