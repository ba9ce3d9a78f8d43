// The register of the radios a fleet run took: one comma-separated line a
// radio, appended whole (platform/append_line.h) to the register the run
// names and to the default one beside the backups, so that whoever
// programmed a fleet can tell which radio holds which row, and a later run
// knows which radios and rows are done.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qpt::cli {

class FleetTable;
struct FleetRow;

// The words of the result column.
inline constexpr const char* kResultProgrammed = "programmed and verified";
inline constexpr const char* kResultRefused = "refused";
inline constexpr const char* kResultFailed = "failed";

struct RegisterLine {
  std::string time;        // local, ISO 8601 with the offset: 2025-03-01T10:15:00+0100
  std::string port;        // the device
  std::string radioType;   // "Q7310-3XX (136-174 MHz)"
  std::string esn;         // empty when the radio did not tell it
  std::string chassisSerial;
  std::string table;       // the table's absolute path
  std::string row;         // the row number, empty when no row was given to the radio
  std::string identity;    // "ftNumPref=200 ftIndNum=2001 highIndNumInFt=89 ownIndNum=25"
  std::string dataSha256;  // of the items written (DataDigest), empty when none was
  std::string backup;      // the backup file, or empty
  std::string result;      // kResultProgrammed, kResultRefused or kResultFailed
  std::string message;     // why it was refused or failed
};

// The first line of a register file.
const char* RegisterHeader();
// The line as the register holds it, with its line end.
std::string RegisterText(const RegisterLine& line);
// The time now as the register writes it.
std::string RegisterTime();

// The lines of a register file (none when it does not exist). Lines that
// are not of a register (the header, a line edited out of shape) are left
// out, each with a warning naming it.
std::vector<RegisterLine> ReadRegister(const std::string& path, std::vector<std::string>& warnings);

// Whether the identity a register line names agrees with every value given
// (the identity fields a row sets, or all of them): "ownIndNum" -> "25".
bool SameIdentity(const std::string& registered, const std::map<std::string, std::string>& given);
// The values of an identity text, by field name.
std::map<std::string, std::string> IdentityValues(const std::string& identity);

// The table's name in the register: its absolute path.
std::string RegisterTableName(const std::string& tablePath);

// What the register says of a row of the table: the latest line of a radio
// programmed with its identity, else of its latest failure or refusal, else
// nothing (the row is pending).
struct RowRecord {
  const RegisterLine* done = nullptr;
  const RegisterLine* failed = nullptr;
};
RowRecord RecordOf(const std::vector<RegisterLine>& lines, const std::string& table,
                   const std::map<std::string, std::string>& identity);

}  // namespace qpt::cli
