#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace plexa_app_test {

// Sets (or, with no value, unsets) an environment variable for one scope and restores it after.
class EnvironmentVariableScope {
 public:
  EnvironmentVariableScope(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* current = std::getenv(name)) previous_ = current;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvironmentVariableScope() {
    if (previous_)
      setenv(name_.c_str(), previous_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  EnvironmentVariableScope(const EnvironmentVariableScope&) = delete;
  EnvironmentVariableScope& operator=(const EnvironmentVariableScope&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// A time zone for one scope; local times are read again on entry and on exit.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    if (const char* current = std::getenv("TZ")) previous_ = current;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZoneScope(const TimeZoneScope&) = delete;
  TimeZoneScope& operator=(const TimeZoneScope&) = delete;

 private:
  std::optional<std::string> previous_;
};

// A fresh folder, removed with everything in it when the scope ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plexa-app-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace plexa_app_test
