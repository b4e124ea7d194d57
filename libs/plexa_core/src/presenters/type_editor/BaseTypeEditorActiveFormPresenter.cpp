#include "plexa_core/presenters/type_editor/BaseTypeEditorActiveFormPresenter.h"

namespace plexa_core {

// Both forms share one compiled copy of the base.
template class BaseTypeEditorActiveFormPresenter<plexa_model::ElementType>;
template class BaseTypeEditorActiveFormPresenter<plexa_model::RelationshipType>;

}  // namespace plexa_core
