// Programming the rows of a checked fleet table into radios on several
// ports at once, in one loop of one thread: each port has an event queue of
// its own with its link device and the radio procedure of the radio on it,
// and the loop serves every queue and sleeps on all their devices at once.
// (The configurations, the field list in use and the database layout flag
// are the process's; threads would have to take turns for all of it, which
// the loop does by itself: each port's events run with its row's
// configuration in use.)
//
// A port waits until a radio answers the wake-up, reads who it is, gives it
// the next row not yet done, and programs it with the safe run (backup,
// band check, write, read-back); then it waits for the next radio. A radio
// the register shows programmed from this table is not programmed again
// unless asked. A row whose radio failed is given to the next radio.
#pragma once

#include <string>
#include <vector>

namespace qpt::cli {

class FleetTable;

struct FleetOptions {
  std::vector<std::string> ports;      // the devices
  std::vector<std::string> registers;  // appended to, each line to each
  bool once = false;   // each port takes one radio, then the run ends
  bool again = false;  // also radios the register shows programmed from this table
};

// Runs until every row is done (with once: until each port took a radio),
// or a termination signal. Each radio taken gets a line on standard output
// and one in each register. Returns the exit status: kExitDone when every
// radio taken was programmed and verified, else the worst program status
// (kExitLink also for an interruption), or kExitFile when a register could
// not be written.
int ProgramFleet(FleetTable& table, const FleetOptions& options);

}  // namespace qpt::cli
