// qpt print FILE [--form NAME ...] [-o OUT | --printer QUEUE]: the print of
// every form (or of the forms named) of a data file, without a screen, as a
// service report: into a text file, or to a printer (a CUPS queue or a
// parallel-port device; without either, the printer of the printer port).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <strings.h>
#include <thread>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "forms/edit_forms.h"
#include "platform/printer.h"
#include "platform/replace_file.h"
#include "settings/settings_keys.h"
#include "utility/form_print.h"
#include "utility/print_report.h"
#include "utility/printer_check.h"

namespace qpt::cli {

namespace {

// How long a printer may stay busy, or take nothing, before the print is
// given up.
constexpr auto kPrinterPatience = std::chrono::seconds(30);

// The forms named (by their Edit-menu text, any letter case), in the order
// given; every form in Edit-menu order when none is. False after a name that
// is no form's, which is printed with the names there are.
bool ChooseForms(const std::vector<std::string>& names, std::vector<const EditForm*>& chosen) {
  if (names.empty()) {
    for (const EditForm& form : EditForms()) chosen.push_back(&form);
    return true;
  }
  for (const std::string& name : names) {
    const EditForm* found = nullptr;
    for (const EditForm& form : EditForms()) {
      if (strcasecmp(form.menuText, name.c_str()) == 0) found = &form;
    }
    if (found == nullptr) {
      std::fprintf(stderr, "qpt print: no form is called \"%s\"; the forms are:\n", name.c_str());
      for (const EditForm& form : EditForms()) std::fprintf(stderr, "  %s\n", form.menuText);
      return false;
    }
    chosen.push_back(found);
  }
  return true;
}

bool WaitUntilReady(platform::PRINTER& printer) {
  const auto until = std::chrono::steady_clock::now() + kPrinterPatience;
  for (;;) {
    const std::uint8_t status = printer.Status();
    if (platform::PrinterReady(status)) return true;
    if (const char* message = PrinterStatusMessage(status)) {
      std::fprintf(stderr, "%s\n", message);
      return false;
    }
    if (std::chrono::steady_clock::now() > until) {
      std::fprintf(stderr, "qpt print: %s stayed busy\n", printer.Name().c_str());
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

// The whole report as one print; true once the printer has all of it.
bool Send(platform::PRINTER& printer, const std::string& title, const std::string& text) {
  if (!WaitUntilReady(printer) || !printer.Begin(title)) return false;
  std::size_t sent = 0;
  auto lastProgress = std::chrono::steady_clock::now();
  while (sent < text.size()) {
    const std::size_t piece = std::min<std::size_t>(4096, text.size() - sent);
    const int taken = printer.Write({text.data() + sent, piece});
    if (taken < 0) return false;
    if (taken > 0) {
      sent += static_cast<std::size_t>(taken);
      lastProgress = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - lastProgress > kPrinterPatience) {
      printer.Abort();
      return false;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return printer.End();
}

std::string Describe(std::size_t forms) {
  return std::to_string(forms) + (forms == 1 ? " form" : " forms");
}

}  // namespace

int RunPrint(int argc, char** argv) {
  CLI::App app("Prints the forms of a data file as a service report", "qpt print");
  std::string file, out, queue;
  std::vector<std::string> forms;
  bool force = false;
  app.add_option("FILE", file, "the data file")->required()->type_name("");
  app.add_option("--form", forms, "a form to print, by its Edit menu name (again for more)")
      ->type_name("NAME");
  auto* toFile = app.add_option("-o,--output", out, "write the report to this text file")
                     ->type_name("OUT");
  app.add_option("--printer", queue, "print to this CUPS queue (or /dev/lpN)")
      ->type_name("QUEUE")
      ->excludes(toFile);
  app.add_flag("-f,--force", force, "overwrite OUT if it exists");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;

  std::vector<const EditForm*> chosen;
  if (!ChooseForms(forms, chosen)) return kExitUsage;
  if (!out.empty() && !MayWrite("print", out, force)) return kExitFile;

  BatchSession session;
  if (const int status = session.Load(file); status != kExitDone) return status;
  const FORMS_REPORT report = MakeFormsReport(chosen);
  session.MessagesShown();  // a form that could not be made has said so
  if (report.noFile) {
    std::fprintf(stderr, "%s\n", PrintFileMessage().c_str());
    return kExitFile;
  }
  if (report.notMade) {
    std::fprintf(stderr, "qpt print: the report would lack a form; nothing was printed\n");
    return kExitRejected;
  }
  const std::string what = "Report of " + Describe(report.printed.size());
  if (!out.empty()) {
    if (!platform::ReplaceFile(out, report.text)) {
      std::fprintf(stderr, "qpt print: %s could not be written\n", out.c_str());
      return kExitFile;
    }
    std::fprintf(stderr, "%s written to %s.\n", what.c_str(), out.c_str());
    return kExitDone;
  }
  const std::string printerName = !queue.empty() ? queue : ReadPrinterName(ReadPrinterPort());
  std::unique_ptr<platform::PRINTER> printer = platform::OpenPrinter(printerName);
  const std::string title = "QPT report - " + std::filesystem::path(file).filename().string();
  if (!Send(*printer, title, report.text)) {
    std::fprintf(stderr, "qpt print: nothing was printed on %s\n", printerName.c_str());
    return kExitLink;
  }
  std::fprintf(stderr, "%s sent to %s.\n", what.c_str(), printerName.c_str());
  return kExitDone;
}

}  // namespace qpt::cli
