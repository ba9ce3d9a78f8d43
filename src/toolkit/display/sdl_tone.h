// The short tone of the graphics window, through SDL's audio. The audio
// device is opened for a tone and given back when it has played: an open
// device keeps a thread feeding it silence, and the idle program must not
// wake. Where no audio device opens, the tone is silent from then on.
#pragma once

#include <cstdint>
#include <vector>

namespace qpt {

class SDL_TONE {
 public:
  // `doneEvent`: an SDL user event type that a timer puts once a tone has
  // played; the window hands it to Done() from its event loop.
  explicit SDL_TONE(std::uint32_t doneEvent) : doneEvent_(doneEvent) {}
  ~SDL_TONE();
  SDL_TONE(const SDL_TONE&) = delete;
  SDL_TONE& operator=(const SDL_TONE&) = delete;

  void Play(int hz, int ms);
  // A tone has played: the device is closed once none is left to play.
  void Done();
  bool Open() const { return device_ != 0; }

 private:
  void Close();

  std::uint32_t doneEvent_;
  std::uint32_t device_ = 0;
  int rate_ = 0;
  bool unavailable_ = false;
  std::vector<int> timers_;  // tones still playing
};

}  // namespace qpt
