#include "link_harness.h"

#include "radiodb/item_list.h"

namespace qpt::test {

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

LinkRun::LinkRun(SimDatabase db, SimIdentity identity, SimFaults faults, bool paced)
    : radio(RadioProtocol(std::move(db), std::move(identity), std::move(faults)),
            SimOptions{paced, 4800}),
      events(nullptr, UI_EVENT_MANAGER::kDefaultQueueSize, &clock) {
  radio.Open();
  thread = std::make_unique<RadioThread>(radio);
  const std::string path = radio.DevicePath();
  io = static_cast<IO_MSG*>(
      events.Add(std::make_unique<IO_MSG>([path](std::int16_t) { return path; })));
}

RadioProcedure::Outcome LinkRun::Run(EVENT_CODE command,
                                     std::function<bool(const UI_EVENT&)> until) {
  procedure = std::make_unique<RadioProcedure>(*map, command, events, view,
                                               [](std::int16_t) { return false; });
  startMs = clock.NowMs();
  events.Put(UI_EVENT(S_CURRENT));
  return Loop(std::move(until));
}

RadioProcedure::Outcome LinkRun::Press(EVENT_CODE code) {
  events.Put(UI_EVENT(code));
  return Loop({});
}

bool LinkRun::RadioEndsWith(const std::string& command) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  for (;;) {
    const auto commands = radio.Commands();
    if (!commands.empty() && commands.back() == command) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    ::poll(nullptr, 0, 5);
  }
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
  return procedure->GetOutcome();
}

}  // namespace qpt::test
