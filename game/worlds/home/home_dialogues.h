#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "game/story/typed_dialogue.h"

namespace game {

// The first story character's seven dialogues, as data: how each opens, what it types piece by piece,
// and how it closes. One routine (ManageWayring::ShowDialogue) plays any of them.
struct HomeDialogue {
  enum class Opening { ClearLabel, KeepLabel, ThreeLineBreaks, AppendI };
  enum class Closing { NextPending, MissionStart, StoryEnd };

  Opening opening;
  float openingWait;           // seconds before the first piece
  std::string_view text;       // typed one character a piece
  std::string_view lastPiece;  // typed as one piece after the text (may be empty)
  float lastPieceWait;         // the wait after that piece
  Closing closing;
  int next = 0;                             // NextPending: the dialogue made pending
  std::initializer_list<int> cleared = {};  // NextPending: the flags cleared with it
};

inline const std::array<HomeDialogue, 8>& homeDialogues() {
  using O = HomeDialogue::Opening;
  using C = HomeDialogue::Closing;
  static const std::array<HomeDialogue, 8> dialogues = {{
      {},  // dialogues are numbered from 1
      {O::ClearLabel,
       kTypingPause,
       "Hi, You're from Earth right ?",
       "\n\n",
       kTypingPause,
       C::NextPending,
       2,
       {3, 4, 5, 6, 7}},
      {O::KeepLabel,
       kTypingPause,
       "Yes of course, I need your help to destroy a Vashrak army",
       "\n\n",
       kTypingPause,
       C::NextPending,
       3,
       {1, 4, 5, 6, 7}},
      {O::KeepLabel,
       kTypingPause,
       "All the villagers are grouped together in the pyramid",
       "\n\n",
       kTypingPause,
       C::NextPending,
       4,
       {1, 2, 5, 6, 7}},
      {O::KeepLabel,
       kTypingPause,
       "They are frightened by a Vashrak Lord coming to collect some Ostrine",
       "\n\n",
       kTypingPause,
       C::NextPending,
       5,
       {1, 2, 3, 6, 7}},
      {O::KeepLabel, kTypingPause, "OK ... the Lord's ship is just there, good luck my friend !", "",
       kTypingPause, C::MissionStart},
      {O::ThreeLineBreaks,
       2.0f,
       "Great ! Thanks, So you want to return on Earth ?",
       "\n\n",
       kTypingPause,
       C::NextPending,
       7,
       {1, 2, 3, 4, 5}},
      {O::AppendI, kTypingPause, " heard there is a Brumic team on Snow planet, Good luck", "\n", 5.0f,
       C::StoryEnd},
  }};
  return dialogues;
}

// Mission start (dialogue 5): seconds after the last piece, and how long the objectives banner shows.
inline constexpr float kMissionStartDelay = 4.0f;
inline constexpr float kBannerTime = 2.0f;

}  // namespace game
