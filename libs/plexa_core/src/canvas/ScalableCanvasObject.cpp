#include "plexa_core/canvas/ScalableCanvasObject.h"

#include <cstddef>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace plexa_core::canvas_content {

namespace {

// Where the scalable part of an object lies, counted from its canvas object part; none for an
// object that is not scalable. It depends on the object's type alone, so the cross cast (a walk
// through the type's bases) is made once per type and remembered: a zoom over a large scene then
// costs a type comparison per object. A document holds a handful of canvas object types.
std::optional<std::ptrdiff_t> scalablePartOffsetOfCanvasObject(const vellox::CanvasObject& object) {
  struct KnownType {
    const std::type_info* type;
    std::optional<std::ptrdiff_t> offset;
  };
  thread_local std::vector<KnownType> knownTypes;
  const std::type_info& type = typeid(object);
  for (const KnownType& known : knownTypes)
    if (known.type == &type || *known.type == type) return known.offset;
  std::optional<std::ptrdiff_t> offset;
  if (const auto* scalable = dynamic_cast<const ScalableCanvasObject*>(&object))
    offset = reinterpret_cast<const std::byte*>(scalable) - reinterpret_cast<const std::byte*>(&object);
  knownTypes.push_back(KnownType{&type, offset});
  return offset;
}

template <class Scalable, class Object>
Scalable* scalablePartAtOffset(Object* object, std::ptrdiff_t offset) {
  using Byte = std::conditional_t<std::is_const_v<Object>, const std::byte, std::byte>;
  return reinterpret_cast<Scalable*>(reinterpret_cast<Byte*>(object) + offset);
}

}  // namespace

void setScaleContext(vellox::CanvasContent& content, const CanvasScaleContext& scaleContext,
                     const vellox::CanvasChangeToken& changeToken) {
  // A zoom touches every object: they are changed where they are stored, and an object no copy
  // of the content shares is rescaled in place instead of copied. Every object gets the same
  // shared context.
  const SharedCanvasScaleContext shared(scaleContext);
  content.changeEveryObject(changeToken, [&](vellox::AnyCanvasObject& object) {
    const std::optional<std::ptrdiff_t> offset = scalablePartOffsetOfCanvasObject(object.get());
    if (!offset) return;
    if (vellox::CanvasObject* unshared = object.getIfUnshared()) {
      scalablePartAtOffset<ScalableCanvasObject>(unshared, *offset)->setScaleContext(shared);
    } else {
      object = scalablePartAtOffset<const ScalableCanvasObject>(&object.get(), *offset)->withScaleContext(shared);
    }
  });
}

}  // namespace plexa_core::canvas_content
