// --help text to a manual page. The usage text has three kinds of line: the synopsis ("usage:"
// and the lines under it), option lines ("  --name ARG   what it does", wrapped lines indented
// under the description), and free text (headings and paragraphs of further help).
#include "app/manual_page.h"

#include <sstream>
#include <vector>

namespace {

// Escapes roff's special characters: backslashes and dashes, and a leading dot or quote.
std::string Roff(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\')
      out += "\\e";
    else if (c == '-')
      out += "\\-";
    else
      out += c;
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

size_t Indent(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? s.size() : a;
}

// "  --drop X,Y[@T] fire a ball" -> {"--drop X,Y[@T]", "fire a ball"}: the name and its
// arguments end at two spaces, or at the first word that starts in lower case after them.
void SplitOption(const std::string& line, std::string& spec, std::string& text) {
  const std::string body = Trim(line);
  size_t gap = body.find("  ");
  if (gap == std::string::npos) {
    gap = body.size();
    for (size_t i = body.find(' '); i != std::string::npos; i = body.find(' ', i + 1))
      if (i + 1 < body.size() && body[i + 1] >= 'a' && body[i + 1] <= 'z') {
        gap = i;
        break;
      }
  }
  spec = body.substr(0, gap);
  text = gap < body.size() ? Trim(body.substr(gap)) : "";
}

}  // namespace

std::string ManualPage(const std::string& usage, const std::string& version) {
  std::ostringstream man;
  man << ".TH RESORTERA 6 \"\" \"resortera " << Roff(version) << "\" \"Games\"\n"
      << ".SH NAME\nresortera \\- slingshot physics game in nine worlds of levels\n"
      << ".SH SYNOPSIS\n";
  std::istringstream in(usage);
  std::string line;
  bool inSynopsis = true, inOptions = false, optionOpen = false;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (inSynopsis) {
      if (text.rfind("usage:", 0) == 0 ||
          (!text.empty() && Indent(line) > 0 && text.rfind("resortera", 0) == 0)) {
        const std::string call = Trim(text.rfind("usage:", 0) == 0 ? text.substr(6) : text);
        man << Roff(call) << "\n.br\n";
        continue;
      }
      inSynopsis = false;
      man << ".SH DESCRIPTION\nA 2D physics game: drag a character out of a slingshot, release "
             "it into a structure of blocks, enemies and explosive tanks, and clear every level. "
             "Without options it opens the menu in a window.\n";
    }
    if (text.empty()) {
      optionOpen = false;
      continue;
    }
    if (Indent(line) == 2 && text[0] == '-') {
      if (!inOptions) man << ".SH OPTIONS\n";
      inOptions = true;
      std::string spec, what;
      SplitOption(line, spec, what);
      man << ".TP\n.B " << Roff(spec) << "\n" << Roff(what) << "\n";
      optionOpen = true;
    } else if (optionOpen && Indent(line) > 2) {
      man << Roff(text) << "\n";  // a wrapped description
    } else if (Indent(line) == 0 && text.back() == ':') {
      man << ".SH " << Roff(text.substr(0, text.size() - 1)) << "\n";
      optionOpen = false;
    } else {
      man << (Indent(line) > 0 ? ".IP\n" : ".PP\n") << Roff(text) << "\n";
      optionOpen = false;
    }
  }
  man << ".SH FILES\n.TP\n.I ~/.local/share/Resortera/Resortera/12122.yin\nthe save file "
         "(coins and power-ups)\n.TP\n.I ~/.local/share/Resortera/Resortera/prefs.txt\nbest "
         "scores, opened levels and the two volumes\n";
  return man.str();
}
