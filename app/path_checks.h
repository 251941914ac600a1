// Checks of the paths a command line names, made before the run starts: a run is never played
// through only to find that it cannot keep what it made, and nothing it opens can wait for
// ever (a FIFO given as a file to write, or as the assets folder), and no progress is played
// that could never be kept (a data folder that is a file).
#pragma once

#include <string>

#include "app/options.h"

// Why a file the run writes at the end (--record, --dump-state, --screenshot) cannot be
// written at `path`: a folder, FIFO, socket or device already there, a path that cannot be
// reached, or no folder to hold it. "" when it can.
std::string OutputFileProblem(const std::string& path);
// Why `path` cannot be the assets folder (missing, or not a folder), or "".
std::string AssetsFolderProblem(const std::string& path);
// Why `path` cannot be the data folder (something else stands there, or it cannot be made), or
// "". A missing folder is made here: the run is about to keep its files in it.
std::string DataFolderProblem(const std::string& path);
// The first problem of the options' paths, "--record FILE: ..." style, or "".
std::string PathProblems(const Options& options);
