#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "memory_settings_store.h"
#include "rom/debug_checks.h"
#include "pages/editor.h"
#include "scripted_user_interface.h"
#include "support/file_bytes.h"
#include "support/sample_rom.h"
#include "support/temp_dir.h"

// An editor over a synthetic ROM in a temporary folder, with a scripted user. The
// debug checks are on: a data set changed outside an edit stops the test.
class EditorFixture : public testing::Test {
public:
    EditorFixture()
    {
        setDebugChecks(true);
        editor = std::make_unique<Editor>(ui);
        editor->loadSettings(store);
    }

    std::string writeSampleRom(const std::string& name = "game.smc", bool headered = true)
    {
        const std::string path = dir.file(name);
        EXPECT_TRUE(sample.writeTo(path, headered));
        return path;
    }
    // Opens a fresh sample ROM as the first ROM of the run.
    std::string openSample(const std::string& name = "game.smc")
    {
        const std::string path = writeSampleRom(name);
        editor->openRomPath(path);
        EXPECT_TRUE(editor->romLoaded()) << testing::PrintToString(ui.log);
        return path;
    }

    TempDir dir;
    SampleRom sample;
    ScriptedUserInterface ui;
    MemorySettingsStore store;
    std::unique_ptr<Editor> editor;
};
