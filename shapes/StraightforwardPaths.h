#pragma once

// Tests compare the audio path's shortcuts (a curve that passes its source
// through, a shared graph node prepared once, the Moog slot's two ladders in
// one loop) with the straightforward computations they replace. An object
// made while a StraightforwardPaths exists takes the straightforward paths
// for its whole life: the choice is read when it is made, never per block.
class StraightforwardPaths
{
public:
    StraightforwardPaths();
    ~StraightforwardPaths();

    StraightforwardPaths(const StraightforwardPaths&) = delete;
    StraightforwardPaths& operator=(const StraightforwardPaths&) = delete;

    // True while one exists.
    static bool active();
};
