// The password at start-up in a real terminal, with the password file the
// build put beside the program: the level a lower-case password gives, the
// Edit items greyed out after an empty one, and the end after a wrong one.
#include <gtest/gtest.h>

#include <memory>

#include "support/tmux_session.h"

namespace qpt::test {
namespace {

struct Item {
  const char* text;
  int level;
};
constexpr Item kItems[] = {
    {"Unit - Identity", 0},
    {"Own Fleet Identity", 0},
    {"Unit - Conventional Channels", 2},
    {"Unit - Miscellaneous Controls", 2},
    {"Network - Identity", 4},
    {"Network - Trunked Channel Blocks", 4},
};

// Starts the program, which asks for the password.
std::unique_ptr<TmuxSession> StartAsked() {
  auto session = std::make_unique<TmuxSession>();
  session->askPassword = true;
  EXPECT_TRUE(session->Start());
  const std::string screen = session->WaitFor("Enter Password");
  EXPECT_TRUE(TmuxSession::Has(screen, "Enter Password")) << screen;
  return session;
}

TEST(TerminalAccess, PasswordsInLowerCaseGiveTheirLevels) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  struct Case {
    const char* password;
    int level;
  } const cases[] = {{"z8q5", 4}, {"", 0}, {"plum", 2}};
  for (const Case& c : cases) {
    auto qpt = StartAsked();
    if (*c.password != '\0') qpt->Type(c.password);
    qpt->Keys("Enter");
    qpt->WaitFor("Enter Password", false);
    qpt->Keys("M-e");
    qpt->WaitFor("Network - Trunked Channel Blocks");
    const std::string screen = qpt->ColouredScreen();
    for (const Item& item : kItems) {
      EXPECT_EQ(TmuxSession::Greyed(screen, item.text), item.level > c.level)
          << '"' << c.password << "\": " << item.text << "\n" << qpt->Screen();
    }
  }
}

TEST(TerminalAccess, WrongPasswordThenCancelEndsTheProgram) {
  std::string why;
  if (!TmuxSession::Available(why)) GTEST_SKIP() << why;
  auto qpt = StartAsked();
  qpt->Type("glasshous");
  qpt->Keys("Enter");
  std::string screen = qpt->WaitFor("The password is invalid");
  ASSERT_TRUE(TmuxSession::Has(screen, "ERROR! The password is invalid")) << screen;
  EXPECT_FALSE(TmuxSession::Has(screen, "glasshous")) << "the password is shown\n" << screen;
  qpt->Keys("Enter");  // " &OK ": again
  // The message goes, and the password window it covered is drawn again.
  screen = qpt->WaitUntil([](const std::string& s) {
    return !TmuxSession::Has(s, "The password is invalid") && TmuxSession::Has(s, "Enter Password");
  });
  EXPECT_FALSE(TmuxSession::Has(screen, "The password is invalid")) << screen;
  EXPECT_TRUE(TmuxSession::Has(screen, "Enter Password")) << screen;
  qpt->Type("nothing");
  qpt->Keys("Enter");
  qpt->WaitFor("The password is invalid");
  qpt->Keys("c");  // "&Cancel"
  screen = qpt->WaitFor("EXIT=");
  EXPECT_TRUE(TmuxSession::Has(screen, "EXIT=0")) << screen;
}

}  // namespace
}  // namespace qpt::test
