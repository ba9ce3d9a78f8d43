// qpt simulate [--db FILE] [--link PATH] [--paced] [--esn N] [--radios N]
// [faults...]: a simulated radio (or a series of them) on a pseudo-terminal. Prints the device path (or the link) on
// standard output and answers until interrupted.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <algorithm>
#include <iostream>
#include <vector>

#include "cli/batch_session.h"
#include "cli/commands.h"
#include "platform/signals.h"
#include "sim/builtin_database.h"
#include "sim/simulated_radio.h"

namespace qpt::cli {
namespace {

// "w:3:4:{C02}": the 3rd command w and the 3 after it answered {C02}.
bool ParseFault(const std::string& text, SimFault& fault) {
  char letter = 0;
  int from = 0;
  int times = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%c:%d:%d:%n", &letter, &from, &times, &used) != 3 || used == 0 ||
      from < 1 || times < 1) {
    return false;
  }
  fault.letter = letter == '*' ? '\0' : letter;
  fault.from = from;
  fault.times = times;
  fault.token = text.substr(static_cast<std::size_t>(used));
  return !fault.token.empty();
}

// "r:1000": the command r answered with a character a second.
bool ParseTrickle(const std::string& text, SimFaults& faults) {
  char letter = 0;
  int ms = 0;
  int used = 0;
  if (std::sscanf(text.c_str(), "%c:%d%n", &letter, &ms, &used) != 2 ||
      static_cast<std::size_t>(used) != text.size() || ms < 1) {
    return false;
  }
  faults.trickleLetter = letter == '*' ? '\0' : letter;
  faults.trickleMs = ms;
  return true;
}

}  // namespace

int RunSimulate(int argc, char** argv) {
  CLI::App app("Starts a simulated radio on a pseudo-terminal and prints its device path",
               "qpt simulate");
  std::string dbFile;
  std::string linkPath;
  bool paced = false;
  std::vector<std::string> faultTexts;
  SimFaults faults;
  SimIdentity identity;
  app.add_option("--db", dbFile, "a data file to seed the radio's database with");
  app.add_option("--link", linkPath, "make a symbolic link to the device at this path");
  app.add_flag("--paced", paced, "send and take characters at 4 800 bit/s");
  app.add_option("--fault", faultTexts,
                 "LETTER:FROM:TIMES:ANSWER answers the FROM-th command LETTER (* any) and the "
                 "TIMES-1 after it with ANSWER, e.g. w:3:4:{C02}");
  app.add_option("--drop-char", faults.dropChar, "lose the N-th character sent");
  app.add_option("--bad-checksum", faults.badChecksum, "spoil the checksum of the N-th record sent");
  app.add_option("--silent-after", faults.silentAfter, "answer nothing after N commands");
  std::string wrongByte;
  app.add_option("--wrong-byte", wrongByte,
                 "ITEM:OFFSET stores that item with the byte at OFFSET changed")
      ->type_name("ITEM:OFFSET");
  app.add_option("--pull-after-writes", faults.pullAfterWrites,
                 "the cable is pulled once N records of item writes have been taken");
  app.add_option("--every-command", faults.everyCommand,
                 "answer every command line with this token, e.g. {X31}");
  std::string trickle;
  app.add_option("--trickle", trickle,
                 "LETTER:MS answers the command LETTER (* any) with one character every MS "
                 "milliseconds and never the prompt");
  app.add_option("--type", identity.radioType, "the radio type reported");
  app.add_option("--db-version", identity.databaseVersion, "the database version reported");
  std::int32_t esn = -1;
  int radios = 0;
  app.add_option("--esn", esn, "the radio's ESN (0-262143; the next radio's is one more)")
      ->type_name("N");
  app.add_option("--radios", radios,
                 "N radios, one after another: the next is connected when the port is closed "
                 "after the one on the line was programmed; after the last, nothing answers")
      ->type_name("N");
  if (const int status = ParseCommandLine(app, argc, argv); status >= 0) return status;
  if (esn > kLargestEsn || (esn < 0 && esn != -1) ||
      (radios > 0 && std::max(esn, 0) + radios - 1 > kLargestEsn)) {
    std::cerr << "qpt simulate: --esn " << esn << ": an ESN is 0 to " << kLargestEsn << "\n";
    return kExitUsage;
  }
  if (radios < 0) {
    std::cerr << "qpt simulate: --radios " << radios << ": give a number of radios\n";
    return kExitUsage;
  }
  if (!wrongByte.empty()) {
    int used = 0;
    if (std::sscanf(wrongByte.c_str(), "%d:%d%n", &faults.wrongByteItem, &faults.wrongByteOffset,
                    &used) != 2 ||
        static_cast<std::size_t>(used) != wrongByte.size() || faults.wrongByteItem < 1 ||
        faults.wrongByteItem > 255 || faults.wrongByteOffset < 0) {
      std::cerr << "qpt simulate: --wrong-byte " << wrongByte << ": expected ITEM:OFFSET\n";
      return kExitUsage;
    }
  }
  for (const std::string& text : faultTexts) {
    SimFault fault;
    if (!ParseFault(text, fault)) {
      std::cerr << "qpt simulate: --fault " << text << ": expected LETTER:FROM:TIMES:ANSWER\n";
      return kExitUsage;
    }
    faults.answers.push_back(fault);
  }
  if (!trickle.empty() && !ParseTrickle(trickle, faults)) {
    std::cerr << "qpt simulate: --trickle " << trickle << ": expected LETTER:MS\n";
    return kExitUsage;
  }

  SimDatabase db;
  if (dbFile.empty()) {
    db = BuiltInDatabase();
  } else if (const int result = DatabaseFromFile(dbFile, db); result != 0) {
    std::cerr << "qpt simulate: " << dbFile << ": not a readable data file of this product ("
              << result << ")\n";
    return kExitFile;
  }
  // Each radio of a series alike but for its ESN, which counts up.
  const auto radioOf = [&](int n) {
    SimDatabase own = esn >= 0 || radios > 0 ? WithEsn(db, std::max(esn, 0) + n) : db;
    return RadioProtocol(std::move(own), identity, faults);
  };
  std::vector<RadioProtocol> series;
  for (int n = 0; n < radios; ++n) series.push_back(radioOf(n));
  SimulatedRadio radio = radios > 0 ? SimulatedRadio(std::move(series), SimOptions{paced, 4800})
                                    : SimulatedRadio(radioOf(0), SimOptions{paced, 4800});
  if (!radio.Open()) {
    std::cerr << "qpt simulate: no pseudo-terminal: " << radio.error() << "\n";
    return kExitLink;
  }
  if (!linkPath.empty() && !radio.MakeLink(linkPath)) {
    std::cerr << "qpt simulate: " << radio.error() << "\n";
    return kExitFile;
  }
  // SIGINT, SIGTERM and SIGHUP stop the radio; its link goes with it.
  const int stop = platform::InstallTerminationHandlers();
  if (stop < 0) {
    std::cerr << "qpt simulate: cannot watch for signals\n";
    return kExitLink;
  }
  std::cout << (linkPath.empty() ? radio.DevicePath() : linkPath) << std::endl;
  radio.Run(stop);
  platform::RemoveTerminationHandlers();
  return kExitDone;
}

}  // namespace qpt::cli
