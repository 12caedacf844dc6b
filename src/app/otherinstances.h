#pragma once

#include <memory>

// A second start of the program opens its window beside the first one's, not on top of it.
//
// Each running instance holds a numbered place, the lowest one free, as a name on the desktop
// session's message bus (org.loopdemo.loopdemo.Instance0, Instance1, ...); the bus frees a name
// when its program ends, however it ends, and nothing is written anywhere. Without a session
// bus every instance takes place 0 and opens where the first one would.

// Claims the lowest free place for this instance (0 for the only one running) and keeps it
// while the program runs. The request for the first place goes to the bus when the claim is
// made, and place() takes the answer: made right after the application object, the bus
// answers while the window is built instead of the program waiting for it.
class InstancePlaceClaim
{
public:
    InstancePlaceClaim();
    ~InstancePlaceClaim();
    InstancePlaceClaim(const InstancePlaceClaim &) = delete;
    InstancePlaceClaim &operator=(const InstancePlaceClaim &) = delete;

    // The place claimed; waits for the bus's answers the first time. 0 when no bus is there.
    int place();

private:
    struct Pending;
    std::unique_ptr<Pending> m_pending;
    int m_place = -1; // not known yet
};

// InstancePlaceClaim().place(): claims a place and waits for it.
int claimInstancePlace();
