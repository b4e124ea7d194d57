#include "plexa_app/mail/MailComponents.h"

#include <utility>

#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {

namespace {

bool isMailQueryCharacter(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~':
    case '!': case '$': case '\'': case '(': case ')': case '*': case '+': case ',': case ';':
    case ':': case '@':
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string mailURLEncoded(std::string_view text) {
  static constexpr char hexDigits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (char character : text) {
    const auto byte = static_cast<unsigned char>(character);
    if (isMailQueryCharacter(byte)) {
      encoded += character;
    } else {
      encoded += '%';
      encoded += hexDigits[byte >> 4];
      encoded += hexDigits[byte & 0x0F];
    }
  }
  return encoded;
}

MailComponents MailComponents::make(std::string recipient, std::optional<std::string> subject,
                                    std::optional<std::string> body, const ApplicationVersionInfo& versionInfo) {
  std::string finalBody = body.value_or("");
  finalBody += "\n\n";
  finalBody += "Plexa for Linux\n";
  finalBody += "Distribution: ";
  finalBody += description(versionInfo.appDistribution);
  finalBody += "\nApp Version: " + versionInfo.appVersion + " (Build " + versionInfo.appBuildNumber + ")";
  finalBody += "\nLinux Version: " + versionInfo.systemVersion;
  return MailComponents{std::move(recipient), std::move(subject), std::move(finalBody)};
}

MailComponents MailComponents::errorReport(std::string_view errorDump, const ApplicationVersionInfo& versionInfo) {
  std::string body = "Error details:\n";
  body += errorDump;
  return make(std::string(ApplicationConstants::supportMailAddress()), std::string("Error Report"), std::move(body),
              versionInfo);
}

MailComponents MailComponents::feedback(const ApplicationVersionInfo& versionInfo) {
  return make(std::string(ApplicationConstants::feedbackMailAddress()), std::nullopt, std::nullopt, versionInfo);
}

std::string MailComponents::urlText() const {
  std::string text = "mailto:" + mailURLEncoded(recipient) + "?";
  bool first = true;
  auto addItem = [&](std::string_view name, const std::optional<std::string>& value) {
    if (!value) return;
    if (!first) text += '&';
    first = false;
    text += name;
    text += mailURLEncoded(*value);
  };
  addItem("SUBJECT=", subject);
  addItem("BODY=", body);
  return text;
}

}  // namespace plexa_app
