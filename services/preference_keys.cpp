// Preference keys: plain concatenation of the key parts and the decimal level number.
#include "services/preference_keys.h"

std::string LevelOpenKey(std::string_view nivelString, int32_t level) {
  std::string key(nivelString);
  key += std::to_string(level);
  return key;
}

std::string BestScoreKey(std::string_view nivelString, int32_t level,
                         std::string_view scoreString) {
  std::string key = LevelOpenKey(nivelString, level);
  key += scoreString;
  return key;
}
