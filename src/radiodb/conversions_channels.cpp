// Channels: the hunt list, excluded ranges, the trunked channel blocks with
// their step counts, the harmonic map of the block channels, and the slots
// of the conventional channels.
#include <algorithm>
#include <array>
#include <cstdint>

#include "radiodb/conversions.h"
#include "radiodb/item_bytes.h"

namespace qpt::conv {

namespace {

std::uint8_t Bit(bool on, int bit) { return on ? static_cast<std::uint8_t>(1u << bit) : 0; }

}  // namespace

// Hunt channels: a pair of bytes per row, bit 7 of the first the control
// channel type, the other 15 bits the channel. A pair of zero bytes ends.
void WriteHuntChannels(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  for (int r = 0; r < ctx.RowsInUse("normHuntChan"); ++r) {
    const std::int32_t channel = ctx.StoredValue("normHuntChan_chan", r);
    item.OrData(2 * r,
                static_cast<std::uint8_t>((channel / 256) % 128 |
                                          (ctx.ChoiceCode("normHuntChan_cont", r) & 1) << 7));
    item.OrData(2 * r + 1, static_cast<std::uint8_t>(channel % 256));
  }
  item.position = 64;
}

void ReadHuntChannels(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int r = 0;
  for (; r < ctx.MaxRows("normHuntChan") && 2 * r + 2 <= item.GetLength(); ++r) {
    const std::uint8_t high = item.GetData(2 * r), low = item.GetData(2 * r + 1);
    if (high == 0 && low == 0) break;
    ctx.SetChoiceByCode("normHuntChan_cont", high >> 7, r);
    ctx.SetStoredValue("normHuntChan_chan", (high & 0x7F) << 8 | low, r);
  }
  ctx.SetRowsInUse("normHuntChan", r);
  item.position = item.GetLength();
}

void WriteHuntChannelCount(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  item.OrData(0, static_cast<std::uint8_t>(ctx.RowsInUse("normHuntChan")));
  item.position = 1;
}

// Excluded channels: from and to as words at 4r and 4r + 2; a 0 ends.
void WriteExcludedChannels(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  for (int r = 0; r < ctx.RowsInUse("nonApplChanNum"); ++r) {
    OrWord(item, 4 * r, static_cast<std::uint32_t>(ctx.StoredValue("nonApplChanNum_from", r)));
    OrWord(item, 4 * r + 2, static_cast<std::uint32_t>(ctx.StoredValue("nonApplChanNum_to", r)));
  }
  item.position = 40;
}

void ReadExcludedChannels(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  int r = 0;
  for (; r < ctx.MaxRows("nonApplChanNum") && 4 * r + 4 <= item.GetLength(); ++r) {
    const std::uint16_t from = GetWord(item, 4 * r), to = GetWord(item, 4 * r + 2);
    if (from == 0 || to == 0) break;
    ctx.SetStoredValue("nonApplChanNum_from", from, r);
    ctx.SetStoredValue("nonApplChanNum_to", to, r);
  }
  ctx.SetRowsInUse("nonApplChanNum", r);
  item.position = item.GetLength();
}

void WriteFirstChannel(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  OrWord(item, 0, static_cast<std::uint32_t>(ctx.StoredValue("trunkChanBlk_chanStart", 0)));
  item.position = 2;
}

void WriteLastChannel(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int last = ctx.RowsInUse("trunkChanBlk") - 1;
  OrWord(
      item, 0,
      last < 0 ? 0u : static_cast<std::uint32_t>(ctx.StoredValue("trunkChanBlk_chanStop", last)));
  item.position = 2;
}

void ReadLastChannel(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ctx.lastChannel = GetWord(item, 0);
  item.position = 2;
}

// Trunked channel blocks: row r at byte 9r.
//   0-1 start channel, 2-3 receive count, 4-5 transmit count,
//   6 receive spacing / step, 7 transmit spacing / step,
//   8 flags: 7 receive step 6.25 kHz, 6 transmit step 6.25 kHz,
//            5 bit 16 of the receive count, 4 bit 16 of the transmit count,
//            3 high power, 0 last block.
namespace {

constexpr int kBlockBytes = 9;
constexpr int kFlags = 8;
constexpr int kRxStepBit = 7, kTxStepBit = 6, kRxHighBit = 5, kTxHighBit = 4, kPowerBit = 3;
constexpr std::uint8_t kLastBlock = 0x01;

// One direction of a block: frequency and spacing fields, where its count
// and spacing byte go, and its flag bits.
struct BlockSide {
  const char* frequency;
  const char* spacing;
  int countAt, spacingAt, stepBit, highBit;
  bool receive;
};

constexpr BlockSide kRx{"trunkChanBlk_rxFreq", "trunkChanBlk_rxSpacing", 2, 6,
                        kRxStepBit, kRxHighBit, true};
constexpr BlockSide kTx{"trunkChanBlk_txFreq", "trunkChanBlk_txSpacing", 4, 7,
                        kTxStepBit, kTxHighBit, false};

std::int32_t SideStep(const MapContext& ctx, const BlockSide& side, int row) {
  return ChannelStep(ctx.StoredValue(side.frequency, row), ctx.StoredValue(side.spacing, row));
}

std::int32_t StoredStep(const RADIO_ITEM& item, const BlockSide& side, int at) {
  return item.GetData(at + kFlags) >> side.stepBit & 1 ? kStep6k25 : kStep5k;
}

// After writing a row the item ends with the rows in use; after reading, the
// next row follows unless this one is marked as the last block.
void EndWrite(const MapContext& ctx, RADIO_ITEM& item) {
  item.position = kBlockBytes * ctx.RowsInUse("trunkChanBlk");
}

void EndRead(RADIO_ITEM& item, int row) {
  const int at = kBlockBytes * row;
  item.position = at + kBlockBytes;
  if (at + kFlags < item.GetLength() && (item.GetData(at + kFlags) & kLastBlock))
    item.position = std::max(item.position, item.GetLength());
}

void WriteSideFrequency(const MapContext& ctx, const BlockSide& side, RADIO_ITEM& item, int row) {
  const int at = kBlockBytes * row;
  const std::int32_t step = SideStep(ctx, side, row);
  const std::uint32_t count =
      StepCount(ctx.StoredValue(side.frequency, row), step, side.receive ? ctx.FirstIf() : 0);
  OrWord(item, at + side.countAt, count & 0xFFFF);
  item.OrData(at + kFlags, static_cast<std::uint8_t>(Bit(step == kStep6k25, side.stepBit) |
                                                     Bit(count >> 16 & 1, side.highBit)));
}

void ReadSideFrequency(MapContext& ctx, const BlockSide& side, RADIO_ITEM& item, int row) {
  const int at = kBlockBytes * row;
  const std::uint32_t count = static_cast<std::uint32_t>(
      (item.GetData(at + kFlags) >> side.highBit & 1) << 16 | GetWord(item, at + side.countAt));
  ctx.SetStoredValue(
      side.frequency,
      CountFrequency(count, StoredStep(item, side, at), side.receive ? ctx.FirstIf() : 0), row);
}

void WriteSideSpacing(const MapContext& ctx, const BlockSide& side, RADIO_ITEM& item, int row) {
  const std::int32_t step = SideStep(ctx, side, row);
  item.OrData(kBlockBytes * row + side.spacingAt,
              static_cast<std::uint8_t>(ctx.StoredValue(side.spacing, row) / step));
}

void ReadSideSpacing(MapContext& ctx, const BlockSide& side, RADIO_ITEM& item, int row) {
  const int at = kBlockBytes * row;
  ctx.SetStoredValue(side.spacing, item.GetData(at + side.spacingAt) * StoredStep(item, side, at),
                     row);
}

}  // namespace

void WriteBlockStart(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  OrWord(item, kBlockBytes * row,
         static_cast<std::uint32_t>(ctx.StoredValue("trunkChanBlk_chanStart", row)));
  EndWrite(ctx, item);
}

void ReadBlockStart(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ctx.SetStoredValue("trunkChanBlk_chanStart", GetWord(item, kBlockBytes * row), row);
  EndRead(item, row);
}

// Each block stops where the next begins; the last at the last channel.
void ReadBlockStop(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ctx.SetStoredValue("trunkChanBlk_chanStop", ctx.lastChannel, row);
  if (row > 0)
    ctx.SetStoredValue("trunkChanBlk_chanStop", ctx.StoredValue("trunkChanBlk_chanStart", row) - 1,
                       row - 1);
  EndRead(item, row);
}

void WriteBlockReceive(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  WriteSideFrequency(ctx, kRx, item, row);
  EndWrite(ctx, item);
}

void ReadBlockReceive(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ReadSideFrequency(ctx, kRx, item, row);
  EndRead(item, row);
}

void WriteBlockReceiveSpacing(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  WriteSideSpacing(ctx, kRx, item, row);
  EndWrite(ctx, item);
}

void ReadBlockReceiveSpacing(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ReadSideSpacing(ctx, kRx, item, row);
  EndRead(item, row);
}

void WriteBlockTransmit(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  WriteSideFrequency(ctx, kTx, item, row);
  EndWrite(ctx, item);
}

void ReadBlockTransmit(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ReadSideFrequency(ctx, kTx, item, row);
  EndRead(item, row);
}

void WriteBlockTransmitSpacing(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  WriteSideSpacing(ctx, kTx, item, row);
  EndWrite(ctx, item);
}

void ReadBlockTransmitSpacing(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ReadSideSpacing(ctx, kTx, item, row);
  EndRead(item, row);
}

void WriteBlockPower(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int row) {
  item.OrData(kBlockBytes * row + kFlags,
              Bit(ctx.ChoiceText("trunkChanBlk_txPower", row) == "High", kPowerBit));
  EndWrite(ctx, item);
}

void ReadBlockPower(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int row) {
  ctx.SetChoiceByCode("trunkChanBlk_txPower",
                      item.GetData(kBlockBytes * row + kFlags) >> kPowerBit & 1, row);
  EndRead(item, row);
}

void WriteLastBlockMark(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int rows = ctx.RowsInUse("trunkChanBlk");
  if (rows > 0) item.OrData(kBlockBytes * (rows - 1) + kFlags, kLastBlock);
  EndWrite(ctx, item);
}

// One bit a channel, set when the receive frequency of the channel lies near
// a harmonic. The channels of the blocks are walked in row order, channel c
// going to bit (c - 1) mod 8 of the byte being built; the byte goes out at
// the position after every channel whose number is a multiple of 8, so the
// map starts at byte 0 with the first block's channels, wherever they start.
// A part byte left after the last block goes out too.
void WriteHarmonicMap(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  const int rows = ctx.RowsInUse("trunkChanBlk");
  std::uint8_t byte = 0;
  for (int r = 0; r < rows && item.position < item.GetLength(); ++r) {
    const std::int32_t start = ctx.StoredValue("trunkChanBlk_chanStart", r);
    const std::int32_t stop = ctx.StoredValue("trunkChanBlk_chanStop", r);
    const std::int64_t base = ctx.StoredValue("trunkChanBlk_rxFreq", r);
    const std::int64_t spacing = ctx.StoredValue("trunkChanBlk_rxSpacing", r);
    // Channels are numbered from 1; past the map's end nothing more lands.
    for (std::int32_t c = std::max(start, 1); c <= stop && item.position < item.GetLength(); ++c) {
      if (IsHarmonic(base + (c - start) * spacing))
        byte = static_cast<std::uint8_t>(byte | 1u << ((c - 1) % 8));
      if (c % 8 == 0) {
        item.OrData(item.position++, byte);
        byte = 0;
      }
    }
  }
  if (rows > 0 && ctx.StoredValue("trunkChanBlk_chanStop", rows - 1) % 8 != 0)
    item.OrData(item.position, byte);
  item.position = 128;
}

// Conventional channels: 10 slots of 5 bytes, slot s for access number
// 101 + s. Bytes 0-1 receive count, 2-3 transmit count, byte 4 flags:
// 7 receive step 6.25 kHz, 6 transmit step 6.25 kHz, 5 and 4 bit 16 of the
// counts, 3 high power, 2 receive frequency near a harmonic, 1 signalling,
// 0 free slot (a free slot holds 0xC9 in its flags).
namespace {

constexpr int kSlots = 10;
constexpr int kSlotBytes = 5;
constexpr std::int32_t kFirstAccessNumber = 101;
constexpr std::uint8_t kFreeSlot = 0xC9;

// The row that occupies each slot, or -1.
std::array<int, kSlots> SlotRows(const MapContext& ctx) {
  std::array<int, kSlots> rows;
  rows.fill(-1);
  for (int r = 0; r < ctx.RowsInUse("convChan"); ++r) {
    const std::int32_t slot = ctx.StoredValue("convChan_accessNum", r) - kFirstAccessNumber;
    if (slot >= 0 && slot < kSlots && rows[static_cast<std::size_t>(slot)] < 0)
      rows[static_cast<std::size_t>(slot)] = r;
  }
  return rows;
}

// Calls put(slot, row) for every used slot and marks the free ones.
template <class Put>
void WriteSlots(const MapContext& ctx, RADIO_ITEM& item, Put put) {
  const auto rows = SlotRows(ctx);
  for (int s = 0; s < kSlots; ++s) {
    const int row = rows[static_cast<std::size_t>(s)];
    if (row < 0)
      item.OrData(kSlotBytes * s + 4, kFreeSlot);
    else
      put(kSlotBytes * s, row);
  }
  item.position = kSlots * kSlotBytes;
}

// Calls get(slotOffset, row) for every used slot, rows in slot order.
template <class Get>
void ReadSlots(MapContext& ctx, RADIO_ITEM& item, Get get) {
  int row = 0;
  for (int s = 0; s < kSlots && kSlotBytes * s + kSlotBytes <= item.GetLength(); ++s) {
    const int at = kSlotBytes * s;
    if (item.GetData(at + 4) & 0x01) continue;
    if (row >= ctx.MaxRows("convChan")) break;
    ctx.SetStoredValue("convChan_accessNum", kFirstAccessNumber + s, row);
    get(at, row);
    ++row;
  }
  ctx.SetRowsInUse("convChan", row);
  item.position = kSlots * kSlotBytes;
}

}  // namespace

void WriteChannelReceive(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteSlots(ctx, item, [&](int at, int row) {
    const std::int32_t f = ctx.StoredValue("convChan_rxFreq", row);
    const std::int32_t step = ChannelStep(f);
    const std::uint32_t count = StepCount(f, step, ctx.FirstIf());
    SetWord(item, at, count & 0xFFFF);
    item.OrData(at + 4, static_cast<std::uint8_t>(Bit(step == kStep6k25, 7) |
                                                  Bit(count >> 16 & 1, 5) | Bit(IsHarmonic(f), 2)));
  });
}

void ReadChannelReceive(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadSlots(ctx, item, [&](int at, int row) {
    const std::uint8_t flags = item.GetData(at + 4);
    const auto count = static_cast<std::uint32_t>((flags >> 5 & 1) << 16 | GetWord(item, at));
    ctx.SetStoredValue("convChan_rxFreq",
                       CountFrequency(count, flags & 0x80 ? kStep6k25 : kStep5k, ctx.FirstIf()),
                       row);
  });
}

void WriteChannelTransmit(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteSlots(ctx, item, [&](int at, int row) {
    const std::int32_t f = ctx.StoredValue("convChan_txFreq", row);
    const std::int32_t step = ChannelStep(f);
    const std::uint32_t count = StepCount(f, step);
    SetWord(item, at + 2, count & 0xFFFF);
    item.OrData(at + 4, static_cast<std::uint8_t>(Bit(step == kStep6k25, 6) |
                                                  Bit(count >> 16 & 1, 4)));
  });
}

void ReadChannelTransmit(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadSlots(ctx, item, [&](int at, int row) {
    const std::uint8_t flags = item.GetData(at + 4);
    const auto count = static_cast<std::uint32_t>((flags >> 4 & 1) << 16 | GetWord(item, at + 2));
    ctx.SetStoredValue("convChan_txFreq", CountFrequency(count, flags & 0x40 ? kStep6k25 : kStep5k),
                       row);
  });
}

void WriteChannelPower(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteSlots(ctx, item, [&](int at, int row) {
    item.OrData(at + 4, Bit(ctx.ChoiceCode("convChan_txPower", row) & 1, 3));
  });
}

void ReadChannelPower(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadSlots(ctx, item, [&](int at, int row) {
    ctx.SetChoiceByCode("convChan_txPower", item.GetData(at + 4) >> 3 & 1, row);
  });
}

void WriteChannelSignalling(MapContext& ctx, FI_BASE&, RADIO_ITEM& item, int) {
  WriteSlots(ctx, item, [&](int at, int row) {
    item.OrData(at + 4, Bit(ctx.ChoiceCode("convChan_siglng", row) & 1, 1));
  });
}

void ReadChannelSignalling(MapContext& ctx, RADIO_ITEM& item, FI_BASE&, int) {
  ReadSlots(ctx, item, [&](int at, int row) {
    ctx.SetChoiceByCode("convChan_siglng", item.GetData(at + 4) >> 1 & 1, row);
  });
}

}  // namespace qpt::conv
