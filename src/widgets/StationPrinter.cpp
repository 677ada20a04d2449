/*
 * Builds the printer that reports go to from the host settings' printer choice, always at high
 * resolution on Letter paper. It also tells callers which PDF file a printer writes, if any.
 */
#include "widgets/StationPrinter.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/HostConfig.h"

namespace widgets {
namespace {

// Creates the folder if needed and returns the first unused numbered name, counting from 001: when
// "Score Report 001.pdf" exists it gives "Score Report 002.pdf". Past 999 the number grows to four
// digits, and the loop runs until it finds a free name.
QString freePdfName(const QString& folder, const QString& documentName) {
  QDir().mkpath(folder);
  const QDir dir(folder);
  for (int n = 1;; ++n) {
    const QString name = QStringLiteral("%1 %2.pdf").arg(documentName).arg(n, 3, 10, QLatin1Char('0'));
    if (!dir.exists(name)) return dir.filePath(name);
  }
}

}  // namespace

std::unique_ptr<QPrinter> makeStationPrinter(const QString& documentName) {
  const platform::PrinterChoice choice = platform::HostConfig::current().printer();
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(documentName);
  printer->setPageSize(QPageSize(QPageSize::Letter));
  switch (choice.kind) {
    case platform::PrinterChoice::Kind::PdfFolder:
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(freePdfName(choice.target, documentName));
      break;
    // A named printer is only selected by name here; for SystemDefault the QPrinter keeps the
    // default printer it was built with.
    case platform::PrinterChoice::Kind::NamedPrinter: printer->setPrinterName(choice.target); break;
    case platform::PrinterChoice::Kind::SystemDefault: break;
  }
  return printer;
}

QString pdfFileOf(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
}

}  // namespace widgets
