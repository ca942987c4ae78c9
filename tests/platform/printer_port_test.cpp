/*
 * Exercises a printer port that writes to a path, going through Open, Write and Close and
 * comparing the file's bytes afterwards. Ready is checked next to the calls, since it has to
 * follow a failed open or write as well as a close.
 */
#include "platform/printer_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavelo {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FilePrinterPort, WritesRawBytesAndAppends) {
  fs::path file = fs::temp_directory_path() / ("kavelo-lpt-" + std::to_string(::getpid()));
  fs::remove(file);
  {
    FilePrinterPort port(file.string());
    EXPECT_FALSE(port.Ready());
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.Ready());
    // The length is explicit because the text holds a zero byte, where a plain C string would end:
    // 13 bytes here, 17 with "mehr".
    std::string bytes("\x1b@Zeile\r\n\x00\x84\xff\x0c", 13);
    EXPECT_TRUE(port.Write(bytes));
    port.Close();
    EXPECT_FALSE(port.Ready());
    EXPECT_FALSE(port.Write("x"));
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.Write("mehr"));
  }
  EXPECT_EQ(Contents(file), std::string("\x1b@Zeile\r\n\x00\x84\xff\x0cmehr", 17));
  fs::remove(file);
}

TEST(FilePrinterPort, NotReadyWhenTheTargetCannotBeOpened) {
  FilePrinterPort port("/nonexistent-folder/LPT1.PRN");
  EXPECT_FALSE(port.Open());
  EXPECT_FALSE(port.Ready());
  EXPECT_FALSE(port.Write("x"));
}

TEST(FilePrinterPort, FullDeviceIsNotReady) {
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  FilePrinterPort port("/dev/full");
  ASSERT_TRUE(port.Open());
  // /dev/full opens normally and refuses data only on writing, so the failure has to show here.
  EXPECT_FALSE(port.Write("Drucker"));
  EXPECT_FALSE(port.Ready());
}

}  // namespace
}  // namespace kavelo
