#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <QSettings>
#include <QString>
#include <QVariant>

namespace panewerk {

// Writes keys of a settings file on a thread of its own, so that the syncs of the file (its lock
// and its new version, each forced to disk) never hold up the main thread. The main thread hands
// over, per key, how the key is written; the thread applies to its own QSettings of the file
// whatever was handed over by then, the latest per key, and syncs once: many writes asked for
// during one sync make one more. It starts at once, so that nothing waits for a later write to
// reach the disk.
//
// Qt serialises every QSettings of a process while one of them syncs: whoever hands keys over
// keeps its own copy of their values and reads them from there, never from QSettings. Plain
// values handed over with `setValue` are kept so by the writer (`value`).
//
// Each round of writes begins by reading the file anew, so that a write that merges what is there
// (a list another process of the user changed) merges what is there now. It copies the file into
// one of the round's own beside it, writes and syncs that one, and puts it in the file's place
// (rename): never through the file's own name, whose Qt lock a live holder, or a stopped one,
// keeps for as long as it likes. The round holds the writers' lock, a file only the user may
// open ("<file>.plexa-lock", 0600, never through a link), from that read until the rename, so that
// no other writer of the file, in this process or another, writes in between. A lock that another
// holder keeps past `lockWait` (a process stopped half way through its round) is done without,
// and said in the log, so that the writer, and the main thread's `finish` at the end, never wait
// for it for good (nor again, round after round, until that holder lets go); a round whose file was replaced meanwhile is done again over the new version.
class SettingsWriter {
 public:
  // Applied on the writer's thread: the values it writes are its own copies.
  using Write = std::function<void(QSettings&)>;
  using Sync = std::function<void(QSettings&)>;

  // `fileName` and `format`: those of the settings file. `sync` forces what was written to disk
  // (QSettings::sync when empty).
  SettingsWriter(QString fileName, QSettings::Format format, Sync sync = {},
                 std::chrono::milliseconds lockWait = std::chrono::seconds(30));
  // Writes and syncs everything handed over before it returns.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Main thread: replaces any write of `key` not yet begun.
  void write(const std::string& key, Write write);
  // Main thread: applied after any write of `key` not yet begun, rather than in its place: for
  // writes that each change what the file holds (an entry put first in a list).
  void writeAfter(const std::string& key, Write write);
  // Main thread: the value of `key` (a key of its own, no group), written; `value` answers it from
  // now on.
  void setValue(const QString& key, QVariant value);
  // Main thread: what this process last gave `key` through `setValue`, or else what `unwritten`
  // (the main thread's QSettings of the file, never written) holds.
  QVariant value(const QString& key, const QSettings& unwritten) const;
  // Blocks until everything handed over is on disk.
  void finish();
  // Whether everything handed over is on disk already.
  bool isIdle();

 private:
  void handOver(const std::string& key, Write write, bool afterPending);
  void run();
  // Runs `round` on the writer's thread with each batch of writes handed over, until the end.
  void runRounds(const std::function<void(const std::map<std::string, Write>&)>& round);
  // The writers' lock of `fileName` in `folder`, opened; -1 where it cannot be one only the user
  // may open.
  static int openOwnLock(int folder, const QString& fileName);
  // Whether the lock was taken: false when another holds it past `wait`.
  static bool takeLock(int lock, std::chrono::milliseconds wait);
  void syncSettings(QSettings& settings) const;
  // Where the file's new versions are put: the settings folder, or, where the file there is a link
  // of the user's own, the folder of the file it leads to.
  struct FilePlace {
    int folder = -1;
    QString folderPath;
    QByteArray name;
    FilePlace() = default;
    FilePlace(FilePlace&& other) noexcept
        : folder(std::exchange(other.folder, -1)), folderPath(std::move(other.folderPath)), name(std::move(other.name)) {}
    FilePlace& operator=(FilePlace&&) = delete;
    ~FilePlace();
  };
  // Why not, where the file is a link another user could have put there or that leads to a file or
  // folder not the user's own.
  static std::expected<FilePlace, std::string> placeOfFile(int settingsFolder, const QString& settingsFolderPath,
                                                           const QString& fileName);
  enum class OwnFileWrite { written, changedMeanwhile, failed };
  // The file's version now, with `writes` applied, through a file of the round's own put in its
  // place; `changedMeanwhile` (nothing written) when another writer replaced it during the round,
  // unless `evenIfChanged`.
  OwnFileWrite writeThroughOwnFile(int settingsFolder, const QString& fileName, std::uint64_t round,
                                   const std::map<std::string, Write>& writes, bool evenIfChanged);

  const QString fileName_;
  const QSettings::Format format_;
  const Sync sync_;
  const std::chrono::milliseconds lockWait_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Write> pending_;
  // Main thread's: what `setValue` gave each key.
  std::map<QString, QVariant> values_;
  bool isWriting_ = false;
  bool isEnding_ = false;
  std::thread worker_;
};

}  // namespace panewerk
