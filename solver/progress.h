// Progress of a validation run: a live bar on a terminal (done and total, failed, the levels
// being played, the time left), plain lines when the output is a file or a pipe.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "solver/level_result.h"

class Progress {
 public:
  // `total` levels; `live`: redraw one status line in place (a terminal).
  Progress(std::FILE* out, int total, bool live);

  // The levels being played right now changed.
  void Playing(const std::vector<int>& levels);
  // A level is done.
  void Finished(const LevelResult& r);
  // Redraws the bar (a terminal only; call now and then so the clock moves).
  void Tick();
  // Clears the bar before the run's closing output.
  void End();

  // "3m20s", "45s": a duration in whole seconds for people.
  static std::string Duration(double seconds);

 private:
  void Draw();
  double Elapsed() const;

  std::FILE* out_;
  int total_;
  bool live_;
  int done_ = 0, failed_ = 0;
  std::vector<int> playing_;
  double start_;
};
