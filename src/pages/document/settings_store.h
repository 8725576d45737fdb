#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Where the settings live between runs. The editor keeps them in the user's
// configuration (groups "Settings" and "Recent File List"); tests keep them in memory.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // A stored 32-bit number, or nothing when the value is missing or not a number.
    virtual std::optional<uint32_t> readNumber(const std::string& group, const std::string& name) = 0;
    virtual std::optional<std::string> readText(const std::string& group, const std::string& name) = 0;
    virtual void writeNumber(const std::string& group, const std::string& name, uint32_t value) = 0;
    virtual void writeText(const std::string& group, const std::string& name, const std::string& value) = 0;
};
