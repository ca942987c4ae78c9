#pragma once
// Keeps a library's own messages off standard error for a while (libcue and libcdio write
// their parser warnings there; the tool says what went wrong itself). Not thread-safe: it
// points file descriptor 2 at /dev/null and back.

namespace kavelo {

class QuietStderr {
 public:
  QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  ~QuietStderr();

 private:
  int saved_ = -1;
};

}  // namespace kavelo
