#pragma once
// What a shell command prints on its standard output, for the benchmarks that run the tools.

#include <cstdio>
#include <string>

namespace kavelo::bench {

// The command's standard output without its trailing line ends; empty when it cannot run.
inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  ::pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace kavelo::bench
