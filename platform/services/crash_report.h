// The crash report of a program, in place of a crash-report service: when the program ends on an uncaught
// exception the report file gets what it was, when, and the program's name, appended; nothing is sent.
#pragma once

#include <filesystem>
#include <string>

namespace Services {

// Appends one report line; errors writing it are swallowed (the program is ending anyway).
void WriteCrashReport(const std::filesystem::path& file, const std::string& program, const std::string& what);
// Makes an uncaught exception write its report to `file` before the program aborts.
void InstallCrashReport(std::filesystem::path file, std::string program);

}  // namespace Services
