#pragma once

#include "app/cli/cli_context.h"

#include <span>

// One command of the companion: its name, the usage line, the help text and the routine that runs it.
struct Command {
    const char* name;
    const char* usage;
    const char* help;
    int (*run)(CliContext& context);
};

std::span<const Command> commands();

int runList(CliContext& c);
int runPlaylist(CliContext& c);
int runScan(CliContext& c);
int runId3(CliContext& c);
int runInfo(CliContext& c);
int runSave(CliContext& c);
int runConvert(CliContext& c);
int runRelative(CliContext& c);
int runRelink(CliContext& c);
int runFormat(CliContext& c);
