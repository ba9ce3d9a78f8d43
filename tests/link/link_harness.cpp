#include "link_harness.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstdint>

#include "radiodb/item_list.h"
#include "support/eventually.h"

namespace qpt::test {
namespace {

// Characters left waiting on the link's side at most: well inside what a
// terminal holds unread, so that everything sent shows in the count.
constexpr int kLinkRoom = 2048;

}  // namespace

int WaitingAt(int fd) {
  int n = 0;
  return fd >= 0 && ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

void LineClock::Settle() {
  if (radio_ == nullptr || io_ == nullptr) return;
  using std::chrono::steady_clock;
  const auto deadline = steady_clock::now() + kHangLimit;
  while (steady_clock::now() < deadline) {
    if (radio_->Descriptor() < 0) return;  // the radio has gone off the line
    const int link = io_->PortDescriptor();
    const int before = WaitingAt(link);
    const long sentBefore = radio_->CharactersSent();
    radio_->Service(link >= 0 ? static_cast<std::size_t>(std::max(0, kLinkRoom - before))
                              : SIZE_MAX);
    const long sent = radio_->CharactersSent() - sentBefore;
    // Nothing reads the link's side meanwhile: the count only grows.
    while (link >= 0 && sent > 0 && WaitingAt(link) < before + sent &&
           steady_clock::now() < deadline) {
      ::poll(nullptr, 0, 1);
    }
    if (radio_->CharactersReceived() - radioTaken_ < io_->CharactersSent() - linkSent_) {
      pollfd p{radio_->Descriptor(), POLLIN, 0};
      ::poll(&p, 1, 10);
      continue;
    }
    if (sent > 0) continue;
    if (link < 0 || !radio_->HasOutput() || WaitingAt(link) >= kLinkRoom) return;
  }
  ADD_FAILURE() << "the line did not settle within " << kHangLimit.count() << " s";
}

int LineClock::Wait(std::span<pollfd> fds, int timeoutMs) {
  Settle();
  const int ready = ::poll(fds.data(), static_cast<nfds_t>(fds.size()), 0);
  if (ready > 0) return ready;
  // A trickling radio's next character comes before a longer wait ends.
  const int trickle = radio_ != nullptr ? radio_->TrickleDueMs() : -1;
  if (trickle >= 0 && trickle < timeoutMs) timeoutMs = std::max(trickle, 1);
  if (timeoutMs > 0) now_ += timeoutMs;
  return 0;
}

SmallMap::SmallMap() {
  const std::uint8_t widths[] = {3, 35, 70, 1, 1};
  for (int i = 0; i < 5; ++i) {
    FI_INTEGER::Setup setup;
    setup.upperBound = 65535;
    FieldShape shape;
    shape.elementsPerRow = widths[i];
    shape.defaultInUse = widths[i];
    shape.minimumInUse = widths[i];
    fields.push_back(std::make_unique<FI_INTEGER>("f" + std::to_string(i), nullptr, setup, shape));
  }
  const std::uint8_t items[] = {2, 5, 9};
  for (int i = 0; i < 3; ++i) {
    map.AddEntry(std::make_unique<MAP_INTEGER>(items[i], 2, 0, 16, *fields[static_cast<std::size_t>(i)]));
  }
  map.AddEntry(std::make_unique<MAP_INTEGER>(43, 2, 0, 16, *fields[3], 0, 16, MAP_IDENTITY));
  map.AddEntry(std::make_unique<MAP_INTEGER>(132, 2, 0, 16, *fields[4], 0, 16, MAP_IDENTITY));
}

void SmallMap::Set(std::int32_t seed) {
  for (std::size_t f = 0; f < 3; ++f) {
    for (int i = 0; i < fields[f]->GetInUse(); ++i) {
      fields[f]->SetValue((seed * 31 + static_cast<int>(f) * 1000 + i * 7) % 65536, i);
    }
  }
}

std::vector<std::int32_t> SmallMap::Values() const {
  std::vector<std::int32_t> values;
  for (const auto& f : fields) {
    for (int i = 0; i < f->GetInUse(); ++i) values.push_back(f->GetStoredValue(i));
  }
  return values;
}

SimDatabase DatabaseFor(std::int32_t seed, std::uint16_t serial) {
  SmallMap small;
  small.Set(seed);
  small.map.FieldsToItems();
  SimDatabase db(small.map.GetItemList());
  db.Store(43, {static_cast<std::uint8_t>(serial >> 8), static_cast<std::uint8_t>(serial)});
  db.Store(132, {0x00, 0x2A});
  return db;
}

LinkRun::LinkRun(SimDatabase db, SimIdentity identity, SimFaults faults, std::int64_t clockMs)
    : radio(RadioProtocol(std::move(db), std::move(identity), std::move(faults))),
      clock(clockMs),
      events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &clock) {
  EXPECT_TRUE(radio.Open()) << radio.error();
  port = radio.DevicePath();
  io = static_cast<IO_MSG*>(
      events.Add(std::make_unique<IO_MSG>([this](std::int16_t) { return port; })));
  clock.Attach(radio, *io);
}

RadioProcedure::Outcome LinkRun::Run(EVENT_CODE command,
                                     std::function<bool(const UI_EVENT&)> until) {
  procedure = std::make_unique<RadioProcedure>(*map, command, events, view,
                                               [](std::int16_t) { return false; });
  procedure->UseTrace(trace);
  if (safety) procedure->UseSafety(*safety);
  startMs = clock.NowMs();
  events.Put(UI_EVENT(S_CURRENT));
  return Loop(std::move(until));
}

RadioProcedure::Outcome LinkRun::Press(EVENT_CODE code) {
  events.Put(UI_EVENT(code));
  return Loop({});
}

bool LinkRun::RadioEndsWith(const std::string& command) {
  auto endsWith = [&] {
    const auto commands = radio.Commands();
    return !commands.empty() && commands.back() == command;
  };
  if (io != nullptr) {
    clock.Settle();
    return endsWith();
  }
  // Without a link there is no count of what is on its way: wait for it.
  const auto until = std::chrono::steady_clock::now() + kHangLimit;
  while (!endsWith() && std::chrono::steady_clock::now() < until) {
    pollfd p{radio.Descriptor(), POLLIN, 0};
    ::poll(&p, 1, 10);
    radio.Service();
  }
  return endsWith();
}

void LinkRun::DropLink() {
  clock.Detach();
  events.Subtract(io);
  io = nullptr;
}

RadioProcedure::Outcome LinkRun::Loop(std::function<bool(const UI_EVENT&)> until) {
  const std::int64_t limit = clock.NowMs() + 60'000;
  while (clock.NowMs() < limit) {
    UI_EVENT e;
    events.Get(e, Q_NORMAL);
    if (e.type == S_CLOSE) break;
    seen.push_back(e.type);
    if (e.type == kLinkFailure && failureAtMs < 0) failureAtMs = clock.NowMs();
    procedure->Event(e);
    if (until && until(e)) break;
    const auto outcome = procedure->GetOutcome();
    if (outcome != RadioProcedure::Outcome::kRunning &&
        outcome != RadioProcedure::Outcome::kClosed && events.Count() == 0) {
      break;
    }
  }
  clock.Settle();  // what the link sent last reaches the radio
  return procedure->GetOutcome();
}

}  // namespace qpt::test
