#pragma once

// What the in-place text editor reports while a caption is typed (each change before and after
// it applies it, and the wish to end the edit), and the synchronisation event by which a
// text-edit handler shows the editor once its session has begun. None has a position:
// translation leaves each unchanged.

#include <string>
#include <string_view>
#include <utility>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "vellox/scene/Text.h"

namespace plexa_core {

// The common base of the editor's events.
class TextEditEvent : public virtual Event {};

// The editor is about to apply a change; `newText` is its whole text after the change.
class TextEditWillChangeEvent final : public EventValue<TextEditWillChangeEvent, TextEditEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditWillChangeEvent";

  explicit TextEditWillChangeEvent(vellox::Text newText) : newText_(std::move(newText)) {}

  const vellox::Text& newText() const { return newText_; }
  bool operator==(const TextEditWillChangeEvent& other) const { return newText_ == other.newText_; }
  std::string debugDescription() const override;

 private:
  vellox::Text newText_;
};

// The editor has applied a change.
class TextEditDidChangeEvent final : public EventValue<TextEditDidChangeEvent, TextEditEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditDidChangeEvent";

  explicit TextEditDidChangeEvent(vellox::Text newText) : newText_(std::move(newText)) {}

  const vellox::Text& newText() const { return newText_; }
  bool operator==(const TextEditDidChangeEvent& other) const { return newText_ == other.newText_; }
  std::string debugDescription() const override;

 private:
  vellox::Text newText_;
};

// End the edit and keep it (the editor sends it for Return and for Escape).
class TextEditCommitEvent final : public EventValue<TextEditCommitEvent, TextEditEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditCommitEvent";

  bool operator==(const TextEditCommitEvent&) const { return true; }
  std::string debugDescription() const override;
};

// End the edit without keeping it.
class TextEditAbortEvent final : public EventValue<TextEditAbortEvent, TextEditEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditAbortEvent";

  bool operator==(const TextEditAbortEvent&) const { return true; }
  std::string debugDescription() const override;
};

// Sent by a text-edit handler's activation after its session's begin, so that it reads the
// editor's place from the canvas the begin has already changed.
class TextEditActivateSyncEvent final : public EventValue<TextEditActivateSyncEvent, SyncEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TextEditActivateSyncEvent";

  explicit TextEditActivateSyncEvent(EventHandlingLoopIdentifierSet identifiersOfTargetLoops)
      : identifiersOfTargetLoops_(identifiersOfTargetLoops) {}

  EventHandlingLoopIdentifierSet identifiersOfTargetLoops() const override { return identifiersOfTargetLoops_; }
  bool operator==(const TextEditActivateSyncEvent& other) const {
    return identifiersOfTargetLoops_ == other.identifiersOfTargetLoops_;
  }
  std::string debugDescription() const override;

 private:
  EventHandlingLoopIdentifierSet identifiersOfTargetLoops_;
};

}  // namespace plexa_core
