// Files the game's code loads by name, rather than through a name written in a data file: the
// pictures scenes and templates draw, the music, the fonts. The start and the checker hold
// every one to the rules of the files the content names (content_loader.h), so a picture that
// only the code names cannot be missing or damaged unnoticed. A name the code uses must be
// listed here; tests/content/code_named_files_test.cpp reads the sources for them.
#pragma once

#include <array>
#include <string_view>

namespace code_named {

// Pictures, by sprite name (under sprites/, without ".png").
inline constexpr auto kSprites = std::to_array<std::string_view>(
    {// Scenery and the slingshot.
     "backgrounds/world1", "grounds/world1", "slingshot/fork", "slingshot/band", "slingshot/pouch",
     "slingshot/dot", "slingshot/trace_mark", "slingshot/trace_ability",
     // Looks templates start with, before the content's are put on.
     "characters/kind0_rest", "characters/kind3_flight", "characters/kind4_flight",
     "blocks/wood_box", "enemies/medium", "enemies/small", "tank/tank", "decor/crate",
     "fragment/fragment", "particles/puff0", "particles/puff1",
     // Terrain: terrain/fill_<soil> and terrain/edge_<soil>, one soil per world.
     "terrain/fill_earth", "terrain/fill_sand", "terrain/fill_snow", "terrain/fill_jungle",
     "terrain/fill_volcano", "terrain/fill_city", "terrain/fill_beach", "terrain/fill_autumn",
     "terrain/fill_moon", "terrain/edge_earth", "terrain/edge_sand", "terrain/edge_snow",
     "terrain/edge_jungle", "terrain/edge_volcano", "terrain/edge_city", "terrain/edge_beach",
     "terrain/edge_autumn", "terrain/edge_moon",
     // The menu.
     "ui/logo", "ui/world_card_1", "ui/world_card_2", "ui/world_card_3", "ui/world_card_4",
     "ui/world_card_5", "ui/world_card_6", "ui/world_card_7", "ui/world_card_8", "ui/world_card_9",
     "ui/level_locked", "ui/slider_track", "ui/slider_fill", "ui/slider_handle", "ui/panel_plain",
     "ui/icon_music_on", "ui/icon_sound_on", "ui/button_rect_blue", "ui/button_rect_green",
     "ui/button_reward",
     // Shared by the menu and the level.
     "ui/button_play", "ui/button_close", "ui/button_menu", "ui/lock_overlay", "ui/star_filled",
     "ui/coin_box", "ui/coin",
     // The level's HUD, result, lose, pause and shop panels and the first-shot hint.
     "ui/hud_strip", "ui/button_pause", "ui/powerup_bar", "ui/powerup_1", "ui/powerup_2",
     "ui/powerup_3", "ui/powerup_4", "ui/powerup_5", "ui/button_shop", "ui/xp_bar_back",
     "ui/xp_bar_fill", "ui/badge_max_level", "ui/score_box", "ui/character_bar",
     "ui/button_character", "ui/button_ability", "ui/panel_result", "ui/star_empty",
     "ui/button_next", "ui/button_restart", "ui/panel_lose", "ui/panel_pause", "ui/panel_shop",
     "ui/button_buy_rect", "ui/hint_hand"});

// Sounds, by clip name (under sounds/ or music/, without ".wav").
inline constexpr auto kClips = std::to_array<std::string_view>({"music/menu", "music/play"});

// Fonts under fonts/. Every text is written with the regular one; the bold one may be left
// out (bold is then made from the regular), but when it is there it must open.
inline constexpr std::string_view kFontRegular = "DejaVuSans.ttf";
inline constexpr std::string_view kFontBold = "DejaVuSans-Bold.ttf";

}  // namespace code_named
