#include "panewerk/document/SettingsWriter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "basewerk/UserStateFolder.h"
#include "logging/Logger.h"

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
  // Settings kept in memory go by a name among Qt's resources: no folder on the disk is theirs,
  // and no other process shares them.
  if (fileName_.startsWith(QLatin1Char(':'))) {
    // The thread's own: a QSettings object belongs to the thread that made it.
    QSettings settings(fileName_, format_);
    runRounds([this, &settings](const std::map<std::string, Write>& writes) {
      settings.sync();
      for (const auto& [key, write] : writes) write(settings);
      syncSettings(settings);
    });
    return;
  }
  const QFileInfo file(fileName_);
  QDir().mkpath(file.absolutePath());
  const int folder = ::open(QFile::encodeName(file.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int lock = folder >= 0 ? openOwnLock(folder, file.fileName()) : -1;
  std::uint64_t round = 0;
  // Set once another writer kept the lock past the wait: until it lets go, the next rounds (the
  // quit's last among them) do not wait for it again.
  bool heldTooLong = false;
  runRounds([&](const std::map<std::string, Write>& writes) {
    // Read, merged and written in one step under the writers' lock, so that no other writer of
    // the file, in this process or another, writes in between: Qt merges a file key by key, so a
    // list merged from what the file held before another process wrote it would drop that
    // process's entries.
    const bool waited = !heldTooLong;
    const bool locked = lock >= 0 && takeLock(lock, heldTooLong ? std::chrono::milliseconds(0) : lockWait_);
    heldTooLong = lock >= 0 && !locked;
    if (!locked && folder >= 0) {
      std::string keys;
      for (const auto& [key, write] : writes) keys += (keys.empty() ? "" : ", ") + key;
      const std::string why = lock < 0 ? "" : waited ? ", which another writer held too long" : ", which another writer still holds";
      logging::Logger("panewerk.settings")
          .error("The settings were written without the writers’ lock" + why + ": a change another Plexa made to " +
                   keys + " meanwhile may be lost.");
    }
    // Never through the file's own name: Qt's lock of it is waited for without end while a
    // live process holds it, a stopped one too.
    if (folder >= 0) {
      // A writer that did without the lock (this one, or another whose wait ended while this one
      // was stopped) may replace the file during the round: the round is done again over its
      // version, so that what it wrote stays, a few times, then written over it.
      constexpr int attempts = 4;
      for (int attempt = 1; attempt <= attempts; ++attempt)
        if (writeThroughOwnFile(folder, file.fileName(), ++round, writes, attempt == attempts) !=
            OwnFileWrite::changedMeanwhile)
          break;
    } else
      logging::Logger("panewerk.settings").error("The settings could not be written: their folder cannot be opened.");
    if (locked) ::flock(lock, LOCK_UN);
  });
  if (lock >= 0) ::close(lock);
  if (folder >= 0) ::close(folder);
}

int SettingsWriter::openOwnLock(int folder, const QString& fileName) {
  // A file of the user's alone: a lock anyone could open (the folder itself, where it lets others
  // in) is one anyone could hold, and every round of this writer would wait for them.
  const QByteArray name = QFile::encodeName(fileName) + ".plexa-lock";
  const int lock = ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) return -1;
  struct stat status {};
  if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      ((status.st_mode & 0077) != 0 && ::fchmod(lock, 0600) != 0)) {
    ::close(lock);
    return -1;
  }
  return lock;
}

bool SettingsWriter::takeLock(int lock, std::chrono::milliseconds wait) {
  // Waits for the other writer's round, but not for good: a holder stopped half way through its
  // round would keep this writer, and the process's end, waiting with it.
  const auto giveUpAt = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= giveUpAt) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void SettingsWriter::syncSettings(QSettings& settings) const {
  if (sync_)
    sync_(settings);
  else
    settings.sync();
}

namespace {

// What tells one version of the settings file from another: every writer replaces it (Qt's own
// save does too), or at least changes its size or time.
struct FileVersion {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modified = 0;

  static FileVersion of(const struct stat& status) {
    return {true, status.st_dev, status.st_ino, status.st_size,
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
  }
  bool operator==(const FileVersion&) const = default;
};

}  // namespace

SettingsWriter::FilePlace::~FilePlace() {
  if (folder >= 0) ::close(folder);
}

std::expected<SettingsWriter::FilePlace, std::string> SettingsWriter::placeOfFile(int settingsFolder,
                                                                                const QString& settingsFolderPath,
                                                                                const QString& fileName) {
  // A settings file kept elsewhere and linked to (as dotfile managers do) is written where it is,
  // as Qt's own save did: the new version is made beside it and put in its place, the link kept.
  // Only a link of the user's own, in a folder nobody else may put one in, is followed, to a file
  // of the user's own in such a folder: one another user planted could make this writer replace
  // any file of the user's.
  FilePlace place;
  place.folder = ::dup(settingsFolder);
  if (place.folder < 0) return std::unexpected(std::string(std::strerror(errno)));
  place.folderPath = settingsFolderPath;
  place.name = QFile::encodeName(fileName);
  // The settings folder is checked once a link is found in it: a plain file there is written as
  // ever, whatever the folder.
  bool folderChecked = false;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::fstatat(place.folder, place.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && links == 0) return place;
      if (errno == ENOENT) return std::unexpected(std::string("the file its link leads to is missing."));
      return std::unexpected(std::string(std::strerror(errno)));
    }
    if (!S_ISLNK(status.st_mode)) {
      if (links > 0 && (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid()))
        return std::unexpected(std::string("its link leads to a file that is not the user’s own."));
      return place;
    }
    const std::filesystem::path folderPath(QFile::encodeName(place.folderPath).toStdString());
    if (links == 8 || status.st_uid != ::geteuid() ||
        (!folderChecked && !basewerk::openFolderOnlyTheUserWrites(folderPath).has_value()))
      return std::unexpected(std::string("it is a link that is not the user’s own."));
    std::string to(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
    const ssize_t length = ::readlinkat(place.folder, place.name.constData(), to.data(), to.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= to.size())
      return std::unexpected(std::string("its link cannot be read."));
    to.resize(static_cast<std::size_t>(length));
    std::filesystem::path target(to);
    if (target.is_relative()) target = folderPath / target;
    std::error_code error;
    const std::filesystem::path leadsInto = std::filesystem::canonical(target.parent_path(), error);
    if (error || target.filename().empty()) return std::unexpected(std::string("its link leads to no folder."));
    std::expected<basewerk::OwnFolder, basewerk::OwnFolderRefusal> own = basewerk::openFolderOnlyTheUserWrites(leadsInto);
    if (!own) return std::unexpected(std::string("its link leads into a folder others may write in."));
    const int folder = ::dup(own->descriptor());
    if (folder < 0) return std::unexpected(std::string(std::strerror(errno)));
    ::close(place.folder);
    place.folder = folder;
    place.folderPath = QFile::decodeName(leadsInto.c_str());
    place.name = QByteArray::fromStdString(target.filename().string());
    folderChecked = true;
  }
}

SettingsWriter::OwnFileWrite SettingsWriter::writeThroughOwnFile(int settingsFolder, const QString& fileName,
                                                                 std::uint64_t round,
                                                                 const std::map<std::string, Write>& writes,
                                                                 bool evenIfChanged) {
  auto refuse = [](const std::string& why) {
    logging::Logger("panewerk.settings").error("The settings could not be written: " + why);
    return OwnFileWrite::failed;
  };
  std::expected<FilePlace, std::string> place =
      placeOfFile(settingsFolder, QFileInfo(fileName_).absolutePath(), fileName);
  if (!place) return refuse(place.error());
  const int folder = place->folder;
  const QByteArray& target = place->name;
  const QByteArray own = target + '.' + QByteArray::number(::getpid()) + '-' + QByteArray::number(round) + ".writing";
  auto fail = [&](const std::string& why) {
    ::unlinkat(folder, own.constData(), 0);
    return refuse(why);
  };
  // What the file holds now, written by other processes too, copied into a file of this round's
  // own: Qt syncs it under a lock of that file's name, which nobody else takes.
  const int from = ::openat(folder, target.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (from < 0 && errno != ENOENT) return fail(std::strerror(errno));
  struct stat status {};
  FileVersion copiedVersion;
  if (from >= 0 && ::fstat(from, &status) == 0) copiedVersion = FileVersion::of(status);
  // The file keeps its mode.
  const mode_t mode = copiedVersion.exists && S_ISREG(status.st_mode) ? status.st_mode & 0777 : 0600;
  const int to = ::openat(folder, own.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (to < 0) {
    const int error = errno;
    if (from >= 0) ::close(from);
    return fail(std::strerror(error));
  }
  bool copied = ::fchmod(to, mode) == 0;
  char buffer[16384];
  while (copied && from >= 0) {
    const ssize_t read = ::read(from, buffer, sizeof buffer);
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) {
      copied = read == 0;
      break;
    }
    for (ssize_t done = 0; copied && done < read;) {
      const ssize_t written = ::write(to, buffer + done, static_cast<std::size_t>(read - done));
      if (written < 0 && errno == EINTR) continue;
      copied = written > 0;
      if (copied) done += written;
    }
  }
  const int copyError = errno;
  if (from >= 0) ::close(from);
  if (::close(to) != 0 && copied) return fail(std::strerror(errno));
  if (!copied) return fail(std::strerror(copyError));
  bool synced = false;
  {
    QSettings settings(place->folderPath + QLatin1Char('/') + QFile::decodeName(own), format_);
    for (const auto& [key, write] : writes) write(settings);
    syncSettings(settings);
    synced = settings.status() == QSettings::NoError;
  }
  if (!synced) return fail("its new version could not be saved.");
  FileVersion now;
  if (::fstatat(folder, target.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0) now = FileVersion::of(status);
  if (now != copiedVersion) {
    if (!evenIfChanged) {
      ::unlinkat(folder, own.constData(), 0);
      return OwnFileWrite::changedMeanwhile;
    }
    logging::Logger("panewerk.settings")
        .error("The settings file kept changing while it was written: what another writer wrote meanwhile is lost.");
  }
  if (::renameat(folder, own.constData(), folder, target.constData()) != 0) return fail(std::strerror(errno));
  ::fsync(folder);
  return OwnFileWrite::written;
}

void SettingsWriter::runRounds(const std::function<void(const std::map<std::string, Write>&)>& round) {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !pending_.empty() || isEnding_; });
    // What was handed over before the end is written all the same.
    if (pending_.empty()) return;
    std::map<std::string, Write> writes = std::exchange(pending_, {});
    isWriting_ = true;
    lock.unlock();
    round(writes);
    writes.clear();
    lock.lock();
    isWriting_ = false;
    changed_.notify_all();
  }
}

}  // namespace panewerk
