#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plexa_core/presenters/type_editor/TypeEditorMenuEntry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ObjectTypeLeaf.h"
#include "plexa_model/types/RelationshipType.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

// How an edit of a form lands: committed at once, or kept as the pending draft.
enum class TypeEditorActiveFormUpdateMode { regular, draft };

// Lets the one who commits a form's draft take the committed change itself: a callback that
// answers true has handled it, and the form sends no signal for it. Made empty; the host sets
// the callbacks it needs.
template <class Attributes>
class TypeEditorActiveFormCommitHandler {
 public:
  std::function<bool(const std::optional<std::string>&)> didUpdateTitleCallback;
  std::function<bool(const Attributes&)> didUpdateAttributesCallback;
};

// Where one control's value lives in the attributes: how to read it and how to write it.
template <class Attributes, class V>
struct TypeEditorAttributeAccessor {
  std::function<V(const Attributes&)> get;
  std::function<void(Attributes&, const V&)> set;
};

// A pop-up menu or segmented control: the position of the committed value, and the setter the
// control calls with a position.
struct TypeEditorIndexPropertyAndSetter {
  reactive::Property<std::int64_t> indexProperty;
  std::function<void(std::int64_t)> setIndex;
};

// A format toggle: whether the committed option set holds the option, and the setter.
struct TypeEditorFlagPropertyAndSetter {
  reactive::Property<bool> flagProperty;
  std::function<void(bool)> setFlag;
};

// The form that edits one palette type's title and attributes, never writing to a store: it
// keeps the committed values, collects the title field's edits in a pending draft that lands
// when editing ends, and reports each committed change through a signal or through the commit
// handler given to that commit. Its observable properties show the committed values only.
//
// At most one slice (title or attributes) is pending; the committed values never contain it.
// The committed values change before a commit handler's callback runs and before a signal is
// sent, so observers already read the new values from inside either.
//
// The controls' setters hold the form without owning it: they live in the form itself.
template <plexa_model::ObjectTypeLeafProtocol T>
class BaseTypeEditorActiveFormPresenter {
 public:
  using Values = typename T::Values;
  using Attributes = typename Values::Attributes;
  using Slice = plexa_model::ObjectTypeValuesSlice<Attributes>;
  using CommitHandler = TypeEditorActiveFormCommitHandler<Attributes>;
  template <class V>
  using AttributeAccessor = TypeEditorAttributeAccessor<Attributes, V>;

  BaseTypeEditorActiveFormPresenter(Values initialValues, plexa_model::ThemeValues themeValues)
      : themeValues_(std::move(themeValues)),
        valuesStorage_(std::move(initialValues)),
        draftSliceStorage_(std::nullopt) {}
  virtual ~BaseTypeEditorActiveFormPresenter() = default;
  BaseTypeEditorActiveFormPresenter(const BaseTypeEditorActiveFormPresenter&) = delete;
  BaseTypeEditorActiveFormPresenter& operator=(const BaseTypeEditorActiveFormPresenter&) = delete;

  const plexa_model::ThemeValues& themeValues() const { return themeValues_; }

  // The committed values.
  const Values& values() const { return valuesStorage_.value(); }
  // The committed values with the pending slice applied; none while nothing is pending.
  std::optional<Values> draftValues() const {
    const std::optional<Slice>& draft = draftSliceStorage_.value();
    if (!draft) return std::nullopt;
    return values().applying(*draft);
  }

  // Each made on first use and kept; repeats skipped.
  const reactive::Property<Values>& valuesProperty() {
    if (!valuesProperty_) valuesProperty_.emplace(reactive::Property<Values>(valuesStorage_).skipRepeats());
    return *valuesProperty_;
  }
  const reactive::Property<std::optional<std::string>>& titleProperty() {
    if (!titleProperty_)
      titleProperty_.emplace(reactive::Property<Values>(valuesStorage_)
                                 .map([](const Values& values) { return values.title; })
                                 .skipRepeats());
    return *titleProperty_;
  }
  const reactive::Property<Attributes>& attributesProperty() {
    if (!attributesProperty_)
      attributesProperty_.emplace(reactive::Property<Values>(valuesStorage_)
                                      .map([](const Values& values) { return values.attributes; })
                                      .skipRepeats());
    return *attributesProperty_;
  }
  const reactive::Property<bool>& hasDraftProperty() {
    if (!hasDraftProperty_)
      hasDraftProperty_.emplace(reactive::Property<std::optional<Slice>>(draftSliceStorage_)
                                    .map([](const std::optional<Slice>& draft) { return draft.has_value(); })
                                    .skipRepeats());
    return *hasDraftProperty_;
  }
  // The committed title for the title field, none shown as the empty string; made anew on every
  // access.
  reactive::Property<std::string> titleStringProperty() {
    return titleProperty().map([](const std::optional<std::string>& title) { return title.value_or(std::string()); });
  }

  // Every committed change of the title (none removes it) or of the attributes that no commit
  // handler took. Made on first use and kept.
  const reactive::Signal<std::optional<std::string>>& didUpdateTitleSignal() { return titlePipe().output; }
  const reactive::Signal<Attributes>& didUpdateAttributesSignal() { return attributesPipe().output; }

  // The title field's whole text, as a draft; an empty text drafts no title.
  void updateTitleString(const std::string& text) {
    updateTitle(TypeEditorActiveFormUpdateMode::draft, [&text](std::optional<std::string>& title) {
      title = text.empty() ? std::nullopt : std::optional<std::string>(text);
    });
  }

  // `change` edits the current title in place.
  void updateTitle(TypeEditorActiveFormUpdateMode mode, const std::function<void(std::optional<std::string>&)>& change) {
    if (mode == TypeEditorActiveFormUpdateMode::regular)
      updateTitleInRegularMode(change);
    else
      updateTitleInDraftMode(change);
  }

  // `change` edits the current attributes in place; the result is validated against the
  // attributes it started from.
  void updateAttributes(TypeEditorActiveFormUpdateMode mode, const std::function<void(Attributes&)>& change) {
    if (mode == TypeEditorActiveFormUpdateMode::regular)
      updateAttributesInRegularMode(change);
    else
      updateAttributesInDraftMode(change);
  }

  // Commits a pending draft (with its signal), then takes `to` as the committed values without
  // a signal.
  void resetValues(Values to) {
    commitDraft();
    if (to == values()) return;
    valuesStorage_.setValue(std::move(to));
  }

  void commitDraft() { commitDraftWithHandler(nullptr); }
  void commitDraft(const CommitHandler& handler) { commitDraftWithHandler(&handler); }

  // Drops the pending draft; nothing is committed or sent.
  void discardDraft() {
    if (draftSliceStorage_.value()) draftSliceStorage_.setValue(std::nullopt);
  }

 protected:
  // A pair over a complete list of distinct values of the attribute `keyPath` reaches.
  template <class V>
  TypeEditorIndexPropertyAndSetter makeIndexPropertyAndSetterForValues(const std::vector<V>& values,
                                                                       AttributeAccessor<V> keyPath) {
    return makeIndexPair(std::vector<std::optional<V>>(values.begin(), values.end()), std::move(keyPath));
  }

  // The same over menu entries: positions count separators, and a separator's position is
  // ignored by the setter.
  template <class V>
  TypeEditorIndexPropertyAndSetter makeIndexPropertyAndSetterForMenuEntries(
      const std::vector<TypeEditorMenuEntry<V>>& entries, AttributeAccessor<V> keyPath) {
    std::vector<std::optional<V>> slots;
    slots.reserve(entries.size());
    for (const TypeEditorMenuEntry<V>& entry : entries) slots.push_back(entry.valueIfAny());
    return makeIndexPair(std::move(slots), std::move(keyPath));
  }

  // A toggle of `option` within the option set `keyPath` reaches; repeats skipped. Asking for
  // the state the set already has changes nothing and sends nothing.
  template <class O>
  TypeEditorFlagPropertyAndSetter makeOptionPropertyAndSetter(O option, AttributeAccessor<O> keyPath) {
    reactive::Property<bool> flagProperty =
        attributesProperty()
            .map([option, get = keyPath.get](const Attributes& attributes) { return get(attributes).contains(option); })
            .skipRepeats();
    auto setFlag = [this, option, keyPath](bool isOn) {
      updateAttributesInRegularMode([&](Attributes& attributes) {
        O options = keyPath.get(attributes);
        if (isOn)
          options.insert(option);
        else
          options.remove(option);
        keyPath.set(attributes, options);
      });
    };
    return TypeEditorFlagPropertyAndSetter{std::move(flagProperty), std::move(setFlag)};
  }

  void updateAttributesInRegularMode(const std::function<void(Attributes&)>& change) {
    commitDraft();
    const Attributes previous = values().attributes;
    Attributes changed = previous;
    change(changed);
    changed.validate(previous);
    performSliceUpdate(Slice::attributes(std::move(changed)), nullptr);
  }

 private:
  void updateTitleInRegularMode(const std::function<void(std::optional<std::string>&)>& change) {
    commitDraft();
    std::optional<std::string> title = values().title;
    change(title);
    performSliceUpdate(Slice::title(std::move(title)), nullptr);
  }

  void updateTitleInDraftMode(const std::function<void(std::optional<std::string>&)>& change) {
    // A pending attributes draft lands first, so only the title is left pending.
    if (const std::optional<Slice>& draft = draftSliceStorage_.value();
        draft && draft->template is<typename Slice::AttributesCase>())
      commitDraft();
    std::optional<std::string> title;
    if (std::optional<Values> drafted = draftValues()) title = drafted->title;
    if (!title) title = values().title;
    change(title);
    // Kept even when equal to the committed title: the commit then finds nothing to change.
    draftSliceStorage_.setValue(Slice::title(std::move(title)));
  }

  // No control drafts attributes; this keeps one pending attributes slice, replacing a title
  // draft only after committing it.
  void updateAttributesInDraftMode(const std::function<void(Attributes&)>& change) {
    if (const std::optional<Slice>& draft = draftSliceStorage_.value();
        draft && draft->template is<typename Slice::Title>())
      commitDraft();
    std::optional<Values> drafted = draftValues();
    const Attributes previous = drafted ? drafted->attributes : values().attributes;
    Attributes changed = previous;
    change(changed);
    changed.validate(previous);
    draftSliceStorage_.setValue(Slice::attributes(std::move(changed)));
  }

  void commitDraftWithHandler(const CommitHandler* handler) {
    std::optional<Slice> draft = draftSliceStorage_.value();
    if (!draft) return;
    // Cleared first, so the draft flag is false before anything learns of the commit.
    draftSliceStorage_.setValue(std::nullopt);
    performSliceUpdate(*draft, handler);
  }

  void performSliceUpdate(const Slice& slice, const CommitHandler* handler) {
    if (const auto* titleSlice = slice.template getIf<typename Slice::Title>()) {
      const std::optional<std::string> title = titleSlice->title;
      if (title == values().title) return;
      valuesStorage_.modify([&title](Values& values) { values.title = title; });
      if (handler && handler->didUpdateTitleCallback && handler->didUpdateTitleCallback(title)) return;
      if (titlePipe_) titlePipe_->input.send(title);
      return;
    }
    const Attributes attributes = slice.template as<typename Slice::AttributesCase>().attributes;
    if (attributes == values().attributes) return;
    valuesStorage_.modify([&attributes](Values& values) { values.attributes = attributes; });
    if (handler && handler->didUpdateAttributesCallback && handler->didUpdateAttributesCallback(attributes)) return;
    if (attributesPipe_) attributesPipe_->input.send(attributes);
  }

  template <class V>
  TypeEditorIndexPropertyAndSetter makeIndexPair(std::vector<std::optional<V>> slots, AttributeAccessor<V> keyPath) {
    std::unordered_map<V, std::int64_t> positions;
    for (std::size_t position = 0; position < slots.size(); ++position) {
      if (!slots[position]) continue;
      if (!positions.emplace(*slots[position], static_cast<std::int64_t>(position)).second)
        toolwerk::fatalError("The values of a type editor control must be distinct.");
    }
    reactive::Property<std::int64_t> indexProperty = attributesProperty().map(
        [positions = std::move(positions), get = keyPath.get](const Attributes& attributes) -> std::int64_t {
          auto found = positions.find(get(attributes));
          if (found == positions.end())
            toolwerk::fatalError("A type editor control must list every value of its attribute.");
          return found->second;
        });
    auto setIndex = [this, slots = std::move(slots), set = keyPath.set](std::int64_t index) {
      if (index < 0 || index >= static_cast<std::int64_t>(slots.size())) return;
      const std::optional<V>& value = slots[static_cast<std::size_t>(index)];
      if (!value) return;
      updateAttributesInRegularMode([&](Attributes& attributes) { set(attributes, *value); });
    };
    return TypeEditorIndexPropertyAndSetter{std::move(indexProperty), std::move(setIndex)};
  }

  reactive::Pipe<std::optional<std::string>>& titlePipe() {
    if (!titlePipe_) titlePipe_.emplace(reactive::Signal<std::optional<std::string>>::pipe());
    return *titlePipe_;
  }
  reactive::Pipe<Attributes>& attributesPipe() {
    if (!attributesPipe_) attributesPipe_.emplace(reactive::Signal<Attributes>::pipe());
    return *attributesPipe_;
  }

  plexa_model::ThemeValues themeValues_;
  reactive::MutableProperty<Values> valuesStorage_;
  reactive::MutableProperty<std::optional<Slice>> draftSliceStorage_;
  std::optional<reactive::Property<Values>> valuesProperty_;
  std::optional<reactive::Property<std::optional<std::string>>> titleProperty_;
  std::optional<reactive::Property<Attributes>> attributesProperty_;
  std::optional<reactive::Property<bool>> hasDraftProperty_;
  std::optional<reactive::Pipe<std::optional<std::string>>> titlePipe_;
  std::optional<reactive::Pipe<Attributes>> attributesPipe_;
};

extern template class BaseTypeEditorActiveFormPresenter<plexa_model::ElementType>;
extern template class BaseTypeEditorActiveFormPresenter<plexa_model::RelationshipType>;

}  // namespace plexa_core
