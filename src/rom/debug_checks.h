#pragma once

// Checks of the editor's own rules that cost work on every edit, such as "between
// edits the data sets are their history's current state". They are on in Debug
// builds and wherever a test switches them on, and off in the program users run. A
// check that fails prints the rule it broke and stops the program, as assert does,
// so no test can pass over it.
bool debugChecksOn();
void setDebugChecks(bool on);
// Stops the program with the rule when `holds` is false.
void debugCheck(bool holds, const char* rule);
