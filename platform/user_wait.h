#pragma once
// The program's waits for the user: the window system calls these around each wait for the
// next key or mouse event, so that the application can let other programs read its files
// while nothing is being changed (platform/change_lock.h). Without hooks they do nothing.

#include <functional>

namespace kavelo {

struct UserWaitHooks {
  std::function<void()> before;  // the program is about to wait for the user
  std::function<void()> after;   // an event arrived; the program goes on with it
};

// Installs hooks (empty members: nothing is called); the previous ones are replaced.
void SetUserWaitHooks(UserWaitHooks hooks);
void BeforeUserWait();
void AfterUserWait();

}  // namespace kavelo
