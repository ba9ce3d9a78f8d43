// Waking the event manager for the graphics window. The event manager
// sleeps in poll() on the devices' descriptors; SDL hands out none. The
// window therefore offers one descriptor, an epoll set that poll() sees
// readable when either
//  - the window system's connection (X11 or Wayland) has input, which SDL
//    reads the next time its events are pumped, or
//  - SDL queued an event of its own: an event watch writes a byte to a pipe
//    for every event added to SDL's queue (from any thread), so nothing
//    queued between two pumps is left waiting.
// SDL calls the watch a moment before it queues the event: a wake from
// another thread can come, and be read, before its event can. The watch
// therefore counts the events announced and the window those it took; while
// some announced are not there yet, WaitMs asks for the input to be read
// again shortly, for at most a second (SDL drops some events it announced:
// a window event it replaces, one that finds its queue full).
// The idle program so wakes only for an event or its own time-out.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace qpt {

class SDL_WAKEUP {
 public:
  // Over the window's connection. Null, with the reason, when the video
  // driver gives no connection to wait on (then the window would have to be
  // polled) or a descriptor cannot be made. A driver without outside input
  // (offscreen, dummy) needs none: the pipe serves alone.
  static std::unique_ptr<SDL_WAKEUP> Create(SDL_Window* window, std::string* problem);
  ~SDL_WAKEUP();
  SDL_WAKEUP(const SDL_WAKEUP&) = delete;
  SDL_WAKEUP& operator=(const SDL_WAKEUP&) = delete;

  // Readable while something waits to be read.
  int Fd() const { return epoll_; }
  // Makes Fd() readable; safe from any thread.
  void Wake();
  // An event about to be queued (the watch): counted, and Wake().
  void Announce();
  // Empties the pipe; called before SDL's events are read, so a wake made
  // after that stays for the next wait.
  void Drain();
  // One event taken from SDL's queue.
  void Taken() { ++taken_; }
  // After the queue was read at `nowMs` (SDL's ticks): whether events
  // announced are still to come.
  void Settle(std::uint64_t nowMs);
  // How soon to read again for events announced and not yet there, or -1.
  int WaitMs() const { return missingSinceMs_ == kNone ? -1 : kRecheckMs; }
  // The window system's descriptor, or -1.
  int ConnectionFd() const { return connection_; }

 private:
  SDL_WAKEUP() = default;
  static constexpr std::uint64_t kNone = UINT64_MAX;
  static constexpr int kRecheckMs = 10;
  static constexpr std::uint64_t kGiveUpMs = 1000;
  int epoll_ = -1;
  int pipe_[2] = {-1, -1};
  int connection_ = -1;
  std::atomic<std::uint64_t> announced_{0};  // written by any thread
  std::uint64_t taken_ = 0;
  std::uint64_t missingSinceMs_ = kNone;
};

}  // namespace qpt
