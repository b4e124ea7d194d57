#include "panewerk/document/SettingsWriter.h"

#include <utility>

namespace panewerk {

SettingsWriter::SettingsWriter(QString fileName, QSettings::Format format, Sync sync)
    : fileName_(std::move(fileName)), format_(format), sync_(std::move(sync)) {}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard lock(mutex_);
    isEnding_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SettingsWriter::write(const std::string& key, Write write) {
  {
    std::lock_guard lock(mutex_);
    pending_.insert_or_assign(key, std::move(write));
    // Made with the first write: a controller that writes nothing has no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void SettingsWriter::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_.empty() && !isWriting_; });
}

void SettingsWriter::run() {
  // The thread's own: a QSettings object belongs to the thread that made it. Of the same file,
  // it shares what Qt holds of it with the application's QSettings.
  QSettings settings(fileName_, format_);
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !pending_.empty() || isEnding_; });
    // What was handed over before the end is written all the same.
    if (pending_.empty()) return;
    std::map<std::string, Write> writes = std::exchange(pending_, {});
    isWriting_ = true;
    lock.unlock();
    for (auto& [key, write] : writes) write(settings);
    if (sync_)
      sync_(settings);
    else
      settings.sync();
    writes.clear();
    lock.lock();
    isWriting_ = false;
    changed_.notify_all();
  }
}

}  // namespace panewerk
