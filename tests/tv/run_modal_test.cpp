/*
 * Runs RunModal with a dialog that raises a flag in its destructor, so that the tests can see when
 * it dies relative to the read-back callback. The first test queues Esc for each placement and
 * checks the origin, the command and the order of read-back and destruction. The second takes the
 * desktop away and expects a cancel without a read-back.
 */
#include "tv/run_modal.h"

#include <gtest/gtest.h>

#include <memory>

#include "control_fixture.h"
#include "tv/program.h"

namespace kavelo::testing {
namespace {

// A dialog that says when it is destroyed.
class WatchedDialog : public TDialog {
 public:
  // Keeps a reference to the caller's flag, so the flag must outlive the dialog.
  WatchedDialog(const TRect& bounds, bool& destroyed)
      : TDialog(bounds, "Test"), destroyed_(destroyed) {}
  ~WatchedDialog() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

using RunModalTest = ControlTest;

// The desktop is 80 by 23; the dialog 20 by 5, given at (3, 4).
TEST_F(RunModalTest, PlacesTheViewAsAskedAndDestroysItAfterTheReadBack) {
  struct Case {
    Placement placement;
    TPoint origin;
  };
  // On the 80 by 23 desktop the centred origin is ((80 - 20) / 2, (23 - 5) / 2) = (30, 9);
  // centring across alone leaves y at 4.
  const Case cases[] = {{Placement::kAsGiven, {3, 4}},
                        {Placement::kCentredAcross, {30, 4}},
                        {Placement::kCentred, {30, 9}}};
  for (const Case& c : cases) {
    bool destroyed = false;
    // Starts as true, so a callback that never runs fails the check below.
    bool destroyedAtReadBack = true;
    TPoint origin{-1, -1};
    uint16_t seen = 0;
    // Queued before the call, because RunModal does not return until the dialog ends.
    console.PushKey(kb::kEsc);
    const uint16_t result = RunModal(std::make_unique<WatchedDialog>(TRect(3, 4, 23, 9), destroyed),
                                     c.placement, [&](TView& view, uint16_t command) {
                                       origin = view.origin;
                                       seen = command;
                                       destroyedAtReadBack = destroyed;
                                     });
    EXPECT_EQ(result, cmCancel);
    EXPECT_EQ(seen, cmCancel);
    EXPECT_EQ(origin.x, c.origin.x) << static_cast<int>(c.placement);
    EXPECT_EQ(origin.y, c.origin.y) << static_cast<int>(c.placement);
    EXPECT_FALSE(destroyedAtReadBack);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(console.PendingEvents(), 0u);
  }
}

TEST_F(RunModalTest, WithoutADesktopTheViewIsDestroyedUnrun) {
  TDeskTop* const desk = TProgram::deskTop;
  TProgram::deskTop = nullptr;
  bool destroyed = false;
  bool readBack = false;
  const uint16_t result = RunModal(std::make_unique<WatchedDialog>(TRect(0, 0, 20, 5), destroyed),
                                   Placement::kCentred, [&](TView&, uint16_t) { readBack = true; });
  // deskTop is static and outlives this test's body, so it is put back before the results are
  // checked.
  TProgram::deskTop = desk;
  EXPECT_EQ(result, cmCancel);
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(readBack);
}

}  // namespace
}  // namespace kavelo::testing
