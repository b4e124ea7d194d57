#include "toolwerk/DebugDescription.h"

#include <cmath>

#include "toolwerk/FatalError.h"

namespace toolwerk {

namespace {

template <class F>
std::string formatShortest(F value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

void appendTree(const TreeDescriptionNode& node, const std::string& prefix, std::string& out) {
  out += node.value;
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    bool last = i + 1 == node.children.size();
    out += '\n';
    out += prefix;
    out += last ? "└ " : "├ ";
    appendTree(node.children[i], prefix + (last ? "  " : "│ "), out);
  }
}

}  // namespace

std::string formatFloatingPoint(double value) { return formatShortest(value); }
std::string formatFloatingPoint(float value) { return formatShortest(value); }

std::string quotedDebugText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string DebugDescriptionBuilder::build() const {
  if (labelComponents_.empty() && bodyComponents_.empty()) return "()";
  std::string text;
  for (std::size_t i = 0; i < labelComponents_.size(); ++i) {
    if (!labelComponents_[i]) fatalError("Cannot create enum case representation", "Toolwerk/DebugDescriptionLabelComponent", 25);
    if (i > 0) text += '.';
    text += *labelComponents_[i];
  }
  if (!bodyComponents_.empty()) {
    text += '(';
    for (std::size_t i = 0; i < bodyComponents_.size(); ++i) {
      if (i > 0) text += ", ";
      text += bodyComponents_[i];
    }
    text += ')';
  }
  return text;
}

std::string TreeDescriptionNode::treeDescription() const {
  std::string out;
  appendTree(*this, "", out);
  return out;
}

}  // namespace toolwerk
