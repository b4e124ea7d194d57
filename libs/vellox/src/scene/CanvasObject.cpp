#include "vellox/scene/CanvasObject.h"

#include <cstring>
#include <new>

namespace vellox {

CanvasObjectIdentifier::CanvasObjectIdentifier(Joining, std::string_view prefix, std::string_view rest)
    : text_(static_cast<Text*>(::operator new(sizeof(Text) + prefix.size() + rest.size()))) {
  char* characters = reinterpret_cast<char*>(text_ + 1);
  if (!prefix.empty()) std::memcpy(characters, prefix.data(), prefix.size());
  if (!rest.empty()) std::memcpy(characters + prefix.size(), rest.data(), rest.size());
  const std::size_t size = prefix.size() + rest.size();
  ::new (text_) Text{{1}, std::hash<std::string_view>{}(std::string_view(characters, size)), size};
}

void CanvasObjectIdentifier::destroy(Text* text) noexcept {
  text->~Text();
  ::operator delete(text);
}

std::size_t CanvasObjectIdentifier::emptyHash() noexcept {
  static const std::size_t hash = std::hash<std::string_view>{}(std::string_view());
  return hash;
}

std::string defaultTextForm(const CanvasObjectIdentifier& identifier, TextNesting nesting) {
  return DefaultTextForm::record("CanvasObjectIdentifier", nesting)
      .add("rawValue", std::string(identifier.rawValue()))
      .build();
}

}  // namespace vellox
