#pragma once

// A second start of the program opens its window beside the first one's, not on top of it.
//
// Each running instance holds a numbered place, the lowest one free, as a name on the desktop
// session's message bus (org.loopdemo.loopdemo.Instance0, Instance1, ...); the bus frees a name
// when its program ends, however it ends, and nothing is written anywhere. Without a session
// bus every instance takes place 0 and opens where the first one would.

// Claims the lowest free place for this instance (0 for the only one running) and keeps it
// while the program runs. Returns 0 when no bus is there.
int claimInstancePlace();
