#pragma once
// What a command of another tool (python3-dbfread, LibreOffice) prints on its standard
// output, for the interoperability tests; a command that fails fails the test.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace kavelo {

inline std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> chunk;
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
    out.append(chunk.data(), n);
  }
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

}  // namespace kavelo
