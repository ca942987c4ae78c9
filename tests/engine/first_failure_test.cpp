/*
 * Passes steps to FirstFailure, which holds back an engine error so that later steps still run,
 * and raises the first one when RaiseFirst is called.
 */
#include "engine/first_failure.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_error.h"

namespace kavelo {
namespace {

TEST(FirstFailure, EveryStepRunsAndTheFirstErrorIsRaisedAfterwards) {
  FirstFailure failure;
  std::string ran;
  failure.Run([&] { ran += "a"; });
  EXPECT_FALSE(failure.Failed());
  failure.Run([&] {
    // Noted before the raise, so that the string shows failed steps too.
    ran += "b";
    RaiseEngineError(5, "first");
  });
  failure.Run([&] {
    ran += "c";
    RaiseEngineError(6, "second");
  });
  failure.Run([&] { ran += "d"; });
  EXPECT_EQ(ran, "abcd");
  EXPECT_TRUE(failure.Failed());
  try {
    failure.RaiseFirst();
    FAIL() << "nothing raised";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.Code(), 5);
    EXPECT_EQ(e.Text(), "first");
  }
}

TEST(FirstFailure, NothingIsRaisedWhenEveryStepSucceeds) {
  FirstFailure failure;
  failure.Run([] {});
  EXPECT_NO_THROW(failure.RaiseFirst());
}

}  // namespace
}  // namespace kavelo
