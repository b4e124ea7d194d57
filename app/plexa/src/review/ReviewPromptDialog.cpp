#include "plexa_app/review/ReviewPromptDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_app/version/ApplicationConstants.h"

namespace plexa_app {

namespace {

QString reviewPromptText(const plexa_qt_shared::StringTable& table, std::string key, std::string_view english) {
  return QString::fromStdString(lookUp(LocalizedStringEntry{std::move(key), english, ""}, table));
}

}  // namespace

ReviewPromptDialog::ReviewPromptDialog(std::function<void(const QUrl&)> openURL, const plexa_qt_shared::StringTable& table,
                                       QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(reviewPromptText(table, "reviewPrompt.title", "Enjoying Plexa?"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* message = new QLabel(
      reviewPromptText(table, "reviewPrompt.message",
                       "If Plexa helps you, would you take a moment to leave a review? It helps others find it."),
      this);
  message->setWordWrap(true);
  layout->addWidget(message);
  auto* buttons = new QDialogButtonBox(this);
  leaveReviewButton_ = buttons->addButton(reviewPromptText(table, "reviewPrompt.leaveReview", "Leave a Review"),
                                          QDialogButtonBox::AcceptRole);
  notNowButton_ = buttons->addButton(reviewPromptText(table, "reviewPrompt.notNow", "Not Now"),
                                     QDialogButtonBox::RejectRole);
  leaveReviewButton_->setDefault(true);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this, openURL = std::move(openURL)] {
    if (openURL) openURL(ApplicationConstants::leaveReviewURL());
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

}  // namespace plexa_app
