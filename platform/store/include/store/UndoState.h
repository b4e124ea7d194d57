#pragma once

#include <concepts>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace store {

// Which way an undoable action is applied: first done, undone, or done again.
enum class UndoMode { do_, undo, redo };

// What a dispatch did to the undo history; a regular action, a refused action or an undo or redo
// with nothing to replay does nothing to it.
enum class UndoHistoryChange { done, undone, redone };

// Joins an undoable action with the top undo step when their groups are equal. With
// `overridesGroupTitle` the joined step takes this action's title.
template <class Group>
struct UndoGroupLink {
  Group group;
  bool overridesGroupTitle = false;

  bool operator==(const UndoGroupLink&) const = default;
};

// An undoable action the store can record: it names its title and, optionally, its group link.
template <class Action>
concept UndoableAction = requires(const Action& action) {
  typename Action::Title;
  typename Action::Group;
  { action.title() } -> std::convertible_to<typename Action::Title>;
  { action.undoGroupLink() } -> std::convertible_to<std::optional<UndoGroupLink<typename Action::Group>>>;
};

// The undo menu item: "Undo" alone, or naming the action it reverses.
template <class Title>
struct UndoMenuItemTitle {
  std::optional<Title> actionTitle;

  static UndoMenuItemTitle plain() { return UndoMenuItemTitle{std::nullopt}; }
  static UndoMenuItemTitle withActionTitle(Title title) { return UndoMenuItemTitle{std::move(title)}; }

  bool operator==(const UndoMenuItemTitle&) const = default;
};

// The undo and redo histories of one store, kept inside the state the store holds. Only the
// undo reducer changes it; everyone else reads titles and availability.
template <UndoableAction Action>
class UndoState {
 public:
  using Title = typename Action::Title;
  using Group = typename Action::Group;

  // One undo step: the actions that undo and redo replay as one, in the order they were done.
  struct Step {
    std::vector<Action> actions;
    Title title;
    std::optional<Group> group;
    // A sealed step takes no more actions: it was undone or redone since it was last joined.
    bool isSealed = false;

    bool operator==(const Step&) const = default;
  };

  bool canUndo() const { return !undoSteps_.empty(); }
  bool canRedo() const { return !redoSteps_.empty(); }
  // The title of the step undo would reverse, and of the one redo would replay.
  std::optional<Title> undoActionTitle() const {
    return undoSteps_.empty() ? std::nullopt : std::optional<Title>(undoSteps_.back().title);
  }
  std::optional<Title> redoActionTitle() const {
    return redoSteps_.empty() ? std::nullopt : std::optional<Title>(redoSteps_.back().title);
  }
  UndoMenuItemTitle<Title> undoMenuItemTitle() const { return UndoMenuItemTitle<Title>{undoActionTitle()}; }
  UndoMenuItemTitle<Title> redoMenuItemTitle() const { return UndoMenuItemTitle<Title>{redoActionTitle()}; }

  // Oldest first; the last step is the one undo (redo) takes.
  const std::vector<Step>& undoSteps() const { return undoSteps_; }
  const std::vector<Step>& redoSteps() const { return redoSteps_; }

  // Records an action that was done: joins the top step when both carry equal groups and the
  // step is not sealed, else starts a new step. Either way redo is emptied.
  void record(Action action) {
    std::optional<UndoGroupLink<Group>> link = action.undoGroupLink();
    redoSteps_.clear();
    if (link && !undoSteps_.empty()) {
      Step& top = undoSteps_.back();
      if (!top.isSealed && top.group && *top.group == link->group) {
        if (link->overridesGroupTitle) top.title = action.title();
        top.actions.push_back(std::move(action));
        return;
      }
    }
    Title title = action.title();
    std::optional<Group> group;
    if (link) group = std::move(link->group);
    undoSteps_.push_back(Step{{}, std::move(title), std::move(group), false});
    undoSteps_.back().actions.push_back(std::move(action));
  }

  // Takes the step undo replays off the undo history; none when there is nothing to undo. The
  // store replays it, then hands it to `pushUndoneStep`.
  std::optional<Step> popUndoStep() { return popLast(undoSteps_); }
  // Files a step whose undo succeeded for redo. The step, and the step below it that undo now
  // offers, take no more actions: a new group action after an undo starts a step of its own.
  void pushUndoneStep(Step step) {
    step.isSealed = true;
    redoSteps_.push_back(std::move(step));
    if (!undoSteps_.empty()) undoSteps_.back().isSealed = true;
  }
  std::optional<Step> popRedoStep() { return popLast(redoSteps_); }
  // Files a step whose redo succeeded back for undo, sealed.
  void pushRedoneStep(Step step) {
    step.isSealed = true;
    undoSteps_.push_back(std::move(step));
  }

  // After a replay failed, neither history matches the state any more.
  void clear() {
    undoSteps_.clear();
    redoSteps_.clear();
  }

  bool operator==(const UndoState&) const = default;

 private:
  static std::optional<Step> popLast(std::vector<Step>& steps) {
    if (steps.empty()) return std::nullopt;
    std::optional<Step> step(std::move(steps.back()));
    steps.pop_back();
    return step;
  }

  std::vector<Step> undoSteps_;
  std::vector<Step> redoSteps_;
};

}  // namespace store
