// Waking the event manager for the graphics window. The event manager
// sleeps in poll() on the devices' descriptors; SDL hands out none. The
// window therefore offers one descriptor, an epoll set that poll() sees
// readable when either
//  - the window system's connection (X11 or Wayland) has input, which SDL
//    reads the next time its events are pumped, or
//  - SDL queued an event of its own: an event watch writes a byte to a pipe
//    for every event added to SDL's queue (from any thread), so nothing
//    queued between two pumps is left waiting.
// The idle program so wakes only for an event or its own time-out.
#pragma once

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
  // Empties the pipe; called before SDL's events are read, so a wake made
  // after that stays for the next wait.
  void Drain();
  // The window system's descriptor, or -1.
  int ConnectionFd() const { return connection_; }

 private:
  SDL_WAKEUP() = default;
  int epoll_ = -1;
  int pipe_[2] = {-1, -1};
  int connection_ = -1;
};

}  // namespace qpt
