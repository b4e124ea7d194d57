#include "plexa_app/version/ApplicationConstants.h"

#include <QtCore/QString>

namespace plexa_app::ApplicationConstants {

namespace {

// Every page lives under the product's one web address, so a move of the site changes one line.
constexpr std::string_view webBaseAddress = "https://plexa-diagrams.org";

QUrl pageURL(std::string_view path) {
  return QUrl(QString::fromUtf8(webBaseAddress.data(), static_cast<qsizetype>(webBaseAddress.size())) +
              QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace

const toolwerk::Version& productNewsVersion() {
  static const toolwerk::Version version{2, 2, 0};
  return version;
}

const QUrl& productNewsDetailsURL() {
  static const QUrl url = pageURL("/releases/2.2/");
  return url;
}

const QUrl& homepageURL() {
  static const QUrl url = pageURL("/");
  return url;
}

const QUrl& supportURL() {
  static const QUrl url = pageURL("/support/");
  return url;
}

const QUrl& faqURL() {
  static const QUrl url = pageURL("/support/faq/");
  return url;
}

const QUrl& examplesLibraryURL() {
  static const QUrl url = pageURL("/examples/");
  return url;
}

const QUrl& privacyPolicyURL() {
  static const QUrl url = pageURL("/privacy/");
  return url;
}

const QUrl& twitterProfileURL() {
  static const QUrl url(QStringLiteral("https://twitter.com/plexadiagrams"));
  return url;
}

const QUrl& palettePopoverHelpURL() {
  static const QUrl url = pageURL("/help/palette/");
  return url;
}

const QUrl& paletteEditorHelpURL() {
  static const QUrl url = pageURL("/help/palette-editor/");
  return url;
}

const QUrl& leaveReviewURL() {
  static const QUrl url = pageURL("/review/");
  return url;
}

std::string_view supportMailAddress() { return "support@plexa-diagrams.org"; }
std::string_view feedbackMailAddress() { return "feedback@plexa-diagrams.org"; }

}  // namespace plexa_app::ApplicationConstants
