#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <QDialog>
#include <QIcon>
#include <QPointer>

#include "plexa_app/version/ApplicationDistribution.h"
#include "plexa_app/version/ApplicationVersionInfo.h"

class QLabel;

namespace plexa_app {

// "Version 2.2", the code name after a space in the release channel when there is one, then a
// line feed and the build number in parentheses: "Version 2.2 Meadow\n(310)".
std::string aboutPanelVersionText(const ApplicationVersionInfo& versionInfo, ApplicationDistribution distribution);
// The information's copyright with each ". " broken into ".\n"; none without a text entry.
std::optional<std::string> aboutPanelCopyrightText(const ApplicationInfoTable& info);
// The image the information's "CFBundleIconFile" names; none without the entry or the image.
std::optional<QIcon> aboutPanelIcon(const ApplicationInfoTable& info);

// The About dialog: the application's icon (the window icon when the information names none),
// "Plexa", the version text and the copyright lines.
class AboutDialog : public QDialog {
 public:
  AboutDialog(const ApplicationInfoTable& info, const ApplicationVersionInfo& versionInfo,
              ApplicationDistribution distribution, QWidget* parent = nullptr);

  // What the dialog shows, for its tests.
  QLabel* iconLabel() const { return iconLabel_; }
  QLabel* nameLabel() const { return nameLabel_; }
  QLabel* versionLabel() const { return versionLabel_; }
  // None when the information has no copyright.
  QLabel* copyrightLabel() const { return copyrightLabel_; }

 private:
  QLabel* iconLabel_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLabel* versionLabel_ = nullptr;
  QLabel* copyrightLabel_ = nullptr;
};

// The one About dialog of the process: made when first shown, brought to the front while it is
// open, made anew after it was closed.
class AboutPanel {
 public:
  // This build's information and version facts.
  AboutPanel();
  AboutPanel(ApplicationInfoTable info, ApplicationVersionInfo versionInfo, ApplicationDistribution distribution);
  ~AboutPanel();
  AboutPanel(const AboutPanel&) = delete;
  AboutPanel& operator=(const AboutPanel&) = delete;

  AboutDialog& show();
  // The dialog while it exists.
  AboutDialog* dialog() const { return dialog_; }

 private:
  ApplicationInfoTable info_;
  ApplicationVersionInfo versionInfo_;
  ApplicationDistribution distribution_;
  QPointer<AboutDialog> dialog_;
};

// "Acknowledgements.pdf" of the resource folder `folder`, made by the build; none when missing.
std::optional<std::filesystem::path> acknowledgementsFile(const std::optional<std::filesystem::path>& folder);

}  // namespace plexa_app
