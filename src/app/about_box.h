#pragma once

#include <QString>
#include <vector>

#include "about/library_version.h"

class QWidget;

// The libraries the editor runs on: Qt (the version loaded), then the core's.
std::vector<LibraryVersion> editorLibraryVersions();
// Help > About Quillfern: what the program is, its version, who holds the copyright,
// the licence, and the libraries with their versions.
QString aboutText();
void showAboutBox(QWidget* parent);
