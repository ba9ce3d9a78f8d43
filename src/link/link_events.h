// Event codes between the radio procedure and the serial link device.
#pragma once

#include "forms/form_codes.h"
#include "radiodb/data_commands.h"
#include "toolkit/event.h"

namespace qpt {

// The device type of IO_MSG: events of this type go to the link device.
inline constexpr EVENT_CODE E_LINK = 70;

// Commands to IO_MSG (the event's raw code; value and data as noted).
inline constexpr EVENT_CODE kLinkOpen = 12020;               // value: port
inline constexpr EVENT_CODE kLinkClose = 12021;              // value: port
inline constexpr EVENT_CODE kLinkReadConfiguration = 12022;
inline constexpr EVENT_CODE kLinkReadItem = 12023;           // value: item number
inline constexpr EVENT_CODE kLinkWriteItem = 12024;          // data: const RADIO_ITEM*
inline constexpr EVENT_CODE kLinkEnterProgramming = 12025;
inline constexpr EVENT_CODE kLinkExitProgramming = 12026;
inline constexpr EVENT_CODE kLinkReadSize = 12027;
inline constexpr EVENT_CODE kLinkSelectDatabase = 12028;     // value: database number
inline constexpr EVENT_CODE kLinkReadList = 12029;
inline constexpr EVENT_CODE kLinkRetry = 12030;              // value: error code
inline constexpr EVENT_CODE kLinkNextRecord = 12031;
inline constexpr EVENT_CODE kLinkNothing = 12032;

// Results from IO_MSG (logical events).
inline constexpr EVENT_CODE kLinkDone = 12016;     // value: message kind; data: reply LINK_MESSAGE*
inline constexpr EVENT_CODE kLinkFatal = 12017;    // text: {X31}/{X32} report
inline constexpr EVENT_CODE kLinkFailure = 12018;  // text: link failure

// Steps of the radio procedure, and its buttons.
inline constexpr EVENT_CODE kStepClose = 12002;      // also the Done button
inline constexpr EVENT_CODE kStepEstablish = 12005;
inline constexpr EVENT_CODE kStepConfiguration = 12007;
inline constexpr EVENT_CODE kStepProgramming = 12008;
inline constexpr EVENT_CODE kStepExitProgramming = 12009;
inline constexpr EVENT_CODE kStepSize = 12010;
inline constexpr EVENT_CODE kStepBranch = 12011;
inline constexpr EVENT_CODE kStepList = 12012;
inline constexpr EVENT_CODE kStepReadItems = 12013;
inline constexpr EVENT_CODE kStepWriteItems = 12014;
inline constexpr EVENT_CODE kStepMapping = 12015;
// The steps a safe program run adds, and the answers to its band question.
inline constexpr EVENT_CODE kStepRadioImage = 12040;  // back up, check the band
inline constexpr EVENT_CODE kStepVerify = 12041;      // compare what was read back
inline constexpr EVENT_CODE kAnswerProgramOtherBand = 12042;
inline constexpr EVENT_CODE kAnswerLeaveOtherBand = 12043;
inline constexpr EVENT_CODE kRetryButton = 12019;
// A close request is the forms' E_FORM_CLOSE_REQUEST; the radio window opens
// for kCmdRead or kCmdProgram (radiodb/data_commands.h).

}  // namespace qpt
