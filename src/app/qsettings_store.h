#pragma once

#include <QSettings>

#include "pages/document/settings_store.h"

// The settings in QSettings("Ostrevin", "Quillfern"): on Linux an INI file in the
// user's configuration folder, on Windows the registry key the program always used.
class QSettingsStore : public SettingsStore {
public:
    QSettingsStore() : settings_("Ostrevin", "Quillfern") {}

    std::optional<uint32_t> readNumber(const std::string& group, const std::string& name) override;
    std::optional<std::string> readText(const std::string& group, const std::string& name) override;
    void writeNumber(const std::string& group, const std::string& name, uint32_t value) override;
    void writeText(const std::string& group, const std::string& name, const std::string& value) override;
    void sync() { settings_.sync(); }

private:
    QString key(const std::string& group, const std::string& name) const;
    QSettings settings_;
};
