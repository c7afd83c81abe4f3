// The closing question of a round, "work once more?", as the lessons that end their rounds with
// it share it. Each program draws its own question, discards typed-ahead keys where it does, and
// restarts at its own start of a round; the keys that mean yes and the one-key answer are common.
#pragma once

#include "common/machine/machine.h"

namespace lesson {

// The YesKeySet: d D l L (Latin) and д Д в В (Cyrillic), compared as characters, so that a
// program in KOI8-R and one in code page 866 take the same keys. An extended key never is one.
bool InYesKeySet(machine::Key key, machine::CodePage page);

// Waits for one key with PollKey: returns when it is a yes key, so that the caller starts its
// round again; any other key, an extended one too, ends the program.
void AwaitOnceMoreAnswer(machine::Machine& m);

}  // namespace lesson
