// A printer that is a CUPS queue, through libcups. A print is one job: the
// print file's text goes to it as a PostScript document, a piece at a
// time, over a connection of the job's own, so that status queries on the
// default connection can go on meanwhile.
#include <cups/cups.h>

#include <cstdlib>
#include <cstring>

#include "platform/postscript_text.h"
#include "platform/printer.h"
#include "platform/printer_backends.h"

namespace qpt::platform {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

std::vector<std::string> SplitReasons(const char* text) {
  std::vector<std::string> out;
  std::string_view rest = text != nullptr ? text : "";
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    out.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

const char* Option(const cups_dest_t* dest, const char* name) {
  return cupsGetOption(name, dest->num_options, dest->options);
}

class CUPS_PRINTER : public PRINTER {
 public:
  explicit CUPS_PRINTER(std::string queue) : queue_(std::move(queue)) {}
  ~CUPS_PRINTER() override { Abort(); }

  std::string Name() const override { return queue_; }

  std::uint8_t Status() override {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, QueueOrDefault(), nullptr);
    if (dest == nullptr) return CupsStatusBits(false, 0, false, {});
    const char* state = Option(dest, "printer-state");
    const char* accepting = Option(dest, "printer-is-accepting-jobs");
    const std::vector<std::string> reasons = SplitReasons(Option(dest, "printer-state-reasons"));
    const std::uint8_t bits =
        CupsStatusBits(true, state != nullptr ? std::atoi(state) : kCupsIdle,
                       accepting == nullptr || std::strcmp(accepting, "true") == 0, reasons);
    cupsFreeDests(1, dest);
    return bits;
  }

  bool Begin(std::string_view title) override {
    Abort();
    const std::string name = ResolvedName();
    if (name.empty()) return false;
    http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                         nullptr);
    if (http_ == nullptr) return false;
    const std::string jobTitle(title.empty() ? "QPT" : title);
    job_ = cupsCreateJob(http_, name.c_str(), jobTitle.c_str(), 0, nullptr);
    if (job_ <= 0 || cupsStartDocument(http_, name.c_str(), job_, jobTitle.c_str(),
                                       CUPS_FORMAT_POSTSCRIPT, 1) != HTTP_STATUS_CONTINUE) {
      Abort();
      return false;
    }
    jobQueue_ = name;
    text_ = std::make_unique<TEXT_TO_POSTSCRIPT>(jobTitle);
    return true;
  }

  int Write(std::span<const char> bytes) override {
    if (text_ == nullptr) return -1;
    if (!Send(text_->Feed(bytes))) {
      Abort();
      return -1;
    }
    return static_cast<int>(bytes.size());
  }

  bool End() override {
    if (text_ == nullptr) return false;
    const bool sent = Send(text_->Finish());
    const bool finished =
        sent && cupsFinishDocument(http_, jobQueue_.c_str()) == IPP_STATUS_OK;
    if (!finished) {
      Abort();
      return false;
    }
    Close();
    job_ = 0;  // the queue's own now
    return true;
  }

  // A print cut short is cancelled, so that no half page comes out.
  void Abort() override {
    const bool open = job_ > 0;
    Close();
    if (open) cupsCancelJob2(CUPS_HTTP_DEFAULT, jobQueue_.c_str(), job_, 0);
    job_ = 0;
  }

 private:
  const char* QueueOrDefault() const { return queue_.empty() ? nullptr : queue_.c_str(); }

  std::string ResolvedName() const { return queue_.empty() ? CupsDefaultQueue() : queue_; }

  bool Send(const std::string& data) {
    return data.empty() ||
           cupsWriteRequestData(http_, data.data(), data.size()) == HTTP_STATUS_CONTINUE;
  }

  void Close() {
    text_.reset();
    if (http_ != nullptr) httpClose(http_);
    http_ = nullptr;
  }

  std::string queue_;
  std::string jobQueue_;
  http_t* http_ = nullptr;
  int job_ = 0;
  std::unique_ptr<TEXT_TO_POSTSCRIPT> text_;
};

}  // namespace

std::uint8_t CupsStatusBits(bool found, int state, bool acceptingJobs,
                            std::span<const std::string> reasons) {
  if (!found) return kPrinterIoError;
  std::uint8_t bits = kPrinterNotBusy | kPrinterSelected;
  if (state == kCupsStopped || !acceptingJobs) bits &= static_cast<std::uint8_t>(~kPrinterSelected);
  for (const std::string& reason : reasons) {
    if (EndsWith(reason, "-report") || EndsWith(reason, "-warning")) continue;
    if (StartsWith(reason, "media-empty") || StartsWith(reason, "media-needed")) {
      bits |= kPrinterOutOfPaper;
    } else if (StartsWith(reason, "offline") || StartsWith(reason, "paused")) {
      bits &= static_cast<std::uint8_t>(~kPrinterSelected);
    } else if (EndsWith(reason, "-error")) {
      bits |= kPrinterIoError;
    }
  }
  return bits;
}

std::string CupsDefaultQueue() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return {};
  std::string name = dest->name != nullptr ? dest->name : "";
  cupsFreeDests(1, dest);
  return name;
}

std::vector<CupsQueue> CupsQueues() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<CupsQueue> out;
  for (int i = 0; i < count; ++i) {
    const char* uri = Option(&dests[i], "device-uri");
    out.push_back({dests[i].name, uri != nullptr ? uri : "", dests[i].is_default != 0});
  }
  cupsFreeDests(count, dests);
  return out;
}

std::unique_ptr<PRINTER> OpenCupsPrinter(const std::string& queue) {
  return std::make_unique<CUPS_PRINTER>(queue);
}

}  // namespace qpt::platform
