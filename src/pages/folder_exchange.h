#pragma once

#include <string>

class EditorPage;
class GameData;
struct FolderImportReport;
class GameDocument;
class RomDocument;
class UserInterface;
struct Settings;

// File > Export All and File > Import All: every picture of the open ROM into a
// folder laid out as the command line's export-all writes it, and such a folder back
// into the open pages.
class FolderExchange {
public:
    struct Pages {
        EditorPage& monsters;
        EditorPage& portraits;
        EditorPage& characters;
    };

    FolderExchange(UserInterface& ui, Settings& settings, GameDocument& game, RomDocument& document, Pages pages)
        : ui_(ui), settings_(settings), game_(game), document_(document), pages_(pages)
    {
    }

    // Asks for a folder (made when it does not exist yet) and writes every picture
    // into it as PNG, the pages as they are now (unsaved changes included), under a
    // progress bar the user may stop. Every target is checked first (see
    // exportPictureFolder); older pictures Import All would also read are named in a
    // warning. Returns the words for the status line once every picture is written,
    // else nothing.
    std::string exportAll();
    // Asks for a folder and checks it as import-all does, against the pages as they
    // are now: the report comes first, then Apply takes the pictures into the pages,
    // one undo step whichever pages change, and marks them changed; the user saves
    // as usual. A report with a refused file applies nothing.
    void importAll();

private:
    std::string startFolder() const;
    // Takes the sets the report changed from `imported` into the document, as one step.
    void applyImport(const FolderImportReport& report, const GameData& imported);

    UserInterface& ui_;
    Settings& settings_;
    GameDocument& game_;
    RomDocument& document_;
    Pages pages_;
};

inline constexpr const char* exportAllTitle = "Export All";
inline constexpr const char* importAllTitle = "Import All";
