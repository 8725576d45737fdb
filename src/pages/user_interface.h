#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pages/exchange/export_file_name.h"

class ImportHandler;
struct ImportRequest;

enum class MessageIcon { None, Error, Warning, Information, Question };
enum class Answer { Yes, No, Cancel };

// Every way the editor talks to the user. The window implements it with dialogs;
// tests implement it with scripted answers and record what was asked. Message boxes
// carry the program's caption as their title.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Yes, No and Cancel, question icon.
    virtual Answer askYesNoCancel(const std::string& text) = 0;
    // Yes and No with the given icon and default button; true for Yes. A question
    // whose Yes can do harm has No as its default, so a hasty Enter does no harm.
    virtual bool askYesNo(const std::string& text, MessageIcon icon, Answer defaultAnswer) = 0;
    // OK and Cancel, no icon; true for OK.
    virtual bool askOkCancel(const std::string& text) = 0;
    virtual void tell(const std::string& text, MessageIcon icon) = 0;

    // The open dialog for a ROM, starting in startFolder; nothing when the user cancels.
    virtual std::optional<std::string> chooseRomFile(const std::string& startFolder) = 0;
    // File > Save As: the save dialog for a ROM proposing the given path (it asks
    // before replacing a file); nothing when the user cancels.
    virtual std::optional<std::string> chooseSaveRomFile(const std::string& proposal) = 0;
    // File > Expand ROM: the save dialog for the expanded ROM proposing the given path
    // (it asks before replacing a file); nothing when the user cancels.
    virtual std::optional<std::string> chooseExpandedRomFile(const std::string& proposal) = 0;
    // The open dialog for the original, unmodified ROM a patch is made against,
    // starting at startPath (may be empty); nothing when the user cancels.
    virtual std::optional<std::string> chooseOriginalRom(const std::string& startPath) = 0;
    // The save dialog for a patch, offering "BPS patch (*.bps)" and "IPS patch
    // (*.ips)", proposing the given path; nothing when the user cancels.
    virtual std::optional<std::string> choosePatchFile(const std::string& proposal) = 0;
    // Image > Import Palette's open dialog over the palette files, starting in
    // startFolder; nothing when the user cancels.
    virtual std::optional<std::string> choosePaletteToImport(const std::string& startFolder) = 0;
    // Image > Export Palette's save dialog, one filter per written kind; a name
    // without an extension gets the chosen filter's. Nothing when the user cancels.
    virtual std::optional<std::string> choosePaletteToExport(const std::string& startFolder) = 0;
    // The import file dialog with its preview panel: the handler previews the file
    // under the cursor and performs the import on accept (returning false keeps the
    // dialog open). True when a file was accepted and imported.
    virtual bool runImportDialog(const ImportRequest& request, ImportHandler& handler) = 0;
    // Export Animation: the save dialog for a GIF proposing the given path, and the
    // scale (1-8, starting at the given one); nothing when the user cancels either.
    virtual std::optional<std::string> chooseAnimationExport(const std::string& proposal, int& scale) = 0;
    // The copy dialog: the chosen source, or nothing on Cancel.
    virtual std::optional<int> chooseCopySource(const std::string& caption, const std::vector<std::string>& sources) = 0;
    // The export dialog; on OK path and type hold the user's choice.
    virtual bool showExportDialog(const std::string& caption, std::string& path, ExportFileType& type,
                                  bool allowRaw) = 0;
    // The option dialog: 0, 1 or 2, or -1 for Cancel. An empty third choice is not shown.
    virtual int showOptionDialog(const std::string& caption, const std::string& choice1, const std::string& choice2,
                                 const std::string& choice3) = 0;

    // A folder dialog titled caption, starting in startFolder; nothing when the user
    // cancels. With mayBeNew the user may also type the name of a folder that does not
    // exist yet (the caller makes it).
    virtual std::optional<std::string> chooseFolder(const std::string& caption, const std::string& startFolder,
                                                    bool mayBeNew) = 0;
    // A report too long for a message box: the summary, the details (one line each)
    // to scroll through, and with offerApply the buttons Apply and Cancel (else OK).
    // True when the user chose Apply.
    virtual bool showReport(const std::string& summary, const std::string& details, bool offerApply) = 0;
    // A progress bar for total steps, with a Cancel button: advanceProgressBar(done)
    // moves it on and is false once the user cancelled.
    virtual void showProgressBar(const std::string& text, int total) = 0;
    virtual bool advanceProgressBar(int done) = 0;
    virtual void closeProgressBar() = 0;

    // A box with one line of text while a long operation runs, placed verticalOffset
    // pixels below the main window's top (150 to the right).
    virtual void showProgress(const std::string& text, int verticalOffset) = 0;
    virtual void closeProgress() = 0;
};
