// Loading step of the files the code loads by name: each picture, sound and font of
// content/code_named_files.h, resolved as the content's names are and reported as
// "<asset path>: <problem> (<what the game does with it>)".
#include <string_view>

#include "content/code_named_files.h"
#include "content/load_steps.h"
#include "platform/core/assets.h"

namespace content_load {

namespace {

// The lookup's reason without the file's name it may open with; `otherwise` when it gives none.
std::string Reason(const std::string& problem, const std::string& file, const char* otherwise) {
  if (problem.empty()) return otherwise;
  if (problem.compare(0, file.size() + 1, file + " ") == 0) return problem.substr(file.size() + 1);
  return problem;
}

}  // namespace

void CheckCodeNamedFiles(LoadContext& ctx) {
  std::vector<std::string>& errors = ctx.errors();
  for (std::string_view sprite : code_named::kSprites) {
    const std::string name(sprite), file = "sprites/" + name + ".png";
    std::string problem;
    if (!ctx.refs.CodeSprite(name, file, problem))
      errors.push_back(file + ": " + Reason(problem, file, kFileNotThere) +
                       " (the game draws it by name)");
  }
  for (std::string_view clip : code_named::kClips) {
    const std::string name(clip), file = name + ".wav";
    std::string problem;
    if (!ctx.refs.CodeClip(name, file, problem))
      errors.push_back(file + ": " + Reason(problem, file, kFileNotThere) +
                       " (the game plays it by name)");
  }
  const auto& font = ctx.refs.FontLookup();
  if (!font) return;
  const std::string regular(code_named::kFontRegular), bold(code_named::kFontBold);
  if (const std::string problem = font(regular); !problem.empty())
    errors.push_back("fonts/" + regular + ": " + problem + " (every text is written with it)");
  // Without the bold file bold is made from the regular one; a bold file must open.
  if (const std::string problem = font(bold); !problem.empty() && problem != kFileNotThere)
    errors.push_back("fonts/" + bold + ": " + problem + " (bold text is written with it)");
}

}  // namespace content_load
