#include "plexa_core/presenters/type_editor/TypeEditorFormPresenter.h"

namespace plexa_core {

using plexa_model::ObjectTypeAttributes;
using plexa_model::ObjectTypeValues;

std::shared_ptr<ElementTypeEditorActiveFormPresenter> TypeEditorActiveFormPresenter::elementTypeForm() const {
  const auto* form = std::get_if<std::shared_ptr<ElementTypeEditorActiveFormPresenter>>(&case_);
  return form ? *form : nullptr;
}

std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> TypeEditorActiveFormPresenter::relationshipTypeForm() const {
  const auto* form = std::get_if<std::shared_ptr<RelationshipTypeEditorActiveFormPresenter>>(&case_);
  return form ? *form : nullptr;
}

reactive::Property<ObjectTypeValues> TypeEditorActiveFormPresenter::makeValuesProperty() const {
  if (auto form = elementTypeForm())
    return form->valuesProperty().map([](const plexa_model::ElementTypeValues& values) {
      return ObjectTypeValues(ObjectTypeValues::Scoped::elementType(values));
    });
  return relationshipTypeForm()->valuesProperty().map([](const plexa_model::RelationshipTypeValues& values) {
    return ObjectTypeValues(ObjectTypeValues::Scoped::relationshipType(values));
  });
}

reactive::Property<ObjectTypeAttributes> TypeEditorActiveFormPresenter::makeAttributesProperty() const {
  if (auto form = elementTypeForm())
    return form->attributesProperty().map([](const plexa_model::ElementTypeAttributes& attributes) {
      return ObjectTypeAttributes(ObjectTypeAttributes::Scoped::elementType(attributes));
    });
  return relationshipTypeForm()->attributesProperty().map([](const plexa_model::RelationshipTypeAttributes& attributes) {
    return ObjectTypeAttributes(ObjectTypeAttributes::Scoped::relationshipType(attributes));
  });
}

}  // namespace plexa_core
