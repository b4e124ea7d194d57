#pragma once

// Documents opened in their windows, with the canvas views of those windows at hand.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "../documents/DocumentTestSupport.h"
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/window/DocumentWindowController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

#include <filesystem>
#include <memory>

namespace plexa_app_document_test {

class DocumentWindowTest : public DocumentsTest {
 protected:
  // Opens the file and lets the window take the document's content.
  std::shared_ptr<Document> openAndSettle(const std::filesystem::path& path) {
    std::shared_ptr<Document> document = controller().openFile(path);
    EXPECT_TRUE(document);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return document;
  }
  std::shared_ptr<Document> openSample() { return openAndSettle(sampleCopy()); }
  // A document file of the diagram, opened.
  std::shared_ptr<Document> open(const plexa_model::Diagram& diagram, const std::string& name = "canvas.plexa") {
    return openAndSettle(file(name, documentFileBytes(24, diagram)));
  }
  static plexa_app::CanvasView& canvasOf(Document& document) {
    return *document.windowController()->canvasViewController().canvasView();
  }
  static plexa_app::CanvasScrollView& scrollOf(Document& document) {
    return *document.windowController()->canvasViewController().scrollView();
  }
  // The canvas takes the keyboard focus, so that commands reach it.
  static void focusCanvas(Document& document) {
    QMainWindow* window = document.documentWindow();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    canvasOf(document).setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &canvasOf(document));
  }
};

}  // namespace plexa_app_document_test
