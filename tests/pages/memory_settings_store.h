/*
 * Implements SettingsStore over two in-memory maps, one for numbers and one for texts, so tests
 * can preset values and inspect what the editor wrote. Each key is the group and name joined by a
 * slash. Reading an absent key gives an empty optional, and a write replaces any earlier value.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "pages/document/settings_store.h"

// Settings kept in memory, as the editor's store would keep them.
class MemorySettingsStore : public SettingsStore {
public:
    // Numbers and texts live in separate maps, so one key can hold a number and a text
    // independently.
    std::map<std::string, uint32_t> numbers;
    std::map<std::string, std::string> texts;

    std::optional<uint32_t> readNumber(const std::string& group, const std::string& name) override
    {
        // Because keys are joined with '/', group "a/b" with name "c" and group "a" with name
        // "b/c" read and write the same entry.
        const auto found = numbers.find(group + "/" + name);
        return found == numbers.end() ? std::nullopt : std::optional<uint32_t>(found->second);
    }
    std::optional<std::string> readText(const std::string& group, const std::string& name) override
    {
        const auto found = texts.find(group + "/" + name);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void writeNumber(const std::string& group, const std::string& name, uint32_t value) override
    {
        numbers[group + "/" + name] = value;
    }
    void writeText(const std::string& group, const std::string& name, const std::string& value) override
    {
        texts[group + "/" + name] = value;
    }
};
