#include "plexa_thumbnailer/command/ThumbnailerCommand.h"

#include <charconv>
#include <optional>

#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_thumbnailer/quicklook/QuickLookLoading.h"

namespace plexa_thumbnailer {

namespace {

std::optional<std::int64_t> thumbnailSizeNamed(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < minimumThumbnailSize || value > maximumThumbnailSize) return std::nullopt;
  return value;
}

}  // namespace

bool thumbnailerHelpRequested(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == "--") return false;
    if (argument == "--help" || argument == "-h") return true;
  }
  return false;
}

std::expected<ThumbnailerCommand, std::string> parseThumbnailerCommandLine(const std::vector<std::string>& arguments) {
  std::optional<std::string> sizeText;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string& argument = arguments[index];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "-s" || argument == "--size")) {
      if (index + 1 >= arguments.size()) return std::unexpected(argument + " needs a size");
      sizeText = arguments[++index];
    } else if (!optionsEnded && argument.starts_with("--size=")) {
      sizeText = argument.substr(7);
    } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
      return std::unexpected("unknown option '" + argument + "'");
    } else {
      files.push_back(argument);
    }
  }
  if (!sizeText) return std::unexpected(std::string("no size given"));
  std::optional<std::int64_t> size = thumbnailSizeNamed(*sizeText);
  if (!size) return std::unexpected("size '" + *sizeText + "' is not a whole number from 1 to 4096");
  if (files.size() != 2) return std::unexpected(std::string("needs an input document and an output image"));
  return ThumbnailerCommand{*size, files[0], files[1]};
}

int runThumbnailerCommand(const ThumbnailerCommand& command, std::ostream& errors) {
  // A document Plexa is to put right is one it cannot read as it is; nothing is written.
  if (std::optional<std::string> refusal = plexa_cli::interruptedSaveRefusal(command.input)) {
    errors << "plexa-thumbnailer: " << command.input.string() << ": " << *refusal << '\n';
    return thumbnailerUnreadableDocumentStatus;
  }
  auto written = writeThumbnailForFile(command.input, {command.size, command.size}, command.output);
  if (written) return thumbnailerSuccessStatus;
  const bool aboutOutput = written.error().is<QuickLookThumbnailError::ImageInitFailure>();
  errors << "plexa-thumbnailer: " << (aboutOutput ? command.output : command.input).string() << ": "
         << describe(written.error()) << '\n';
  return written.error().errorCode();
}

}  // namespace plexa_thumbnailer
