#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace plexa_thumbnailer {

// What `plexa-thumbnailer` returns besides a thumbnail error's code (1, 2 or 4). Code 3 (no
// picture made of a read document) is reached by no input: a read document's references all
// resolve, its extent is finite and the picture is at most SIZE × SIZE, so only a failed
// allocation could give it, and the help names no such status.
inline constexpr int thumbnailerSuccessStatus = 0;
// No document it can read: a thumbnail error's code 2, also for a document whose save by Plexa
// was interrupted, which Plexa puts right when it opens it.
inline constexpr int thumbnailerUnreadableDocumentStatus = 2;
// A command line it cannot use (EX_USAGE), apart from every error code.
inline constexpr int thumbnailerUsageStatus = 64;

inline constexpr std::int64_t minimumThumbnailSize = 1;
inline constexpr std::int64_t maximumThumbnailSize = 4096;

inline constexpr std::string_view thumbnailerUsage = "usage: plexa-thumbnailer -s SIZE IN OUT";

// What `--help` prints: the usage and every exit status.
inline constexpr std::string_view thumbnailerHelp =
    "usage: plexa-thumbnailer -s SIZE IN OUT\n"
    "Writes OUT, a PNG of the Plexa document IN within SIZE x SIZE pixels (SIZE from 1 to 4096).\n"
    "Exit status: 0 written; 1 IN is missing, unreadable or larger than 64 MiB; 2 IN is no document\n"
    "it can read; 4 OUT cannot be written or is IN itself; 64 a command line it cannot use.\n";

// `plexa-thumbnailer -s SIZE IN OUT`, as a freedesktop thumbnailer entry calls it: a PNG of the
// document IN within SIZE × SIZE pixels, written to OUT.
struct ThumbnailerCommand {
  std::int64_t size = 0;
  std::filesystem::path input;
  std::filesystem::path output;

  bool operator==(const ThumbnailerCommand&) const = default;
};

// Whether the arguments ask for the help text (`--help` or `-h` before any "--"), whatever else
// they hold.
bool thumbnailerHelpRequested(const std::vector<std::string>& arguments);

// The arguments after the program's name; SIZE is a whole number from 1 to 4096.
std::expected<ThumbnailerCommand, std::string> parseThumbnailerCommandLine(const std::vector<std::string>& arguments);

// Writes the thumbnail; OUT is written only on success. A failure prints one line,
// "plexa-thumbnailer: <file>: <reason>", and returns the error's code. Needs the
// QGuiApplication.
int runThumbnailerCommand(const ThumbnailerCommand& command, std::ostream& errors);

}  // namespace plexa_thumbnailer
