#include "panewerk/document/SettingsWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

#include <QDir>
#include <QFileInfo>

namespace panewerk {

SettingsWriter::SettingsWriter(QString fileName, QSettings::Format format, Sync sync,
                               std::chrono::milliseconds lockWait)
    : fileName_(std::move(fileName)), format_(format), sync_(std::move(sync)), lockWait_(lockWait) {}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard lock(mutex_);
    isEnding_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SettingsWriter::write(const std::string& key, Write write) { handOver(key, std::move(write), false); }

void SettingsWriter::writeAfter(const std::string& key, Write write) { handOver(key, std::move(write), true); }

void SettingsWriter::handOver(const std::string& key, Write write, bool afterPending) {
  {
    std::lock_guard lock(mutex_);
    auto found = pending_.find(key);
    if (found == pending_.end())
      pending_.emplace(key, std::move(write));
    else if (!afterPending)
      found->second = std::move(write);
    else
      found->second = [before = std::move(found->second), after = std::move(write)](QSettings& settings) {
        before(settings);
        after(settings);
      };
    // Made with the first write: a controller that writes nothing has no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
  }
  changed_.notify_all();
}

void SettingsWriter::setValue(const QString& key, QVariant value) {
  values_.insert_or_assign(key, value);
  write("value:" + key.toStdString(),
        [key, value = std::move(value)](QSettings& settings) { settings.setValue(key, value); });
}

QVariant SettingsWriter::value(const QString& key, const QSettings& unwritten) const {
  if (auto found = values_.find(key); found != values_.end()) return found->second;
  return unwritten.value(key);
}

bool SettingsWriter::isIdle() {
  std::lock_guard lock(mutex_);
  return pending_.empty() && !isWriting_;
}

void SettingsWriter::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return pending_.empty() && !isWriting_; });
}

void SettingsWriter::run() {
  // Qt keeps one state for each settings file path in a process, and every QSettings object of
  // that path waits, reads included, while one of them syncs: the main thread's would wait for
  // this thread's syncs to reach the disk. So the writer names the file through a descriptor of
  // its folder, which Qt takes for another file; the two meet in the file itself, merged key by
  // key as the settings of two processes are. Where the folder cannot be held, the file's own
  // name serves as before.
  const QFileInfo file(fileName_);
  // Settings kept in memory go by a name among Qt's resources: no folder on the disk is theirs.
  const bool onDisk = !fileName_.startsWith(QLatin1Char(':'));
  if (onDisk) QDir().mkpath(file.absolutePath());
  const int folder =
      onDisk ? ::open(QFile::encodeName(file.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  const QString throughFolder = QStringLiteral("/proc/self/fd/%1").arg(folder);
  const bool held = folder >= 0 && QFileInfo(throughFolder).isDir();
  // The thread's own: a QSettings object belongs to the thread that made it.
  std::optional<QSettings> settings;
  settings.emplace(held ? throughFolder + QLatin1Char('/') + file.fileName() : fileName_, format_);
  run(*settings, held ? folder : -1);
  // Its last writes are synced before the folder goes.
  settings.reset();
  if (folder >= 0) ::close(folder);
}

bool SettingsWriter::takeFolderLock(int folder) const {
  // Waits for the other writer's round, but not for good: a holder stopped half way through its
  // round would keep this writer, and the process's end, waiting with it. A lock the file system
  // does not keep is done without.
  const auto giveUpAt = std::chrono::steady_clock::now() + lockWait_;
  for (;;) {
    if (::flock(folder, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SettingsWriter::run(QSettings& settings, int lockedFolder) {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !pending_.empty() || isEnding_; });
    // What was handed over before the end is written all the same.
    if (pending_.empty()) return;
    std::map<std::string, Write> writes = std::exchange(pending_, {});
    isWriting_ = true;
    lock.unlock();
    // Read, merged and written in one step under the lock of the file's folder, which every
    // writer of the file takes: Qt merges a file key by key, so a list merged from what the file
    // held before another process wrote it would drop that process's entries. (Qt's own lock is
    // taken inside its sync and cannot be held around it.)
    const bool locked = lockedFolder >= 0 && takeFolderLock(lockedFolder);
    // What the file holds now, written by other processes too: a read alone once the last
    // round's sync went through.
    settings.sync();
    for (auto& [key, write] : writes) write(settings);
    if (sync_)
      sync_(settings);
    else
      settings.sync();
    if (locked) ::flock(lockedFolder, LOCK_UN);
    writes.clear();
    lock.lock();
    isWriting_ = false;
    changed_.notify_all();
  }
}

}  // namespace panewerk
