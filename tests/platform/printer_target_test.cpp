// The printer targets: a file made anew by each print, a device, and a command through
// /bin/sh -c that gets the bytes on its standard input.

#include "platform/printer_target.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scratch_folder.h"
#include "platform/program_state.h"

namespace kavelo {
namespace {

namespace fs = std::filesystem;

// Reads the file in binary mode, so \r\n and control bytes come back as they were written. A file
// that cannot be opened gives an empty string, the same as an empty file.
std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A test may install a target factory or set the printer variable, and both outlast the test's own
// objects. So the program state is reset before and after each test, and the variable is removed
// at the end.
class PrinterTargetTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override {
    ResetProgramState();
    ::unsetenv(kPrinterVariable);
  }
  testing::TempFolder folder_;
  // Initialised from folder_, so it must stay declared after it: members are built in declaration
  // order.
  const fs::path dir_{folder_.Path()};
};

TEST_F(PrinterTargetTest, SettingsNameTheirTargets) {
  auto lpt1 = PrinterTargetFor("");
  auto* file = dynamic_cast<FilePrinterPort*>(lpt1.get());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Path(), kLpt1FileName);
  auto device = PrinterTargetFor("/dev/usb/lp0");
  ASSERT_NE(dynamic_cast<FilePrinterPort*>(device.get()), nullptr);
  EXPECT_EQ(dynamic_cast<FilePrinterPort*>(device.get())->Path(), "/dev/usb/lp0");
  // The leading bar selects a command and is not part of it: Command() gives "lp -o raw".
  auto command = PrinterTargetFor("|lp -o raw");
  ASSERT_NE(dynamic_cast<CommandPrinterPort*>(command.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CommandPrinterPort*>(command.get())->Command(), "lp -o raw");
  EXPECT_FALSE(command->ResumesAfterFailure());
  EXPECT_TRUE(device->ResumesAfterFailure());
}

TEST_F(PrinterTargetTest, TheVariableChoosesAndAFactoryOverrides) {
  fs::path out = dir_ / "out.prn";
  ::setenv(kPrinterVariable, out.c_str(), 1);
  auto port = OpenPrinterTarget();
  ASSERT_TRUE(port->Open());
  EXPECT_TRUE(port->Write("abc"));
  EXPECT_TRUE(port->Finish());
  EXPECT_EQ(Contents(out), "abc");
  SetPrinterTargetFactory([] { return std::make_unique<FilePrinterPort>("/dev/null"); });
  auto other = OpenPrinterTarget();
  EXPECT_NE(dynamic_cast<FilePrinterPort*>(other.get()), nullptr);
}

TEST_F(PrinterTargetTest, TheVariableWinsOverTheSettingsFile) {
  UserSettings settings;
  settings.printer = "|lp -o raw";
  // nullptr stands for an unset variable and lets settings.printer through; an empty string counts
  // as set and wins.
  EXPECT_EQ(PrinterSetting(nullptr, settings), "|lp -o raw");
  EXPECT_EQ(PrinterSetting("/dev/usb/lp0", settings), "/dev/usb/lp0");
  EXPECT_EQ(PrinterSetting("", settings), "") << "set but empty: LPT1.PRN";
  EXPECT_EQ(PrinterSetting(nullptr, UserSettings{}), "");
}

TEST_F(PrinterTargetTest, AFileIsMadeAnewByEachPrintButKeptAcrossAReopen) {
  fs::path out = dir_ / "LPT1.PRN";
  {
    FilePrinterPort old(out.string());
    ASSERT_TRUE(old.Open());
    ASSERT_TRUE(old.Write("alter Druck"));
  }
  // With kReplace the first Open drops "alter Druck", but the second Open of the same port must
  // keep what is there, so "neu " and "weiter" add up to "neu weiter".
  FilePrinterPort port(out.string(), FilePrinterPort::Mode::kReplace);
  ASSERT_TRUE(port.Open());
  ASSERT_TRUE(port.Write("neu "));
  port.Close();
  ASSERT_TRUE(port.Open());  // after a failure: the same print goes on
  ASSERT_TRUE(port.Write("weiter"));
  EXPECT_TRUE(port.Finish());
  EXPECT_EQ(Contents(out), "neu weiter");
}

TEST_F(PrinterTargetTest, ACommandGetsTheBytesOnItsStandardInput) {
  fs::path out = dir_ / "out.prn";
  CommandPrinterPort port("cat > '" + out.string() + "'");
  ASSERT_TRUE(port.Open());
  // The length is given because the literal contains \x00; without it the string would end after
  // the first 9 of its 13 bytes.
  std::string bytes("\x1b@Zeile\r\n\x00\x84\xff\x0c", 13);
  std::string big(300000, 'x');  // more than a pipe holds
  EXPECT_TRUE(port.Write(bytes));
  EXPECT_TRUE(port.Write(big));
  EXPECT_TRUE(port.Finish());
  EXPECT_EQ(Contents(out), bytes + big);
}

TEST_F(PrinterTargetTest, ACommandThatFailsIsNotReady) {
  // Each fails in its own way: exit status, not found, gone before reading everything.
  for (const char* command : {"exit 1", "kavelo-no-such-command-xyz", "true"}) {
    CommandPrinterPort port(command);
    ASSERT_TRUE(port.Open()) << command;
    bool wrote = true;
    std::string big(300000, 'x');
    // A command that exits early may break a write or only show up in Finish, depending on timing,
    // so either failure counts. Finish is called only if all three writes succeeded.
    for (int i = 0; i < 3 && wrote; ++i) wrote = port.Write(big);
    const bool finished = wrote && port.Finish();
    EXPECT_FALSE(finished) << command;
    EXPECT_FALSE(port.Ready()) << command;
  }
}

TEST_F(PrinterTargetTest, AMissingFolderOrAFullDeviceIsNotReady) {
  FilePrinterPort missing((dir_ / "fehlt" / "LPT1.PRN").string(), FilePrinterPort::Mode::kReplace);
  EXPECT_FALSE(missing.Open());
  // /dev/full opens normally and fails each write with "no space", so the failure has to come from
  // Write, not Open. Systems without it skip only this half.
  if (!fs::exists("/dev/full")) GTEST_SKIP();
  auto full = PrinterTargetFor("/dev/full");
  ASSERT_TRUE(full->Open());
  EXPECT_FALSE(full->Write("Drucker"));
  EXPECT_FALSE(full->Ready());
}

// A printer that takes nothing: the port waits with the hook, and giving up ends the wait.
TEST_F(PrinterTargetTest, APrinterThatTakesNothingWaitsWithTheHookUntilItGivesUp) {
  int calls = 0;
  // True means keep waiting. With calls at 0 the hook returns true, true, false, so a port that
  // stops at the first false leaves calls at 3.
  auto giveUpAfterThree = [&calls] { return ++calls < 3; };
  // A command that never reads, and one that reads everything but does not end.
  {
    CommandPrinterPort port("sleep 30");
    port.SetWaitHook(giveUpAfterThree);
    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(port.Write(std::string(300000, 'x')));
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(port.Ready());
  }
  calls = 0;
  {
    CommandPrinterPort port("cat >/dev/null; sleep 30");
    port.SetWaitHook(giveUpAfterThree);
    ASSERT_TRUE(port.Open());
    // cat drains the pipe, so Write succeeds; the sleep then keeps the shell alive, which moves
    // the wait into Finish.
    EXPECT_TRUE(port.Write(std::string(300000, 'x')));
    EXPECT_FALSE(port.Finish());
    EXPECT_EQ(calls, 3);
  }
  // A device (here a pipe whose reader does not read) that takes nothing.
  fs::path fifo = dir_ / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // O_NONBLOCK lets this open return although no writer exists yet. The descriptor must stay open
  // during the test, because a FIFO needs a reader before data can be written to it.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  calls = 0;
  FilePrinterPort device(fifo.string(), FilePrinterPort::Mode::kReplace);
  device.SetWaitHook(giveUpAfterThree);
  ASSERT_TRUE(device.Open());
  EXPECT_FALSE(device.Write(std::string(300000, 'x')));
  EXPECT_EQ(calls, 3);
  ::close(reader);
}

}  // namespace
}  // namespace kavelo
