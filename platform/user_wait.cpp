/*
 * Keeps the hooks in the shared platform state; empty ones are skipped, because calling an empty
 * std::function throws.
 */
#include "platform/user_wait.h"

#include <utility>

#include "platform/platform_state.h"

namespace kavelo {

void SetUserWaitHooks(UserWaitHooks hooks) {
  PlatformGlobals().userWait = std::move(hooks);
}

void BeforeUserWait() {
  if (PlatformGlobals().userWait.before) PlatformGlobals().userWait.before();
}

void AfterUserWait() {
  if (PlatformGlobals().userWait.after) PlatformGlobals().userWait.after();
}

}  // namespace kavelo
