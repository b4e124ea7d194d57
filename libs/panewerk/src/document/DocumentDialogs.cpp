#include "panewerk/document/DocumentDialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace panewerk {

namespace {

// Qt's own provider guesses a file's type from its first bytes, on the thread that lists the
// folder and on the main one: its name says enough, and a look at its kind opens nothing.
class FileIconProviderByName final : public QFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull()) icon = QIcon::fromTheme(type.genericIconName());
    if (!icon.isNull()) return icon;
    return QFileIconProvider::icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
  }
  QString type(const QFileInfo& info) const override {
    // Anything but a file is named by its kind, which Qt tells without opening it.
    if (!info.isFile()) return QFileIconProvider::type(info);
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    return type.comment().isEmpty() ? type.name() : type.comment();
  }
};

}  // namespace

QAbstractFileIconProvider* fileIconProviderByName() {
  // Never deleted: a panel's listing thread may still ask it while the application ends.
  static auto* provider = new FileIconProviderByName;
  return provider;
}

DocumentDialogRunner::~DocumentDialogRunner() = default;

void DocumentDialogRunner::bringForward(QWidget&) {}

QWidget* QtDocumentDialogRunner::modalWindowOnScreen() const { return QApplication::activeModalWidget(); }

void QtDocumentDialogRunner::bringForward(QWidget& window) {
  if (QWidget* parent = window.parentWidget()) {
    QWidget* standsOn = parent->window();
    if (standsOn->isMinimized()) standsOn->showNormal();
    standsOn->raise();
  }
  window.raise();
  window.activateWindow();
}

std::size_t QtDocumentDialogRunner::runAlert(const DocumentAlert& alert, QWidget* window) {
  // Made on the heap and watched: while it runs, a write's completion may close the window, which
  // deletes its children, the alert among them.
  QPointer<QMessageBox> box =
      new QMessageBox(alert.style == DocumentAlert::Style::warning ? QMessageBox::Warning : QMessageBox::Information,
                      window ? window->windowTitle() : QString(), QString::fromStdString(alert.message),
                      QMessageBox::NoButton, window);
  box->setInformativeText(QString::fromStdString(alert.informativeText));
  // Names in the texts are the user's files, never markup: shown as they are, and the user may
  // select and copy them (the command that opens a copy, say).
  box->setTextFormat(Qt::PlainText);
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  for (QLabel* label : box->findChildren<QLabel*>()) {
    if (label->objectName() != QLatin1String("qt_msgbox_label") &&
        label->objectName() != QLatin1String("qt_msgbox_informativelabel"))
      continue;
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  std::vector<std::string> titles = alert.buttons.empty() ? std::vector<std::string>{"OK"} : alert.buttons;
  std::vector<QPushButton*> buttons;
  for (std::size_t index = 0; index < titles.size(); ++index) {
    // Roles only place the buttons; the answer is the index.
    QMessageBox::ButtonRole role = index == 0                                                    ? QMessageBox::AcceptRole
                                   : (alert.lastButtonCancels && index + 1 == titles.size()) ? QMessageBox::RejectRole
                                                                                             : QMessageBox::DestructiveRole;
    buttons.push_back(box->addButton(QString::fromStdString(titles[index]), role));
  }
  box->setDefaultButton(buttons[std::min(alert.defaultButton, buttons.size() - 1)]);
  box->setEscapeButton(alert.lastButtonCancels ? buttons.back() : buttons.front());
  if (window) box->setWindowModality(Qt::WindowModal);
  const std::size_t escaped = alert.lastButtonCancels ? buttons.size() - 1 : 0;
  box->exec();
  // Gone with its window: answered as by Escape.
  if (!box) return escaped;
  std::size_t answer = escaped;
  for (std::size_t index = 0; index < buttons.size(); ++index)
    if (box->clickedButton() == buttons[index]) answer = index;
  delete box.data();
  return answer;
}

std::optional<std::filesystem::path> QtDocumentDialogRunner::runSavePanel(const DocumentSavePanel& panel,
                                                                          QWidget* window) {
  // As the alert: the window may go, with the panel, while it runs.
  QPointer<QFileDialog> dialog = new QFileDialog(window, QString::fromStdString(panel.title),
                                                 QString::fromStdString(panel.directory.string()),
                                                 QString::fromStdString(panel.nameFilter));
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setIconProvider(fileIconProviderByName());
  dialog->setDefaultSuffix(QString::fromStdString(panel.defaultSuffix));
  dialog->selectFile(QString::fromStdString(panel.suggestedFileName));
  if (window) dialog->setWindowModality(Qt::WindowModal);
  const bool accepted = dialog->exec() == QDialog::Accepted;
  if (!dialog) return std::nullopt;
  std::optional<std::filesystem::path> chosen;
  if (accepted && !dialog->selectedFiles().isEmpty())
    chosen = std::filesystem::path(dialog->selectedFiles().front().toStdString());
  delete dialog.data();
  return chosen;
}

QWidget* QtDocumentDialogRunner::presentOpenPanel(const DocumentOpenPanel& panel, OpenPanelAnswers answers) {
  auto* dialog = new QFileDialog(nullptr, QString(), QString::fromStdString(panel.directory.string()),
                                 QString::fromStdString(panel.nameFilter));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setIconProvider(fileIconProviderByName());
  dialog->setProperty("showNewDocumentButton", panel.newDocumentButtonTitle.has_value());
  if (panel.newDocumentButtonTitle) {
    if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
      QPushButton* newDocument =
          box->addButton(QString::fromStdString(*panel.newDocumentButtonTitle), QDialogButtonBox::ActionRole);
      QObject::connect(newDocument, &QPushButton::clicked, dialog, [dialog, chosen = answers.newDocumentChosen] {
        dialog->reject();
        if (chosen) chosen();
      });
    }
  }
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [chosen = answers.fileChosen](const QString& file) {
    if (chosen) chosen(std::filesystem::path(file.toStdString()));
  });
  QObject::connect(dialog, &QObject::destroyed, [dismissed = answers.dismissed] {
    if (dismissed) dismissed();
  });
  dialog->show();
  return dialog;
}

}  // namespace panewerk
