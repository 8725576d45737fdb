/*
 * Edits the command line of the external pixel editor in a modal dialog. The caller passes in the
 * stored command, runs exec(), and on Accepted reads command() and stores it. Browse fills the
 * line from a file picker: it quotes the chosen path when it has a space and appends %f.
 */
#include "app/external_program_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ExternalProgramDialog::ExternalProgramDialog(QWidget* mainWindow, const QString& command) : QDialog(mainWindow)
{
    setWindowTitle("External Program");
    auto* column = new QVBoxLayout(this);
    auto* text = new QLabel(
        "The command line of your pixel editor for Image > Edit in External Program.\n"
        "%f stands for the picture's file (quote a program path with spaces: \"/opt/My Editor/editor\" %f).\n"
        "Leave it empty to use the desktop's program for PNG pictures.",
        this);
    column->addWidget(text);
    auto* row = new QHBoxLayout;
    command_ = new QLineEdit(command, this);
    command_->setMinimumWidth(360);
    auto* browse = new QPushButton("&Browse...", this);
    row->addWidget(command_);
    row->addWidget(browse);
    column->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(browse, &QPushButton::clicked, this, [this] { this->browse(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString ExternalProgramDialog::command() const
{
    // Surrounding spaces are dropped, so a line of only spaces comes back as the empty command the
    // label describes.
    return command_->text().trimmed();
}

void ExternalProgramDialog::browse()
{
    const QString program = QFileDialog::getOpenFileName(this, "External Program", QString(), QString(), nullptr,
                                                         QFileDialog::DontUseNativeDialog);
    // Cancelling the picker gives an empty path and leaves the typed command as it was.
    if (program.isEmpty())
        return;
    // Only a space makes the path quoted. "/opt/My Editor/editor" becomes "\"/opt/My
    // Editor/editor\" %f", and /usr/bin/ed becomes "/usr/bin/ed %f". The whole line is replaced,
    // so any earlier arguments are lost.
    const QString quoted = program.contains(' ') ? "\"" + program + "\"" : program;
    command_->setText(quoted + " %f");
}
