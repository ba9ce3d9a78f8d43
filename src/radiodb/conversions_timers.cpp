// Timers and switches: the revalidation interval in signalling time slots,
// the economiser times and switch, the external alert, and the option
// board's software handshake characters.
#include <cstdio>
#include <string>

#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"

namespace qpt::conv {

namespace {

// A time slot is 128 bits at 1 200 bit/s.
constexpr std::int32_t kSlotBits = 128;
constexpr std::int32_t kBitRate = 1200;

struct Timeout {
  const char* enabled;
  const char* hours;
  const char* minutes;
  const char* seconds;
  int wordAt;
};

constexpr Timeout kIgnitionOn{"econTimeoutWithIgnOnEnabled", "econTimeoutWithIgnOnHrTime",
                              "econTimeoutWithIgnOnMinTime", "econTimeoutWithIgnOnSecTime", 0};
constexpr Timeout kIgnitionOff{"econTimeoutWithIgnOffEnabled", "econTimeoutWithIgnOffHrTime",
                               "econTimeoutWithIgnOffMinTime", "econTimeoutWithIgnOffSecTime", 2};
constexpr std::uint8_t kEconomyOn = 0x02;
// What the economiser form gives a disabled timeout: 0 h 0 min 10 s.
constexpr std::int32_t kDisabledSeconds = 10;

bool Enabled(const MapContext& ctx, const Timeout& t) {
  return ctx.ChoiceText(t.enabled) == "Enabled";
}

std::int32_t Seconds(const MapContext& ctx, const Timeout& t) {
  return ctx.StoredValue(t.hours) * 3600 + ctx.StoredValue(t.minutes) * 60 +
         ctx.StoredValue(t.seconds);
}

void SetSeconds(MapContext& ctx, const Timeout& t, std::int32_t seconds) {
  ctx.SetStoredValue(t.hours, seconds / 3600);
  ctx.SetStoredValue(t.minutes, seconds % 3600 / 60);
  ctx.SetStoredValue(t.seconds, seconds % 60);
}

// The radio has one economiser switch and takes a zero time as "this
// timeout off"; so with the switch on, a disabled timeout is sent as 0.
void WriteTimeout(MapContext& ctx, const Timeout& t, RADIO_ITEM& item) {
  const bool switchOn = Enabled(ctx, kIgnitionOn) || Enabled(ctx, kIgnitionOff);
  const std::int32_t seconds = switchOn && !Enabled(ctx, t) ? 0 : Seconds(ctx, t);
  OrWord(item, t.wordAt, static_cast<std::uint32_t>(seconds));
  item.position = 4;
}

void ReadTimeout(MapContext& ctx, const Timeout& t, RADIO_ITEM& item) {
  SetSeconds(ctx, t, GetWord(item, t.wordAt));
  item.position = 4;
}

void ReadEnabled(MapContext& ctx, const Timeout& t, bool switchOn) {
  const bool on = switchOn && Seconds(ctx, t) != 0;
  ctx.SetChoiceByCode(t.enabled, on ? 1 : 0);
  if (!on && Seconds(ctx, t) == 0) SetSeconds(ctx, t, kDisabledSeconds);
}

}  // namespace

void WriteRevalidation(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  if (ctx.ChoiceCode("revalHunt") == 0) {
    item.SetData(0, 0);
    item.SetData(1, 0);
  } else {
    const std::int32_t seconds =
        ctx.StoredValue("revalSmplIntvlMin") * 60 + ctx.StoredValue("revalSmplIntvlSec");
    OrWord(item, 0, static_cast<std::uint32_t>(seconds * kBitRate / kSlotBits));
  }
  item.position = 2;
}

void ReadRevalidation(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const std::int32_t slots = GetWord(item, 0);
  const std::int32_t seconds = slots == 0 ? 0 : (slots + 1) * kSlotBits / kBitRate;
  ctx.SetStoredValue("revalSmplIntvlMin", seconds / 60);
  ctx.SetStoredValue("revalSmplIntvlSec", seconds % 60);
  ctx.SetChoiceByCode("revalHunt", slots == 0 ? 0 : 1);
  item.position = 2;
}

void WriteEconomyOnTime(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteTimeout(ctx, kIgnitionOn, item);
}

void ReadEconomyOnTime(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadTimeout(ctx, kIgnitionOn, item);
}

void WriteEconomyOffTime(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteTimeout(ctx, kIgnitionOff, item);
}

void ReadEconomyOffTime(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadTimeout(ctx, kIgnitionOff, item);
}

void WriteEconomyEnable(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  if (Enabled(ctx, kIgnitionOn) || Enabled(ctx, kIgnitionOff)) item.OrData(0, kEconomyOn);
  item.position = 1;
}

void ReadEconomyEnable(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const bool switchOn = (item.GetData(0) & kEconomyOn) != 0;
  ReadEnabled(ctx, kIgnitionOn, switchOn);
  ReadEnabled(ctx, kIgnitionOff, switchOn);
  item.position = 1;
}

// With the external alert off the radio is sent an active time of 0.
void WriteExternalAlert(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  if (ctx.ChoiceCode("extAlert") == 0) item.SetData(1, 0);
  item.position = 4;
}

void ReadExternalAlert(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  const bool on = item.GetData(1) != 0;
  ctx.SetChoiceByCode("extAlert", on ? 1 : 0);
  if (!on) ctx.SetStoredValue("activeTime", 10);
  item.position = 4;
}

// An entry with nothing to send still keeps the item at its size.
void WriteNothing(MapContext&, FI_BASE&, RADIO_ITEM& item, int) {
  item.position = item.valueSize;
}

void ReadAllCallsAlert(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.SetChoiceByCode("alertOnAllCalls", (item.GetData(3) & 0x7F) == 0x7F ? 1 : 0);
  item.position = 4;
}

void WriteHexByte(MapContext& ctx, FI_BASE& field, RADIO_ITEM& item, int) {
  if (!NewFormatItems()) {
    item.position = 0;  // the item is left out
    return;
  }
  unsigned value = 0;
  for (char c : ctx.TextValue(field.Identifier())) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (digit >= 0) value = (value << 4 | static_cast<unsigned>(digit)) & 0xFF;
  }
  item.OrData(0, static_cast<std::uint8_t>(value));
  item.position = 1;
}

void ReadHexByte(MapContext& ctx, RADIO_ITEM& item, FI_BASE& field, int) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", item.GetData(0));
  ctx.SetTextValue(field.Identifier(), text);
  item.position = 1;
}

}  // namespace qpt::conv
