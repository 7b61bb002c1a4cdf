// skinpack check: reads a skin folder or package with the engine's reader, definition parser and key
// rules, and lists what the engine would silently get wrong, one finding per line.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum class TCheckSeverity { Error, Warning };

struct TCheckFinding {
    std::string File; // the definition or the bitmap, as the folder path or the package entry name
    int Line = 0;     // in the definition; 0 for a bitmap or the package as a whole
    TCheckSeverity Severity = TCheckSeverity::Error;
    std::string Message;
};

struct TCheckReport {
    std::string Subject; // the folder or package checked
    std::vector<TCheckFinding> Findings;
    int Count(TCheckSeverity severity) const;
};

// Never throws for what the path holds: a file that cannot be read is a finding.
TCheckReport CheckSkin(const std::filesystem::path& folderOrPackage);

// "file:line: severity: message", or "file: severity: message" without a line.
std::string FormatFinding(const TCheckFinding& finding);
// The same as one JSON object: {"file":..,"line":..,"severity":..,"message":..}.
std::string FormatFindingJson(const TCheckFinding& finding);
std::string FormatSummary(const TCheckReport& report);
std::string FormatSummaryJson(const TCheckReport& report);

// 0 clean, 1 errors, 3 warnings only.
int CheckExitStatus(const TCheckReport& report);
