#include "cli/batch_session.h"

#include "cli/commands.h"
#include "datafile/dump_text.h"
#include "link/link_trace.h"
#include "platform/program_path.h"
#include "shell/application.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

namespace qpt::cli {

BatchSession::BatchSession() {
  screen_.SetEcho(true);
  SetScreen(&screen_);
  data_ = std::make_unique<CONFIGURATION>();
  MessagesShown();
}

BatchSession::~BatchSession() {
  reference_.reset();
  data_.reset();
  SetScreen(nullptr);
}

int BatchSession::Load(const std::string& path) {
  std::string message;
  const int result = LoadConfiguration(data_->Fields(), data_->Map(), path, message);
  MessagesShown();
  if (result == 0) return kExitDone;
  std::fprintf(stderr, "%s\n", message.c_str());
  return kExitFile;
}

int BatchSession::Save(const std::string& path, SaveCommand command) {
  std::string message;
  const int result = SaveConfiguration(data_->Map(), path, command, message);
  MessagesShown();
  std::fprintf(stderr, "%s\n", message.c_str());
  return result == 0 ? kExitDone : kExitFile;
}

void BatchSession::MessagesShown() {
  while (screen_.TakeFieldMessage()) {
  }
}

std::vector<std::string> BatchSession::TakeMessages() {
  screen_.SetEcho(false);
  std::vector<std::string> texts;
  for (const HeadlessScreen::Message& m : screen_.Messages()) texts.push_back(m.text);
  screen_.ClearMessages();
  return texts;
}

const FieldReference& BatchSession::Reference() {
  if (reference_ == nullptr) {
    reference_ = std::make_unique<FieldReference>(
        data_->Fields(), platform::ShippedFile(HelpFileName(platform::ProgramPath()),
                                               platform::Shipped::kData));
  }
  return *reference_;
}

int ParseCommandLine(CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }
  return -1;
}

void AddRadioOptions(CLI::App& app, RadioBatchOptions& options, const std::string& portHelp) {
  app.add_option("--port", options.device, portHelp)
      ->type_name("DEV");
  app.add_option("--trace", options.trace,
                 "append every character of the link, each way and time-stamped, to FILE")
      ->type_name("FILE");
}

bool TraceReady(const std::string& command, const RadioBatchOptions& options) {
  std::string error;
  if (options.trace.empty() || TraceWritable(options.trace, error)) return true;
  std::fprintf(stderr, "qpt %s: cannot write the trace file %s: %s\n", command.c_str(),
               ShownName(options.trace).c_str(), error.c_str());
  return false;
}

bool MayWrite(const std::string& command, const std::string& path, bool force) {
  std::error_code ec;
  if (force || !std::filesystem::exists(path, ec)) return true;
  std::fprintf(stderr, "qpt %s: %s already exists; give --force to overwrite it\n",
               command.c_str(), ShownName(path).c_str());
  return false;
}

}  // namespace qpt::cli
