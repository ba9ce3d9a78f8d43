#include "toolkit/display/terminal_colours.h"

namespace qpt {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) in
// the ANSI order of terminals (black, red, green, yellow, blue, magenta,
// cyan, white).
constexpr std::array<int, 8> kAnsi{0, 4, 2, 6, 1, 5, 3, 7};

// The levels of the 256-colour cube and of its grey ramp.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};
int GreyLevel(int step) { return 8 + 10 * step; }  // entries 232..255

int Square(int x) { return x * x; }

int Distance(UI_RGB c, int r, int g, int b) {
  return Square(c.r - r) + Square(c.g - g) + Square(c.b - b);
}

int NearestLevel(int value) {
  int best = 0;
  for (int i = 1; i < 6; ++i) {
    if (Square(value - kCubeLevels[static_cast<std::size_t>(i)]) <
        Square(value - kCubeLevels[static_cast<std::size_t>(best)])) {
      best = i;
    }
  }
  return best;
}

}  // namespace

TerminalColourMode ChooseColourMode(int colours, bool canRedefine) {
  if (colours >= 0x1000000) return TerminalColourMode::kDirect;
  if (colours >= 256) return canRedefine ? TerminalColourMode::kRedefined : TerminalColourMode::kFixed256;
  if (colours >= 16) return TerminalColourMode::kSixteen;
  if (colours >= 8) return TerminalColourMode::kEight;
  return TerminalColourMode::kNone;
}

int NearestFixedColour(UI_RGB colour) {
  const int r = NearestLevel(colour.r), g = NearestLevel(colour.g),
            b = NearestLevel(colour.b);
  int best = 16 + 36 * r + 6 * g + b;
  int bestDistance = Distance(colour, kCubeLevels[static_cast<std::size_t>(r)],
                              kCubeLevels[static_cast<std::size_t>(g)],
                              kCubeLevels[static_cast<std::size_t>(b)]);
  for (int step = 0; step < 24; ++step) {
    const int level = GreyLevel(step);
    const int d = Distance(colour, level, level, level);
    if (d < bestDistance) {
      bestDistance = d;
      best = 232 + step;
    }
  }
  return best;
}

std::array<int, kPcColours> TerminalColours(TerminalColourMode mode) {
  std::array<int, kPcColours> out{};
  for (int i = 0; i < kPcColours; ++i) {
    const UI_RGB c = PcColour(i);
    const int ansi = kAnsi[static_cast<std::size_t>(i & 7)];
    int value = 0;
    switch (mode) {
      case TerminalColourMode::kNone:
      case TerminalColourMode::kEight: value = ansi; break;
      case TerminalColourMode::kSixteen: value = ansi + (i & 8); break;
      case TerminalColourMode::kFixed256: value = NearestFixedColour(c); break;
      case TerminalColourMode::kRedefined: value = kFirstRedefinedColour + i; break;
      case TerminalColourMode::kDirect: value = c.r << 16 | c.g << 8 | c.b; break;
    }
    out[static_cast<std::size_t>(i)] = value;
  }
  return out;
}

}  // namespace qpt
