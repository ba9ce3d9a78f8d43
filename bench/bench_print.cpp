// LAYER qpt_utility
// Printing: the 18 forms of the default configuration made and printed into
// one report without a screen (the print-all of `qpt print`), and the
// printer port sending that report to a printer that takes everything, poll
// by poll. Usage: bench_print [RUNS]
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "datafile/configuration_file.h"
#include "forms/edit_forms.h"
#include "platform/temp_files.h"
#include "utility/print_report.h"
#include "utility/printer_port.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double CpuMs() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
}

// Takes every byte at once and is always ready.
class SinkPrinter : public qpt::platform::PRINTER {
 public:
  std::string Name() const override { return "sink"; }
  std::uint8_t Status() override { return qpt::platform::kPrinterNotBusy | qpt::platform::kPrinterSelected; }
  bool Begin(std::string_view) override { return true; }
  int Write(std::span<const char> bytes) override {
    bytes_ += bytes.size();
    return static_cast<int>(bytes.size());
  }
  bool End() override { return true; }
  void Abort() override {}
  std::size_t bytes_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  qpt::CONFIGURATION data;
  std::vector<const qpt::EditForm*> forms;
  for (const qpt::EditForm& form : qpt::EditForms()) forms.push_back(&form);

  std::vector<double> ms;
  qpt::FORMS_REPORT report;
  for (int i = 0; i < runs; ++i) {
    const auto t0 = Clock::now();
    report = qpt::MakeFormsReport(forms);
    ms.push_back(Ms(Clock::now() - t0));
  }
  std::sort(ms.begin(), ms.end());
  std::printf("print of the 18 forms into a report: %zu bytes, min %.1f ms, median %.1f ms (%d runs)\n",
              report.text.size(), ms.front(), ms[ms.size() / 2], runs);

  std::string path;
  std::FILE* file = qpt::platform::CreateTempFile(path);
  if (file == nullptr) return 1;
  std::fwrite(report.text.data(), 1, report.text.size(), file);
  std::fclose(file);
  auto printer = std::make_unique<SinkPrinter>();
  SinkPrinter* sink = printer.get();
  qpt::PRINTER_PORT port(std::move(printer));
  qpt::UI_EVENT queue = qpt::UI_EVENT::Raw(qpt::E_PRINTER, qpt::kPrinterQueueFile);
  queue.text = path;
  port.Event(queue);
  int polls = 0;
  const double cpu0 = CpuMs();
  const auto t0 = Clock::now();
  while (port.Count() > 0) {
    port.Poll();
    ++polls;
  }
  const double wall = Ms(Clock::now() - t0), cpu = CpuMs() - cpu0;
  std::printf("printer port: %zu bytes in %d polls (%.0f bytes a poll), %.2f ms, %.2f us CPU a poll\n",
              sink->bytes_, polls, static_cast<double>(sink->bytes_) / polls, wall,
              cpu * 1e3 / polls);
  return 0;
}
