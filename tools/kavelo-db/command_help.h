#pragma once
// What `kavelo-db --help` and `kavelo-db help COMMAND` print: one entry per command, its
// call and a few lines on what it does. The texts are UTF-8 and fit 80 columns.

#include <optional>
#include <string>

namespace kavelo {

// Every command with its call, and how to get more.
std::string ToolHelpText();
// The call and description of one command; empty when there is no such command.
std::optional<std::string> CommandHelpText(const std::string& command);
// The line for a wrong call of command (code page 437, no line end): the call of that
// command when it is one, else the general call, and where to read more.
std::string UsageErrorText(const std::string& command);
// "kavelo-db " and the version, with its line feed.
std::string ToolVersionText();

}  // namespace kavelo
