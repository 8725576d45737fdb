/*
 * Stands in for the editor's user interface in tests. Each question or dialog takes the next
 * scripted answer from its own queue, and appends a line naming what was shown to log, so a test
 * can check both the answers used and the order of prompts. An empty queue gives a cancel-like
 * fallback: Cancel, false, no value or -1. Some calls also keep their arguments (start folders,
 * proposals, the import request, export options) in the last... fields. The progress calls count
 * steps and can cancel at a chosen step. Tests fill the queues before the call under test and read
 * log, told() or the kept fields afterwards.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pages/exchange/import_handler.h"
#include "pages/exchange/import_request.h"
#include "pages/user_interface.h"

// A user who answers from a script and a record of everything the editor showed or
// asked, in order ("tell: ROM saved", "ask: Save changes to the ROM?", ...).
class ScriptedUserInterface : public UserInterface {
public:
    // Used front first by askYesNoCancel; once empty every further question gets Cancel.
    std::deque<Answer> yesNoCancelAnswers;
    // Answers for askYesNo; once empty the answer is false, that is No.
    std::deque<bool> yesNoAnswers;
    // Answers for askOkCancel; once empty the answer is false, so an unscripted confirmation
    // cancels.
    std::deque<bool> okCancelAnswers;
    // Results of chooseRomFile; a nullopt entry and an empty queue both mean the dialog was
    // cancelled.
    std::deque<std::optional<std::string>> romFiles;
    std::deque<std::optional<std::string>> originalRoms;
    std::deque<std::optional<std::string>> patchFiles;
    // The start path given to the latest chooseOriginalRom, overwritten on each call.
    std::string lastOriginalStart;
    // The start folder given to the latest chooseRomFile.
    std::string lastRomStartFolder;
    std::deque<std::optional<std::string>> saveRomFiles;
    std::deque<std::optional<std::string>> expandedRomFiles;
    std::deque<std::optional<std::string>> paletteImports;
    std::deque<std::optional<std::string>> paletteExports;
    std::deque<std::optional<std::string>> animationFiles;
    // When set, chooseAnimationExport overwrites the caller's scale with it; when unset the
    // caller's value is left as passed.
    std::optional<int> animationScale;
    std::string lastAnimationProposal;
    std::string lastSaveAsProposal;
    std::string lastExpandProposal;
    std::string lastPatchProposal;
    // Indices returned by chooseCopySource; nullopt or an empty queue means no source was chosen.
    std::deque<std::optional<int>> copySources;
    // Answers for showOptionDialog; once empty it returns -1.
    std::deque<int> optionChoices;
    // The export dialog: nothing cancels; otherwise the path and type to return.
    struct ExportChoice {
        std::string path;
        ExportFileType type;
    };
    // One entry is taken per showExportDialog call; nullopt makes it return false.
    std::deque<std::optional<ExportChoice>> exportChoices;
    // The import dialog: each file is accepted in turn until the handler lets the
    // dialog close; an empty list cancels.
    std::deque<std::vector<std::string>> importFiles;

    std::deque<std::optional<std::string>> folders;
    std::string lastFolderStart;
    // Apply (true) or Cancel for each report that offers Apply.
    std::deque<bool> applyAnswers;
    // The details of each report in call order, one per "report" line in log.
    std::vector<std::string> reportDetails;
    // The progress bar's last step, and the step at which the user cancels (-1 never).
    int progressBarSteps = 0;
    int cancelProgressAt = -1;

    // Every question, message and dialog in call order, each with a prefix naming its kind; told()
    // picks out the "tell: " entries.
    std::vector<std::string> log;
    // The Yes/No questions asked with No as the default button.
    std::vector<std::string> noDefaultQuestions;
    // The icon of each tell, in the same order as told().
    std::vector<MessageIcon> toldIcons;
    // Texts given to showProgress; unlike the progress bar, these are not written to log.
    std::vector<std::string> progressTexts;
    bool progressOpen = false;
    // A copy of the request passed to the latest runImportDialog.
    ImportRequest lastImportRequest;
    std::string lastExportCaption;
    std::string lastExportProposal;
    bool lastExportAllowRaw = false;

    // All three question kinds log "ask: " plus the text, so the log alone does not tell them
    // apart.
    Answer askYesNoCancel(const std::string& text) override
    {
        log.push_back("ask: " + text);
        return take(yesNoCancelAnswers, Answer::Cancel);
    }
    bool askYesNo(const std::string& text, MessageIcon, Answer defaultAnswer) override
    {
        // Only questions whose default is No are recorded here; the icon is ignored.
        if (defaultAnswer == Answer::No)
            noDefaultQuestions.push_back(text);
        log.push_back("ask: " + text);
        return take(yesNoAnswers, false);
    }
    bool askOkCancel(const std::string& text) override
    {
        log.push_back("ask: " + text);
        return take(okCancelAnswers, false);
    }
    void tell(const std::string& text, MessageIcon icon) override
    {
        log.push_back("tell: " + text);
        toldIcons.push_back(icon);
    }
    std::optional<std::string> chooseRomFile(const std::string& startFolder) override
    {
        log.push_back("open dialog");
        lastRomStartFolder = startFolder;
        return take(romFiles, std::optional<std::string>{});
    }
    // scale is an in/out argument and changes only when animationScale holds a value.
    std::optional<std::string> chooseAnimationExport(const std::string& proposal, int& scale) override
    {
        log.push_back("animation export dialog");
        lastAnimationProposal = proposal;
        if (animationScale)
            scale = *animationScale;
        return take(animationFiles, std::optional<std::string>{});
    }
    std::optional<std::string> chooseSaveRomFile(const std::string& proposal) override
    {
        log.push_back("save as dialog");
        lastSaveAsProposal = proposal;
        return take(saveRomFiles, std::optional<std::string>{});
    }
    std::optional<std::string> chooseExpandedRomFile(const std::string& proposal) override
    {
        log.push_back("expand dialog");
        lastExpandProposal = proposal;
        return take(expandedRomFiles, std::optional<std::string>{});
    }
    std::optional<std::string> choosePaletteToImport(const std::string&) override
    {
        log.push_back("palette import dialog");
        return take(paletteImports, std::optional<std::string>{});
    }
    std::optional<std::string> choosePaletteToExport(const std::string&) override
    {
        log.push_back("palette export dialog");
        return take(paletteExports, std::optional<std::string>{});
    }
    std::optional<std::string> chooseOriginalRom(const std::string& startPath) override
    {
        log.push_back("original ROM dialog");
        lastOriginalStart = startPath;
        return take(originalRoms, std::optional<std::string>{});
    }
    std::optional<std::string> choosePatchFile(const std::string& proposal) override
    {
        log.push_back("patch dialog");
        lastPatchProposal = proposal;
        return take(patchFiles, std::optional<std::string>{});
    }
    bool runImportDialog(const ImportRequest& request, ImportHandler& handler) override
    {
        log.push_back("import dialog: " + request.title);
        lastImportRequest = request;
        for (const std::string& file : take(importFiles, std::vector<std::string>{})) {
            if (handler.accept(file))
                return true;
        }
        return false;
    }
    std::optional<int> chooseCopySource(const std::string& caption, const std::vector<std::string>&) override
    {
        log.push_back("copy dialog: " + caption);
        return take(copySources, std::optional<int>{});
    }
    bool showExportDialog(const std::string& caption, std::string& path, ExportFileType& type, bool allowRaw) override
    {
        log.push_back("export dialog: " + caption);
        lastExportCaption = caption;
        lastExportProposal = path;
        lastExportAllowRaw = allowRaw;
        const auto choice = take(exportChoices, std::optional<ExportChoice>{});
        if (!choice)
            return false;
        path = choice->path;
        type = choice->type;
        return true;
    }
    // The option texts are ignored; only the caption reaches the log.
    int showOptionDialog(const std::string& caption, const std::string&, const std::string&,
                         const std::string&) override
    {
        log.push_back("option dialog: " + caption);
        return take(optionChoices, -1);
    }
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& startFolder,
                                            bool mayBeNew) override
    {
        // The log prefix differs with mayBeNew, so a test can tell which kind of folder dialog was
        // asked for.
        log.push_back(std::string(mayBeNew ? "new or existing folder dialog: " : "folder dialog: ") + caption);
        lastFolderStart = startFolder;
        return take(folders, std::optional<std::string>{});
    }
    bool showReport(const std::string& summary, const std::string& details, bool offerApply) override
    {
        log.push_back(std::string(offerApply ? "report (apply?): " : "report: ") + summary);
        reportDetails.push_back(details);
        // The && short-circuits, so a report without Apply never takes an answer from
        // applyAnswers; scripted answers stay queued for reports that offer Apply.
        return offerApply && take(applyAnswers, false);
    }
    void showProgressBar(const std::string& text, int total) override
    {
        log.push_back("progress bar: " + text + " of " + std::to_string(total));
        // Each new bar starts its step count at 0; total only appears in the log line.
        progressBarSteps = 0;
    }
    bool advanceProgressBar(int done) override
    {
        progressBarSteps = done;
        // Returns whether to go on: true while cancelProgressAt is negative or done is below it.
        // With cancelProgressAt 3, steps 1 and 2 continue and step 3 cancels.
        return cancelProgressAt < 0 || done < cancelProgressAt;
    }
    void closeProgressBar() override { log.push_back("progress bar closed"); }
    // The second argument is ignored.
    void showProgress(const std::string& text, int) override
    {
        progressTexts.push_back(text);
        progressOpen = true;
    }
    void closeProgress() override { progressOpen = false; }

    // The messages told, without questions and dialogs.
    std::vector<std::string> told() const
    {
        std::vector<std::string> messages;
        for (const std::string& entry : log) {
            // rfind starting at position 0 only tests whether the entry begins with "tell: ", and
            // substr(6) drops those six characters.
            if (entry.rfind("tell: ", 0) == 0)
                messages.push_back(entry.substr(6));
        }
        return messages;
    }

private:
    // Moves the front answer out and pops it, or returns fallback when the queue is empty, so a
    // test scripts only the answers it cares about.
    template <typename T>
    static T take(std::deque<T>& answers, T fallback)
    {
        if (answers.empty())
            return fallback;
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};
