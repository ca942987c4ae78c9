#pragma once
// AreaScope: which work area is current, for the time of a scope. It selects an area when it
// is made and selects the area that was current before it again when the scope ends, however
// it ends (a return, an engine error thrown through it). Every routine of the catalogue that
// works on a table uses one, so it never depends on the area its caller left current and
// never changes it behind the caller's back.
//
//   const AreaScope songs(kSongArea);   // the song table current until the scope ends
//
// RestOnCdTable makes the CD table current for good: the program's resting state between
// commands, set once when the tables have been opened.

namespace kavelo {

class AreaScope {
 public:
  // Selects area (1 to the engine's highest area; another number is the engine error of
  // Select, and then nothing is changed).
  explicit AreaScope(int area);
  // Selects the area that was current when the scope was made.
  ~AreaScope();
  AreaScope(const AreaScope&) = delete;
  AreaScope& operator=(const AreaScope&) = delete;

  // Selects area inside the scope; the end of the scope still selects the area current
  // before it.
  void Switch(int area);

 private:
  int previous_;
};

// Makes the CD table (work area 1) the current area.
void RestOnCdTable();

}  // namespace kavelo
