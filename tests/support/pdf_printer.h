// The PDF printer of the printing tests: a CUPS queue whose device is
// cups-pdf (scripts/cups-pdf-queue.sh makes it; .ci/run runs that). Tests
// that print skip, saying why, where there is none.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qpt::test {

struct PdfPrinter {
  std::string queue;  // QPT_TEST_PDF_QUEUE, else QPT_PDF
  std::string dir;    // where its PDFs land: QPT_TEST_PDF_DIR, else /var/spool/qpt-pdf
  std::shared_ptr<const int> held;  // the printer, this test's alone while it lasts
};

// Whether the PDF printer is there; when not, `reason` tells why. The
// printer is one for the whole machine, and a PDF is named after its print's
// title, which a test cannot always make its own ("Unit - Identity"): the
// printer is held for the test alone (a lock every test run on the machine
// shares) until the PdfPrinter goes.
bool FindPdfPrinter(PdfPrinter& printer, std::string& reason);

// The PDF files in the printer's directory now.
std::vector<std::string> PdfFiles(const PdfPrinter& printer);

// Removes the PDFs whose names hold `token` (cups-pdf names a PDF after its
// print's title and writes over one of the same name); gives what is left.
std::vector<std::string> ClearPdfs(const PdfPrinter& printer, const std::string& token);

// Waits for a PDF that was not in `before` and whose name holds `token`,
// until it is complete or `wait` has passed; its path, or an empty text.
std::string WaitForNewPdf(const PdfPrinter& printer, const std::vector<std::string>& before,
                          const std::string& token, std::chrono::seconds wait);

// The text of a PDF as pdftotext gives it, page layout kept.
std::string PdfText(const std::string& path);

}  // namespace qpt::test
