/*
 * Carries a live link from start to end: start writes the entry's picture as a PNG to the work
 * file, launches the program and begins watching. Each reported change re-arms the watch, records
 * the file's stamp and waits settleMilliseconds; woken compares stamps until two in a row agree,
 * and only then does importSave hand the file to the page's import handler. page_ is the link's
 * one switch: active() tests it, end clears it, and the callbacks do nothing once it is null. The
 * status string is rewritten at start, each import and the end.
 */
#include "pages/link/external_link.h"

#include <ctime>
#include <filesystem>

#include "pages/framework/editor_page.h"
#include "pages/document/file_watcher.h"
#include "pages/exchange/import_handler.h"
#include "pages/exchange/picture_export.h"
#include "pages/link/program_launcher.h"
#include "pages/link/shell_words.h"
#include "pages/tell_recorder.h"
#include "pages/user_interface.h"

namespace {

// Formats the local clock as "HH:MM:SS" into a 16-byte buffer, room for its eight characters and
// the terminator; the branch picks the reentrant localtime each platform offers.
std::string localTimeOfDay()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// A reason told in several lines reads as one on the status line.
std::string oneLine(std::string text)
{
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

// Which colour mode a save came in with (the Import dialog's last choice), as the
// dialog's list names it: "colours: Reduce to the entry's colours, dithered,
// battle-safe".
std::string coloursText(const ImportOptions& options)
{
    // Options not offered means the file's own colours were kept, so no mode or extra is named.
    if (!options.offered)
        return "colours: As in the file";
    // The chosen mode indexes colourModeTexts directly; dithered and battle-safe are added only
    // when their box was both enabled and ticked.
    std::string text = std::string("colours: ") + ImportOptions::colourModeTexts[size_t(options.colours)];
    if (options.ditherEnabled && options.dither)
        text += ", dithered";
    if (options.battleSafeEnabled && options.battleSafe)
        text += ", battle-safe";
    return text;
}

} // namespace

ExternalLink::ExternalLink(LinkServices services, UserInterface& ui, std::function<EditorPage*()> shownPage)
    : services_(std::move(services)), ui_(ui), shownPage_(std::move(shownPage))
{
}

ExternalLink::~ExternalLink()
{
    // The watcher's callbacks capture this, so watching is stopped before the object goes away.
    if (active())
        services_.watcher.stop();
}

bool ExternalLink::start(EditorPage& page, const std::string& workFile, const std::string& commandLine)
{
    // An earlier link is ended before anything else, so a failed new start leaves no link at all
    // rather than the old one.
    if (active())
        end("a new link was made");
    const IndexedImage picture = page.exportedPicture();
    if (!exportPicture(ui_, picture, workFile, ExportFileType::Png, picture.width, picture.height))
        return false;
    file_ = workFile;
    // file_ is set before launch because the program is opened on it; page_ is set only after a
    // successful launch, so any failure leaves active() false.
    if (!launch(commandLine))
        return false;
    page_ = &page;
    entryName_ = page.linkName();
    romOpenings_ = page.romOpenings();
    // taken_ and changing_ both start at the written file's stamp, so woken imports nothing until
    // the stamp moves away from what was written.
    taken_ = FileStamp::of(file_); // what was written is no save of the artist's
    changing_ = taken_;
    watchFile();
    setStatus("Linked to " + fileName());
    return true;
}

bool ExternalLink::launch(const std::string& commandLine)
{
    // A command line that is empty or only blanks uses the desktop's program for PNG files;
    // otherwise %f is replaced (or the file appended) and the line split into words, and a split
    // that gives nothing is told as an unclosed quote.
    const bool useDefault = commandLine.find_first_not_of(" \t\n") == std::string::npos;
    std::string failure;
    if (useDefault) {
        failure = services_.launcher.openWithDefaultProgram(file_);
    } else if (const auto words = splitShellWords(commandWithFile(commandLine, file_)); !words || words->empty()) {
        failure = "the command line \"" + commandLine + "\" has a quote that is not closed";
    } else {
        failure = services_.launcher.startProgram(*words);
    }
    if (failure.empty())
        return true;
    const std::string program = useDefault ? std::string("The desktop's program for PNG files")
                                           : "The external program (" + commandLine + ")";
    ui_.tell(program + " could not be started: " + failure +
                 "\n\nChoose the program under Options > External Program.",
             MessageIcon::Error);
    return false;
}

void ExternalLink::stop()
{
    if (active())
        end("external editing stopped");
}

void ExternalLink::follow()
{
    if (!active())
        return;
    if (const std::optional<std::string> why = whyEntryLeft())
        end(*why);
}

std::optional<std::string> ExternalLink::whyEntryLeft() const
{
    const EditorPage* shown = shownPage_ ? shownPage_() : nullptr;
    // The ROM check comes first, so after an opening it is named as the reason even though the
    // page or entry name may differ too.
    if (page_->romOpenings() != romOpenings_)
        return "another ROM was opened";
    if (shown != page_)
        return "another page is shown";
    if (page_->linkName() != entryName_)
        return "the page shows another entry";
    return std::nullopt;
}

void ExternalLink::end(const std::string& why)
{
    services_.watcher.stop();
    // page_ is cleared before the page is invalidated, so active() is already false when it is
    // redrawn.
    EditorPage* page = page_;
    page_ = nullptr;
    setStatus("Link to " + fileName() + " ended: " + why + ".");
    if (page)
        page->invalidatePage();
}

void ExternalLink::watchFile()
{
    services_.watcher.watch(file_, [this] { fileChanged(); });
}

void ExternalLink::fileChanged()
{
    if (!active())
        return;
    watchFile(); // a file replaced by a rename is no longer watched
    changing_ = FileStamp::of(file_);
    // Each change restarts the pause from the stamp seen now; woken checks it again when the pause
    // ends.
    services_.watcher.wakeAfter(settleMilliseconds, [this] { woken(); });
}

void ExternalLink::woken()
{
    if (!active())
        return;
    const FileStamp now = FileStamp::of(file_);
    if (!now.exists)
        return; // gone for a moment: its return is reported as a change
    // A stamp still moving means the save is still being written, so the pause starts over; a
    // stamp equal to taken_ is what was already imported or written, so nothing happens.
    if (now != changing_) {
        changing_ = now; // still being written
        services_.watcher.wakeAfter(settleMilliseconds, [this] { woken(); });
        return;
    }
    if (now == taken_)
        return;
    taken_ = now;
    importSave();
}

void ExternalLink::importSave()
{
    // follow runs first, so a save that arrives after the user moved to another entry, page or ROM
    // ends the link instead of importing into it.
    follow();
    if (!active())
        return;
    // The recorder gathers what the handler would tell, so a refusal goes to the status line, its
    // lines joined by oneLine, with a general reason when nothing was told.
    TellRecorder recorder(ui_);
    const std::unique_ptr<ImportHandler> handler = page_->linkImportHandler(recorder);
    const bool taken = handler->accept(file_);
    const std::string when = timeOfDay();
    const std::string colours = " (" + coloursText(handler->options()) + ")";
    if (taken)
        setStatus("Linked to " + fileName() + ", last imported at " + when + colours);
    else
        setStatus("Linked to " + fileName() + "; the save at " + when + colours + " was refused: " +
                  (recorder.told().empty() ? "the picture could not be imported" : oneLine(recorder.told())));
    page_->invalidatePage();
}

void ExternalLink::setStatus(std::string status)
{
    status_ = std::move(status);
}

std::string ExternalLink::fileName() const
{
    return std::filesystem::path(file_).filename().string();
}

std::string ExternalLink::timeOfDay() const
{
    // A set timeOfDay service is used in place of the local clock.
    return services_.timeOfDay ? services_.timeOfDay() : localTimeOfDay();
}
