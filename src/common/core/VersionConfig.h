// The version file /opt/version.cfg: the installed software's version record
// and two one-shot flags handed to the program across a restart by whatever
// installed an update or asked for a resume check.
#pragma once

class ResumeControl;

// Read once early in start-up: copies a new version record into the
// configuration, arms the resume of an aborted print through the printer, and
// resets each flag it acted on.
void loadVersionConfig(ResumeControl* printer);
