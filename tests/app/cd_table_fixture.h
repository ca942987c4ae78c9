#pragma once
// Test support for the shell: a temporary folder per test holding a CD table (the layout of
// CD1.DBF) with a chosen number of CDs, open in work area 1 without index, and a clean shell
// state around every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/scratch_folder.h"
#include "store/records.h"

namespace kavelo {

class CdTableTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates CD1.DBF in the test's folder with count CDs (CD n has number n and the title
  // "Titel n") and opens it in work area 1 bound to cd_, on record 1.
  void MakeCds(int count);

  testing::TempFolder folder_;
  const std::filesystem::path dir_{folder_.Path()};
  CdRecord cd_{};
};

}  // namespace kavelo
