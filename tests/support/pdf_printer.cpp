#include "support/pdf_printer.h"

#include "support/eventually.h"
#include "support/run_qpt.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace qpt::test {

namespace {

std::string Env(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

bool Quiet(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

std::uintmax_t Size(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

// The lock every test that prints on the PDF printer takes, from any build
// on the machine.
bool HoldPrinter(PdfPrinter& printer, std::string& reason) {
  const int fd = open("/tmp/qpt-test-pdf-printer.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    reason = "the PDF printer's lock /tmp/qpt-test-pdf-printer.lock cannot be opened";
    return false;
  }
  if (!Eventually([fd] { return flock(fd, LOCK_EX | LOCK_NB) == 0; }, kHangLimit,
                  std::chrono::milliseconds(50))) {
    close(fd);
    reason = "another test has held the PDF printer for over a minute";
    return false;
  }
  printer.held = std::shared_ptr<const int>(new int(fd), [](const int* held) {
    close(*held);  // the lock goes with the descriptor
    delete held;
  });
  return true;
}

}  // namespace

bool FindPdfPrinter(PdfPrinter& printer, std::string& reason) {
  printer.queue = Env("QPT_TEST_PDF_QUEUE", "QPT_PDF");
  printer.dir = Env("QPT_TEST_PDF_DIR", "/var/spool/qpt-pdf");
  if (!Quiet("command -v pdftotext")) {
    reason = "pdftotext (poppler-utils) is missing";
  } else if (!CommandOutput("lpstat -r 2>/dev/null").starts_with("scheduler is running")) {
    reason = "no CUPS server is running (scripts/cups-pdf-queue.sh starts one)";
  } else if (!Quiet("lpstat -p " + printer.queue)) {
    reason = "CUPS has no queue " + printer.queue + " (scripts/cups-pdf-queue.sh adds it)";
  } else if (!std::filesystem::is_directory(printer.dir)) {
    reason = printer.dir + ", where the PDFs land, is missing";
  } else {
    return HoldPrinter(printer, reason);
  }
  return false;
}

std::vector<std::string> PdfFiles(const PdfPrinter& printer) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(printer.dir, ec)) {
    if (entry.path().extension() == ".pdf") out.push_back(entry.path().string());
  }
  return out;
}

std::vector<std::string> ClearPdfs(const PdfPrinter& printer, const std::string& token) {
  for (const std::string& path : PdfFiles(printer)) {
    if (std::filesystem::path(path).filename().string().find(token) != std::string::npos) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  }
  return PdfFiles(printer);
}

std::string WaitForNewPdf(const PdfPrinter& printer, const std::vector<std::string>& before,
                          const std::string& token, std::chrono::seconds wait) {
  const auto until = std::chrono::steady_clock::now() + wait;
  std::string found;
  std::uintmax_t lastSize = 0;
  while (std::chrono::steady_clock::now() < until) {
    for (const std::string& path : PdfFiles(printer)) {
      if (std::find(before.begin(), before.end(), path) != before.end()) continue;
      if (std::filesystem::path(path).filename().string().find(token) == std::string::npos) continue;
      found = path;
    }
    // Complete once it ends as a PDF ends and stops growing.
    if (!found.empty()) {
      const std::uintmax_t size = Size(found);
      if (size > 0 && size == lastSize && Quiet("pdfinfo '" + found + "'")) return found;
      lastSize = size;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return {};
}

std::string PdfText(const std::string& path) { return CommandOutput("pdftotext -layout '" + path + "' -"); }

}  // namespace qpt::test
