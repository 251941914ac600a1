// The content checker: loading and rules as at the game's start, then every named picture and
// sound decoded and the loudness of the sound groups measured.
#include "content/content_check.h"

#include <cstdio>
#include <map>
#include <string_view>

#include "content/code_named_files.h"
#include "content/content_loader.h"
#include "content/loudness_check.h"
#include "content/template_names.h"
#include "content/text_table.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clips.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/sprites.h"
#include "platform/render/text_picture.h"
#include "platform/scene/template.h"

namespace {

// The engine's resolver, except that templates are known by name: the checker runs without
// building the scenes that register them.
class CheckingResolver {
 public:
  CheckingResolver() {
    for (std::string_view n : template_names::kAll) known_.emplace(std::string(n), Template{});
    for (auto& [name, t] : known_) t.name = name;
  }

  ContentResolver Make() {
    ContentResolver r = EngineResolver();
    r.plantilla = [this](const std::string& name) -> const Template* {
      auto it = known_.find(name);
      if (it != known_.end()) return &it->second;
      return TemplateRegistry::Find(name);
    };
    return r;
  }

 private:
  std::map<std::string, Template> known_;
};

// Decodes every resolved picture and sound once, and a line of text with each font; a
// failure is reported where the name is first written (a name only the code writes, at the
// file itself).
void DecodeEverything(const LoadResult& loaded, std::vector<std::string>& problems) {
  auto report = [&](const NameUse& use, std::string problem) {
    if (!use.path.empty()) {
      problems.push_back(use.file + ": " + use.path + ": " + problem);
      return;
    }
    if (problem.compare(0, use.file.size() + 1, use.file + " ") == 0)
      problem.erase(0, use.file.size() + 1);
    problems.push_back(use.file + ": " + problem);
  };
  for (const auto& [sprite, use] : loaded.sprites)
    if (std::string problem = Sprites::DecodeProblem(*sprite); !problem.empty())
      report(use, problem);
  for (const auto& [clip, use] : loaded.clips)
    if (std::string problem = AudioClips::DecodeProblem(*clip); !problem.empty())
      report(use, problem);
  // A font that does not open is reported by loading.
  for (std::string_view font : {code_named::kFontRegular, code_named::kFontBold}) {
    const std::string file(font);
    if (!TextFonts::OpenProblem(file).empty()) continue;
    if (std::string problem = TextFonts::DrawProblem(file); !problem.empty())
      problems.push_back("fonts/" + file + ": " + problem);
  }
}

}  // namespace

std::string CheckReport::Summary() const {
  return "content ok: " + std::to_string(levels) + " levels, " + std::to_string(pieces) +
         " pieces, " + std::to_string(sprites) + " sprites, " + std::to_string(clips) + " clips";
}

CheckReport CheckContent(const std::string& assetsRoot) {
  Assets::SetRoot(assetsRoot);
  Sprites::Clear();
  AudioClips::Clear();
  Audio::Init(AudioOutput::kSilent);
  // Every problem comes back as a content message; the libraries' own log lines would only
  // repeat them.
  SetLogSink([](LogLevel, const std::string&) {});
  CheckingResolver resolver;
  LoadResult loaded = LoadContent(assetsRoot + "/data", resolver.Make());
  CheckReport report;
  report.problems = std::move(loaded.errors);
  DecodeEverything(loaded, report.problems);
  SetLogSink({});
  const GameContent& c = *loaded.content;
  for (std::string& line : LoudnessProblems(c.config, assetsRoot))
    report.problems.push_back(std::move(line));
  for (std::string& line : TextTableProblems(assetsRoot + "/data"))
    report.problems.push_back(std::move(line));
  report.levels = static_cast<int>(c.container.niveles.size());
  for (const NivelesSo* n : c.container.niveles)
    report.pieces += static_cast<int>(n->posicioneses.size() + n->posicionesEnemigos.size() +
                                      n->posicionesTanques.size() + n->posicionesObjectos.size());
  report.sprites = loaded.spriteNames;
  report.clips = loaded.clipNames;
  return report;
}

int RunCheckContent() {
  CheckReport report = CheckContent(Assets::Root());
  if (!report.problems.empty()) {
    for (const std::string& line : report.problems) std::printf("%s\n", line.c_str());
    std::printf("%zu problem(s) in %s\n", report.problems.size(), Assets::Root().c_str());
    return 1;
  }
  std::printf("%s\n", report.Summary().c_str());
  return 0;
}
