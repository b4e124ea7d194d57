#pragma once

// A document store whose first dispatch loads a small document: elements "e0" … "e2" in a row
// ("e0" and "e2" of the first element type, "e1" of the second), relationships "r0" (of the
// first relationship type, "e0" to "e1") and "r1" (of the second, "e1" to "e2") at fixed anchors,
// label "l0" on "r0"; a palette of two element and two relationship types. The reducer has the
// fake text measurer and tokens "token-1", "token-2", … (the load took "token-1").

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "DocumentStoreTestSupport.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/types/Palette.h"

namespace plexa_core::store_test_support {

inline plexa_model::Palette loadedDocumentPalette() {
  const plexa_model::Palette& universal = plexa_model::Palette::universal();
  return plexa_model::Palette({universal.elementTypes().at(0), universal.elementTypes().at(1)},
                              {universal.relationshipTypes().at(0), universal.relationshipTypes().at(1)});
}

inline plexa_model::Diagram loadedDocumentDiagram() {
  plexa_model::Diagram diagram(loadedDocumentPalette());
  plexa_model::ObjectsInsertionSpecification insertion = storeTestInsertion();
  // Two types of each kind: the third element shares the first one's type.
  insertion.elementSpecifications.at(2).typeIdentifier = insertion.elementSpecifications.at(0).typeIdentifier;
  plexa_model::insertObjects(diagram, insertion);
  return diagram;
}

// The objects of the content whose change token is not `token`, sorted.
inline std::vector<std::string> objectsNotStampedWith(const vellox::CanvasContent& content, const std::string& token) {
  vellox::CanvasContent restamped = content;
  for (const vellox::CanvasObjectIdentifier& identifier : content.allObjectIdentifiers())
    restamped.changeUntypedObject(identifier, vellox::CanvasChangeToken(token), [](vellox::AnyCanvasObject&) {});
  return storeTestRestampedObjects(restamped, content);
}

// A copy of the object of type T under the identifier; a missing object or another type fails
// the test that asks.
template <class T>
T loadedDocumentObject(const vellox::CanvasContent& content, const std::string& identifier) {
  const std::optional<vellox::AnyCanvasObject> object = content.object(vellox::CanvasObjectIdentifier(identifier));
  if (!object || object->getIf<T>() == nullptr) throw std::logic_error("no canvas object of that type: " + identifier);
  return *object->getIf<T>();
}

struct LoadedDocumentFixture {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<test_support::CountingUUIDGenerator> tokens =
      std::make_shared<test_support::CountingUUIDGenerator>("token-");
  std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  std::shared_ptr<DocumentReducer> reducer =
      std::make_shared<DocumentReducer>(storeTestStrings(), ErrorContext(errors), tokens, textMeasurer);
  std::unique_ptr<DocumentStore> store = makeDocumentStore(reducer, DocumentState(storeTestConfiguration()));

  LoadedDocumentFixture() { store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(loadedDocumentDiagram())}); }

  const DocumentState& state() const { return store->state(); }
  // The token the last dispatch stamped.
  std::string lastToken() const { return "token-" + std::to_string(tokens->count()); }
};

}  // namespace plexa_core::store_test_support
