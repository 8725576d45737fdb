/*
 * Declares the Qt side of the UserInterface seam: the questions and notices, the file and folder
 * choosers, the import, export, option and report dialogs, and two progress displays, a text box
 * and a bar. The main window given to setMainWindow is held through a QPointer, so it reads as
 * null once that window is destroyed instead of dangling. The object owns both progress displays
 * through unique_ptr.
 */
#pragma once

#include <QPointer>
#include <memory>

#include "pages/user_interface.h"

// ProgressBox and QProgressDialog are only declared here, so the destructor must be defined where
// they are complete; this is why it is declared out of line.
class ProgressBox;
class QProgressDialog;
class QWidget;

// The user-interface seam with Qt's message boxes and the editor's dialogs. Message
// boxes carry the program's caption as their title.
class QtUserInterface : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;

    // Only stores the pointer; it may be called at any time, and null is accepted.
    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }

    Answer askYesNoCancel(const std::string& text) override;
    bool askYesNo(const std::string& text, MessageIcon icon, Answer defaultAnswer) override;
    bool askOkCancel(const std::string& text) override;
    void tell(const std::string& text, MessageIcon icon) override;
    std::optional<std::string> chooseRomFile(const std::string& startFolder) override;
    std::optional<std::string> chooseSaveRomFile(const std::string& proposal) override;
    std::optional<std::string> chooseExpandedRomFile(const std::string& proposal) override;
    std::optional<std::string> choosePaletteToImport(const std::string& startFolder) override;
    std::optional<std::string> choosePaletteToExport(const std::string& startFolder) override;
    std::optional<std::string> chooseAnimationExport(const std::string& proposal, int& scale) override;
    std::optional<std::string> chooseOriginalRom(const std::string& startPath) override;
    std::optional<std::string> choosePatchFile(const std::string& proposal) override;
    bool runImportDialog(const ImportRequest& request, ImportHandler& handler) override;
    std::optional<int> chooseCopySource(const std::string& caption, const std::vector<std::string>& sources) override;
    bool showExportDialog(const std::string& caption, std::string& path, ExportFileType& type,
                          bool allowRaw) override;
    int showOptionDialog(const std::string& caption, const std::string& choice1, const std::string& choice2,
                         const std::string& choice3) override;
    void showProgress(const std::string& text, int verticalOffset) override;
    void closeProgress() override;
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& startFolder,
                                            bool mayBeNew) override;
    bool showReport(const std::string& summary, const std::string& details, bool offerApply) override;
    void showProgressBar(const std::string& text, int total) override;
    bool advanceProgressBar(int done) override;
    void closeProgressBar() override;

private:
    // A QPointer, so it turns null by itself when the widget is deleted.
    QPointer<QWidget> mainWindow_;
    // Owned here; with the forward declaration above, this needs the out-of-line destructor.
    std::unique_ptr<ProgressBox> progress_;
    std::unique_ptr<QProgressDialog> progressBar_;
};
