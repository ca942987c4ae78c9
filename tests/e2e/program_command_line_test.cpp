// The program's command line: --help and --version, wrong calls, a folder without a
// catalogue, and `kavelo DIR` starting on the catalogue in DIR.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e_texts.h"
#include "tmux_session.h"

namespace kavelo::e2e {
namespace {

namespace fs = std::filesystem;

// Calls the built program from a shell inside a new, empty folder and compares exit codes and
// output; the second case runs it in tmux, where it has a terminal to draw on. Run builds the
// command line for the table of calls and catches the output beside dir_, so the folder itself
// shows whether a call left anything behind. The pid and the test's name in dir_ keep parallel
// runs apart.
class ProgramCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("kavelo-cl-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  ToolRun Run(const std::string& args) {
    return RunCaught("cd '" + dir_.string() + "' && " + TmuxSession::BuildPath("kavelo") + " " +
                         args + " </dev/null",
                     dir_.string() + "-run");
  }

  fs::path dir_;
};

TEST_F(ProgramCommandLine, ExplainingAndWrongCallsUseTheirStreamsAndExitCodes) {
  // The arguments go into the shell command unquoted, so "a b" reaches the program as two.
  const std::vector<CallCase> cases = {
      {"--help", 0, "Aufruf: kavelo [ORDNER]", ""},
      {"-h", 0, "kavelo-db create", ""},
      {"--version", 0, "kavelo 1.", ""},
      {"--farbe", 2, "", "unbekannte Angabe --farbe"},
      {"a b", 2, "", "zu viele Angaben"},
      {"", 2, "", "kavelo-db create ."},
      {"/nirgends/kein-ordner", 1, "", "ist nicht zu öffnen"},
  };
  ExpectCalls(cases, [this](const std::string& args) { return Run(args); });
  EXPECT_FALSE(fs::exists(dir_ / "KAVELO.LCK")) << "a folder without a catalogue stays as it is";
  // The caught output lies next to dir_, not in it, so TearDown does not remove it.
  fs::remove(dir_.string() + "-run.out");
  fs::remove(dir_.string() + "-run.err");
}

TEST_F(ProgramCommandLine, AFolderOnTheCommandLineIsTheCatalogue) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux fehlt";
  const std::string catalogue = (dir_ / "cds").string();
  ASSERT_EQ(CommandOutput(TmuxSession::BuildPath("kavelo-db") + " demo '" + catalogue +
                          "' 7 >/dev/null 2>&1; echo $?"),
            "0\n");
  TmuxOptions options;
  options.binary = TmuxSession::BuildPath("kavelo");
  options.args = {catalogue};
  // The working folder is the catalogue's parent, so the seven CDs on the screen must come from
  // the argument.
  options.workDir = dir_.string();
  TmuxSession s(options);
  ASSERT_TRUE(s.WaitForText("CD - Verwaltung")) << s.Screen();
  s.SendKeys({"Enter"});
  ASSERT_TRUE(s.WaitForText("von     7")) << s.Screen();
  s.SendKeys({"M-x"});
  EXPECT_EQ(s.WaitExit().value_or(-1), 0);
  EXPECT_TRUE(fs::exists(fs::path(catalogue) / "CDP.INI"));
  EXPECT_FALSE(fs::exists(dir_ / "CDP.INI"));
}

}  // namespace
}  // namespace kavelo::e2e
