#include "plexa_app/about/AboutPanel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "panewerk/images/NamedImages.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

namespace {

std::optional<std::string> aboutInfoText(const ApplicationInfoTable& info, const std::string& key) {
  auto found = info.find(key);
  if (found == info.end()) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
  return std::nullopt;
}

void replaceAllOccurrences(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t position = text.find(from); position != std::string::npos;
       position = text.find(from, position + to.size()))
    text.replace(position, from.size(), to);
}

}  // namespace

std::string aboutPanelVersionText(const ApplicationVersionInfo& versionInfo, ApplicationDistribution distribution) {
  std::string text = plexa_qt_shared::localizedString("aboutPanel.version", "Version %@");
  replaceAllOccurrences(text, "%@", versionInfo.appVersion);
  if (distribution == ApplicationDistribution::mas && versionInfo.appVersionCodename)
    text += " " + *versionInfo.appVersionCodename;
  text += "\n(" + versionInfo.appBuildNumber + ")";
  return text;
}

std::optional<std::string> aboutPanelCopyrightText(const ApplicationInfoTable& info) {
  std::optional<std::string> copyright = aboutInfoText(info, "NSHumanReadableCopyright");
  if (copyright) replaceAllOccurrences(*copyright, ". ", ".\n");
  return copyright;
}

std::optional<QIcon> aboutPanelIcon(const ApplicationInfoTable& info) {
  std::optional<std::string> name = aboutInfoText(info, "CFBundleIconFile");
  if (!name || name->empty()) return std::nullopt;
  QIcon icon = panewerk::namedImage(QString::fromStdString(*name));
  if (icon.isNull()) return std::nullopt;
  return icon;
}

AboutDialog::AboutDialog(const ApplicationInfoTable& info, const ApplicationVersionInfo& versionInfo,
                         ApplicationDistribution distribution, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Plexa"));
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->setContentsMargins(32, 24, 32, 16);
  layout->setSpacing(8);

  constexpr int iconSize = 64;
  iconLabel_ = new QLabel(this);
  const QIcon icon = aboutPanelIcon(info).value_or(QApplication::windowIcon());
  if (!icon.isNull()) iconLabel_->setPixmap(icon.pixmap(iconSize, iconSize));
  iconLabel_->setAlignment(Qt::AlignCenter);
  iconLabel_->setVisible(!icon.isNull());
  layout->addWidget(iconLabel_);

  nameLabel_ = new QLabel(QStringLiteral("Plexa"), this);
  QFont nameFont = nameLabel_->font();
  nameFont.setBold(true);
  nameFont.setPointSizeF(nameFont.pointSizeF() * 1.3);
  nameLabel_->setFont(nameFont);
  nameLabel_->setAlignment(Qt::AlignCenter);
  layout->addWidget(nameLabel_);

  versionLabel_ = new QLabel(QString::fromStdString(aboutPanelVersionText(versionInfo, distribution)), this);
  versionLabel_->setAlignment(Qt::AlignCenter);
  versionLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(versionLabel_);

  if (std::optional<std::string> copyright = aboutPanelCopyrightText(info)) {
    copyrightLabel_ = new QLabel(QString::fromStdString(*copyright), this);
    copyrightLabel_->setAlignment(Qt::AlignCenter);
    QFont small = copyrightLabel_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    copyrightLabel_->setFont(small);
    layout->addWidget(copyrightLabel_);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

AboutPanel::AboutPanel()
    : AboutPanel(applicationBuildInfo(), ApplicationVersionInfo::current(), currentApplicationDistribution()) {}

AboutPanel::AboutPanel(ApplicationInfoTable info, ApplicationVersionInfo versionInfo,
                       ApplicationDistribution distribution)
    : info_(std::move(info)), versionInfo_(std::move(versionInfo)), distribution_(distribution) {}

AboutPanel::~AboutPanel() { delete dialog_.data(); }

AboutDialog& AboutPanel::show() {
  if (!dialog_) {
    dialog_ = new AboutDialog(info_, versionInfo_, distribution_);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
  }
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
  return *dialog_;
}

std::optional<std::filesystem::path> acknowledgementsFile(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return std::nullopt;
  std::filesystem::path file = *folder / "Acknowledgements.pdf";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  return file;
}

}  // namespace plexa_app
