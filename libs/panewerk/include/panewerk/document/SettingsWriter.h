#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <QSettings>
#include <QString>

namespace panewerk {

// Writes keys of a settings file on a thread of its own, so that the syncs of the file (its lock
// and its new version, each forced to disk) never hold up the main thread. The main thread hands
// over, per key, how the key is written; the thread applies to its own QSettings of the file
// whatever was handed over by then, the latest per key, and syncs once: many writes asked for
// during one sync make one more. It starts at once, so that nothing waits for a later write to
// reach the disk.
//
// Qt serialises every QSettings of a process while one of them syncs: whoever hands keys over
// keeps its own copy of their values and reads them from there, never from QSettings.
class SettingsWriter {
 public:
  // Applied on the writer's thread: the values it writes are its own copies.
  using Write = std::function<void(QSettings&)>;
  using Sync = std::function<void(QSettings&)>;

  // `fileName` and `format`: those of the settings file. `sync` forces what was written to disk
  // (QSettings::sync when empty).
  SettingsWriter(QString fileName, QSettings::Format format, Sync sync = {});
  // Writes and syncs everything handed over before it returns.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Main thread: replaces any write of `key` not yet begun.
  void write(const std::string& key, Write write);
  // Blocks until everything handed over is on disk.
  void finish();

 private:
  void run();
  void run(QSettings& settings);

  const QString fileName_;
  const QSettings::Format format_;
  const Sync sync_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Write> pending_;
  bool isWriting_ = false;
  bool isEnding_ = false;
  std::thread worker_;
};

}  // namespace panewerk
