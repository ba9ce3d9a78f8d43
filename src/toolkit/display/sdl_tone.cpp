#include "toolkit/display/sdl_tone.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace qpt {

namespace {

// Runs on SDL's timer thread: it only queues the event (no object is
// touched, so a window closed meanwhile is no concern).
Uint32 PutDone(Uint32, void* eventType) {
  SDL_Event e{};
  e.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(eventType));
  SDL_PushEvent(&e);
  return 0;
}

}  // namespace

SDL_TONE::~SDL_TONE() { Close(); }

void SDL_TONE::Play(int hz, int ms) {
  if (unavailable_ || hz <= 0 || ms <= 0) return;
  if (device_ == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      unavailable_ = true;
      return;
    }
    SDL_AudioSpec want{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      unavailable_ = true;
      return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
  }
  // A square wave at a quarter of full scale.
  const int samples = rate_ * ms / 1000;
  const int half = std::max(1, rate_ / (2 * hz));
  std::vector<Sint16> wave(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    wave[static_cast<std::size_t>(i)] = static_cast<Sint16>((i / half) % 2 != 0 ? 8000 : -8000);
  }
  SDL_QueueAudio(device_, wave.data(), static_cast<Uint32>(wave.size() * sizeof(Sint16)));
  const SDL_TimerID timer =
      SDL_AddTimer(static_cast<Uint32>(ms + 100), PutDone,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(doneEvent_)));
  if (timer == 0) {
    Close();  // no way to learn when it has played: cut it short
    return;
  }
  timers_.push_back(timer);
}

void SDL_TONE::Done() {
  if (!timers_.empty()) timers_.erase(timers_.begin());
  if (timers_.empty()) Close();
}

void SDL_TONE::Close() {
  for (int timer : timers_) SDL_RemoveTimer(timer);
  timers_.clear();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

}  // namespace qpt
