#pragma once
// Standard output of a command that reads the catalogue beside the program (check, export, stats):
// while it holds the change lock (platform/change_lock.h) the program waits for it, so its
// output must never wait for a slow reader at the other end of a pipe
// (`kavelo-db export DIR --csv - | less`). Output to a pipe or socket is therefore collected
// in an unnamed temporary file and passed on once the lock is given up; output to a file or
// terminal goes straight there.

namespace kavelo {

class ReaderOutput {
 public:
  ReaderOutput() = default;
  ReaderOutput(const ReaderOutput&) = delete;
  ReaderOutput& operator=(const ReaderOutput&) = delete;
  ~ReaderOutput();

  // Puts the temporary file in place of standard output when that is a pipe or socket.
  // False when the temporary file cannot be made (standard output is left as it was).
  bool Begin();
  // Passes what was collected on to the real standard output and puts it back. False when
  // writing it failed.
  bool Finish();

 private:
  int realStdout_ = -1;
};

}  // namespace kavelo
