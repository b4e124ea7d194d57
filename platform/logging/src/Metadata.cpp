#include "logging/Metadata.h"

namespace logging {

std::string MetadataValue::description() const {
  if (isString()) return string();
  std::string text = "[";
  bool first = true;
  if (isList()) {
    for (const MetadataValue& element : list()) {
      if (!first) text += ", ";
      first = false;
      text += element.description();
    }
  } else {
    for (const auto& [key, value] : map()) {
      if (!first) text += ", ";
      first = false;
      text += key;
      text += ": ";
      text += value.description();
    }
  }
  text += "]";
  return text;
}

std::string renderMetadata(const Metadata& metadata) {
  std::string text;
  for (const auto& [key, value] : metadata) {
    if (!text.empty()) text += ", ";
    text += key;
    text += "=";
    text += value.description();
  }
  return text;
}

}  // namespace logging
