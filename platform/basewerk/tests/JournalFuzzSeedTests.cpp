#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "basewerk/ContentHash.h"
#include "basewerk/FileWriting.h"
#include "basewerk/InPlaceWriteJournal.h"
#include "journal/JournalRecoveryCheck.h"

namespace plexa_test_paths {
extern const char* const journalFuzzSeedsFolder;
}  // namespace plexa_test_paths

namespace basewerk_journal_fuzz_seed_test {

using basewerk::InterruptedWriteState;
using Bytes = std::vector<std::uint8_t>;
using Outcome = basewerk::InterruptedWriteRecovery::Outcome;

Bytes readSeedFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeSeedFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes textBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes repeatedLines(const std::string& line, int count) {
  std::string text;
  for (int index = 0; index < count; ++index) text += std::to_string(index) + " " + line + "\n";
  return textBytes(text);
}

// Where the writer dies: the calls of the write into a file itself, each killing the process at
// its step.
enum class Step { journalNamed, fileCut, halfTheNewBytesWritten, newBytesWrittenNotSynced, journalAboutToGo };

struct KilledWrite {
  const char* seed;
  Step step;
  std::string name;
  Bytes oldBytes;
  Bytes newBytes;
  InterruptedWriteState left;
  Outcome putRight;
};

std::vector<KilledWrite> killedWrites() {
  Bytes binary;
  for (int index = 0; index < 700; ++index) binary.push_back(static_cast<std::uint8_t>(index * 37));
  return {
      {"journal-named.journal", Step::journalNamed, "doc.plexa", textBytes("the saved version\n"),
       textBytes("a new version, longer than the saved one\n"), InterruptedWriteState::fileHoldsOldBytes,
       Outcome::keptOldBytes},
      {"file-cut.journal", Step::fileCut, "plan with spaces.plexa", repeatedLines("line of the saved version", 100),
       textBytes("short\n"), InterruptedWriteState::fileCut, Outcome::rolledBack},
      {"half-written.journal", Step::halfTheNewBytesWritten, "doc.plexa", textBytes("saved\n"),
       repeatedLines("line of the new version", 130), InterruptedWriteState::fileCut, Outcome::rolledBack},
      {"written-not-synced.journal", Step::newBytesWrittenNotSynced, "empty before.plexa", Bytes(),
       textBytes("written into an empty file\n"), InterruptedWriteState::fileHoldsNewBytes, Outcome::keptNewBytes},
      {"about-to-go.journal", Step::journalAboutToGo, "doc.plexa", binary, Bytes(binary.rbegin(), binary.rend()),
       InterruptedWriteState::fileHoldsNewBytes, Outcome::keptNewBytes},
  };
}

std::uint64_t numberAt(const Bytes& bytes, std::size_t offset) {
  std::uint64_t number = 0;
  for (std::size_t index = 8; index-- > 0;) number = (number << 8) | bytes[offset + index];
  return number;
}

void appendNumber(Bytes& bytes, std::uint64_t number) {
  for (int index = 0; index < 8; ++index) bytes.push_back(static_cast<std::uint8_t>(number >> (8 * index)));
}

// A journal of today's format as the format before it held it: its mark, the device and inode
// of the file, the sizes of the path, the old and the new bytes, and a hash of those and of all
// that follows; then the same path and bytes.
Bytes inThePreviousFormat(const Bytes& journal, const struct stat& file) {
  const std::string mark = "plexa-journal-2\n";
  Bytes bytes(mark.begin(), mark.end());
  const std::uint64_t numbers[] = {static_cast<std::uint64_t>(file.st_dev), file.st_ino, numberAt(journal, 48),
                                   numberAt(journal, 56), numberAt(journal, 64)};
  basewerk::ContentHash hash;
  for (std::uint64_t number : numbers) {
    appendNumber(bytes, number);
    hash.addNumber(number);
  }
  const std::span<const std::uint8_t> payload = std::span(journal).subspan(80);
  hash.add(payload);
  appendNumber(bytes, hash.value());
  bytes.insert(bytes.end(), payload.begin(), payload.end());
  return bytes;
}

// The journal with a record after its new bytes of where the copy of its old bytes goes.
Bytes withACopyRecorded(const Bytes& journal, const std::string& copy) {
  const std::string mark = "plexa-copy-1\n";
  Bytes bytes = journal;
  bytes.insert(bytes.end(), mark.begin(), mark.end());
  appendNumber(bytes, copy.size());
  bytes.insert(bytes.end(), copy.begin(), copy.end());
  basewerk::ContentHash hash;
  hash.addNumber(copy.size());
  hash.add(textBytes(copy));
  appendNumber(bytes, hash.value());
  return bytes;
}

std::filesystem::path madeSeedFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "basewerk-journal-seeds-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

bool isDescriptorOf(int descriptor, const struct stat& file) {
  struct stat status {};
  return ::fstat(descriptor, &status) == 0 && status.st_dev == file.st_dev && status.st_ino == file.st_ino;
}

// The calls of a write that kill the process at `step`, as a power cut or kill -9 would stop it.
basewerk::FileWriteCalls callsKilledAt(Step step, const struct stat& file, const struct stat& journals) {
  basewerk::FileWriteCalls calls = basewerk::FileWriteCalls::system();
  const basewerk::FileWriteCalls real = basewerk::FileWriteCalls::system();
  auto die = [] { ::kill(::getpid(), SIGKILL); };
  calls.sync = [=](int descriptor) {
    if ((step == Step::journalNamed && isDescriptorOf(descriptor, journals)) ||
        (step == Step::newBytesWrittenNotSynced && isDescriptorOf(descriptor, file)))
      die();
    return real.sync(descriptor);
  };
  calls.truncate = [=](int descriptor, off_t size) {
    const int result = real.truncate(descriptor, size);
    if (step == Step::fileCut && isDescriptorOf(descriptor, file)) die();
    return result;
  };
  calls.write = [=](int descriptor, const void* bytes, std::size_t size) -> ssize_t {
    if (step != Step::halfTheNewBytesWritten || !isDescriptorOf(descriptor, file))
      return real.write(descriptor, bytes, size);
    (void)real.write(descriptor, bytes, size / 2);
    die();
    return -1;
  };
  calls.remove = [=](int folder, const char* name) {
    if (step == Step::journalAboutToGo && std::string(name).ends_with(".journal")) die();
    return real.remove(folder, name);
  };
  return calls;
}

// A writer killed at each step of a write into a file with a second name leaves a journal that
// tells what the file holds and puts it right through either name. Those journals are the fuzz
// target's seeds, with damaged ones made from them: run with PLEXA_WRITE_FUZZ_SEEDS=<folder> to
// write them there (fuzz/journal/seeds).
TEST(JournalFuzzSeeds, AWriterKilledAtEachStepLeavesAJournalThatPutsTheFileRight) {
  const char* seedsFolder = std::getenv("PLEXA_WRITE_FUZZ_SEEDS");
  std::optional<Bytes> genuine;
  struct stat genuineFile {};
  for (const KilledWrite& write : killedWrites()) {
    SCOPED_TRACE(write.seed);
    const std::filesystem::path folder = madeSeedFolder();
    ASSERT_FALSE(folder.empty());
    const std::filesystem::path files = folder / "files";
    const std::filesystem::path journals = folder / "journals";
    std::filesystem::create_directories(files);
    ASSERT_EQ(::mkdir(journals.c_str(), 0700), 0);
    const std::filesystem::path file = files / write.name;
    writeSeedFile(file, write.oldBytes);
    std::filesystem::create_hard_link(file, files / "second name.plexa");
    struct stat fileStatus {
    }, journalsStatus{};
    ASSERT_EQ(::stat(file.c_str(), &fileStatus), 0);
    ASSERT_EQ(::stat(journals.c_str(), &journalsStatus), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      basewerk::FileWriteOptions options;
      options.journalFolder = journals;
      options.calls = callsKilledAt(write.step, fileStatus, journalsStatus);
      (void)basewerk::writeFileAtomically(file, write.newBytes, options);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write went past its step";

    const std::optional<basewerk::InterruptedWrite> found =
        basewerk::findInterruptedWrite(files / "second name.plexa", journals);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->state, write.left);
    EXPECT_EQ(found->savedThrough, file);
    const Bytes journal = readSeedFile(found->journal);
    if (seedsFolder) writeSeedFile(std::filesystem::path(seedsFolder) / write.seed, journal);
    if (write.step == Step::halfTheNewBytesWritten) {
      genuine = journal;
      genuineFile = fileStatus;
    }

    basewerk::FileWriteOptions options;
    options.journalFolder = journals;
    const std::optional<basewerk::InterruptedWriteRecovery> recovery =
        basewerk::recoverInterruptedWrite(files / "second name.plexa", options);
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->outcome, write.putRight);
    const Bytes expected = write.putRight == Outcome::keptNewBytes ? write.newBytes : write.oldBytes;
    EXPECT_EQ(readSeedFile(file), expected);
    EXPECT_EQ(readSeedFile(files / "second name.plexa"), expected);
    EXPECT_FALSE(basewerk::findInterruptedWrite(file, journals));
    std::filesystem::remove_all(folder);
  }

  ASSERT_TRUE(genuine);
  if (seedsFolder) {
    // A byte of the new bytes changed: only the checksum tells, and the check makes it right
    // again when it gives the journal its file's identity. Damaged beyond that: cut inside the old
    // bytes, a journal of the format before this one, sizes that do not add up.
    const std::filesystem::path seeds = seedsFolder;
    Bytes changedByte = *genuine;
    changedByte[changedByte.size() - 3] ^= 0x20;
    writeSeedFile(seeds / "changed-byte.journal", changedByte);
    writeSeedFile(seeds / "damaged-cut-short.journal", Bytes(genuine->begin(), genuine->begin() + 80));
    Bytes earlierFormat = *genuine;
    earlierFormat[14] = '1';
    writeSeedFile(seeds / "damaged-earlier-format.journal", earlierFormat);
    Bytes wrongSize = *genuine;
    ++wrongSize[56];
    writeSeedFile(seeds / "damaged-old-size.journal", wrongSize);
    // Whole: one the previous format's writer left, and one that records its copy's path.
    writeSeedFile(seeds / "previous-format.journal", inThePreviousFormat(*genuine, genuineFile));
    writeSeedFile(seeds / "copy-recorded.journal", withACopyRecorded(*genuine, "/home/u/plan.plexa~"));
  }
}

// Every seed passes the check in every layout of its file, and goes as far as its journal allows.
TEST(JournalFuzzSeeds, EverySeedPassesTheCheckInEveryLayoutOfItsFile) {
  std::vector<std::filesystem::path> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(plexa_test_paths::journalFuzzSeedsFolder))
    if (entry.is_regular_file()) seeds.push_back(entry.path());
  std::ranges::sort(seeds);
  ASSERT_FALSE(seeds.empty()) << plexa_test_paths::journalFuzzSeedsFolder;

  using Setting = journalfuzz::JournalSetting;
  for (const std::filesystem::path& seed : seeds) {
    SCOPED_TRACE(seed.filename().string());
    const Bytes bytes = readSeedFile(seed);
    const std::string name = seed.filename().string();
    const bool damaged = name.starts_with("damaged-");
    const bool genuine = !damaged && !name.starts_with("changed-");
    int layout = 0;
    for (bool identity : {false, true}) {
      for (int fileBytes = 0; fileBytes <= static_cast<int>(Setting::FileBytes::oldBytesAndMore);
           ++fileBytes, ++layout) {
        const Setting setting{identity, static_cast<Setting::FileBytes>(fileBytes),
                              static_cast<Setting::RecordedPath>(layout % 7), layout % 2 == 1, layout % 3 == 0};
        SCOPED_TRACE(layout);
        EXPECT_EQ(journalfuzz::checkJournalRecovery(bytes, setting).failure, "");
      }
    }
    // A journal of another file that had the file's inode: one whole is neither found through
    // the file nor put right at a launch, and stays for its own file; one damaged is set aside.
    const journalfuzz::JournalCheck another = journalfuzz::checkJournalRecovery(
        bytes, Setting{false, Setting::FileBytes::saved, Setting::RecordedPath::file, false});
    EXPECT_EQ(another.failure, "");
    EXPECT_EQ(another.found, genuine ? std::nullopt : std::optional(InterruptedWriteState::journalDamaged));
    EXPECT_EQ(another.everyRecovered, genuine ? std::nullopt : std::optional(Outcome::failed));
    // The file's own journal (its checksum made again), the file cut half way through the new bytes.
    const journalfuzz::JournalCheck cut = journalfuzz::checkJournalRecovery(
        bytes, Setting{true, Setting::FileBytes::startOfNewBytes, Setting::RecordedPath::file, true});
    EXPECT_EQ(cut.failure, "");
    EXPECT_EQ(cut.found, damaged ? InterruptedWriteState::journalDamaged : InterruptedWriteState::fileCut);
    EXPECT_EQ(cut.recovered, damaged ? Outcome::failed : Outcome::rolledBack);
    EXPECT_EQ(cut.everyRecovered, damaged ? Outcome::failed : Outcome::rolledBack);
    // The file's own journal, the file changed since, and the copy the journal records there as a
    // process killed before the journal went left it: that copy is the one told.
    const journalfuzz::JournalCheck recorded = journalfuzz::checkJournalRecovery(
        bytes, Setting{true, Setting::FileBytes::oldBytesAndMore, Setting::RecordedPath::file, false, true});
    EXPECT_EQ(recorded.failure, "");
    EXPECT_EQ(recorded.recovered, damaged ? Outcome::failed : Outcome::leftChangedFile);
  }
}

}  // namespace basewerk_journal_fuzz_seed_test
