#pragma once
// The printer device behind LPT1, written in raw mode: the bytes go out as they are, with no
// translation of line ends or code page. The first target is a file (FilePrinterPort);
// another device (a printer queue, a USB printer) is another implementation.

#include <memory>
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
  // then not ready).
  virtual bool Write(std::string_view bytes) = 0;
  // Closes the device; written bytes are on it.
  virtual void Close() = 0;
};

// LPT1 as a file: the bytes are appended to the file, which is created when missing. The
// file stands for the printer; it can be handed to the system's printing afterwards.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path);
  ~FilePrinterPort() override;

  bool Open() override;
  bool Ready() override { return fd_ >= 0; }
  bool Write(std::string_view bytes) override;
  void Close() override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};

// The file that stands for LPT1: LPT1.PRN in the current directory.
inline constexpr const char* kLpt1FileName = "LPT1.PRN";

// The port the printing uses: a FilePrinterPort on kLpt1FileName unless a test has set
// another one. SetLpt1(nullptr) goes back to the file.
PrinterPort& Lpt1();
void SetLpt1(PrinterPort* port);

}  // namespace kavelo
