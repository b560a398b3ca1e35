#pragma once
// Marks a text a player sees for the translations' catalogue (po/vexil.pot) without translating
// it where it is written: whatever shows it translates it (the game's labels, the toast overlay).
// The engine marks its few player-facing texts, such as the save toasts, the same way.
//
//   Toast::Show(N_("Progress cannot be saved!"));

#define N_(text) text
