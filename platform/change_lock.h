#pragma once
// ChangeLock: lets programs that only read a catalogue (kavelo-db check and export) work
// beside the one program that changes it, and see the catalogue only between two changes.
//
// Two locks guard a catalogue folder. The writer's lock (FolderLock, an exclusive flock on
// the folder itself) admits one changing program at a time. The change lock is a flock on
// the file KAVELO.LCK in the folder (empty, made by the first program that needs it, never
// removed, since removing it would let two programs lock two different files):
//   - the changing program holds it exclusively whenever it may write: the whole run of a
//     kavelo-db command, and in the program everything but the waits for the user's next
//     key or mouse event, when every change it made has reached the files;
//   - a reader holds it shared from before it opens the first table until it has closed
//     the last, waiting a bounded time for a change in progress.
// flock locks end with the process, also when it is killed.

#include <string>

namespace kavelo {

// The change lock's file in the catalogue folder.
inline constexpr char kChangeLockName[] = "KAVELO.LCK";

class ChangeLock {
 public:
  ChangeLock() = default;
  ChangeLock(const ChangeLock&) = delete;
  ChangeLock& operator=(const ChangeLock&) = delete;
  ~ChangeLock();

  // Opens (making it when missing) the lock file in folder, never through a symbolic link.
  // False with *error set (errno) when it can be neither opened nor made.
  bool OpenForWriter(const std::string& folder, int* error);
  // Opens the lock file for a reader, which never makes a file. Where it is missing (no
  // program of this kind has changed the catalogue yet), the reader holds the writer's lock
  // on the folder shared instead, which keeps a writer from starting while it reads; a writer
  // that runs already makes the file at its start, and the reader waits for it up to
  // timeoutMs. False with *error (errno, ETIMEDOUT) when neither works.
  bool OpenForReader(const std::string& folder, int timeoutMs, int* error);

  // Takes the lock exclusively, waiting for the readers that hold it (writer only).
  void HoldExclusive();
  // Takes the lock shared, waiting at most timeoutMs for the writer to end its change.
  // False when the time ran out (or the lock failed; *error says which: ETIMEDOUT or the
  // system's error number).
  bool HoldShared(int timeoutMs, int* error);
  // Gives the lock up (it stays open for the next Hold).
  void Release();
  bool Held() const { return held_; }

 private:
  int fd_ = -1;
  int folderFd_ = -1;  // a reader's shared hold on the folder, where the file is missing
  bool held_ = false;
};

}  // namespace kavelo
