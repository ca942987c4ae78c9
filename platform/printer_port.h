#pragma once
// The printer device behind LPT1, written in raw mode: the bytes go out as they are, with no
// translation of line ends or code page. A file or device (FilePrinterPort) and a command
// that takes the bytes on its standard input (CommandPrinterPort, printer_target.h) are the
// two kinds; printer_target.h picks the one the user set.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kavelo {

class PrinterPort {
 public:
  PrinterPort() = default;
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;
  virtual ~PrinterPort() = default;

  // Opens the device for output; true when it can take bytes. Opening an open port does
  // nothing and returns true.
  virtual bool Open() = 0;
  // True when the device is open and can take bytes now (the printer is "ready").
  virtual bool Ready() = 0;
  // Writes the bytes as they are; false when not all of them were written (the device is
  // then closed and not ready until it is opened again).
  virtual bool Write(std::string_view bytes) = 0;
  // Closes the device; written bytes are on it.
  virtual void Close() = 0;
  // Closes the device at the end of a print; true when every byte written reached it.
  virtual bool Finish() {
    const bool ready = Ready();
    Close();
    return ready;
  }
  // True when, after a failed Write, opening again and writing the same bytes again continues
  // the output as if nothing had failed (a file or device); false when the output has to
  // start over (a command that ended got only part of the bytes).
  virtual bool ResumesAfterFailure() const { return true; }

  // While Write or Finish waits for the device (it takes no bytes, or a command has not ended
  // yet), hook is called every kWaitStepMs; when it returns false the port gives up: the call
  // returns false and the port is closed. Without a hook the port waits as long as it takes,
  // as a printer port waits for its printer.
  void SetWaitHook(std::function<bool()> hook) { waitHook_ = std::move(hook); }

  static constexpr int kWaitStepMs = 100;

  // Bytes of the Write in progress (or of the last one) that reached the device.
  std::size_t WrittenOfWrite() const { return writeDone_; }
  // Bytes that reached the device since the port was made, over every Write.
  std::size_t Taken() const { return taken_; }
  // For the wait hook, during a Write: that Write ends, and returns true, once count of its
  // bytes (at least WrittenOfWrite()) have reached the device; the rest is not written.
  void EndWriteAt(std::size_t count) { writeEnd_ = count; }

 protected:
  // For a Write of size bytes: starts counting its bytes.
  void BeginWrite(std::size_t size) {
    writeDone_ = 0;
    writeEnd_ = size;
  }
  // How many bytes the Write in progress still has to write.
  std::size_t WriteLeft() const { return writeEnd_ > writeDone_ ? writeEnd_ - writeDone_ : 0; }
  // Notes count more bytes of the Write in progress on the device.
  void Took(std::size_t count) {
    writeDone_ += count;
    taken_ += count;
  }

  // Waits up to kWaitStepMs for fd to take bytes, then asks the hook when it still does not;
  // false when the hook gives up.
  bool WaitWritable(int fd);
  // The hook's answer after a step of waiting for something else (true without a hook).
  bool KeepWaiting();

  std::function<bool()> waitHook_;

 private:
  std::size_t writeDone_ = 0;
  std::size_t writeEnd_ = 0;
  std::size_t taken_ = 0;
};

// LPT1 as a file or device. kAppend adds to what the file holds; kReplace empties it at the
// first Open and appends at every later Open of the same port (after a failure), so that one
// print job makes the file anew. A device that takes no bytes (a printer that is off line)
// makes Write wait with the wait hook. A Write that fails half-way on a regular file (a full disk)
// cuts the file back to where that Write began, so that writing the same bytes again after
// the next Open leaves no part twice.
class FilePrinterPort : public PrinterPort {
 public:
  enum class Mode { kAppend, kReplace };

  explicit FilePrinterPort(std::string path, Mode mode = Mode::kAppend);
  ~FilePrinterPort() override;

  bool Open() override;
  bool Ready() override { return fd_ >= 0; }
  bool Write(std::string_view bytes) override;
  void Close() override;
  // False also when the system reports an error on closing (delayed write errors).
  bool Finish() override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  Mode mode_;
  bool emptied_ = false;
  int fd_ = -1;
};

}  // namespace kavelo
