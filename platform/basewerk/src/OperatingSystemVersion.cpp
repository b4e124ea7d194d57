#include "basewerk/OperatingSystemVersion.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

namespace basewerk {

namespace {

std::string_view unquotedOsReleaseValue(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

// Leading digits of each dot-separated part; parsing stops at the first part without any.
void parseVersionNumbers(std::string_view text, OperatingSystemVersion& version) {
  std::int64_t* parts[] = {&version.major, &version.minor, &version.patch};
  for (std::int64_t* part : parts) {
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return;
    *part = value;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (text.empty() || text.front() != '.') return;
    text.remove_prefix(1);
  }
}

// Calls `entry` with each key and unquoted value of os-release contents.
template <class Entry>
void forEachOsReleaseEntry(std::string_view contents, Entry&& entry) {
  while (!contents.empty()) {
    std::size_t newline = contents.find('\n');
    std::string_view line = contents.substr(0, newline);
    contents.remove_prefix(newline == std::string_view::npos ? contents.size() : newline + 1);
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    entry(line.substr(0, equals), unquotedOsReleaseValue(line.substr(equals + 1)));
  }
}

std::optional<std::string> readOsRelease() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    if (!file) continue;
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
  }
  return std::nullopt;
}

}  // namespace

OperatingSystemVersion OperatingSystemVersion::fromOsRelease(std::string_view contents) {
  OperatingSystemVersion version;
  forEachOsReleaseEntry(contents, [&](std::string_view key, std::string_view value) {
    if (key == "NAME") version.name = std::string(value);
    if (key == "VERSION_ID") parseVersionNumbers(value, version);
  });
  return version;
}

OperatingSystemVersion OperatingSystemVersion::current() {
  if (auto contents = readOsRelease()) return fromOsRelease(*contents);
  return OperatingSystemVersion{"Linux", 0, 0, 0};
}

std::string OperatingSystemVersion::prettyNameFromOsRelease(std::string_view contents) {
  std::string prettyName;
  forEachOsReleaseEntry(contents, [&](std::string_view key, std::string_view value) {
    if (key == "PRETTY_NAME") prettyName = std::string(value);
  });
  return prettyName.empty() ? fromOsRelease(contents).description() : prettyName;
}

std::string OperatingSystemVersion::currentPrettyName() {
  if (auto contents = readOsRelease()) return prettyNameFromOsRelease(*contents);
  return current().description();
}

std::string OperatingSystemVersion::description() const {
  std::string numbers = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  return name.empty() ? numbers : name + " " + numbers;
}

}  // namespace basewerk
