// The "save" command: inspect and repair a save file from the command line.
#pragma once

// argv[0] is "save". Forms:
//   save show [FILE] [--data-dir DIR]
//     prints the decoded record as JSON on standard output; returns 1 with the reason on
//     standard error when the file is absent or does not decode.
//   save set FIELD=VALUE ... [--file FILE] [--data-dir DIR]
//     changes the named fields (coins, cantidad1..cantidad5, niveles, nivel1, exp,
//     requisitoUp) and replaces the file the way the game saves it; an absent file starts
//     from the start-of-game values. Prints the new record as JSON.
// FILE defaults to the game's save path (in DIR when --data-dir is given). Floats that are
// not finite appear in JSON as the strings "NaN", "Infinity" and "-Infinity".
// Returns the process exit code: 0 on success, 1 on any error.
int RunSaveCommand(int argc, char** argv);
