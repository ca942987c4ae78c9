/*
 * Checks the chain of exit procedures: the newest runs first, each puts the previous head back so
 * that the next can run, and the final cleanup comes last. The procedures record their order in
 * gTrace, or on stderr where the process really ends.
 */
#include "platform/exit_chain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/program_state.h"

namespace kavelo {
namespace {

std::string gTrace;
// InstallExitProc returns the old head, which the matching procedure must restore with
// SetExitHead.
ExitProc gPreviousA = nullptr;
ExitProc gPreviousB = nullptr;

void ProcA() {
  SetExitHead(gPreviousA);
  gTrace += "A";
}
void ProcB() {
  SetExitHead(gPreviousB);
  gTrace += "B";
}
void BreakingProc() {
  gTrace += "X";  // does not put its previous head back
}
void ThrowingProc() {
  gTrace += "T";
  throw 1;
}
void Cleanup() {
  gTrace += "C";
}

class ExitChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    gTrace.clear();
  }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(ExitChainTest, HeadRunsFirstThenThePreviousHeadThenTheCleanup) {
  SetFinalCleanup(Cleanup);
  gPreviousA = InstallExitProc(ProcA);
  EXPECT_EQ(gPreviousA, nullptr);
  gPreviousB = InstallExitProc(ProcB);
  EXPECT_EQ(gPreviousB, ProcA);
  RunExitChain();
  EXPECT_EQ(gTrace, "BAC");
  EXPECT_TRUE(ExitChainRan());
  RunExitChain();  // runs once
  EXPECT_EQ(gTrace, "BAC");
}

TEST_F(ExitChainTest, CleanupRunsWhenAProcedureBreaksTheChainOrThrows) {
  struct Case {
    ExitProc head;
    const char* trace;
  } cases[] = {{BreakingProc, "XC"}, {ThrowingProc, "TC"}};
  for (const auto& c : cases) {
    // The chain runs once, so without this reset the second case would run nothing.
    ResetProgramState();
    gTrace.clear();
    SetFinalCleanup(Cleanup);
    gPreviousA = InstallExitProc(ProcA);
    InstallExitProc(c.head);
    RunExitChain();
    // No A in the trace: ProcA is not reached once the chain is broken, but the cleanup still
    // runs.
    EXPECT_EQ(gTrace, c.trace);
  }
}

void PrintA() {
  SetExitHead(gPreviousA);
  std::fputs("chain-a ", stderr);
}
void PrintB() {
  SetExitHead(gPreviousB);
  std::fputs("chain-b ", stderr);
}
void PrintCleanup() {
  std::fputs("cleanup", stderr);
}

// EXPECT_EXIT runs its block in a child process, whose gTrace the parent cannot see, so the order
// is checked through stderr.
TEST_F(ExitChainTest, ExitProgramRunsTheChainAndEndsWithTheCode) {
  EXPECT_EXIT(
      {
        SetFinalCleanup(PrintCleanup);
        gPreviousA = InstallExitProc(PrintA);
        gPreviousB = InstallExitProc(PrintB);
        ExitProgram(42);
      },
      ::testing::ExitedWithCode(42), "chain-b chain-a cleanup");
}

// A plain std::exit runs the chain too, without ExitProgram.
TEST_F(ExitChainTest, NormalExitRunsTheChain) {
  EXPECT_EXIT(
      {
        gPreviousA = InstallExitProc(PrintA);
        std::exit(7);
      },
      ::testing::ExitedWithCode(7), "chain-a");
}

}  // namespace
}  // namespace kavelo
