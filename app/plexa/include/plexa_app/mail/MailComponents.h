#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plexa_app/version/ApplicationVersionInfo.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_app {

// A prepared mail to the makers: recipient, optional subject and a body that always ends with
// the version facts of the running application.
struct MailComponents {
  std::string recipient;
  std::optional<std::string> subject;
  std::optional<std::string> body;

  // The body is the given one (or nothing), two line feeds, then the version facts: "Plexa for
  // Linux", the distribution, the version with its build number and the system's name.
  static MailComponents make(std::string recipient, std::optional<std::string> subject,
                             std::optional<std::string> body, const ApplicationVersionInfo& versionInfo);
  // An "Error Report" to the support address; `errorDump` names the error and what it carries.
  static MailComponents errorReport(std::string_view errorDump, const ApplicationVersionInfo& versionInfo);
  // The Help menu's mail to the feedback address: nothing but the version facts.
  static MailComponents feedback(const ApplicationVersionInfo& versionInfo);

  // The "mailto:" text: the encoded recipient, "?", then "SUBJECT=" and "BODY=" items joined by
  // "&". Every value is encoded to the query characters a mail address allows unencoded
  // (letters, digits and -._~!$'()*+,;:@), so that "&", "=", "?" or "#" inside a value can
  // neither add a header (a hidden recipient) nor cut the body short.
  std::string urlText() const;

  bool operator==(const MailComponents&) const = default;
};

// Percent-encodes the UTF-8 bytes of `text` outside the allowed set above.
std::string mailURLEncoded(std::string_view text);

// The text an error report carries: the error's tree description where it has one, else its
// debug description.
template <class Error>
std::string mailErrorDump(const Error& error) {
  if constexpr (toolwerk::CustomTreeStringConvertible<Error>)
    return toolwerk::treeDescription(error);
  else
    return toolwerk::debugText(error);
}

}  // namespace plexa_app
