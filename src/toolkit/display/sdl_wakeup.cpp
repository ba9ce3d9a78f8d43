#include "toolkit/display/sdl_wakeup.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace qpt {

namespace {

int Watch(void* self, SDL_Event*) {
  static_cast<SDL_WAKEUP*>(self)->Announce();
  return 0;
}

// Wayland's descriptor through the client library SDL has loaded already,
// so that the program does not link it.
int WaylandFd(void* display) {
  void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return -1;
  using GetFd = int (*)(void*);
  auto getFd = reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd"));
  const int fd = getFd != nullptr ? getFd(display) : -1;
  dlclose(library);
  return fd;
}

// The connection to wait on: -1 with `needed` false for drivers that take
// no outside input.
int ConnectionOf(SDL_Window* window, bool* needed) {
  const char* driver = SDL_GetCurrentVideoDriver();
  *needed = !(driver != nullptr &&
              (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0));
  if (!*needed) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return -1;
  switch (info.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
    case SDL_SYSWM_X11: return ConnectionNumber(info.info.x11.display);
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    case SDL_SYSWM_WAYLAND: return WaylandFd(info.info.wl.display);
#endif
    default: return -1;
  }
}

}  // namespace

std::unique_ptr<SDL_WAKEUP> SDL_WAKEUP::Create(SDL_Window* window, std::string* problem) {
  std::unique_ptr<SDL_WAKEUP> w(new SDL_WAKEUP());
  bool needed = true;
  w->connection_ = ConnectionOf(window, &needed);
  if (needed && w->connection_ < 0) {
    if (problem) {
      *problem = std::string("the video driver ") + SDL_GetCurrentVideoDriver() +
                 " gives no connection to wait on";
    }
    return nullptr;
  }
  w->epoll_ = epoll_create1(EPOLL_CLOEXEC);
  if (w->epoll_ < 0 || pipe2(w->pipe_, O_NONBLOCK | O_CLOEXEC) != 0) {
    if (problem) *problem = std::string("no wake-up descriptor: ") + std::strerror(errno);
    return nullptr;
  }
  for (int fd : {w->pipe_[0], w->connection_}) {
    if (fd < 0) continue;
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = fd;
    if (epoll_ctl(w->epoll_, EPOLL_CTL_ADD, fd, &e) != 0) {
      if (problem) *problem = std::string("no wake-up descriptor: ") + std::strerror(errno);
      return nullptr;
    }
  }
  SDL_AddEventWatch(Watch, w.get());
  return w;
}

SDL_WAKEUP::~SDL_WAKEUP() {
  SDL_DelEventWatch(Watch, this);
  for (int fd : {epoll_, pipe_[0], pipe_[1]}) {
    if (fd >= 0) close(fd);
  }
}

void SDL_WAKEUP::Wake() {
  if (pipe_[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(pipe_[1], &byte, 1);  // a full pipe wakes already
}

void SDL_WAKEUP::Announce() {
  announced_.fetch_add(1, std::memory_order_relaxed);
  Wake();
}

void SDL_WAKEUP::Settle(std::uint64_t nowMs) {
  const std::uint64_t announced = announced_.load(std::memory_order_relaxed);
  if (taken_ >= announced) {
    taken_ = announced;  // an event queued without the watch
    missingSinceMs_ = kNone;
    return;
  }
  if (missingSinceMs_ == kNone) missingSinceMs_ = nowMs;
  if (nowMs - missingSinceMs_ >= kGiveUpMs) {
    // Dropped by SDL: wait for them no longer.
    taken_ = announced;
    missingSinceMs_ = kNone;
  }
}

void SDL_WAKEUP::Drain() {
  if (pipe_[0] < 0) return;
  std::array<char, 256> sink{};
  while (read(pipe_[0], sink.data(), sink.size()) > 0) {
  }
}

}  // namespace qpt
