#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/services/ErrorContext.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_core/store/DocumentRegularAction.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_core/store/DocumentUndoableAction.h"
#include "store/Actions.h"
#include "store/Reducers.h"
#include "store/Store.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Where a dispatched action comes from; it travels with the action to the observers of
// dispatches and plays no part in the reduction.
enum class DocumentActionSource { eventHandling, command };

}  // namespace plexa_core

template <>
struct store::ActionTagTraits<plexa_core::DocumentActionSource> {
  static constexpr plexa_core::DocumentActionSource defaultTag = plexa_core::DocumentActionSource::command;
};

namespace plexa_core {

using DocumentAction = store::UndoEnabledAction<DocumentRegularAction, DocumentUndoableAction>;
using DocumentTaggedAction = store::TaggedAction<DocumentAction, DocumentActionSource>;
using DocumentStore = store::Store<DocumentState, DocumentAction, DocumentActionSource>;
using DocumentUndoMode = store::UndoMode;

// Raised for an action whose reduction this build does not have yet; it reaches the error
// capturer like any failed reduction and changes nothing.
class UnsupportedDocumentActionError : public std::logic_error {
 public:
  explicit UnsupportedDocumentActionError(std::string_view caseName)
      : std::logic_error("document action not supported yet: " + std::string(caseName)) {}
};

// The reducer of one document's store: routes regular actions to their reductions and
// undoable ones, with the mode, to their handlers; makes one change token per dispatch; hands
// every error to the error capturer, so nothing is thrown to the store.
class DocumentReducer {
 public:
  DocumentReducer(DocumentStrings strings, ErrorContext errorContext, std::shared_ptr<UUIDGenerator> uuidGenerator,
                  std::shared_ptr<const vellox::TextMeasurer> textMeasurer);
  DocumentReducer(const DocumentReducer&) = delete;
  DocumentReducer& operator=(const DocumentReducer&) = delete;

  const DocumentStrings& strings() const { return strings_; }
  const ErrorContext& errorContext() const { return errorContext_; }
  const std::shared_ptr<const vellox::TextMeasurer>& textMeasurer() const { return textMeasurer_; }

  // The store's reducer function: reduces one dispatch, never throws.
  std::optional<store::UndoHistoryChange> handleAction(const DocumentTaggedAction& action, DocumentState& state);

  // The token of the dispatch in progress; every call within one dispatch gives the same one.
  // Asking outside a dispatch stops the program.
  vellox::CanvasChangeToken changeToken();

  // The reductions, for the handlers that later join them; both may throw.
  void handleRegularAction(const DocumentRegularAction& action, DocumentState& state);
  void handleUndoableAction(const DocumentUndoableAction& action, DocumentState& state, DocumentUndoMode mode);

 private:
  using Components = store::TokenReducer<DocumentTaggedAction, DocumentState>;
  // What the element session and element action reductions take from this reducer.
  SessionReductionContext sessionReductionContext();
  Components& reducerComponents();

  DocumentStrings strings_;
  ErrorContext errorContext_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer_;
  // Made on the first dispatch. Its functions point back at this reducer without owning it.
  std::optional<Components> reducerComponents_;
};

// A document's store over the reducer, which it keeps alive.
std::unique_ptr<DocumentStore> makeDocumentStore(std::shared_ptr<DocumentReducer> reducer, DocumentState initialState);

}  // namespace plexa_core
