// The keys of the settings file and the defaults their readers use.
#pragma once

#include <cstdint>
#include <string>

namespace qpt {

inline constexpr const char* kKeyComPort = "COMPORT";          // "COM1", "COM2"
inline constexpr const char* kKeyLptPort = "LPTPORT";          // "LPT1", "LPT2"
inline constexpr const char* kKeyFilePath = "FILEPATH";        // data directory
inline constexpr const char* kKeyFileExt = "FILEEXT";          // ".dat"
inline constexpr const char* kKeyForegroundPalette = "FGRNDPALETTE";
inline constexpr const char* kKeyBackgroundPalette = "BGRNDPALETTE";
inline constexpr const char* kKeyPrinterPort = "PRINTERPORT";  // "LPT1".."LPT3"
// The device paths that the port names COM1 and COM2 stand for.
inline constexpr const char* kKeyCom1Device = "COM1DEVICE";
inline constexpr const char* kKeyCom2Device = "COM2DEVICE";
// A file that every character of a radio run is traced to; none when unset.
inline constexpr const char* kKeyTrace = "TRACE";
// The password file of the access levels (default: beside the program).
inline constexpr const char* kKeyPasswordFile = "PASSWORDFILE";
// Whether Radio > Program backs the radio up first ("ON", the default, or
// "OFF"), and the folder of the backups. (A key matches every line that
// begins with it, so neither may begin with the other: hence not "BACKUP".)
inline constexpr const char* kKeyBackupFirst = "BACKUPFIRST";
inline constexpr const char* kKeyBackupPath = "BACKUPPATH";
// The printers that the port names LPT1..LPT3 stand for: a parallel-port
// device path, or the name of a CUPS queue.
inline constexpr const char* kKeyLpt1Device = "LPT1DEVICE";
inline constexpr const char* kKeyLpt2Device = "LPT2DEVICE";
inline constexpr const char* kKeyLpt3Device = "LPT3DEVICE";

// Defaults the readers pass.
inline constexpr const char* kDefaultComPort = "COM1";
inline constexpr const char* kDefaultLptPort = "LPT1";
inline constexpr const char* kDefaultFileExt = ".dat";    // the Defaults dialog
inline constexpr const char* kDefaultFileMask = "*.dat";  // the file window
inline constexpr const char* kDefaultPalette = "ZINC";    // the toolkit's own colours
inline constexpr const char* kDefaultCom1Device = "/dev/ttyS0";
inline constexpr const char* kDefaultCom2Device = "/dev/ttyS1";

// Longest device path read from the settings file.
inline constexpr int kDevicePathLength = 256;

// The default of FILEPATH: the user's home directory ($HOME, else the
// password database's entry, else "/"), where a DOS program started at "c:\".
std::string DefaultFilePath();

// The serial port number of COMPORT (1 or 2; 1 when unset).
std::int16_t ReadComPort();

// The default of BACKUPPATH: $XDG_DATA_HOME/qpt/backups, where
// $XDG_DATA_HOME defaults to ~/.local/share (an XDG_DATA_HOME that is not an
// absolute path is ignored, as the XDG rules say).
std::string DefaultBackupPath();
// $XDG_DATA_HOME/qpt, where the user's data lives: the backups, and the
// register of the radios a fleet run programmed (fleet-register.csv).
std::string UserDataPath();
std::string DefaultRegisterPath();
std::string ReadBackupPath();
// BACKUPFIRST: true unless it says OFF (or FALSE).
bool ReadBackupFirst();

// The TRACE file, or an empty text for none.
std::string ReadTracePath();

// The device path of COM1 (port 1) or COM2 (port 2) from COM1DEVICE or
// COM2DEVICE, or its default; an empty text for any other port number.
std::string ReadComDevice(std::int16_t port);

// The COM port (1 or 2) whose device is `device`, or 0 when neither names it.
std::int16_t ComPortOf(const std::string& device);

// How a message names a port: "COM1 (/dev/ttyS0)", or the device alone when
// no COM port names it.
std::string PortLabel(std::int16_t port, const std::string& device);

// The printer port prints go to: 0 LPT1, 1 LPT2, 2 LPT3. PRINTERPORT when
// it names one, else the Defaults dialog's LPTPORT, else LPT1.
std::int16_t ReadPrinterPort();

// The printer behind a printer port (0..2) from LPT1DEVICE..LPT3DEVICE; when
// unset, the CUPS default queue if the server has one, else the port's
// parallel device /dev/lp0../dev/lp2.
std::string ReadPrinterName(std::int16_t port);

}  // namespace qpt
