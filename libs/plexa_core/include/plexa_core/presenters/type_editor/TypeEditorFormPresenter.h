#pragma once

#include <memory>
#include <utility>
#include <variant>

#include "plexa_core/presenters/type_editor/ElementTypeEditorActiveFormPresenter.h"
#include "plexa_core/presenters/type_editor/RelationshipTypeEditorActiveFormPresenter.h"
#include "plexa_model/types/ObjectType.h"
#include "reactive/Property.h"
#include "toolwerk/FatalError.h"

// Which form a type editor shows. The forms are shared: the host that makes a form and the
// views bound to it hold the same presenter. Two values are equal when they name the same case
// and the same form presenter.

namespace plexa_core {

// An element type's form: `active` edits exactly one type, `inactive` stands for several
// selected types, which never share a form.
template <class ActiveForm>
class TypeEditorKindFormPresenter {
 public:
  static TypeEditorKindFormPresenter active(std::shared_ptr<ActiveForm> form) {
    toolwerk::precondition(form != nullptr, "An active type editor form needs its form presenter.");
    return TypeEditorKindFormPresenter(std::move(form));
  }
  static TypeEditorKindFormPresenter inactive() { return TypeEditorKindFormPresenter(nullptr); }

  bool isActive() const { return form_ != nullptr; }
  // Null when inactive.
  const std::shared_ptr<ActiveForm>& activeForm() const { return form_; }

  bool operator==(const TypeEditorKindFormPresenter&) const = default;

 private:
  explicit TypeEditorKindFormPresenter(std::shared_ptr<ActiveForm> form) : form_(std::move(form)) {}
  std::shared_ptr<ActiveForm> form_;
};

using ElementTypeEditorFormPresenter = TypeEditorKindFormPresenter<ElementTypeEditorActiveFormPresenter>;
using RelationshipTypeEditorFormPresenter = TypeEditorKindFormPresenter<RelationshipTypeEditorActiveFormPresenter>;

// The form a type editor shows: one of either kind, or none when no type is selected.
class TypeEditorFormPresenter {
 public:
  struct ElementType {
    ElementTypeEditorFormPresenter form;
    bool operator==(const ElementType&) const = default;
  };
  struct RelationshipType {
    RelationshipTypeEditorFormPresenter form;
    bool operator==(const RelationshipType&) const = default;
  };
  struct Empty {
    bool operator==(const Empty&) const = default;
  };

  static TypeEditorFormPresenter elementType(ElementTypeEditorFormPresenter form) {
    return TypeEditorFormPresenter(ElementType{std::move(form)});
  }
  static TypeEditorFormPresenter relationshipType(RelationshipTypeEditorFormPresenter form) {
    return TypeEditorFormPresenter(RelationshipType{std::move(form)});
  }
  static TypeEditorFormPresenter empty() { return TypeEditorFormPresenter(Empty{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const TypeEditorFormPresenter&) const = default;

 private:
  using Case = std::variant<ElementType, RelationshipType, Empty>;
  explicit TypeEditorFormPresenter(Case value) : case_(std::move(value)) {}
  Case case_;
};

// An active form of either kind: the one form a palette type editor always has.
class TypeEditorActiveFormPresenter {
 public:
  static TypeEditorActiveFormPresenter elementType(std::shared_ptr<ElementTypeEditorActiveFormPresenter> form) {
    toolwerk::precondition(form != nullptr, "An active type editor form needs its form presenter.");
    return TypeEditorActiveFormPresenter(std::move(form));
  }
  static TypeEditorActiveFormPresenter relationshipType(std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> form) {
    toolwerk::precondition(form != nullptr, "An active type editor form needs its form presenter.");
    return TypeEditorActiveFormPresenter(std::move(form));
  }

  // Null for the other kind.
  std::shared_ptr<ElementTypeEditorActiveFormPresenter> elementTypeForm() const;
  std::shared_ptr<RelationshipTypeEditorActiveFormPresenter> relationshipTypeForm() const;

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  // The form's committed values and attributes, each wrapped in the case of the form's kind.
  reactive::Property<plexa_model::ObjectTypeValues> makeValuesProperty() const;
  reactive::Property<plexa_model::ObjectTypeAttributes> makeAttributesProperty() const;

  bool operator==(const TypeEditorActiveFormPresenter&) const = default;

 private:
  using Case = std::variant<std::shared_ptr<ElementTypeEditorActiveFormPresenter>,
                            std::shared_ptr<RelationshipTypeEditorActiveFormPresenter>>;
  explicit TypeEditorActiveFormPresenter(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace plexa_core
