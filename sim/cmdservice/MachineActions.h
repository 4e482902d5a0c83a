// What the simulated machine does with a command line handed to its local
// command service when the service plays the machine (--act): the lines of
// the machine's own programs are carried out inside the simulated root, never
// through a shell. See README.md for the table.
#pragma once
#include <string>
#include <vector>

// Splits a command line into words as /bin/sh would for plain lines: blanks
// separate, single and double quotes and backslashes quote. A trailing "&"
// word sets background. False (with the reason) for anything a plain line
// does not hold: unquoted ;|<>$`()*?, "&" elsewhere, an open quote.
bool splitCommandLine(const std::string& line, std::vector<std::string>& words, bool& background,
                      std::string& error);

// "/data/x" -> "<root>/data/x" (a path already inside the root stays); false
// for a relative path or one with a ".." component.
bool mapIntoRoot(const std::string& root, const std::string& path, std::string& out);

// Carries the line out; returns the record to log ("" when the line is not one
// of the machine's: it was only recorded).
std::string actOnCommand(const std::string& root, const std::string& line);
