#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

// Asks the user, once a review is due, to leave a review ("reviewPrompt.*" texts): Leave a Review
// hands the review page to `openURL` and closes; Not Now only closes. Not modal: it never blocks
// a document.
class ReviewPromptDialog final : public QDialog {
 public:
  ReviewPromptDialog(std::function<void(const QUrl&)> openURL, const plexa_qt_shared::StringTable& table,
                     QWidget* parent = nullptr);

  QPushButton* leaveReviewButton() const { return leaveReviewButton_; }
  QPushButton* notNowButton() const { return notNowButton_; }

 private:
  QPushButton* leaveReviewButton_ = nullptr;
  QPushButton* notNowButton_ = nullptr;
};

}  // namespace plexa_app
