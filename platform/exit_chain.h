#pragma once
// The exit chain: procedures that run at every end of the program (return from main,
// ExitProgram with a code, a termination signal, an uncaught exception).
//
// The chain is a single head. A module installs its procedure at the head and keeps the
// previous head; when the procedure runs, the head has been emptied, and the procedure
// puts the previous head back (SetExitHead) so that the rest of the chain runs after it:
//
//   ExitProc gPrevious = nullptr;
//   void MyExit() { SetExitHead(gPrevious); SaveSettings(); }
//   ... gPrevious = InstallExitProc(MyExit);
//
// RunExitChain runs the head again and again until the head stays empty. After the chain,
// the final clean-up runs (the terminal driver gives the terminal back there), also when a
// procedure broke the chain off or threw.

namespace kavelo {

using ExitProc = void (*)();

// Makes proc the head of the chain; returns the previous head (null when the chain was
// empty), which proc puts back when it runs.
ExitProc InstallExitProc(ExitProc proc);
// Sets the head (a procedure puts its previous head back with it).
void SetExitHead(ExitProc proc);
ExitProc ExitHead();

// Sets the one clean-up that runs after the chain (null: none). The terminal driver sets it.
void SetFinalCleanup(ExitProc cleanup);

// Runs the chain and then the final clean-up. Runs once: a second call (for example from
// inside a procedure of the chain) does nothing.
void RunExitChain();
bool ExitChainRan();

// Ends the program with the exit code after running the chain.
[[noreturn]] void ExitProgram(int code);

}  // namespace kavelo
