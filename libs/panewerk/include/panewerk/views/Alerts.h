#pragma once

class QMessageBox;
class QWidget;

namespace panewerk {

struct DocumentError;

// Shows the alert as a sheet on the window (window-modal), waits until it is answered, and
// returns its response.
int runModalAsSheet(QMessageBox& alert, QWidget& window);

// Shows the error as a window-modal alert on the window and returns at once; the alert belongs
// to the window and is deleted when it closes.
QMessageBox* presentError(const DocumentError& error, QWidget& window);

}  // namespace panewerk
