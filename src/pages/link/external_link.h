#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pages/document/file_stamp.h"
#include "pages/link/link_services.h"

class EditorPage;
class UserInterface;

// The live link with the artist's own pixel editor: the shown entry's picture is
// written as a PNG (exactly as Export writes it) into a work file, the external program
// is started on it, and each completed save of that file is imported into the entry as
// the page's Import does, one undo step each. Nothing reaches the ROM until the user
// saves it.
//
// A save is taken once the file has stayed the same for a pause (editors write in
// bursts, or write a new file and rename it over the old one; the file is watched
// again after every change, since a replaced file is no longer watched). A refused
// save leaves the entry as it was and says why on the status line, not in a message
// box. The link ends when the page shows another entry, another page is shown,
// another ROM is opened or the user stops it; the status line says so.
class ExternalLink {
public:
    // How long a file must stay the same before a save counts as complete.
    static constexpr int settleMilliseconds = 300;

    // shownPage: the page the window shows now.
    ExternalLink(LinkServices services, UserInterface& ui, std::function<EditorPage*()> shownPage);
    ~ExternalLink();
    ExternalLink(const ExternalLink&) = delete;
    ExternalLink& operator=(const ExternalLink&) = delete;

    // Links the page's shown entry through workFile, started with the command line
    // (%f the file; empty: the desktop's default program). Ends an earlier link first.
    // A file that cannot be written, or a program that cannot be started, is told with
    // the reason and leaves no link. True when linked.
    bool start(EditorPage& page, const std::string& workFile, const std::string& commandLine);
    // Image > Stop External Editing.
    void stop();
    // Ends the link when its entry is no longer the one shown.
    void follow();

    bool active() const { return page_ != nullptr; }
    // "Linked to NAME.png", with the time of the last import or why a save was
    // refused; after the link: why it ended. Empty before the first link.
    const std::string& status() const { return status_; }
    const std::string& workFile() const { return file_; }

private:
    void fileChanged();
    void woken();
    void importSave();
    // Why the link's entry is no longer shown, or nothing while it is.
    std::optional<std::string> whyEntryLeft() const;
    void end(const std::string& why);
    bool launch(const std::string& commandLine);
    void watchFile();
    void setStatus(std::string status);
    std::string fileName() const;
    std::string timeOfDay() const;

    LinkServices services_;
    UserInterface& ui_;
    std::function<EditorPage*()> shownPage_;
    EditorPage* page_ = nullptr;
    std::string entryName_;
    int romOpenings_ = 0;
    std::string file_;
    // The file at the last change reported, and as last imported (or written).
    FileStamp changing_;
    FileStamp taken_;
    std::string status_;
};
