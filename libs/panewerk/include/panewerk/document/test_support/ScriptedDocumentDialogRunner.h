#pragma once

// For tests of documents: a dialog runner that answers from a script and records every question.
// Included by test executables only (it reports unexpected alerts through GoogleTest).

#include <QWidget>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "panewerk/document/DocumentDialogs.h"

namespace panewerk::test_support {

class ScriptedDocumentDialogRunner final : public DocumentDialogRunner {
 public:
  // An answer of `alertAnswers` given with the Return key: the alert's default button.
  static constexpr std::size_t pressReturn = std::numeric_limits<std::size_t>::max();

  std::deque<std::size_t> alertAnswers;
  std::deque<std::optional<std::filesystem::path>> savePanelAnswers;
  std::vector<DocumentAlert> alerts;
  // The title of the window each alert stood on ("" for none).
  std::vector<std::string> alertWindowTitles;
  std::vector<DocumentSavePanel> savePanels;
  std::vector<DocumentOpenPanel> openPanels;
  std::optional<OpenPanelAnswers> openPanelAnswers;
  // Runs once, while the next alert or Save panel is up: what the event loop of a modal dialog
  // delivers meanwhile (the result of a write).
  std::function<void()> duringNextDialog;
  // A modal window the test has put on screen (an error another part of the application shows).
  QWidget* modalWindow = nullptr;
  // The windows brought forward, in turn.
  std::vector<QWidget*> broughtForward;

  // An alert nobody scripted fails the test and is answered with its last button.
  std::size_t runAlert(const DocumentAlert& alert, QWidget* window) override {
    alerts.push_back(alert);
    alertWindowTitles.push_back(window != nullptr ? window->windowTitle().toStdString() : std::string());
    runDuringDialog();
    if (alertAnswers.empty()) {
      ADD_FAILURE() << "unexpected alert: " << alert.message;
      return alert.buttons.empty() ? 0 : alert.buttons.size() - 1;
    }
    std::size_t answer = alertAnswers.front();
    alertAnswers.pop_front();
    return answer == pressReturn ? alert.defaultButton : answer;
  }
  // A Save panel nobody scripted is cancelled.
  std::optional<std::filesystem::path> runSavePanel(const DocumentSavePanel& panel, QWidget*) override {
    savePanels.push_back(panel);
    runDuringDialog();
    if (savePanelAnswers.empty()) return std::nullopt;
    auto answer = savePanelAnswers.front();
    savePanelAnswers.pop_front();
    return answer;
  }
  // The Open panel stands in as a plain widget that tells whether it offers "New Document".
  QWidget* presentOpenPanel(const DocumentOpenPanel& panel, OpenPanelAnswers answers) override {
    openPanels.push_back(panel);
    openPanelAnswers = std::move(answers);
    auto* widget = new QWidget();
    widget->setProperty("showNewDocumentButton", panel.newDocumentButtonTitle.has_value());
    return widget;
  }
  QWidget* modalWindowOnScreen() const override { return modalWindow; }
  void bringForward(QWidget& window) override { broughtForward.push_back(&window); }

 private:
  void runDuringDialog() {
    if (std::function<void()> during = std::exchange(duringNextDialog, nullptr)) during();
  }
};

}  // namespace panewerk::test_support
