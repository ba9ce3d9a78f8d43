#include "toolkit/termination_device.h"

#include "platform/signals.h"
#include "toolkit/event_manager.h"

namespace qpt {

TERMINATION_DEVICE::TERMINATION_DEVICE(Ending ending)
    : UI_DEVICE(E_TERMINATION, D_ON),
      ending_(ending),
      fd_(platform::InstallTerminationHandlers()) {}

TERMINATION_DEVICE::~TERMINATION_DEVICE() { platform::RemoveTerminationHandlers(); }

void TERMINATION_DEVICE::Poll() {
  if (reported_ || platform::TerminationSignal() == 0) return;
  platform::DrainTerminationWakeup();
  reported_ = true;
  if (eventManager != nullptr) eventManager->Put(UI_EVENT(ending_.code), ending_.front);
}

// A signal that came before the handler's pipe write was seen still counts.
int TERMINATION_DEVICE::WaitMs() const {
  return !reported_ && platform::TerminationSignal() != 0 ? 0 : -1;
}

int TerminationRequested() { return platform::TerminationSignal(); }

}  // namespace qpt
