#pragma once

#include <QtCore/QUrl>
#include <string_view>

#include "toolwerk/Version.h"

namespace plexa_app::ApplicationConstants {

// The version whose product news the application shows once after an update.
const toolwerk::Version& productNewsVersion();

// The application's web pages, each made once on first use.
const QUrl& productNewsDetailsURL();
const QUrl& homepageURL();
const QUrl& supportURL();
const QUrl& faqURL();
const QUrl& examplesLibraryURL();
const QUrl& privacyPolicyURL();
const QUrl& twitterProfileURL();
const QUrl& palettePopoverHelpURL();
const QUrl& paletteEditorHelpURL();
const QUrl& leaveReviewURL();

// Where support mails (error reports) and feedback mails go.
std::string_view supportMailAddress();
std::string_view feedbackMailAddress();

}  // namespace plexa_app::ApplicationConstants
