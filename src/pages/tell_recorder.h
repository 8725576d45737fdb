/*
 * Holds another UserInterface by reference and overrides every member: tell() appends the text to
 * a string, while each question, file dialog, report and progress display is forwarded unchanged
 * to the wrapped interface, so the user still answers every question. A caller reads told() after
 * the run to show the collected messages in one place.
 */
#pragma once

#include <string>

#include "pages/user_interface.h"

// A user interface that keeps what it is told as text instead of showing it, and
// passes everything else to the real one: an import run for the live link reports a
// refused picture on the status line, not in a message box per save.
class TellRecorder : public UserInterface {
public:
    // The wrapped interface is held by reference and must outlive the recorder.
    explicit TellRecorder(UserInterface& shown) : shown_(shown) {}

    // Everything told since the recorder was made, one message per line.
    const std::string& told() const { return told_; }

    // The first message is stored as it is and each later one gets a newline before it, so "A"
    // then "B" gives "A\nB"; the icon is dropped.
    void tell(const std::string& text, MessageIcon) override { told_ += (told_.empty() ? "" : "\n") + text; }

    Answer askYesNoCancel(const std::string& text) override { return shown_.askYesNoCancel(text); }
    bool askYesNo(const std::string& text, MessageIcon icon, Answer defaultAnswer) override
    {
        return shown_.askYesNo(text, icon, defaultAnswer);
    }
    bool askOkCancel(const std::string& text) override { return shown_.askOkCancel(text); }
    std::optional<std::string> chooseRomFile(const std::string& startFolder) override
    {
        return shown_.chooseRomFile(startFolder);
    }
    std::optional<std::string> chooseSaveRomFile(const std::string& proposal) override
    {
        return shown_.chooseSaveRomFile(proposal);
    }
    std::optional<std::string> chooseExpandedRomFile(const std::string& proposal) override
    {
        return shown_.chooseExpandedRomFile(proposal);
    }
    std::optional<std::string> choosePaletteToImport(const std::string& startFolder) override
    {
        return shown_.choosePaletteToImport(startFolder);
    }
    std::optional<std::string> choosePaletteToExport(const std::string& startFolder) override
    {
        return shown_.choosePaletteToExport(startFolder);
    }
    std::optional<std::string> chooseOriginalRom(const std::string& startPath) override
    {
        return shown_.chooseOriginalRom(startPath);
    }
    std::optional<std::string> choosePatchFile(const std::string& proposal) override
    {
        return shown_.choosePatchFile(proposal);
    }
    bool runImportDialog(const ImportRequest& request, ImportHandler& handler) override
    {
        return shown_.runImportDialog(request, handler);
    }
    // The scale is passed by reference, so the wrapped dialog's choice reaches the caller.
    std::optional<std::string> chooseAnimationExport(const std::string& proposal, int& scale) override
    {
        return shown_.chooseAnimationExport(proposal, scale);
    }
    std::optional<int> chooseCopySource(const std::string& caption, const std::vector<std::string>& sources) override
    {
        return shown_.chooseCopySource(caption, sources);
    }
    // Path and type are filled by the wrapped dialog and land directly in the caller's variables.
    bool showExportDialog(const std::string& caption, std::string& path, ExportFileType& type,
                          bool allowRaw) override
    {
        return shown_.showExportDialog(caption, path, type, allowRaw);
    }
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& startFolder,
                                            bool mayBeNew) override
    {
        return shown_.chooseFolder(caption, startFolder, mayBeNew);
    }
    bool showReport(const std::string& summary, const std::string& details, bool offerApply) override
    {
        return shown_.showReport(summary, details, offerApply);
    }
    void showProgressBar(const std::string& text, int total) override { shown_.showProgressBar(text, total); }
    // Forwarded as well, so a Cancel on the real progress bar still stops the caller's loop.
    bool advanceProgressBar(int done) override { return shown_.advanceProgressBar(done); }
    void closeProgressBar() override { shown_.closeProgressBar(); }
    int showOptionDialog(const std::string& caption, const std::string& choice1, const std::string& choice2,
                         const std::string& choice3) override
    {
        return shown_.showOptionDialog(caption, choice1, choice2, choice3);
    }
    void showProgress(const std::string& text, int verticalOffset) override
    {
        shown_.showProgress(text, verticalOffset);
    }
    void closeProgress() override { shown_.closeProgress(); }

private:
    UserInterface& shown_;
    // Only ever grows; nothing in the recorder clears it.
    std::string told_;
};
