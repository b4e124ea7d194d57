// Build step: turns the acknowledgements text (Markdown headings and paragraphs) into the PDF
// document the application opens from its resource folder.
//
//   plexa_acknowledgements_pdf TEXT OUTPUT.pdf [FONTS_FOLDER]
//
// The bundled typefaces from FONTS_FOLDER set the text when they are there; the desktop's
// default typeface otherwise. Exits 1 when the text cannot be read or the PDF not written.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TEXT OUTPUT.pdf [FONTS_FOLDER]\n", argv[0]);
    return 1;
  }
  // Runs during the build, where no display exists.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication application(argc, argv);

  QFile input(QString::fromLocal8Bit(argv[1]));
  if (!input.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const QString text = QString::fromUtf8(input.readAll());

  QString family;
  if (argc > 3) {
    const QDir fonts(QString::fromLocal8Bit(argv[3]));
    for (const QString& name : fonts.entryList({QStringLiteral("FiraSans-*.ttf")}, QDir::Files, QDir::Name)) {
      const int id = QFontDatabase::addApplicationFont(fonts.filePath(name));
      if (id >= 0 && family.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        family = QFontDatabase::applicationFontFamilies(id).front();
    }
  }

  QTextDocument document;
  QFont font = family.isEmpty() ? QFont() : QFont(family);
  font.setPointSizeF(10);
  document.setDefaultFont(font);
  document.setMarkdown(text);

  // Written beside the target and renamed over it, so a failed build step leaves no torn file.
  const QString output = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(QFileInfo(output).absolutePath());
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly)) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  {
    QPdfWriter writer(&file);
    writer.setTitle(QStringLiteral("Plexa Acknowledgements"));
    writer.setCreator(QStringLiteral("Plexa"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                     QPageLayout::Millimeter));
    document.print(&writer);
  }
  if (!file.commit()) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
