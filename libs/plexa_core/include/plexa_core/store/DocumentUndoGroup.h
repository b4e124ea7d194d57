#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/RelationshipType.h"
#include "store/UndoState.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

namespace undo_group_cases {
struct ElementInsertion {
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier;
  bool operator==(const ElementInsertion&) const = default;
};
struct RelationshipInsertion {
  toolwerk::IdentifierOf<plexa_model::Relationship> relationshipIdentifier;
  bool operator==(const RelationshipInsertion&) const = default;
};
struct ElementSetType {
  std::string token;
  bool operator==(const ElementSetType&) const = default;
};
struct RelationshipSetType {
  std::string token;
  bool operator==(const RelationshipSetType&) const = default;
};
}  // namespace undo_group_cases

// A run of undo steps that undo and redo treat as one: the insertion of an object with the steps
// that complete it, or one set-type session (its token is drawn by the palette presenter).
class DocumentUndoGroup
    : public plexa_model::TaggedUnion<undo_group_cases::ElementInsertion, undo_group_cases::RelationshipInsertion,
                                      undo_group_cases::ElementSetType, undo_group_cases::RelationshipSetType> {
 public:
  using ElementInsertion = undo_group_cases::ElementInsertion;
  using RelationshipInsertion = undo_group_cases::RelationshipInsertion;
  using ElementSetType = undo_group_cases::ElementSetType;
  using RelationshipSetType = undo_group_cases::RelationshipSetType;

  static DocumentUndoGroup elementInsertion(toolwerk::IdentifierOf<plexa_model::Element> identifier) {
    return DocumentUndoGroup(ElementInsertion{std::move(identifier)});
  }
  static DocumentUndoGroup relationshipInsertion(toolwerk::IdentifierOf<plexa_model::Relationship> identifier) {
    return DocumentUndoGroup(RelationshipInsertion{std::move(identifier)});
  }
  static DocumentUndoGroup elementSetType(std::string token) { return DocumentUndoGroup(ElementSetType{std::move(token)}); }
  static DocumentUndoGroup relationshipSetType(std::string token) {
    return DocumentUndoGroup(RelationshipSetType{std::move(token)});
  }

  bool operator==(const DocumentUndoGroup& other) const { return sameCaseAndPayload(other); }

 private:
  using TaggedUnion::TaggedUnion;
};

using DocumentUndoGroupLink = store::UndoGroupLink<DocumentUndoGroup>;

// The objects a type kind types.
template <class T>
struct TypedObjectOf;
template <>
struct TypedObjectOf<plexa_model::ElementType> {
  using type = plexa_model::Element;
};
template <>
struct TypedObjectOf<plexa_model::RelationshipType> {
  using type = plexa_model::Relationship;
};

namespace undo_group_specification_cases {
template <class T>
struct ObjectInsertion {
  toolwerk::IdentifierOf<typename TypedObjectOf<T>::type> objectIdentifier;
  bool operator==(const ObjectInsertion&) const = default;
};
struct ObjectSetType {
  std::string token;
  bool operator==(const ObjectSetType&) const = default;
};
struct TypeCreation {
  std::string token;
  bool operator==(const TypeCreation&) const = default;
};
struct TypeEdit {
  std::string token;
  bool operator==(const TypeEdit&) const = default;
};
struct None {
  bool operator==(const None&) const = default;
};
}  // namespace undo_group_specification_cases

// How a type creation joins other steps: the insertion of the object it was created for, a
// set-type session, or none.
template <class T>
class ObjectTypeCreateActionUndoGroupSpecification
    : public plexa_model::TaggedUnion<undo_group_specification_cases::ObjectInsertion<T>,
                                      undo_group_specification_cases::ObjectSetType,
                                      undo_group_specification_cases::None> {
  using Base = plexa_model::TaggedUnion<undo_group_specification_cases::ObjectInsertion<T>,
                                        undo_group_specification_cases::ObjectSetType,
                                        undo_group_specification_cases::None>;

 public:
  using ObjectInsertion = undo_group_specification_cases::ObjectInsertion<T>;
  using ObjectSetType = undo_group_specification_cases::ObjectSetType;
  using None = undo_group_specification_cases::None;

  static ObjectTypeCreateActionUndoGroupSpecification objectInsertion(
      toolwerk::IdentifierOf<typename TypedObjectOf<T>::type> identifier) {
    return ObjectTypeCreateActionUndoGroupSpecification(ObjectInsertion{std::move(identifier)});
  }
  static ObjectTypeCreateActionUndoGroupSpecification objectSetType(std::string token) {
    return ObjectTypeCreateActionUndoGroupSpecification(ObjectSetType{std::move(token)});
  }
  static ObjectTypeCreateActionUndoGroupSpecification none() { return ObjectTypeCreateActionUndoGroupSpecification(None{}); }

  bool operator==(const ObjectTypeCreateActionUndoGroupSpecification& other) const {
    return this->sameCaseAndPayload(other);
  }

 private:
  using Base::Base;
};

template <class T>
class ObjectTypeChangeActionUndoGroupSpecification
    : public plexa_model::TaggedUnion<undo_group_specification_cases::ObjectSetType,
                                      undo_group_specification_cases::None> {
  using Base = plexa_model::TaggedUnion<undo_group_specification_cases::ObjectSetType,
                                        undo_group_specification_cases::None>;

 public:
  using ObjectSetType = undo_group_specification_cases::ObjectSetType;
  using None = undo_group_specification_cases::None;

  static ObjectTypeChangeActionUndoGroupSpecification objectSetType(std::string token) {
    return ObjectTypeChangeActionUndoGroupSpecification(ObjectSetType{std::move(token)});
  }
  static ObjectTypeChangeActionUndoGroupSpecification none() { return ObjectTypeChangeActionUndoGroupSpecification(None{}); }

  bool operator==(const ObjectTypeChangeActionUndoGroupSpecification& other) const {
    return this->sameCaseAndPayload(other);
  }

 private:
  using Base::Base;
};

template <class T>
class ObjectSetTypeActionUndoGroupSpecification
    : public plexa_model::TaggedUnion<undo_group_specification_cases::TypeCreation,
                                      undo_group_specification_cases::TypeEdit, undo_group_specification_cases::None> {
  using Base = plexa_model::TaggedUnion<undo_group_specification_cases::TypeCreation,
                                        undo_group_specification_cases::TypeEdit, undo_group_specification_cases::None>;

 public:
  using TypeCreation = undo_group_specification_cases::TypeCreation;
  using TypeEdit = undo_group_specification_cases::TypeEdit;
  using None = undo_group_specification_cases::None;

  static ObjectSetTypeActionUndoGroupSpecification typeCreation(std::string token) {
    return ObjectSetTypeActionUndoGroupSpecification(TypeCreation{std::move(token)});
  }
  static ObjectSetTypeActionUndoGroupSpecification typeEdit(std::string token) {
    return ObjectSetTypeActionUndoGroupSpecification(TypeEdit{std::move(token)});
  }
  static ObjectSetTypeActionUndoGroupSpecification none() { return ObjectSetTypeActionUndoGroupSpecification(None{}); }

  bool operator==(const ObjectSetTypeActionUndoGroupSpecification& other) const {
    return this->sameCaseAndPayload(other);
  }

 private:
  using Base::Base;
};

}  // namespace plexa_core
