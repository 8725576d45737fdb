/*
 * Maps the settings store's group-and-name calls onto one QSettings object, joining each pair into
 * a single key. Reads report a missing value as an empty optional.
 */
#include "app/qsettings_store.h"

QString QSettingsStore::key(const std::string& group, const std::string& name) const
{
    // Group "View" and name "Zoom" become the key "View/Zoom", which QSettings keeps as a
    // subgroup.
    return QString::fromStdString(group + "/" + name);
}

std::optional<uint32_t> QSettingsStore::readNumber(const std::string& group, const std::string& name)
{
    const QVariant stored = settings_.value(key(group, name));
    bool isNumber = false;
    const qlonglong number = stored.toLongLong(&isNumber);
    // A missing key and a stored text that is not a number both read as absent. A stored -1 passes
    // the cast as 4294967295.
    if (!stored.isValid() || !isNumber)
        return std::nullopt;
    return uint32_t(number);
}

std::optional<std::string> QSettingsStore::readText(const std::string& group, const std::string& name)
{
    const QVariant stored = settings_.value(key(group, name));
    if (!stored.isValid())
        return std::nullopt;
    return stored.toString().toStdString();
}

void QSettingsStore::writeNumber(const std::string& group, const std::string& name, uint32_t value)
{
    // A 4-byte value: in the Windows registry a REG_DWORD, as the settings have always been kept there.
    settings_.setValue(key(group, name), uint(value));
}

void QSettingsStore::writeText(const std::string& group, const std::string& name, const std::string& value)
{
    settings_.setValue(key(group, name), QString::fromStdString(value));
}
